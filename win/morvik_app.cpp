#include "morvik_app.h"

#include <commctrl.h>

#include "morvik_dlg.h"

// The one application object; WinMain finds it through AfxGetApp.
CMorvikApp theApp;

BOOL CMorvikApp::InitInstance() {
    INITCOMMONCONTROLSEX initControls = {};
    static_assert(sizeof(initControls) == 8, "INITCOMMONCONTROLSEX is two DWORDs");
    initControls.dwSize = sizeof(initControls);
    initControls.dwICC = ICC_WIN95_CLASSES;
    ::InitCommonControlsEx(&initControls);

    CWinApp::InitInstance();

    AfxEnableControlContainer();

    SetRegistryKey("Local AppWizard-Generated Applications");

    CMorvikDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    m_pMainWnd = nullptr;  // the dialog object ends with this function

    // The dialog has closed: no message loop of the application's own, the program ends.
    return FALSE;
}
