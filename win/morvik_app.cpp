#include "morvik_app.h"

#include <commctrl.h>

#include <iterator>

#include "command_ids.h"
#include "morvik_dlg.h"

// The one application object; WinMain finds it through AfxGetApp.
CMorvikApp theApp;

// The application's commands: F1 in any of the program's dialogs asks for its help topic.
const MessageMapEntry CMorvikApp::kMessageEntries[] = {
    {WM_COMMAND, 0, ID_HELP, &VoidHandler<CWinApp, &CWinApp::OnHelp>},
};

const MessageMap CMorvikApp::kMessageMap = {&CCmdTarget::kMessageMap, kMessageEntries,
                                            std::size(kMessageEntries)};

const MessageMap* CMorvikApp::GetMessageMap() const {
    return &kMessageMap;
}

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
