// A view that behaves like the main dialog's controls: one text box, four auto radio buttons of
// which at most one is checked, a clipboard and a generator that hands out GUIDs from a queue.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "forms/form_controller.h"

namespace morvik {

class FakeFormView : public IFormView {
  public:
    std::string text;
    int checked = 0;  // control id of the checked button, 0 for none
    std::string clipboard;
    bool allSelected = false;
    std::deque<GUID> guids;
    std::vector<std::string> operations;
    // Called from WriteText, to play a view that reports the program's writes as changes.
    std::function<void()> onWrite;

    std::string ReadText() override {
        operations.push_back("ReadText");
        return text;
    }
    void WriteText(const std::string& newText) override {
        operations.push_back("WriteText");
        text = newText;
        allSelected = false;
        if (onWrite) onWrite();
    }
    void CheckFormButton(int n) override {
        operations.push_back("CheckFormButton " + std::to_string(n));
        checked = FormButtonId(static_cast<GuidForm>(n));
    }
    int CheckedFormButton() override {
        operations.push_back("CheckedFormButton");
        return checked;
    }
    void CopyAllText() override {
        operations.push_back("CopyAllText");
        clipboard = text;
        allSelected = true;
    }
    GUID NewGuid() override {
        operations.push_back("NewGuid");
        GUID guid = guids.front();
        guids.pop_front();
        return guid;
    }

    // The user clicks form button n: the platform checks it, then the click is reported.
    void ClickFormButton(CFormController& controller, int n) {
        checked = FormButtonId(static_cast<GuidForm>(n));
        controller.OnFormatButton(n);
    }
    // The user replaces the whole text in one paste or keystroke.
    void UserSetsText(CFormController& controller, const std::string& newText) {
        text = newText;
        allSelected = false;
        controller.OnGuidTextChanged();
    }
};

}  // namespace morvik
