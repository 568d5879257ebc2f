// CEdit: an edit control the dialog has attached through data exchange.
#pragma once

#include "wnd.h"

class CEdit : public CWnd {
  public:
    // Selects from nStartChar up to nEndChar; 0 and -1 select the whole text.
    void SetSel(int nStartChar, int nEndChar) const {
        SendMessage(EM_SETSEL, static_cast<WPARAM>(nStartChar), static_cast<LPARAM>(nEndChar));
    }
    // Copies the selection to the clipboard as text.
    void Copy() const { SendMessage(WM_COPY, 0, 0); }
};
