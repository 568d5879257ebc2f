// CWinApp: the one application object. The program defines exactly one global object of a class
// derived from CWinApp; WinMain, in this layer, hands it the instance and calls InitInstance.
#pragma once

#include <windows.h>

#include <string>

#include "message_map.h"
#include "wnd.h"

class CWinApp : public CCmdTarget {
  public:
    CWinApp();
    ~CWinApp() override;

    // The program's start-up. FALSE ends the program when it returns; this layer has no
    // application message loop, so TRUE ends it too (the program's work runs in a modal dialog).
    virtual BOOL InitInstance() { return TRUE; }

    // Names the registry key under HKEY_CURRENT_USER\Software where settings would live.
    // Records the name only: no key is opened or created, and nothing reads it back here.
    void SetRegistryKey(const char* lpszRegistryKey) { m_strRegistryKey = lpszRegistryKey; }

    // Icon nIDResource of the program's resources, at the system's large icon size. LoadIcon is
    // also a macro of the Windows headers, which renames this to LoadIconA.
    HICON LoadIcon(UINT nIDResource) const;

    // Runs the command the window `source` did not handle itself through the application's
    // command map; says whether a row handled it. Handlers find `source` in m_pCommandSource.
    bool RouteCommand(CWnd& source, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // The Help command: asks the system's help engine for the help topic of the window the
    // command came from, in the help file named after the executable. When the engine cannot
    // be started, says so in a message box owned by that window.
    void OnHelp();

    // Sets the instance, and the names taken from the executable's path: the application's
    // name (its file name without extension) and its help file (the same path ending in .HLP).
    void SetCurrentHandles(HINSTANCE hInstance);

    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;
    std::string m_strAppName;
    std::string m_strHelpFilePath;

  protected:
    // The window whose command is being routed, or null outside RouteCommand.
    CWnd* m_pCommandSource = nullptr;

  private:
    std::string m_strRegistryKey;
};

// The program's one application object, or null before it is constructed.
CWinApp* AfxGetApp();

// The module whose resources the program loads: the application's instance, or the executable
// before WinMain has handed the instance over.
HINSTANCE AfxGetInstanceHandle();

// Hosting ActiveX controls needs a COM container; none of our dialogs holds an ActiveX control,
// so there is nothing to set up. Kept so the start-up reads in the order the program expects.
inline void AfxEnableControlContainer() {}
