// What Morvik's main window should show after each user action, predicted with the core's own
// rules: the current GUID, the detected form (m_nFormat), the checked form button, the box's text
// and the last text copied.
#pragma once

#include <string>

#include "forms/guid_forms.h"

namespace morvik_ui {

class MorvikModel {
  public:
    // The window as it opens: form 1 of the GUID in `openingText`, button 1 checked.
    explicit MorvikModel(const std::string& openingText);

    // Form button `form` was clicked: the current GUID in that form.
    void ClickForm(morvik::GuidForm form);
    // The user's paste or keystroke left `text` in the box: a readable GUID becomes current.
    void TextChanged(const std::string& text);
    // New GUID was clicked and the system gave `fresh`.
    void NewGuid(const morvik::GUID& fresh);
    // Copy was clicked.
    void Copy() { m_clipboard = m_text; }

    const morvik::GUID& Guid() const { return m_guid; }
    morvik::GuidForm Format() const { return m_nFormat; }
    int CheckedButton() const { return m_checkedButton; }
    const std::string& Text() const { return m_text; }
    // Empty until the first Copy.
    const std::string& Clipboard() const { return m_clipboard; }

  private:
    morvik::GUID m_guid = {};
    morvik::GuidForm m_nFormat = morvik::kImplementOleCreateForm;
    int m_checkedButton = 0;
    std::string m_text;
    std::string m_clipboard;
};

}  // namespace morvik_ui
