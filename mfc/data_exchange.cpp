#include "data_exchange.h"

#include <stdexcept>
#include <string>

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
    HWND control = ::GetDlgItem(pDX->m_pDlgWnd->m_hWnd, nIDC);
    if (control == nullptr) {
        throw std::runtime_error("DDX_Control: the dialog has no control " + std::to_string(nIDC));
    }
    // Our control classes route no messages of their own, so attaching needs no subclassing:
    // the object simply takes the handle.
    rControl.m_hWnd = control;
}
