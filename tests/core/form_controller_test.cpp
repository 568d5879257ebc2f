/*
 * Drives the form controller through a fake view and checks which button is checked, what text is
 * shown and which GUID and form the controller holds. User actions enter through the view's click
 * and set-text helpers or straight through the controller's handlers, and results are read back
 * from the view's fields and its log of operations. Two notions of form are kept apart throughout:
 * the checked button, which decides how a GUID is written, and Format(), which follows what was
 * recognised in text the user entered. Buttons are numbered from 1 in clicks and in the log, but
 * view.checked holds 1000 to 1003, so button 4 appears as 1003.
 */
#include "forms/form_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_form_view.h"

namespace morvik {
namespace {

const GUID kFirst = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
const GUID kSecond = {0xDEADBEEF, 0x0001, 0x8002, {0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A}};
const GUID kPasted = {0x0A1B2C3D, 0x00E5, 0x4F60, {0x8A, 0x09, 0x00, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5}};
// The same GUID as kPasted: the group 8A09 is Data4[0] and Data4[1], and the last twelve digits
// are Data4[2] to Data4[7].
const char kPastedRegistry[] = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}";
// A form's marker word in front of a registry text, so the marker and the digits' notation point
// to different forms.
const char kMarkedRegistry[] = "DEFINE_GUID {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}";

class FormControllerTest : public ::testing::Test {
  protected:
    FormControllerTest() : controller(view) { view.guids = {kFirst, kSecond}; }

    // Uses up kFirst, leaving kSecond for the next new GUID, and empties the log so that a test
    // compares just the calls it causes itself.
    void Start() {
        controller.OnStart();
        view.operations.clear();
    }

    // Must stay declared before the controller: members are constructed in this order, and the
    // controller's constructor is handed the view.
    FakeFormView view;
    CFormController controller;
};

TEST_F(FormControllerTest, StartChecksButtonOneAndWritesFormOneOfAFreshGuid) {
    controller.OnStart();
    EXPECT_EQ(view.checked, 1000);
    EXPECT_EQ(view.text, RenderGuidForm(kFirst, kImplementOleCreateForm));
    EXPECT_EQ(controller.Format(), kImplementOleCreateForm);
    EXPECT_EQ(view.operations,
              (std::vector<std::string>{"NewGuid", "CheckFormButton 1", "WriteText"}));
}

TEST_F(FormControllerTest, PastedRegistryTextChecksButtonFourAndStaysAsPasted) {
    Start();
    view.UserSetsText(controller, kPastedRegistry);
    EXPECT_EQ(view.checked, 1003);
    EXPECT_EQ(view.text, kPastedRegistry);
    EXPECT_EQ(controller.Guid(), kPasted);
    EXPECT_EQ(controller.Format(), kRegistryForm);
    // No WriteText here: recognising a text moves the button but leaves the user's characters
    // alone.
    EXPECT_EQ(view.operations, (std::vector<std::string>{"ReadText", "CheckFormButton 4"}));

    view.ClickFormButton(controller, 2);
    EXPECT_EQ(view.text, RenderGuidForm(kPasted, kDefineGuidForm));
    EXPECT_EQ(view.checked, 1001);
}

TEST_F(FormControllerTest, UnreadableTextChangesNothingAndAFormClickBringsBackTheGuid) {
    Start();
    view.ClickFormButton(controller, 3);
    // Some of these hold hexadecimal digits, but too few for a GUID, so the last good GUID has to
    // survive them.
    for (const char* typed : {"h", "hello", "{12 34", "", "0x1, 0x2"}) {
        view.UserSetsText(controller, typed);
        EXPECT_EQ(view.text, typed);
        EXPECT_EQ(view.checked, 1002);
        EXPECT_EQ(controller.Guid(), kFirst);
        // Still form one although button 3 was clicked, because a click does not change the
        // detected form.
        EXPECT_EQ(controller.Format(), kImplementOleCreateForm);
    }
    view.ClickFormButton(controller, 4);
    EXPECT_EQ(view.text, RenderGuidForm(kFirst, kRegistryForm));
}

TEST_F(FormControllerTest, TypingARegistryTextReadsFromTheThirtyFirstDigit) {
    Start();
    view.ClickFormButton(controller, 2);
    view.UserSetsText(controller, "");
    const std::string typed = kPastedRegistry;
    int digits = 0;
    // Stops before the closing brace, so the longest text typed here ends with the 32nd digit.
    for (std::size_t length = 1; length < typed.size(); ++length) {
        const char key = typed[length - 1];
        if (key != '{' && key != '-') ++digits;
        view.UserSetsText(controller, typed.substr(0, length));
        if (digits < 31) {
            ASSERT_EQ(view.checked, 1001) << "after digit " << digits;
            ASSERT_EQ(controller.Guid(), kFirst) << "after digit " << digits;
        }
    }
    // Typing stopped at the 32nd digit; the 31st alone had given Data4[7] = 0x0F.
    // Replay the last two keystrokes to see both readings.
    view.UserSetsText(controller, typed.substr(0, typed.size() - 2));
    EXPECT_EQ(controller.Guid().Data4[7], 0x0F);
    EXPECT_EQ(view.checked, 1003);
    // Drops just the closing brace: all 32 digits are there, and the GUID is complete without it.
    view.UserSetsText(controller, typed.substr(0, typed.size() - 1));
    EXPECT_EQ(controller.Guid(), kPasted);
    view.UserSetsText(controller, typed);
    EXPECT_EQ(controller.Guid(), kPasted);
    EXPECT_EQ(view.text, typed);
}

TEST_F(FormControllerTest, MarkerWithoutPrefixKeepsTheDetectedFormNotTheClickedOne) {
    Start();
    view.UserSetsText(controller, kPastedRegistry);
    view.ClickFormButton(controller, 2);
    EXPECT_EQ(controller.Format(), kRegistryForm);
    view.UserSetsText(controller, kMarkedRegistry);
    // The marked text replaces the GUID but not the form: registry, detected from the first paste,
    // outlives both the click on button 2 and the DEFINE_GUID marker, and the checked button
    // returns from 1001 to 1003.
    EXPECT_EQ(controller.Format(), kRegistryForm);
    EXPECT_EQ(view.checked, 1003);
    EXPECT_EQ(view.text, kMarkedRegistry);
}

// With no earlier detection the form kept is the one set at start, so the button goes from 1002
// back to 1000.
TEST_F(FormControllerTest, MarkerWithoutPrefixFromTheStartKeepsFormOne) {
    Start();
    view.ClickFormButton(controller, 3);
    view.UserSetsText(controller, kMarkedRegistry);
    EXPECT_EQ(controller.Format(), kImplementOleCreateForm);
    EXPECT_EQ(view.checked, 1000);
    EXPECT_EQ(controller.Guid(), kPasted);
}

TEST_F(FormControllerTest, NewGuidTakesItsFormFromTheCheckedButton) {
    struct Case {
        int checked;
        GuidForm written;
    };
    // The last case has no button checked: form one is written, and checked stays 0.
    for (const Case c : {Case{1002, kStaticConstGuidForm}, Case{1003, kRegistryForm},
                         Case{1001, kDefineGuidForm}, Case{0, kImplementOleCreateForm}}) {
        // Refilled on each pass so that every case draws kSecond.
        view.guids = {kSecond};
        view.checked = c.checked;
        view.operations.clear();
        controller.OnNewGuid();
        EXPECT_EQ(view.text, RenderGuidForm(kSecond, c.written)) << c.checked;
        EXPECT_EQ(view.checked, c.checked);
        EXPECT_EQ(controller.Guid(), kSecond);
        EXPECT_EQ(view.operations,
                  (std::vector<std::string>{"NewGuid", "CheckedFormButton", "WriteText"}));
    }
}

TEST_F(FormControllerTest, NewGuidLeavesTheDetectedFormAlone) {
    Start();
    view.UserSetsText(controller, kPastedRegistry);
    view.ClickFormButton(controller, 3);
    controller.OnNewGuid();
    // The text is written in button 3's form while the detected form remains the pasted one.
    EXPECT_EQ(controller.Format(), kRegistryForm);
    EXPECT_EQ(view.text, RenderGuidForm(kSecond, kStaticConstGuidForm));
}

TEST_F(FormControllerTest, CopyCopiesTheWholeTextAndChangesNothingElse) {
    Start();
    view.ClickFormButton(controller, 3);
    const std::string before = view.text;
    view.operations.clear();
    controller.OnCopy();
    EXPECT_EQ(view.clipboard, before);
    // Form three spans several lines, so this shows that line breaks reach the clipboard as CR LF.
    EXPECT_NE(view.clipboard.find("\r\n"), std::string::npos);
    EXPECT_TRUE(view.allSelected);
    EXPECT_EQ(view.text, before);
    EXPECT_EQ(view.checked, 1002);
    EXPECT_EQ(view.operations, (std::vector<std::string>{"CopyAllText"}));
}

TEST_F(FormControllerTest, ClickingTheCheckedButtonAgainDiscardsEdits) {
    Start();
    // The edit lives just in the text; the click renders afresh from the held GUID, so the note is
    // lost.
    view.UserSetsText(controller, view.text + " // my notes");
    view.ClickFormButton(controller, 1);
    EXPECT_EQ(view.text, RenderGuidForm(kFirst, kImplementOleCreateForm));
}

TEST_F(FormControllerTest, OwnWritesAreNotReadBackAsUserChanges) {
    // A view that reports the program's writes as changes: the controller must not re-read them,
    // or a form click on a marker text would move the buttons.
    int reported = 0;
    view.onWrite = [&] {
        ++reported;
        controller.OnGuidTextChanged();
    };
    controller.OnStart();
    view.ClickFormButton(controller, 2);
    view.ClickFormButton(controller, 4);
    controller.OnNewGuid();
    // One write each for the start, the two clicks and the new GUID.
    EXPECT_EQ(reported, 4);
    EXPECT_EQ(view.checked, 1003);
    // Nothing was read back, so the detected form is still the initial one even though button 4 is
    // checked.
    EXPECT_EQ(controller.Format(), kImplementOleCreateForm);
    for (const std::string& operation : view.operations) EXPECT_NE(operation, "ReadText");
}

// Ignoring changes must end with the write itself; if it lasted longer, this paste would be missed
// and button 1 would stay checked.
TEST_F(FormControllerTest, UserChangesAfterAnOwnWriteAreReadAgain) {
    view.onWrite = [&] { controller.OnGuidTextChanged(); };
    controller.OnStart();
    view.UserSetsText(controller, kPastedRegistry);
    EXPECT_EQ(view.checked, 1003);
}

}  // namespace
}  // namespace morvik
