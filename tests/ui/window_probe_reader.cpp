/*
 * Fetches a report about a window from the probe DLL hooked into that window's thread, and puts it
 * in the caller's own struct. The constructor loads the DLL, creates a hidden receiver window and
 * sets the hook, in that order, stopping at the first failure and keeping its reason. Ask then
 * points the receiver's user data at a Delivery on its own stack and sends the request;
 * ReceiverProc fills that Delivery from a WM_COPYDATA message, and Ask judges success by its
 * received flag.
 */
#include "window_probe_reader.h"

#include <cstring>
#include <string>

#include "morvik_process.h"

namespace morvik_ui {
namespace {

constexpr char kReceiverClass[] = "MorvikTestProbeReceiver";

// Where the receiver puts the report it expects: of this request, of this size.
struct Delivery {
    ULONG_PTR tag;
    void* report;
    DWORD size;
    bool received = false;
};

LRESULT CALLBACK ReceiverProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COPYDATA) {
        auto* delivery = reinterpret_cast<Delivery*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        // The pointer is null outside an Ask, so a report that arrives after the wait has ended is
        // refused instead of being written through a dead stack frame. Tag and size must both
        // match, which keeps the answer to a different request out of this caller's struct.
        if (delivery != nullptr && data->dwData == delivery->tag &&
            data->cbData == delivery->size) {
            std::memcpy(delivery->report, data->lpData, delivery->size);
            delivery->received = true;
            return TRUE;
        }
        return FALSE;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

// The probe DLL is built beside the driver.
std::string ProbePath() {
    char path[MAX_PATH] = {};
    ::GetModuleFileNameA(nullptr, path, MAX_PATH);
    std::string probe = path;
    // With no separator in the path, npos + 1 wraps to 0 and the bare DLL name is left;
    // C:\out\t.exe gives C:\out\window_probe.dll.
    return probe.substr(0, probe.find_last_of("\\/") + 1) + "window_probe.dll";
}

}  // namespace

WindowProbe::WindowProbe(HWND window, DWORD threadId) : m_window(window) {
    m_module.reset(::LoadLibraryA(ProbePath().c_str()));
    if (!m_module) {
        m_error = "cannot load " + ProbePath();
        return;
    }
    // GetProcAddress gives a generic pointer; the export is a HOOKPROC.
    HOOKPROC hookProc = nullptr;
    const FARPROC exported = ::GetProcAddress(m_module.get(), kProbeHookProcName);
    static_assert(sizeof(hookProc) == sizeof(exported), "function pointers differ in size");
    // Copying the bits avoids a cast between function pointer types, and a missing export stays
    // null for the check below.
    std::memcpy(&hookProc, &exported, sizeof(hookProc));
    if (hookProc == nullptr) {
        m_error = "the probe has no hook procedure";
        return;
    }

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &ReceiverProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kReceiverClass;
    ::RegisterClassA(&windowClass);  // fails harmlessly when already registered
    m_receiver.reset(::CreateWindowA(kReceiverClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                     windowClass.hInstance, nullptr));
    if (!m_receiver) {
        m_error = "cannot create the report's receiver";
        return;
    }

    // The hook comes last because it is what Ready tests: a non-null hook implies that the module
    // and the receiver exist too.
    m_hook.reset(::SetWindowsHookExA(WH_CALLWNDPROC, hookProc, m_module.get(), threadId));
    if (!m_hook) {
        m_error = "cannot hook Morvik's thread, error " + std::to_string(::GetLastError());
    }
}

bool WindowProbe::Ask(ProbeRequest request, void* report, DWORD reportSize, std::string& error) {
    if (!Ready()) {
        error = m_error;
        return false;
    }
    Delivery delivery = {kProbeReportTag + static_cast<ULONG_PTR>(request), report, reportSize};
    ::SetWindowLongPtrA(m_receiver.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&delivery));
    // The report arrives as a message sent to the receiver while this send waits.
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutA(m_window, ::RegisterWindowMessageA(kProbeMessageName),
                          reinterpret_cast<WPARAM>(m_receiver.get()), request, SMTO_NORMAL,
                          kStepTimeoutMs, &ignored);
    ::SetWindowLongPtrA(m_receiver.get(), GWLP_USERDATA, 0);
    if (!delivery.received) {
        error = "the probe sent no report";
        return false;
    }
    return true;
}

bool ProbeWindow(HWND window, DWORD threadId, WindowReport& report, std::string& error) {
    // The temporary lives until the end of this full expression, so the hook stays in place
    // throughout Ask and is gone before the function returns.
    return WindowProbe(window, threadId).Ask(kReadWindow, report, error);
}

bool ProbePainting(HWND window, DWORD threadId, PaintReport& report, std::string& error) {
    return WindowProbe(window, threadId).Ask(kPaintWindow, report, error);
}

bool ProbeObjects(HWND window, DWORD threadId, ObjectReport& report, std::string& error) {
    return WindowProbe(window, threadId).Ask(kCountObjects, report, error);
}

}  // namespace morvik_ui
