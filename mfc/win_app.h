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

    HINSTANCE m_hInstance = nullptr;
    CWnd* m_pMainWnd = nullptr;

  private:
    std::string m_strRegistryKey;
};

// The program's one application object, or null before it is constructed.
CWinApp* AfxGetApp();

// Hosting ActiveX controls needs a COM container; none of our dialogs holds an ActiveX control,
// so there is nothing to set up. Kept so the start-up reads in the order the program expects.
inline void AfxEnableControlContainer() {}
