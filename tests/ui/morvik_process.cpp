/*
 * Launches Morvik.exe and drives its main window from another process through window messages.
 * Start has to succeed before the other calls mean anything, since it sets the window handle that
 * Control looks controls up in. Clicks, edits and readings all pass through Send, which bounds the
 * wait for a reply. The process handles belong to the object, and its destructor ends a process
 * that is still running.
 */
#include "morvik_process.h"

#include <chrono>
#include <cstring>
#include <thread>

#include "process_start.h"
#include "resource.h"

namespace morvik_ui {
namespace {

using Clock = std::chrono::steady_clock;

struct WindowSearch {
    const MorvikProcess* morvik;
    DWORD processId;
    const char* className;
    const char* caption;  // null: any caption
    HWND found;
};

BOOL CALLBACK CheckWindow(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<WindowSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char className[64] = {};
    ::GetClassNameA(window, className, sizeof(className));
    // The text comparison comes last because TextOf sends messages to the window, which should be
    // done just for windows of the right process and class.
    if (owner == search->processId && std::strcmp(className, search->className) == 0 &&
        ::IsWindowVisible(window) &&
        (search->caption == nullptr || search->morvik->TextOf(window) == search->caption)) {
        search->found = window;
        // Returning FALSE stops the enumeration, so the first match is the one kept.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

MorvikProcess::~MorvikProcess() {
    if (m_process.hProcess != nullptr) {
        // A zero timeout only asks whether the process still runs. TerminateProcess returns before
        // the process has ended, hence the second wait.
        if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
            ::TerminateProcess(m_process.hProcess, 1);
            ::WaitForSingleObject(m_process.hProcess, kStepTimeoutMs);
        }
        ::CloseHandle(m_process.hThread);
        ::CloseHandle(m_process.hProcess);
    }
}

bool MorvikProcess::Start(std::string& error) {
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    // The quotes keep a path with spaces as one argument. The string is a local copy because
    // CreateProcessA takes a writable command line.
    std::string commandLine = "\"" + MorvikExePath() + "\"";
    const BOOL started = morvik_test::StartProcessPastLoaderFailures([&] {
        return ::CreateProcessA(MorvikExePath().c_str(), &commandLine[0], nullptr, nullptr, FALSE,
                                0, nullptr, nullptr, &startup, &m_process);
    });
    if (!started) {
        error = "CreateProcess failed for " + MorvikExePath() + ", error " +
                std::to_string(::GetLastError());
        // With the handles null again, the destructor has nothing to close.
        m_process = {};
        return false;
    }
    ::WaitForInputIdle(m_process.hProcess, kStepTimeoutMs);

    // One deadline covers both finding the window and seeing its text, so a late window leaves
    // less time for the text.
    const auto deadline = Clock::now() + std::chrono::milliseconds(kStepTimeoutMs);
    while (Clock::now() < deadline) {
        if (m_window == nullptr) {
            m_window = FindMainWindow();
        }
        if (m_window != nullptr && !BoxText().empty()) {
            return true;
        }
        // This wait paces the loop at about 1 ms a turn and also notices a process that ended
        // early, without using up the timeout.
        if (::WaitForSingleObject(m_process.hProcess, 1) == WAIT_OBJECT_0) {
            error = "Morvik ended before its window showed";
            return false;
        }
    }
    error = m_window == nullptr ? "no main window appeared" : "the box stayed empty";
    return false;
}

HWND MorvikProcess::FindMainWindow() const {
    return FindTopLevelWindow("#32770", nullptr);
}

HWND MorvikProcess::FindTopLevelWindow(const char* className, const char* caption) const {
    WindowSearch search = {this, m_process.dwProcessId, className, caption, nullptr};
    ::EnumWindows(&CheckWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

LRESULT MorvikProcess::Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam) const {
    // Starts at 0, so a message that gets no answer reads like a genuine 0: empty text or an
    // unchecked button.
    DWORD_PTR result = 0;
    ::SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kStepTimeoutMs,
                          &result);
    return static_cast<LRESULT>(result);
}

std::string MorvikProcess::TextOf(HWND window) const {
    const auto length = static_cast<std::size_t>(Send(window, WM_GETTEXTLENGTH, 0, 0));
    // WM_GETTEXT writes a closing null too: 5 characters need a buffer of 6, and resizing to the 5
    // reported as copied drops the null.
    std::string text(length + 1, '\0');
    const auto copied = static_cast<std::size_t>(
        Send(window, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0])));
    text.resize(copied);
    return text;
}

std::string MorvikProcess::BoxText() const {
    return TextOf(Control(IDC_GUID_TEXT));
}

void MorvikProcess::Click(int id) const {
    Send(Control(id), BM_CLICK, 0, 0);
}

std::vector<int> MorvikProcess::CheckedFormButtons() const {
    std::vector<int> checked;
    for (int id = IDC_FORM_IMPLEMENT_OLECREATE; id <= IDC_FORM_REGISTRY; ++id) {
        if (Send(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED) {
            checked.push_back(id);
        }
    }
    return checked;
}

void MorvikProcess::PasteOverAll(const std::string& text) const {
    HWND box = Control(IDC_GUID_TEXT);
    // The range 0 to -1 selects everything, so the new text replaces the old.
    Send(box, EM_SETSEL, 0, -1);
    Send(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void MorvikProcess::TypeOverAll(const std::string& text) const {
    HWND box = Control(IDC_GUID_TEXT);
    Send(box, EM_SETSEL, 0, -1);
    for (char c : text) {
        // The first character replaces the selection and the rest follow at the caret. The cast
        // keeps a byte such as 0xE9 from being sign-extended into a huge WPARAM.
        Send(box, WM_CHAR, static_cast<unsigned char>(c), 1);
    }
}

std::pair<int, int> MorvikProcess::BoxSelection() const {
    // With null pointers EM_GETSEL gives its answer in the return value alone, start in the low
    // word and end in the high word, so offsets above 65535 do not fit.
    const auto selection = static_cast<DWORD>(Send(Control(IDC_GUID_TEXT), EM_GETSEL, 0, 0));
    return {LOWORD(selection), HIWORD(selection)};
}

bool MorvikProcess::WaitForExit(DWORD timeoutMs) const {
    return ::WaitForSingleObject(m_process.hProcess, timeoutMs) == WAIT_OBJECT_0;
}

}  // namespace morvik_ui
