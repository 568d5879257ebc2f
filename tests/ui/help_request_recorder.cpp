#include "help_request_recorder.h"

#include <cstring>

namespace morvik_ui {
namespace {

constexpr char kHelpEngineClass[] = "MS_WINHELP";

// The request as WinHelp lays it out in the WM_COPYDATA block; the file name follows it, at
// ofsFilename from the block's start.
struct WinHelpBlock {
    WORD size;
    WORD command;
    LONG data;
    LONG reserved;
    WORD ofsFilename;
    WORD ofsData;
};

bool ReadRequest(const COPYDATASTRUCT& copy, HelpRequest& request) {
    if (copy.cbData < sizeof(WinHelpBlock)) return false;
    WinHelpBlock block;
    std::memcpy(&block, copy.lpData, sizeof(block));
    request.command = block.command;
    request.context = static_cast<DWORD>(block.data);
    request.file.clear();
    const char* bytes = static_cast<const char*>(copy.lpData);
    for (DWORD i = block.ofsFilename; block.ofsFilename != 0 && i < copy.cbData && bytes[i] != 0;
         ++i) {
        request.file.push_back(bytes[i]);
    }
    return true;
}

}  // namespace

HelpRequestRecorder::HelpRequestRecorder(BOOL accept) : m_accept(accept) {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &WindowProc;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kHelpEngineClass;
    ::RegisterClassA(&windowClass);  // fails harmlessly when already registered
    // Hidden: WinHelp finds it all the same. Wine has refused this window once in a full test run
    // (in the Japanese locale run, after the soak tests), and made it on every run of that test
    // alone: a few more tries, for at most two seconds, before the engine is said not to listen.
    constexpr int kTries = 20;
    constexpr DWORD kPauseMs = 100;
    for (int k = 0; k < kTries && m_window == nullptr; ++k) {
        if (k != 0) ::Sleep(kPauseMs);
        m_window = ::CreateWindowA(kHelpEngineClass, "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                   windowClass.hInstance, nullptr);
        if (m_window == nullptr) m_createError = ::GetLastError();
    }
    if (m_window != nullptr) {
        ::SetWindowLongPtrA(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
}

HelpRequestRecorder::~HelpRequestRecorder() {
    if (m_window != nullptr) ::DestroyWindow(m_window);
}

LRESULT CALLBACK HelpRequestRecorder::WindowProc(HWND window, UINT message, WPARAM wParam,
                                                 LPARAM lParam) {
    if (message == WM_COPYDATA) {
        auto* recorder =
            reinterpret_cast<HelpRequestRecorder*>(::GetWindowLongPtrA(window, GWLP_USERDATA));
        HelpRequest request;
        if (recorder != nullptr &&
            ReadRequest(*reinterpret_cast<const COPYDATASTRUCT*>(lParam), request)) {
            recorder->m_requests.push_back(request);
            return recorder->m_accept;
        }
        return FALSE;
    }
    return ::DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace morvik_ui
