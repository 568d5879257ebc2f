// What the window probe, a hook DLL loaded into Morvik's thread, does there and reports. Under
// Wine another process can neither read a window's system menu (GetSystemMenu gives nothing) nor
// get its icons (WM_GETICON and WM_QUERYDRAGICON answer 0 across processes), nor see the messages
// a window sends itself, nor count the menus, icons and heap blocks a process holds; from inside,
// all of it works.
//
// The driver sends the message named kProbeMessageName to a window of Morvik's thread, with the
// driver's window that receives the report as wParam and a ProbeRequest as lParam. The probe,
// called before the window sees the message, does what was asked and sends that window a
// WM_COPYDATA (dwData kProbeReportTag plus the request) carrying the request's report.
#pragma once

#include <windows.h>

namespace morvik_ui {

constexpr char kProbeMessageName[] = "MorvikTestWindowProbe";
constexpr char kProbeHookProcName[] = "WindowProbeHook";
constexpr ULONG_PTR kProbeReportTag = 0x4D4E5550;

enum ProbeRequest : LPARAM {
    kReadWindow = 0,      // a WindowReport
    kPaintWindow = 1,     // a PaintReport
    kCountObjects = 2,    // an ObjectReport
    kTakeTextWrites = 3,  // a TextWriteReport
};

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

// One WM_PAINT sent to the window, and the WM_ICONERASEBKGND messages the window got meanwhile.
// Under Wine a minimised window's client area is empty, so invalidating it brings no WM_PAINT;
// the probe sends the message itself, as the system does when the area needs painting.
struct PaintReport {
    BOOL iconic;   // whether the window was minimised when it painted
    int erasures;  // WM_ICONERASEBKGND messages to the window during its WM_PAINT
    // Of the last of them: the window whose device context came as wParam (null when wParam
    // was no window's DC), the kind of GDI object it was (OBJ_DC for a window's DC), and lParam.
    ULONG_PTR dcWindow;
    DWORD dcObjectType;
    LPARAM lParam;
};

// What a process holds that can leak with each action, besides windows and GDI objects (which
// the driver counts from outside): menus, icons and heap memory.
//
// Menus and icons are USER objects. Wine does not implement GetGuiResources; its USER handles
// carry a table index in their low word (0x20 + 2 * index) and a generation in their high word,
// and a handle whose high word is 0 stands for whatever object of the process holds that index.
// The probe asks every such handle whether it is a menu or an icon (cursors are icons too).
// These two counts follow Wine's handle layout and mean nothing on Windows.
//
// Heap blocks are the blocks in use in all of the process's heaps: the memory that the edit
// control hands to the clipboard on Copy (GlobalAlloc takes it from the process heap), the
// control's own buffers, the program's strings. Memory that Wine's Unix side allocates for the
// process is not among them.
struct ObjectReport {
    DWORD menus;
    DWORD icons;
    DWORD heapBlocks;
};

// The texts set in the window's controls (WM_SETTEXT, as SetDlgItemText sends it) since the last
// such request, which also starts the count afresh. The program writes into its box only this
// way; the edit control's own paste and typing send no WM_SETTEXT.
struct TextWriteReport {
    int writes;
    // Of the last of them: the control's id and the start of the text.
    int controlId;
    char textStart[64];
};

}  // namespace morvik_ui
