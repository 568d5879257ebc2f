// A dialog program started by the benchmark: started, waited for until its window shows text in
// its edit box, and ended. Every wait is bounded.
#pragma once

#include <windows.h>

#include <string>

namespace morvik_bench {

// How long the benchmark waits for any one thing (a window, a process end) before giving up.
constexpr DWORD kWaitLimitMs = 10000;

class DialogProcess {
  public:
    DialogProcess() = default;
    DialogProcess(const DialogProcess&) = delete;
    DialogProcess& operator=(const DialogProcess&) = delete;
    // Ends the program if it still runs.
    ~DialogProcess();

    // Starts the program; false, with the reason in `error`, when it cannot be started.
    bool Launch(const std::string& exePath, std::string& error);
    // Polls until the program's top-level dialog is visible and its edit box holds text; false
    // when that does not happen within kWaitLimitMs or the program ends first.
    bool WaitUntilShown(std::string& error);
    // Closes the window as the close box does and waits for the process to end, terminating it
    // when it does not. True when it ended by itself.
    bool End();

    HWND Dialog() const { return m_dialog; }
    HWND Box() const { return m_box; }
    HANDLE Process() const { return m_process.hProcess; }

  private:
    HWND FindVisibleDialog() const;
    void Release();

    PROCESS_INFORMATION m_process = {};
    HWND m_dialog = nullptr;
    HWND m_box = nullptr;
};

}  // namespace morvik_bench
