// What a process holds that a leak per action would pile up, for telling a leak from a steady
// state: GDI objects, USER objects, and blocks of heap memory.
#pragma once

#include <windows.h>

#include <string>

#include "morvik_process.h"

namespace morvik_ui {

struct GuiObjectCounts {
    bool ok = false;
    DWORD gdi = 0;
    // Where GetGuiResources works, its USER count. Under Wine, which does not implement it,
    // `windows` + `menus` + `icons`.
    DWORD user = 0;
    DWORD windows = 0;
    DWORD menus = 0;
    DWORD icons = 0;
    DWORD heapBlocks = 0;
    std::string source;  // how the counts were taken, or why they could not be
};

// The counts for Morvik's process.
//
// GetGuiResources gives the GDI and USER counts where the system implements it. Wine 8 does not
// (it returns 0 with ERROR_CALL_NOT_IMPLEMENTED); there the GDI count is the live, non-stock
// entries of the process's GDI handle table, the windows are counted through the window list,
// top-level and child, and the menus (the system menus that GetSystemMenu copies among them)
// and the icons (and cursors) are counted from inside the process by the window probe. The
// probe also counts the blocks in use in the process's heaps, on both systems: the memory that
// Copy hands to the clipboard, the edit control's buffers and the program's strings.
//
// Not seen: USER objects of other kinds under Wine (hooks, accelerator tables, window position
// structures), memory that Wine's Unix side allocates for the process, and kernel handles.
GuiObjectCounts CountGuiObjects(const MorvikProcess& morvik);

}  // namespace morvik_ui
