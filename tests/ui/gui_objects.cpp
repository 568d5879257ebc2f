#include "gui_objects.h"

#include <winternl.h>

#include <vector>

#include "window_probe_reader.h"

namespace morvik_ui {
namespace {

// The process environment block of 64-bit processes points to the GDI handle table here.
constexpr std::size_t kPebGdiHandleTableOffset = 0xF8;
constexpr std::size_t kGdiHandleCount = 65536;

// One cell of the GDI handle table as 64-bit Windows lays it out, and Wine after it.
struct GdiCell {
    ULONG64 object;
    USHORT processId;
    USHORT count;
    USHORT upper;  // the handle's upper word; kStockUpperBit marks the shared stock objects
    USHORT type;   // 0 in a free cell
    ULONG64 userData;
};
static_assert(sizeof(GdiCell) == 24, "a GDI handle table cell is 24 bytes");
constexpr USHORT kStockUpperBit = 0x0080;

struct WindowCount {
    DWORD processId;
    DWORD windows;
};

BOOL CALLBACK CountChild(HWND /*window*/, LPARAM param) {
    ++reinterpret_cast<WindowCount*>(param)->windows;
    return TRUE;
}

BOOL CALLBACK CountTopLevel(HWND window, LPARAM param) {
    auto* count = reinterpret_cast<WindowCount*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner == count->processId) {
        ++count->windows;
        ::EnumChildWindows(window, &CountChild, param);  // all descendants
    }
    return TRUE;
}

DWORD CountWindows(DWORD processId) {
    WindowCount count = {processId, 0};
    ::EnumWindows(&CountTopLevel, reinterpret_cast<LPARAM>(&count));
    return count.windows;
}

// Live, non-stock cells of the process's own GDI handle table; false when it cannot be read.
bool CountGdiCells(HANDLE process, DWORD& cells) {
    PROCESS_BASIC_INFORMATION basic = {};
    ULONG length = 0;
    if (::NtQueryInformationProcess(process, ProcessBasicInformation, &basic, sizeof(basic),
                                    &length) != 0) {
        return false;
    }
    ULONG_PTR table = 0;
    SIZE_T read = 0;
    if (!::ReadProcessMemory(
            process, reinterpret_cast<const char*>(basic.PebBaseAddress) + kPebGdiHandleTableOffset,
            &table, sizeof(table), &read) ||
        table == 0) {
        return false;
    }
    std::vector<GdiCell> cellsRead(kGdiHandleCount);
    if (!::ReadProcessMemory(process, reinterpret_cast<const void*>(table), cellsRead.data(),
                             cellsRead.size() * sizeof(GdiCell), &read)) {
        return false;
    }
    cells = 0;
    for (const GdiCell& cell : cellsRead) {
        if ((cell.type & 0xFF) != 0 && (cell.upper & kStockUpperBit) == 0) {
            ++cells;
        }
    }
    return true;
}

}  // namespace

GuiObjectCounts CountGuiObjects(const MorvikProcess& morvik) {
    GuiObjectCounts counts;
    ObjectReport inside = {};
    std::string error;
    if (!ProbeObjects(morvik.Window(), morvik.ThreadId(), inside, error)) {
        counts.source = "the window probe: " + error;
        return counts;
    }
    counts.heapBlocks = inside.heapBlocks;

    DWORD processId = 0;
    ::GetWindowThreadProcessId(morvik.Window(), &processId);
    HANDLE process = ::OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, processId);
    if (process == nullptr) {
        counts.source = "cannot open the process";
        return counts;
    }
    ::SetLastError(ERROR_SUCCESS);
    counts.gdi = ::GetGuiResources(process, GR_GDIOBJECTS);
    counts.user = ::GetGuiResources(process, GR_USEROBJECTS);
    if (::GetLastError() != ERROR_CALL_NOT_IMPLEMENTED) {
        counts.ok = counts.gdi != 0 && counts.user != 0 && counts.heapBlocks != 0;
        counts.source = "GetGuiResources; heap blocks from inside";
    } else if (CountGdiCells(process, counts.gdi)) {
        counts.windows = CountWindows(processId);
        counts.menus = inside.menus;
        counts.icons = inside.icons;
        counts.user = counts.windows + counts.menus + counts.icons;
        // The main dialog has a system menu and an icon: a count without them saw nothing.
        counts.ok = counts.gdi != 0 && counts.windows != 0 && counts.menus != 0 &&
                    counts.icons != 0 && counts.heapBlocks != 0;
        counts.source =
            "GDI handle table, windows, and menus, icons and heap blocks from inside "
            "(GetGuiResources is not implemented)";
    } else {
        counts.source = "GetGuiResources is not implemented and the GDI table is unreadable";
    }
    ::CloseHandle(process);
    return counts;
}

}  // namespace morvik_ui
