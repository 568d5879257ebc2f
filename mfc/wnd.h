// CWnd: a window handle with the handful of calls the program makes on it.
#pragma once

#include <windows.h>

#include "cstring.h"
#include "menu.h"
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

    // The window's system menu, or null when it has none. With bRevert FALSE the window's own
    // copy, which the caller may change.
    CMenu* GetSystemMenu(BOOL bRevert) const {
        return CMenu::FromHandle(::GetSystemMenu(m_hWnd, bRevert));
    }
    BOOL IsIconic() const { return ::IsIconic(m_hWnd); }
    void GetClientRect(RECT* lpRect) const { ::GetClientRect(m_hWnd, lpRect); }

    // The help topic of this window: what the Help command asks the help engine for.
    virtual DWORD GetHelpContext() const { return 0; }

    HWND m_hWnd = nullptr;

  protected:
    // Inside a message handler: the message gets the window's default handling after the
    // handler returns, as if no row had handled it.
    void Default() { m_bDefaultHandling = true; }

    // Handlers a derived class calls for what it does not handle itself.
    void OnSysCommand(UINT /*nID*/, LPARAM /*lParam*/) { Default(); }
    void OnPaint() { Default(); }

    // Set by Default() while a handler runs; read and cleared by whoever dispatched the message.
    bool m_bDefaultHandling = false;
};
