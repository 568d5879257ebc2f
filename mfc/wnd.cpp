/*
 * Reads control text and radio button state through the dialog's handle, and places a window over
 * its owner or on the monitor's work area.
 */
#include "wnd.h"

#include <string>

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    HWND item = ::GetDlgItem(m_hWnd, nID);
    // The length may be larger than the text really is, so the string is built from the count
    // actually copied; the extra byte holds the terminator.
    const int length = ::GetWindowTextLengthA(item);
    std::string buffer(static_cast<std::size_t>(length) + 1, '\0');
    const int copied = ::GetWindowTextA(item, &buffer[0], length + 1);
    rString = CString(buffer.data(), copied);
    return copied;
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const {
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id) {
        if (::IsDlgButtonChecked(m_hWnd, id) != 0) {
            return id;
        }
    }
    return 0;
}

void CWnd::CenterWindow() const {
    RECT window;
    ::GetWindowRect(m_hWnd, &window);

    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    // A hidden or minimised owner offers no useful rectangle to centre on, so the work area serves
    // instead.
    const bool overOwner = owner != nullptr && ::IsWindowVisible(owner) && !::IsIconic(owner);

    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfoA(::MonitorFromWindow(overOwner ? owner : m_hWnd, MONITOR_DEFAULTTOPRIMARY),
                      &monitor);
    const RECT& workArea = monitor.rcWork;

    RECT centreOn = workArea;
    if (overOwner) {
        ::GetWindowRect(owner, &centreOn);
    }

    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    int x = (centreOn.left + centreOn.right) / 2 - width / 2;
    int y = (centreOn.top + centreOn.bottom) / 2 - height / 2;

    // Keep the whole window, and above all its caption, on the work area.
    if (x + width > workArea.right) x = workArea.right - width;
    // The left and top limits come last, so they win when the window is larger than the work area:
    // height 1200 on 0 to 1040 gives y = -160, then 0, which keeps the caption visible.
    if (x < workArea.left) x = workArea.left;
    if (y + height > workArea.bottom) y = workArea.bottom - height;
    if (y < workArea.top) y = workArea.top;

    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
