/*
 * Connects the main dialog's window to the form controller. The message map sends edit and button
 * events to m_controller, which works on the controls through the IFormView methods implemented
 * here. The system menu, the minimised icon and the drag cursor are handled in this class without
 * the controller. Controls must exist and m_edit must be bound before the controller starts, which
 * fixes the order in OnInitDialog.
 */
#include "morvik_dlg.h"

#include <objbase.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "about_dlg.h"
#include "minimised_icon.h"
#include "paint_dc.h"
#include "resource.h"
#include "win_app.h"

// The core declares its own GUID record so that it needs no platform header; it must match the
// platform's record exactly, so that one is handed over as the other.
static_assert(sizeof(morvik::GUID) == sizeof(::GUID), "GUID records differ in size");
static_assert(offsetof(morvik::GUID, Data1) == offsetof(::GUID, Data1), "Data1 differs");
static_assert(offsetof(morvik::GUID, Data2) == offsetof(::GUID, Data2), "Data2 differs");
static_assert(offsetof(morvik::GUID, Data3) == offsetof(::GUID, Data3), "Data3 differs");
static_assert(offsetof(morvik::GUID, Data4) == offsetof(::GUID, Data4), "Data4 differs");
static_assert(std::is_trivially_copyable<morvik::GUID>::value, "GUID must copy as bytes");

// Only the two ends are compared. CheckRadioButton and GetCheckedRadioButton below take them as a
// range, 1000 to 1003, so the two buttons between must keep ids inside it.
static_assert(IDC_FORM_IMPLEMENT_OLECREATE ==
                      morvik::FormButtonId(morvik::kImplementOleCreateForm) &&
                  IDC_FORM_REGISTRY == morvik::FormButtonId(morvik::kRegistryForm),
              "the form buttons are the ids the controller names");

namespace {

// The reader's lead-byte test for the system's ANSI code page.
bool IsAnsiLeadByte(unsigned char byte) {
    return ::IsDBCSLeadByte(byte) != FALSE;
}

}  // namespace

// Each form button's template argument is its form number, id - 999: IDC_FORM_STATIC_CONST, 1002,
// goes with 3. Renumbering the ids means changing both together.
const MessageMapEntry CMorvikDlg::kMessageEntries[] = {
    {WM_SYSCOMMAND, 0, 0, &SysCommandHandler<CMorvikDlg, &CMorvikDlg::OnSysCommand>},
    {WM_PAINT, 0, 0, &VoidHandler<CMorvikDlg, &CMorvikDlg::OnPaint>},
    {WM_QUERYDRAGICON, 0, 0,
     &HandleQueryHandler<CMorvikDlg, HCURSOR, &CMorvikDlg::OnQueryDragIcon>},
    {WM_COMMAND, EN_CHANGE, IDC_GUID_TEXT,
     &VoidHandler<CMorvikDlg, &CMorvikDlg::OnGuidTextChanged>},
    {WM_COMMAND, BN_CLICKED, IDC_FORM_IMPLEMENT_OLECREATE,
     &VoidHandler<CMorvikDlg, &CMorvikDlg::OnFormatButton<1>>},
    {WM_COMMAND, BN_CLICKED, IDC_FORM_DEFINE_GUID,
     &VoidHandler<CMorvikDlg, &CMorvikDlg::OnFormatButton<2>>},
    {WM_COMMAND, BN_CLICKED, IDC_FORM_STATIC_CONST,
     &VoidHandler<CMorvikDlg, &CMorvikDlg::OnFormatButton<3>>},
    {WM_COMMAND, BN_CLICKED, IDC_FORM_REGISTRY,
     &VoidHandler<CMorvikDlg, &CMorvikDlg::OnFormatButton<4>>},
    {WM_COMMAND, BN_CLICKED, IDABORT, &VoidHandler<CMorvikDlg, &CMorvikDlg::OnCopy>},
    {WM_COMMAND, BN_CLICKED, IDC_NEW_GUID, &VoidHandler<CMorvikDlg, &CMorvikDlg::OnNewGuid>},
};

const MessageMap CMorvikDlg::kMessageMap = {&CDialog::kMessageMap, kMessageEntries,
                                            std::size(kMessageEntries)};

const MessageMap* CMorvikDlg::GetMessageMap() const {
    return &kMessageMap;
}

// The controller receives *this before m_edit is constructed, so it can use the view only later,
// from OnStart.
CMorvikDlg::CMorvikDlg(CWnd* pParent)
    : CDialog(IDD_MORVIK_DIALOG, pParent),
      m_hIcon(AfxGetApp()->LoadIcon(IDR_MAINFRAME)),
      m_controller(*this, &IsAnsiLeadByte) {}

void CMorvikDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    // CopyAllText works through m_edit and needs this binding; the other view methods reach their
    // controls by id.
    DDX_Control(pDX, IDC_GUID_TEXT, m_edit);
}

BOOL CMorvikDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    AddAboutToSystemMenu();

    // Both sizes share one handle, and the window keeps no copy of it, so m_hIcon must stay valid
    // as long as the window does.
    SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(m_hIcon));
    SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(m_hIcon));

    m_controller.OnStart();

    return TRUE;  // the dialog manager focuses the first tab stop
}

void CMorvikDlg::AddAboutToSystemMenu() {
    // FALSE asks for this window's own modifiable copy of the menu; TRUE would reset it to the
    // default.
    CMenu* pSysMenu = GetSystemMenu(FALSE);
    if (pSysMenu == nullptr) {
        return;
    }
    CString strAboutMenu;
    strAboutMenu.LoadString(IDS_ABOUTBOX);
    // Checked before anything is appended, so a missing string leaves no stray separator behind.
    if (strAboutMenu.IsEmpty()) {
        return;
    }
    pSysMenu->AppendMenu(MF_SEPARATOR);
    pSysMenu->AppendMenu(MF_STRING, IDM_ABOUTBOX, strAboutMenu);
}

void CMorvikDlg::OnSysCommand(UINT nID, LPARAM lParam) {
    // The system uses the low four bits itself, so they are masked off: 0x0012 still matches
    // 0x0010, while SC_CLOSE, 0xF060, goes to the base class.
    if ((nID & 0xFFF0) == IDM_ABOUTBOX) {
        CAboutDlg dlgAbout;
        dlgAbout.DoModal();
    } else {
        CDialog::OnSysCommand(nID, lParam);
    }
}

// While minimised, the dialog draws its icon centred in what is left of its client area.
void CMorvikDlg::OnPaint() {
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    // The background has to be erased before the icon is drawn, or it would cover the icon.
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = ::GetSystemMetrics(SM_CXICON);
    const int cyIcon = ::GetSystemMetrics(SM_CYICON);
    RECT rect;
    GetClientRect(&rect);
    const int x = CentredIconOffset(rect.right - rect.left, cxIcon);
    const int y = CentredIconOffset(rect.bottom - rect.top, cyIcon);
    dc.DrawIcon(x, y, m_hIcon);
}

// The cursor the system shows while the user drags the minimised window.
HCURSOR CMorvikDlg::OnQueryDragIcon() {
    return static_cast<HCURSOR>(m_hIcon);
}

std::string CMorvikDlg::ReadText() {
    CString text;
    GetDlgItemText(IDC_GUID_TEXT, text);
    return std::string(text, static_cast<std::size_t>(text.GetLength()));
}

void CMorvikDlg::WriteText(const std::string& text) {
    SetDlgItemText(IDC_GUID_TEXT, text.c_str());
}

// Checks the button of form n and clears the others in the range; form 2 checks id 1001.
void CMorvikDlg::CheckFormButton(int n) {
    CheckRadioButton(IDC_FORM_IMPLEMENT_OLECREATE, IDC_FORM_REGISTRY,
                     morvik::FormButtonId(static_cast<morvik::GuidForm>(n)));
}

// Returns a control id, not the form number CheckFormButton takes, and 0 when no button is
// checked.
int CMorvikDlg::CheckedFormButton() {
    return GetCheckedRadioButton(IDC_FORM_IMPLEMENT_OLECREATE, IDC_FORM_REGISTRY);
}

void CMorvikDlg::CopyAllText() {
    // Copy takes only the current selection, so the whole text is selected first, and it stays
    // selected afterwards.
    m_edit.SetSel(0, -1);
    m_edit.Copy();
}

morvik::GUID CMorvikDlg::NewGuid() {
    ::GUID fresh = {};
    if (FAILED(::CoCreateGuid(&fresh))) {
        fresh = {};  // the nil GUID, never whatever the generator left behind
    }
    morvik::GUID guid;
    // The two records are unrelated types to the compiler, so the bytes are copied rather than a
    // pointer cast; the assertions on size, offsets and trivial copying make this valid.
    std::memcpy(&guid, &fresh, sizeof(guid));
    return guid;
}
