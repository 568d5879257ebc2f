// The behaviour of Morvik's window without the window: which GUID is shown, in which form, and
// what each user command does to the text box and the form buttons.
#pragma once

#include <string>

#include "forms/guid_forms.h"
#include "forms/guid_reader.h"

namespace morvik {

// Control id of the first form button; form n has button kFirstFormButtonId - 1 + n.
constexpr int kFirstFormButtonId = 1000;

constexpr int FormButtonId(GuidForm form) {
    return kFirstFormButtonId - 1 + form;
}

// What the controller needs from the window it drives.
class IFormView {
  public:
    virtual ~IFormView() = default;

    // The box's whole current text, possibly empty.
    virtual std::string ReadText() = 0;
    // Replaces the box's whole text. Not a user change.
    virtual void WriteText(const std::string& text) = 0;
    // Checks form button n (1 to 4) and clears the other three. Not a click.
    virtual void CheckFormButton(int n) = 0;
    // The control id of the first checked form button (1000 to 1003), or 0 when none is.
    virtual int CheckedFormButton() = 0;
    // Selects the whole text and copies it to the clipboard; the text stays selected.
    virtual void CopyAllText() = 0;
    // A fresh GUID from the system's generator.
    virtual GUID NewGuid() = 0;
};

class CFormController {
  public:
    // `isLeadByte` tells the reader the lead bytes of the system's code page.
    explicit CFormController(IFormView& view, LeadByteTest isLeadByte = NoLeadBytes)
        : m_view(view), m_leadByteTest(isLeadByte) {}
    CFormController(const CFormController&) = delete;
    CFormController& operator=(const CFormController&) = delete;

    // The window exists: a fresh GUID in form 1, with button 1 checked.
    void OnStart();
    // Form button n (1 to 4) was clicked: the current GUID is written in that form.
    void OnFormatButton(int n);
    // The user changed the text: a readable GUID becomes current and its form is checked.
    void OnGuidTextChanged();
    // New GUID was clicked: a fresh GUID in the form of the checked button.
    void OnNewGuid();
    // Copy was clicked.
    void OnCopy();

    const GUID& Guid() const { return m_guid; }
    GuidForm Format() const { return m_nFormat; }

  private:
    void WriteForm(GuidForm form);

    IFormView& m_view;
    LeadByteTest m_leadByteTest;
    GUID m_guid = {};
    // The form detected in the last text the user changed successfully; the buttons may differ.
    GuidForm m_nFormat = kImplementOleCreateForm;
    // Set while the controller writes the box, so a view that reports its own writes as changes
    // cannot make the controller re-read them.
    bool m_bWriting = false;
};

// The form that a checked-button id stands for; no button checked means form 1.
GuidForm FormOfButton(int controlId);

}  // namespace morvik
