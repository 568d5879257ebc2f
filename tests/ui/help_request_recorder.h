// Stands in for the system's help engine. The platform's WinHelp finds the engine's top-level
// window by its class, "MS_WINHELP", and sends it each request as WM_COPYDATA; a window of that
// class in the driver receives Morvik's requests without any help file or viewer.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace morvik_ui {

struct HelpRequest {
    UINT command;   // HELP_CONTEXT, ...
    DWORD context;  // the topic asked for
    std::string file;
};

class HelpRequestRecorder {
  public:
    // `accept` is what the engine answers: FALSE makes WinHelp report that help failed.
    explicit HelpRequestRecorder(BOOL accept = TRUE);
    ~HelpRequestRecorder();
    HelpRequestRecorder(const HelpRequestRecorder&) = delete;
    HelpRequestRecorder& operator=(const HelpRequestRecorder&) = delete;

    bool IsListening() const { return m_window != nullptr; }
    // Why the engine's window could not be made, when it could not (GetLastError's code).
    DWORD CreateError() const { return m_createError; }
    // The requests received so far, oldest first. They arrive only while the driver's thread
    // handles messages (WaitUntil does).
    const std::vector<HelpRequest>& Requests() const { return m_requests; }

  private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    BOOL m_accept;
    HWND m_window = nullptr;
    DWORD m_createError = 0;
    std::vector<HelpRequest> m_requests;
};

}  // namespace morvik_ui
