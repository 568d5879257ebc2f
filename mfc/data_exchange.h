// Dialog data exchange: DoDataExchange runs with a CDataExchange that says the direction.
#pragma once

#include "wnd.h"

class CDataExchange {
  public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;  // TRUE: controls to members; FALSE: members to controls
    CWnd* m_pDlgWnd;
};

// Attaches `rControl` to the dialog's control `nIDC`. Attaching the same control again has no
// effect. Throws std::runtime_error when the dialog has no such control.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
