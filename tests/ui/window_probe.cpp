// The window probe: a WH_CALLWNDPROC hook procedure that the driver installs on Morvik's thread.
// See window_probe.h for what it reports.
#include "window_probe.h"

namespace morvik_ui {
namespace {

SystemMenuItem ReadItem(HMENU menu, int position) {
    SystemMenuItem item = {};
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = item.text;
    info.cch = sizeof(item.text);
    if (::GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info)) {
        item.type = info.fType;
        item.id = info.wID;
    }
    return item;
}

ULONG_PTR Answer(HWND window, UINT message, WPARAM wParam) {
    return static_cast<ULONG_PTR>(::SendMessageA(window, message, wParam, 0));
}

WindowReport ReadWindow(HWND window) {
    WindowReport report = {};
    HMENU menu = ::GetSystemMenu(window, FALSE);
    report.menuItemCount = menu != nullptr ? ::GetMenuItemCount(menu) : -1;
    for (int i = 0; i < 2 && report.menuItemCount - 2 + i >= 0; ++i) {
        report.lastTwo[i] = ReadItem(menu, report.menuItemCount - 2 + i);
    }
    report.bigIcon = Answer(window, WM_GETICON, ICON_BIG);
    report.smallIcon = Answer(window, WM_GETICON, ICON_SMALL);
    report.dragIcon = Answer(window, WM_QUERYDRAGICON, 0);
    report.applicationIcon = reinterpret_cast<ULONG_PTR>(
        ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128)));
    return report;
}

}  // namespace
}  // namespace morvik_ui

extern "C" __declspec(dllexport) LRESULT CALLBACK
    WindowProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    static const UINT probeMessage = ::RegisterWindowMessageA(morvik_ui::kProbeMessageName);
    if (code == HC_ACTION) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call->message == probeMessage) {
            morvik_ui::WindowReport report = morvik_ui::ReadWindow(call->hwnd);
            COPYDATASTRUCT data = {morvik_ui::kProbeReportTag, sizeof(report), &report};
            ::SendMessageA(reinterpret_cast<HWND>(call->wParam), WM_COPYDATA,
                           reinterpret_cast<WPARAM>(call->hwnd), reinterpret_cast<LPARAM>(&data));
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
