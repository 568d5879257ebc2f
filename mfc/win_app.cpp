#include "win_app.h"

#include <vector>

#include "module_path.h"

namespace {

CWinApp* g_pApp = nullptr;

std::string ModuleFileName(HINSTANCE instance) {
    std::vector<char> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameA(instance, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length < buffer.size()) {
            return std::string(buffer.data(), length);
        }
        buffer.resize(buffer.size() * 2);  // truncated: try a longer buffer
    }
}

// The lead bytes of the system's ANSI code page, the one GetModuleFileNameA writes the path in.
bool IsAnsiLeadByte(unsigned char byte) {
    return ::IsDBCSLeadByte(byte) != FALSE;
}

}  // namespace

CWinApp::CWinApp() {
    g_pApp = this;
}

CWinApp::~CWinApp() {
    if (g_pApp == this) {
        g_pApp = nullptr;
    }
}

void CWinApp::SetCurrentHandles(HINSTANCE hInstance) {
    m_hInstance = hInstance;
    const std::string path = ModuleFileName(hInstance);
    const ModulePathSplit split = SplitModulePath(path, &IsAnsiLeadByte);
    m_strHelpFilePath = path.substr(0, split.extensionStart) + ".HLP";
    m_strAppName = path.substr(split.nameStart, split.extensionStart - split.nameStart);
}

HICON CWinApp::LoadIcon(UINT nIDResource) const {
    return ::LoadIconA(m_hInstance, MAKEINTRESOURCEA(nIDResource));
}

bool CWinApp::RouteCommand(CWnd& source, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    CWnd* const outer = m_pCommandSource;  // a handler may run a dialog that routes its own
    m_pCommandSource = &source;
    const bool handled = DispatchMessageMap(WM_COMMAND, wParam, lParam, result);
    m_pCommandSource = outer;
    return handled;
}

void CWinApp::OnHelp() {
    if (m_pCommandSource == nullptr) {
        return;  // not routed from a window: there is no topic to show
    }
    HWND window = m_pCommandSource->m_hWnd;
    if (!::WinHelpA(window, m_strHelpFilePath.c_str(), HELP_CONTEXT,
                    m_pCommandSource->GetHelpContext())) {
        ::MessageBoxA(window, "Failed to launch help.", m_strAppName.c_str(),
                      MB_OK | MB_ICONEXCLAMATION);
    }
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

HINSTANCE AfxGetInstanceHandle() {
    return g_pApp != nullptr && g_pApp->m_hInstance != nullptr ? g_pApp->m_hInstance
                                                               : ::GetModuleHandleA(nullptr);
}
