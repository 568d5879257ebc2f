// Asks Morvik's thread, through the window probe DLL, what another process cannot see: a
// window's system menu and icons, the messages it sends itself while painting, the menus, icons
// and heap blocks the process holds.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <type_traits>

#include "window_probe.h"

namespace morvik_ui {

// The probe hooked into Morvik's thread (`threadId`, the thread of `window`) for as long as this
// object lives, so that it also sees what happens between two requests.
class WindowProbe {
  public:
    WindowProbe(HWND window, DWORD threadId);
    WindowProbe(const WindowProbe&) = delete;
    WindowProbe& operator=(const WindowProbe&) = delete;

    // Whether the probe is hooked in; if not, Ask fails with the reason.
    bool Ready() const { return m_hook != nullptr; }

    // Has the probe serve one request on the window and waits for its report. False, with the
    // reason in `error`, when no report came back.
    template <class Report>
    bool Ask(ProbeRequest request, Report& report, std::string& error) {
        return Ask(request, &report, sizeof(report), error);
    }

  private:
    bool Ask(ProbeRequest request, void* report, DWORD reportSize, std::string& error);

    struct ModuleCloser {
        void operator()(HMODULE module) const { ::FreeLibrary(module); }
    };
    struct HookRemover {
        void operator()(HHOOK hook) const { ::UnhookWindowsHookEx(hook); }
    };
    struct WindowDestroyer {
        void operator()(HWND window) const { ::DestroyWindow(window); }
    };

    HWND m_window;
    std::string m_error;
    // Declared in the order they are set up, so that they are torn down the other way round.
    std::unique_ptr<std::remove_pointer_t<HMODULE>, ModuleCloser> m_module;
    std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer> m_receiver;
    std::unique_ptr<std::remove_pointer_t<HHOOK>, HookRemover> m_hook;
};

// One request each, with the probe hooked in for it alone.
bool ProbeWindow(HWND window, DWORD threadId, WindowReport& report, std::string& error);
bool ProbePainting(HWND window, DWORD threadId, PaintReport& report, std::string& error);
bool ProbeObjects(HWND window, DWORD threadId, ObjectReport& report, std::string& error);

}  // namespace morvik_ui
