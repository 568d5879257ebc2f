// CWnd: a window handle with the handful of calls the program makes on it.
#pragma once

#include <windows.h>

#include "cstring.h"
#include "message_map.h"

// SendMessage, GetDlgItemText and SetDlgItemText are also macros of the Windows headers, which
// rename these members to their "A" names; callers see the same names, so nothing changes.
class CWnd : public CCmdTarget {
  public:
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const {
        return ::SendMessageA(m_hWnd, message, wParam, lParam);
    }

    // The text of a child control, read in two steps: its length, then the text itself.
    int GetDlgItemText(int nID, CString& rString) const;
    void SetDlgItemText(int nID, const char* lpszString) const {
        ::SetDlgItemTextA(m_hWnd, nID, lpszString);
    }

    void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) const {
        ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
    }
    // The id of the first checked button from nIDFirstButton to nIDLastButton, or 0.
    int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;

    // Centres a top-level window over its owner, or in its monitor's work area when it has
    // none (or the owner is hidden or minimised), keeping it inside that work area.
    void CenterWindow() const;

    HWND m_hWnd = nullptr;
};
