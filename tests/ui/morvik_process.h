// One Morvik.exe process started by the test driver, and the ways a user works its main window:
// clicks, pastes, typing, keys, reading what the window shows. Every wait is bounded.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace morvik_ui {

// The path of the Morvik.exe under test, as given on the driver's command line.
const std::string& MorvikExePath();

// How long any single wait may take before the step counts as failed.
constexpr DWORD kStepTimeoutMs = 10000;

class MorvikProcess {
  public:
    MorvikProcess() = default;
    MorvikProcess(const MorvikProcess&) = delete;
    MorvikProcess& operator=(const MorvikProcess&) = delete;
    // Ends the process if it is still running.
    ~MorvikProcess();

    // Starts Morvik.exe and waits until its main window shows text in the box. On failure,
    // says why in `error`.
    bool Start(std::string& error);

    HWND Window() const { return m_window; }
    HWND Control(int id) const { return ::GetDlgItem(m_window, id); }

    // The first visible top-level window of the process with this class and, unless null, this
    // caption; null when there is none. The main window is the first dialog ("#32770").
    HWND FindTopLevelWindow(const char* className, const char* caption) const;
    DWORD ThreadId() const { return m_process.dwThreadId; }

    // The text of a window of the process (the box, the caption), read with WM_GETTEXT.
    std::string TextOf(HWND window) const;
    std::string BoxText() const;

    // A mouse click on a button (BM_CLICK), handled before this returns.
    void Click(int id) const;
    // The ids of the checked form buttons, in control order.
    std::vector<int> CheckedFormButtons() const;
    // Selects the box's whole text and replaces it in one step, as a paste does.
    void PasteOverAll(const std::string& text) const;
    // Selects the box's whole text, then types `text` key by key (WM_CHAR).
    void TypeOverAll(const std::string& text) const;
    // The box's selection as start and end offsets.
    std::pair<int, int> BoxSelection() const;

    // Waits for the process to end; true when it did within the timeout.
    bool WaitForExit(DWORD timeoutMs = kStepTimeoutMs) const;

  private:
    LRESULT Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const;
    HWND FindMainWindow() const;

    PROCESS_INFORMATION m_process = {};
    HWND m_window = nullptr;
};

}  // namespace morvik_ui
