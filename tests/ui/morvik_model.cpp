/*
 * Mirrors the window without any Win32 calls: each action updates the GUID, checked button and
 * text together, for comparison with the real window.
 */
#include "morvik_model.h"

#include "forms/form_controller.h"
#include "forms/guid_reader.h"

namespace morvik_ui {

MorvikModel::MorvikModel(const std::string& openingText)
    : m_guid(morvik::ParseGuidText(openingText).guid),
      m_checkedButton(morvik::FormButtonId(morvik::kImplementOleCreateForm)),
      m_text(openingText) {}

void MorvikModel::ClickForm(morvik::GuidForm form) {
    // m_nFormat stays as it was, so it can differ from the checked button until TextChanged next
    // reads a GUID.
    m_checkedButton = morvik::FormButtonId(form);
    m_text = morvik::RenderGuidForm(m_guid, form);
}

void MorvikModel::TextChanged(const std::string& text) {
    m_text = text;
    const morvik::ScanResult reading = morvik::ParseGuidText(text);
    // Unreadable text still replaces m_text, but the GUID, form and button keep their last values.
    if (!reading.ok) return;
    m_guid = reading.guid;
    m_nFormat = morvik::SelectGuidForm(m_nFormat, reading);
    m_checkedButton = morvik::FormButtonId(m_nFormat);
}

void MorvikModel::NewGuid(const morvik::GUID& fresh) {
    m_guid = fresh;
    m_text = morvik::RenderGuidForm(fresh, morvik::FormOfButton(m_checkedButton));
}

}  // namespace morvik_ui
