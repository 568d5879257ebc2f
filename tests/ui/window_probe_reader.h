// Asks Morvik's thread, through the window probe DLL, what another process cannot see: a
// window's system menu and icons, the messages it sends itself while painting, the menus, icons
// and heap blocks the process holds.
#pragma once

#include <windows.h>

#include <string>

#include "window_probe.h"

namespace morvik_ui {

// Each hooks the probe into `threadId` (the thread of `window`), has it serve one request on
// the window, and unhooks it. False, with the reason in `error`, when no report came back.
bool ProbeWindow(HWND window, DWORD threadId, WindowReport& report, std::string& error);
bool ProbePainting(HWND window, DWORD threadId, PaintReport& report, std::string& error);
bool ProbeObjects(HWND window, DWORD threadId, ObjectReport& report, std::string& error);

}  // namespace morvik_ui
