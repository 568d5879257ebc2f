/*
 * Runs one dialog program at a time: Launch starts it, WaitUntilShown polls for its window and the
 * first text in its edit box, and End asks it to close and waits for it. All of them work on the
 * process and window handles the object holds, and Release sets these back to null, so a null
 * process handle means there is nothing to end. WaitUntilShown needs a successful Launch before
 * it, while End may also be called without one, or twice.
 */
#include "dialog_process.h"

#include <cstring>

#include "stopwatch.h"

namespace morvik_bench {
namespace {

// Travels through EnumWindows as its LPARAM: processId goes in, found comes out and stays null
// when no window matches.
struct DialogSearch {
    DWORD processId;
    HWND found;
};

BOOL CALLBACK MatchDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<DialogSearch*>(param);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    char className[16] = {};
    ::GetClassNameA(window, className, sizeof(className));
    // "#32770" is the class Windows gives its dialog boxes. A longer class name is cut to fit the
    // buffer and still cannot compare equal.
    if (owner == search->processId && std::strcmp(className, "#32770") == 0 &&
        ::IsWindowVisible(window)) {
        search->found = window;
        // FALSE stops the enumeration, so the first match is the one kept.
        return FALSE;
    }
    return TRUE;
}

}  // namespace

DialogProcess::~DialogProcess() {
    End();
}

bool DialogProcess::Launch(const std::string& exePath, std::string& error) {
    Release();
    STARTUPINFOA startup = {};
    startup.cb = sizeof(startup);
    std::string commandLine = "\"" + exePath + "\"";
    if (!::CreateProcessA(exePath.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr,
                          nullptr, &startup, &m_process)) {
        error = "cannot start " + exePath + ", error " + std::to_string(::GetLastError());
        // Nulls the handles again, so that End and the destructor find nothing to wait for.
        m_process = {};
        return false;
    }
    return true;
}

bool DialogProcess::WaitUntilShown(std::string& error) {
    const Stopwatch waited;
    while (waited.ElapsedMs() < kWaitLimitMs) {
        if (m_dialog == nullptr) {
            m_dialog = FindVisibleDialog();
        }
        if (m_dialog != nullptr && m_box == nullptr) {
            m_box = ::FindWindowExA(m_dialog, nullptr, "Edit", nullptr);
        }
        DWORD_PTR length = 0;
        // A zero return means the box did not answer in time; a zero length means its text is not
        // written yet. Both lead to another poll.
        if (m_box != nullptr &&
            ::SendMessageTimeoutA(m_box, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kWaitLimitMs,
                                  &length) != 0 &&
            length > 0) {
            return true;
        }
        // A millisecond's sleep leaves the cores to the starting program and Wine's server.
        if (::WaitForSingleObject(m_process.hProcess, 1) == WAIT_OBJECT_0) {
            error = "the program ended before its window showed";
            return false;
        }
    }
    error = m_dialog == nullptr ? "no visible dialog appeared" : "the edit box stayed empty";
    return false;
}

bool DialogProcess::End() {
    if (m_process.hProcess == nullptr) {
        return true;
    }
    if (m_dialog != nullptr) {
        ::PostMessageA(m_dialog, WM_CLOSE, 0, 0);
    }
    bool endedByItself = ::WaitForSingleObject(m_process.hProcess, kWaitLimitMs) == WAIT_OBJECT_0;
    if (!endedByItself) {
        ::TerminateProcess(m_process.hProcess, 1);
        ::WaitForSingleObject(m_process.hProcess, kWaitLimitMs);
    }
    // Must follow the waits, since it closes the handle they wait on.
    Release();
    return endedByItself;
}

HWND DialogProcess::FindVisibleDialog() const {
    DialogSearch search = {m_process.dwProcessId, nullptr};
    ::EnumWindows(&MatchDialog, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void DialogProcess::Release() {
    if (m_process.hProcess != nullptr) {
        ::CloseHandle(m_process.hThread);
        ::CloseHandle(m_process.hProcess);
    }
    m_process = {};
    m_dialog = nullptr;
    m_box = nullptr;
}

}  // namespace morvik_bench
