#include "dialog.h"

#include <iterator>

#include "command_ids.h"
#include "dialog_template.h"
#include "help_key_filter.h"
#include "win_app.h"

const MessageMapEntry CDialog::kMessageEntries[] = {
    {WM_COMMAND, BN_CLICKED, IDOK, &VoidHandler<CDialog, &CDialog::OnOK>},
    {WM_COMMAND, BN_CLICKED, IDCANCEL, &VoidHandler<CDialog, &CDialog::OnCancel>},
};

const MessageMap CDialog::kMessageMap = {&CWnd::kMessageMap, kMessageEntries,
                                         std::size(kMessageEntries)};

const MessageMap* CDialog::GetMessageMap() const {
    return &kMessageMap;
}

namespace {

// A template at 0,0 that neither centres itself nor asks for absolute coordinates is placed by
// the framework: centred once it is initialised.
bool FrameworkCentres(const DialogTemplateHeader& header) {
    const DWORD placement = DS_CENTER | DS_CENTERMOUSE | DS_ABSALIGN;
    return header.x == 0 && header.y == 0 && (header.style & placement) == 0;
}

// Messages whose result a dialog procedure returns itself instead of through DWLP_MSGRESULT.
bool ResultIsReturnedDirectly(UINT message) {
    switch (message) {
        case WM_CHARTOITEM:
        case WM_COMPAREITEM:
        case WM_CTLCOLORBTN:
        case WM_CTLCOLORDLG:
        case WM_CTLCOLOREDIT:
        case WM_CTLCOLORLISTBOX:
        case WM_CTLCOLORSCROLLBAR:
        case WM_CTLCOLORSTATIC:
        case WM_INITDIALOG:
        case WM_QUERYDRAGICON:
        case WM_VKEYTOITEM:
            return true;
        default:
            return false;
    }
}

}  // namespace

INT_PTR CDialog::DoModal() {
    HINSTANCE instance = AfxGetInstanceHandle();
    HRSRC resource = ::FindResourceA(instance, MAKEINTRESOURCEA(m_nIDTemplate), RT_DIALOG);
    HGLOBAL loaded = resource != nullptr ? ::LoadResource(instance, resource) : nullptr;
    const void* dialogTemplate = loaded != nullptr ? ::LockResource(loaded) : nullptr;
    if (dialogTemplate == nullptr) {
        return -1;
    }
    m_bCenterOnInit = FrameworkCentres(ReadDialogTemplateHeader(dialogTemplate));

    CHelpKeyFilter helpKey;
    const INT_PTR result =
        ::DialogBoxIndirectParamA(instance, static_cast<const DLGTEMPLATE*>(dialogTemplate),
                                  ChooseOwner(), &DialogProc, reinterpret_cast<LPARAM>(this));
    m_hWnd = nullptr;
    return result;
}

// The parent given at construction. Otherwise the application's main window, as the platform's
// dialogs take it: a command may arrive while another program's window is in front, and the
// dialog must still be modal over the program's own window. Of that window, the top-level one
// (a popup cannot be owned by a child), and the popup last active over it, so that a dialog
// opened while another is up stacks on it. Only when there is no main window, or this dialog
// is it, the window active on this thread: the main dialog finds none and has no owner.
HWND CDialog::ChooseOwner() const {
    if (m_pParentWnd != nullptr) {
        return m_pParentWnd->m_hWnd;
    }
    const CWinApp* app = AfxGetApp();
    const CWnd* mainWnd = app != nullptr ? app->m_pMainWnd : nullptr;
    if (mainWnd == nullptr || mainWnd == this || mainWnd->m_hWnd == nullptr) {
        return ::GetActiveWindow();
    }
    HWND topLevel = mainWnd->m_hWnd;
    while (topLevel != nullptr && (::GetWindowLongA(topLevel, GWL_STYLE) & WS_CHILD) != 0) {
        topLevel = ::GetParent(topLevel);
    }
    return ::GetLastActivePopup(topLevel);
}

DWORD CDialog::GetHelpContext() const {
    return HID_BASE_RESOURCE + m_nIDTemplate;
}

BOOL CDialog::UpdateData(BOOL bSaveAndValidate) {
    CDataExchange exchange(this, bSaveAndValidate);
    DoDataExchange(&exchange);
    return TRUE;
}

BOOL CDialog::OnInitDialog() {
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK() {
    UpdateData(TRUE);
    EndDialog(IDOK);
}

void CDialog::OnCancel() {
    EndDialog(IDCANCEL);
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CDialog* dialog = nullptr;
    if (message == WM_INITDIALOG) {
        dialog = reinterpret_cast<CDialog*>(lParam);
        dialog->m_hWnd = hwnd;
        ::SetWindowLongPtrA(hwnd, DWLP_USER, reinterpret_cast<LONG_PTR>(dialog));
    } else {
        dialog = reinterpret_cast<CDialog*>(::GetWindowLongPtrA(hwnd, DWLP_USER));
    }
    if (dialog == nullptr) {
        return FALSE;  // a message sent before WM_INITDIALOG, such as WM_SETFONT
    }
    try {
        return dialog->HandleMessage(message, wParam, lParam);
    } catch (...) {
        // Nothing may unwind through the dialog manager; a dialog in an unknown state ends.
        ::EndDialog(hwnd, -1);
        return FALSE;
    }
}

INT_PTR CDialog::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        const BOOL setDefaultFocus = OnInitDialog();
        if (m_bCenterOnInit) {
            CenterWindow();  // before the dialog manager first shows the window
        }
        return setDefaultFocus;
    }

    LRESULT result = 0;
    const bool outerDefault = m_bDefaultHandling;  // a handler may send us another message
    m_bDefaultHandling = false;
    bool handled = DispatchMessageMap(message, wParam, lParam, result) && !m_bDefaultHandling;
    m_bDefaultHandling = outerDefault;
    if (!handled && message == WM_COMMAND) {
        // Commands the window does not handle go on to the application's command map.
        CWinApp* app = AfxGetApp();
        handled = app != nullptr && app->RouteCommand(*this, wParam, lParam, result);
    }
    if (!handled) {
        return FALSE;  // the dialog manager's default handling
    }
    if (ResultIsReturnedDirectly(message)) {
        return static_cast<INT_PTR>(result);
    }
    ::SetWindowLongPtrA(m_hWnd, DWLP_MSGRESULT, result);
    return TRUE;
}
