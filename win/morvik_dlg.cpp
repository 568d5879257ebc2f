#include "morvik_dlg.h"

#include <objbase.h>

#include <cstddef>
#include <cstring>
#include <iterator>
#include <type_traits>

#include "resource.h"

// The core declares its own GUID record so that it needs no platform header; it must match the
// platform's record exactly, so that one is handed over as the other.
static_assert(sizeof(morvik::GUID) == sizeof(::GUID), "GUID records differ in size");
static_assert(offsetof(morvik::GUID, Data1) == offsetof(::GUID, Data1), "Data1 differs");
static_assert(offsetof(morvik::GUID, Data2) == offsetof(::GUID, Data2), "Data2 differs");
static_assert(offsetof(morvik::GUID, Data3) == offsetof(::GUID, Data3), "Data3 differs");
static_assert(offsetof(morvik::GUID, Data4) == offsetof(::GUID, Data4), "Data4 differs");
static_assert(std::is_trivially_copyable<morvik::GUID>::value, "GUID must copy as bytes");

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

const MessageMapEntry CMorvikDlg::kMessageEntries[] = {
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

CMorvikDlg::CMorvikDlg(CWnd* pParent)
    : CDialog(IDD_MORVIK_DIALOG, pParent), m_controller(*this, &IsAnsiLeadByte) {}

void CMorvikDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GUID_TEXT, m_edit);
}

BOOL CMorvikDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    m_controller.OnStart();

    return TRUE;  // the dialog manager focuses the first tab stop
}

std::string CMorvikDlg::ReadText() {
    CString text;
    GetDlgItemText(IDC_GUID_TEXT, text);
    return std::string(text, static_cast<std::size_t>(text.GetLength()));
}

void CMorvikDlg::WriteText(const std::string& text) {
    SetDlgItemText(IDC_GUID_TEXT, text.c_str());
}

void CMorvikDlg::CheckFormButton(int n) {
    CheckRadioButton(IDC_FORM_IMPLEMENT_OLECREATE, IDC_FORM_REGISTRY,
                     morvik::FormButtonId(static_cast<morvik::GuidForm>(n)));
}

int CMorvikDlg::CheckedFormButton() {
    return GetCheckedRadioButton(IDC_FORM_IMPLEMENT_OLECREATE, IDC_FORM_REGISTRY);
}

void CMorvikDlg::CopyAllText() {
    m_edit.SetSel(0, -1);
    m_edit.Copy();
}

morvik::GUID CMorvikDlg::NewGuid() {
    ::GUID fresh = {};
    if (FAILED(::CoCreateGuid(&fresh))) {
        fresh = {};  // the nil GUID, never whatever the generator left behind
    }
    morvik::GUID guid;
    std::memcpy(&guid, &fresh, sizeof(guid));
    return guid;
}
