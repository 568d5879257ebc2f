// Reads a Morvik window's system menu and icons from inside Morvik's thread, through the
// window probe DLL.
#pragma once

#include <windows.h>

#include <string>

#include "window_probe.h"

namespace morvik_ui {

// Hooks the probe into `threadId` (the thread of `window`), asks it about the window, and
// unhooks it. False, with the reason in `error`, when no report came back.
bool ProbeWindow(HWND window, DWORD threadId, WindowReport& report, std::string& error);

}  // namespace morvik_ui
