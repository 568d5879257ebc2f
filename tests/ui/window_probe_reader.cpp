#include "window_probe_reader.h"

#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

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
    return probe.substr(0, probe.find_last_of("\\/") + 1) + "window_probe.dll";
}

struct ModuleCloser {
    void operator()(HMODULE module) const { ::FreeLibrary(module); }
};
struct HookRemover {
    void operator()(HHOOK hook) const { ::UnhookWindowsHookEx(hook); }
};
struct WindowDestroyer {
    void operator()(HWND window) const { ::DestroyWindow(window); }
};

bool Probe(HWND window, DWORD threadId, ProbeRequest request, void* report, DWORD reportSize,
           std::string& error) {
    std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleCloser> probe(
        ::LoadLibraryA(ProbePath().c_str()));
    if (!probe) {
        error = "cannot load " + ProbePath();
        return false;
    }
    // GetProcAddress gives a generic pointer; the export is a HOOKPROC.
    HOOKPROC hookProc = nullptr;
    const FARPROC exported = ::GetProcAddress(probe.get(), kProbeHookProcName);
    static_assert(sizeof(hookProc) == sizeof(exported), "function pointers differ in size");
    std::memcpy(&hookProc, &exported, sizeof(hookProc));
    if (hookProc == nullptr) {
        error = "the probe has no hook procedure";
        return false;
    }

    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &ReceiverProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kReceiverClass;
    ::RegisterClassA(&windowClass);  // fails harmlessly when already registered
    std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer> receiver(
        ::CreateWindowA(kReceiverClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                        windowClass.hInstance, nullptr));
    if (!receiver) {
        error = "cannot create the report's receiver";
        return false;
    }
    Delivery delivery = {kProbeReportTag + static_cast<ULONG_PTR>(request), report, reportSize};
    ::SetWindowLongPtrA(receiver.get(), GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&delivery));

    std::unique_ptr<std::remove_pointer_t<HHOOK>, HookRemover> hook(
        ::SetWindowsHookExA(WH_CALLWNDPROC, hookProc, probe.get(), threadId));
    if (!hook) {
        error = "cannot hook Morvik's thread, error " + std::to_string(::GetLastError());
        return false;
    }
    // The report arrives as a message sent to the receiver while this send waits.
    DWORD_PTR ignored = 0;
    ::SendMessageTimeoutA(window, ::RegisterWindowMessageA(kProbeMessageName),
                          reinterpret_cast<WPARAM>(receiver.get()), request, SMTO_NORMAL,
                          kStepTimeoutMs, &ignored);
    if (!delivery.received) {
        error = "the probe sent no report";
        return false;
    }
    return true;
}

}  // namespace

bool ProbeWindow(HWND window, DWORD threadId, WindowReport& report, std::string& error) {
    return Probe(window, threadId, kReadWindow, &report, sizeof(report), error);
}

bool ProbePainting(HWND window, DWORD threadId, PaintReport& report, std::string& error) {
    return Probe(window, threadId, kPaintWindow, &report, sizeof(report), error);
}

bool ProbeObjects(HWND window, DWORD threadId, ObjectReport& report, std::string& error) {
    return Probe(window, threadId, kCountObjects, &report, sizeof(report), error);
}

}  // namespace morvik_ui
