// What the window probe, a hook DLL loaded into Morvik's thread, reads there and reports. Under
// Wine another process can neither read a window's system menu (GetSystemMenu gives nothing) nor
// get its icons (WM_GETICON and WM_QUERYDRAGICON answer 0 across processes); from inside, both
// work.
//
// The driver sends the message named kProbeMessageName to a window of Morvik's thread, with the
// driver's window that receives the report as wParam. The probe, called before the window sees
// the message, sends that window a WM_COPYDATA (dwData kProbeReportTag) carrying a WindowReport.
#pragma once

#include <windows.h>

namespace morvik_ui {

constexpr char kProbeMessageName[] = "MorvikTestWindowProbe";
constexpr char kProbeHookProcName[] = "WindowProbeHook";
constexpr ULONG_PTR kProbeReportTag = 0x4D4E5550;

struct SystemMenuItem {
    UINT type;  // MFT_* bits: MFT_SEPARATOR, or MFT_STRING (0)
    UINT id;
    char text[64];
};

struct WindowReport {
    int menuItemCount;  // -1: the window has no system menu
    // The system menu's last two items, in menu order (valid as far as menuItemCount reaches).
    SystemMenuItem lastTwo[2];

    // Icon handles, compared as numbers: what the window answers to WM_GETICON (big, small)
    // and WM_QUERYDRAGICON, and icon 128 of the executable as LoadIcon shares it.
    ULONG_PTR bigIcon;
    ULONG_PTR smallIcon;
    ULONG_PTR dragIcon;
    ULONG_PTR applicationIcon;
};

}  // namespace morvik_ui
