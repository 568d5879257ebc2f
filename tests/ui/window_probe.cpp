// The window probe: a WH_CALLWNDPROC hook procedure that the driver installs on Morvik's thread.
// See window_probe.h for what it reports.
#include "window_probe.h"

#include <vector>

namespace morvik_ui {
namespace {

// Asks by position (TRUE), since a separator has no useful id. If the call fails, type and id keep
// their 0.
SystemMenuItem ReadItem(HMENU menu, int position) {
    SystemMenuItem item = {};
    MENUITEMINFOA info = {};
    info.cbSize = sizeof(info);
    info.fMask = MIIM_FTYPE | MIIM_ID | MIIM_STRING;
    info.dwTypeData = item.text;
    // The size includes the terminating null, so a longer caption is cut to 63 characters.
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
    // FALSE fetches the menu as the window has it now; TRUE would reset it to the system's default
    // and lose added entries.
    HMENU menu = ::GetSystemMenu(window, FALSE);
    report.menuItemCount = menu != nullptr ? ::GetMenuItemCount(menu) : -1;
    // With 7 items this reads positions 5 and 6; a count of 0 or -1 gives a negative position and
    // reads nothing.
    for (int i = 0; i < 2 && report.menuItemCount - 2 + i >= 0; ++i) {
        report.lastTwo[i] = ReadItem(menu, report.menuItemCount - 2 + i);
    }
    report.bigIcon = Answer(window, WM_GETICON, ICON_BIG);
    report.smallIcon = Answer(window, WM_GETICON, ICON_SMALL);
    report.dragIcon = Answer(window, WM_QUERYDRAGICON, 0);
    // A null module name means the executable, not this DLL. The icon is shared, so the handle can
    // be compared and must not be destroyed.
    report.applicationIcon = reinterpret_cast<ULONG_PTR>(
        ::LoadIconA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(128)));
    return report;
}

// The window being painted on the probe's request, and what it has sent itself so far. Only
// Morvik's thread runs the hook, so plain globals do.
HWND g_paintedWindow = nullptr;
PaintReport g_paint = {};

// Runs nested inside PaintWindow's SendMessage. The DC is examined at once because its sender may
// release it after the message; each erasure overwrites the details of the one before.
void NoteIconErasure(const CWPSTRUCT& call) {
    HDC dc = reinterpret_cast<HDC>(call.wParam);
    ++g_paint.erasures;
    g_paint.dcObjectType = ::GetObjectType(dc);
    g_paint.dcWindow = reinterpret_cast<ULONG_PTR>(::WindowFromDC(dc));
    g_paint.lParam = call.lParam;
}

PaintReport PaintWindow(HWND window) {
    g_paint = {};
    g_paint.iconic = ::IsIconic(window);
    g_paintedWindow = window;
    ::SendMessageA(window, WM_PAINT, 0, 0);
    // The send has returned, so the painting is over; from here the hook ignores erasures from
    // ordinary painting.
    g_paintedWindow = nullptr;
    return g_paint;
}

// The dialog whose controls' texts are being counted, and what was written since the last report.
HWND g_writtenDialog = nullptr;
TextWriteReport g_writes = {};

// The hook runs before the control gets the message, and the text pointer is good only during it,
// so the start of the text is copied.
void NoteTextWrite(const CWPSTRUCT& call) {
    ++g_writes.writes;
    g_writes.controlId = ::GetDlgCtrlID(call.hwnd);
    const char* text = reinterpret_cast<const char*>(call.lParam);
    ::lstrcpynA(g_writes.textStart, text != nullptr ? text : "", sizeof(g_writes.textStart));
}

// The first request for a dialog returns zeros and starts the recording; asking for another dialog
// drops what was counted for the previous one.
TextWriteReport TakeTextWrites(HWND dialog) {
    const TextWriteReport report = dialog == g_writtenDialog ? g_writes : TextWriteReport{};
    g_writes = {};
    g_writtenDialog = dialog;
    return report;
}

// See ObjectReport for the handle layout this walks.
constexpr unsigned kFirstUserHandle = 0x0020;
constexpr unsigned kLastUserHandle = 0xFFEF;

bool IsIcon(HANDLE handle) {
    ICONINFO info = {};
    if (!::GetIconInfo(static_cast<HICON>(handle), &info)) return false;
    // GetIconInfo creates these bitmaps for the caller. Left undeleted, they would add GDI objects
    // at every count.
    if (info.hbmMask != nullptr) ::DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) ::DeleteObject(info.hbmColor);
    return true;
}

DWORD CountBusyHeapBlocks() {
    std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr));
    heaps.resize(::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    DWORD blocks = 0;
    for (HANDLE heap : heaps) {
        ::HeapLock(heap);
        // A zeroed entry makes HeapWalk start at the heap's first element. The walk also returns
        // free blocks and regions, hence the busy test, and the lock keeps other threads from
        // changing the heap meanwhile.
        PROCESS_HEAP_ENTRY entry = {};
        while (::HeapWalk(heap, &entry)) {
            if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) ++blocks;
        }
        ::HeapUnlock(heap);
    }
    return blocks;
}

ObjectReport CountObjects() {
    ObjectReport report = {};
    // Steps of 2 follow the table index: 0x0020 is index 0, 0x0022 index 1, and the last handle
    // tried is 0xFFEE.
    for (unsigned low = kFirstUserHandle; low <= kLastUserHandle; low += 2) {
        const HANDLE handle = reinterpret_cast<HANDLE>(static_cast<ULONG_PTR>(low));
        if (::IsMenu(static_cast<HMENU>(handle))) {
            ++report.menus;
        } else if (IsIcon(handle)) {
            ++report.icons;
        }
    }
    report.heapBlocks = CountBusyHeapBlocks();
    return report;
}

template <class Report>
void SendReport(HWND receiver, HWND window, ProbeRequest request, const Report& report) {
    // The report must outlive the delivery, which SendMessage ensures by returning only once the
    // receiver has handled it. For kPaintWindow, dwData is the tag plus 1, 0x4D4E5551.
    COPYDATASTRUCT data = {kProbeReportTag + static_cast<ULONG_PTR>(request), sizeof(report),
                           const_cast<Report*>(&report)};
    ::SendMessageA(receiver, WM_COPYDATA, reinterpret_cast<WPARAM>(window),
                   reinterpret_cast<LPARAM>(&data));
}

// A request value outside the four cases sends nothing back.
void Serve(const CWPSTRUCT& call) {
    HWND receiver = reinterpret_cast<HWND>(call.wParam);
    const auto request = static_cast<ProbeRequest>(call.lParam);
    switch (request) {
        case kReadWindow:
            SendReport(receiver, call.hwnd, request, ReadWindow(call.hwnd));
            break;
        case kPaintWindow:
            SendReport(receiver, call.hwnd, request, PaintWindow(call.hwnd));
            break;
        case kCountObjects:
            SendReport(receiver, call.hwnd, request, CountObjects());
            break;
        case kTakeTextWrites:
            SendReport(receiver, call.hwnd, request, TakeTextWrites(call.hwnd));
            break;
    }
}

}  // namespace
}  // namespace morvik_ui

extern "C" __declspec(dllexport) LRESULT CALLBACK
    WindowProbeHook(int code, WPARAM wParam, LPARAM lParam) {
    // Registering the same name gives the same number in every process of the session, so driver
    // and probe agree on it. Being static, it is looked up only on the first call.
    static const UINT probeMessage = ::RegisterWindowMessageA(morvik_ui::kProbeMessageName);
    if (code == HC_ACTION) {
        const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (call.message == probeMessage) {
            morvik_ui::Serve(call);
        } else if (call.message == WM_ICONERASEBKGND && call.hwnd == morvik_ui::g_paintedWindow) {
            morvik_ui::NoteIconErasure(call);
        } else if (call.message == WM_SETTEXT && morvik_ui::g_writtenDialog != nullptr &&
                   ::GetParent(call.hwnd) == morvik_ui::g_writtenDialog) {
            // The null test above matters: GetParent gives null for a top-level window without an
            // owner, which would match a g_writtenDialog not yet set.
            morvik_ui::NoteTextWrite(call);
        }
    }
    // Every call is passed on, whatever its code, so that other hooks still see it; the first
    // argument is ignored.
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
