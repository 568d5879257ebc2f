/*
 * Turns the window's events into changes of the current GUID and of what the view shows. The
 * start, a form button and New GUID write the box through WriteForm; an edit goes the other way,
 * from the text to m_guid and the checked button.
 */
#include "forms/form_controller.h"

namespace morvik {

GuidForm FormOfButton(int controlId) {
    // Id 1003 gives form 4; 0, for no button, gives -999 and so form 1.
    const int form = controlId - kFirstFormButtonId + 1;
    if (form < kFirstGuidForm || form > kLastGuidForm) return kImplementOleCreateForm;
    return static_cast<GuidForm>(form);
}

void CFormController::OnStart() {
    m_guid = m_view.NewGuid();
    m_view.CheckFormButton(kImplementOleCreateForm);
    WriteForm(kImplementOleCreateForm);
}

void CFormController::OnFormatButton(int n) {
    if (n < kFirstGuidForm || n > kLastGuidForm) return;
    WriteForm(static_cast<GuidForm>(n));
}

void CFormController::OnGuidTextChanged() {
    if (m_bWriting) return;
    const ScanResult reading = ParseGuidText(m_view.ReadText(), m_leadByteTest);
    // Half-typed text changes neither the GUID nor the buttons.
    if (!reading.ok) return;
    m_guid = reading.guid;
    m_nFormat = SelectGuidForm(m_nFormat, reading);
    m_view.CheckFormButton(m_nFormat);
}

void CFormController::OnNewGuid() {
    m_guid = m_view.NewGuid();
    WriteForm(FormOfButton(m_view.CheckedFormButton()));
}

void CFormController::OnCopy() {
    m_view.CopyAllText();
}

void CFormController::WriteForm(GuidForm form) {
    struct WritingScope {
        bool& writing;
        explicit WritingScope(bool& flag) : writing(flag) { writing = true; }
        ~WritingScope() { writing = false; }
    } scope(m_bWriting);
    m_view.WriteText(RenderGuidForm(m_guid, form));
}

}  // namespace morvik
