// How many GDI and USER objects a process holds, for telling a leak from a steady state.
#pragma once

#include <windows.h>

#include <string>

namespace morvik_ui {

struct GuiObjectCounts {
    bool ok = false;
    DWORD gdi = 0;
    DWORD user = 0;
    std::string source;  // how the counts were taken, or why they could not be
};

// The counts for the process that owns `window`. GetGuiResources gives them where the system
// implements it. Wine 8 does not (it returns 0 with ERROR_CALL_NOT_IMPLEMENTED); there the GDI
// count is the live, non-stock entries of the process's GDI handle table, and the USER count is
// the number of the process's windows, top-level and child.
GuiObjectCounts CountGuiObjects(HWND window);

}  // namespace morvik_ui
