// The main dialog as a user sees it: a fresh Morvik.exe for each test, worked from outside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clipboard.h"
#include "forms/guid_forms.h"
#include "forms/guid_reader.h"
#include "morvik_process.h"
#include "resource.h"

namespace morvik_ui {
namespace {

const std::vector<int> kOnly1 = {IDC_FORM_IMPLEMENT_OLECREATE};

// The GUID a text holds; fails the test when it holds none.
morvik::GUID GuidIn(const std::string& text) {
    // A fatal assertion needs a function returning void, so a failed reading is only recorded here
    // and the caller goes on with whatever GUID the result holds.
    const morvik::ScanResult reading = morvik::ParseGuidText(text);
    EXPECT_TRUE(reading.ok) << "no GUID in: " << text;
    return reading.guid;
}

class MainDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here skips the test body, and the fixture's destructor still cleans up
        // the process.
        ASSERT_TRUE(m_morvik.Start(error)) << error;
    }

    MorvikProcess m_morvik;
};

TEST_F(MainDialogTest, StartsWithForm1OfAFreshGuidAndOnlyButton1Checked) {
    EXPECT_EQ(m_morvik.CheckedFormButtons(), kOnly1);
    const std::string text = m_morvik.BoxText();
    // The GUID differs on each run, so the expected text is made from the shown one: read it,
    // render it as form 1 and compare every character.
    EXPECT_EQ(text, morvik::RenderGuidForm(GuidIn(text), morvik::kImplementOleCreateForm));
}

TEST_F(MainDialogTest, CaptionNamesMorvikAndThePublisher) {
    const std::string caption = m_morvik.TextOf(m_morvik.Window());
    // Searching backwards from position 0 can match at the start alone, so this is a prefix test.
    // The size check then demands some text after the prefix.
    EXPECT_EQ(caption.rfind("Morvik -- ", 0), 0u) << caption;
    EXPECT_GT(caption.size(), std::string("Morvik -- ").size()) << caption;
}

TEST_F(MainDialogTest, OpensCentredInTheWorkArea) {
    RECT workArea;
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETWORKAREA, 0, &workArea, 0));
    RECT window;
    ASSERT_TRUE(::GetWindowRect(m_morvik.Window(), &window));
    const long width = window.right - window.left;
    const long height = window.bottom - window.top;
    // Half the spare space goes on each side: a work area from 0 to 1024 and a 400 pixel wide
    // window give 312. The one pixel of tolerance below allows for a different rounding of an odd
    // remainder.
    const long expectedLeft = workArea.left + (workArea.right - workArea.left - width) / 2;
    const long expectedTop = workArea.top + (workArea.bottom - workArea.top - height) / 2;
    EXPECT_NEAR(window.left, expectedLeft, 1);
    EXPECT_NEAR(window.top, expectedTop, 1);
}

TEST_F(MainDialogTest, EachFormButtonRewritesTheSameGuidInItsForm) {
    // Read once before the loop, so digits lost in any change of form show up in the later ones.
    const morvik::GUID guid = GuidIn(m_morvik.BoxText());
    // Form 1 last: clicking the button that is already checked writes the text again too.
    const morvik::GuidForm order[] = {morvik::kDefineGuidForm, morvik::kStaticConstGuidForm,
                                      morvik::kRegistryForm, morvik::kImplementOleCreateForm,
                                      morvik::kImplementOleCreateForm};
    for (morvik::GuidForm form : order) {
        SCOPED_TRACE("form " + std::to_string(form));
        // Forms count from 1 and button ids are consecutive: form 1 gives the first id, form 4 the
        // first id plus 3.
        const int button = IDC_FORM_IMPLEMENT_OLECREATE - 1 + form;
        m_morvik.Click(button);
        EXPECT_EQ(m_morvik.BoxText(), morvik::RenderGuidForm(guid, form));
        EXPECT_EQ(m_morvik.CheckedFormButtons(), std::vector<int>{button});
    }
}

TEST_F(MainDialogTest, PastedRegistryTextChecksButton4ThenButton2ShowsItsDefineGuidForm) {
    // The zeros in 00E5, 09 and 00 would reveal a form that drops leading zeros.
    const std::string pasted = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}";
    m_morvik.PasteOverAll(pasted);
    EXPECT_EQ(m_morvik.BoxText(), pasted);
    EXPECT_EQ(m_morvik.CheckedFormButtons(), std::vector<int>{IDC_FORM_REGISTRY});

    m_morvik.Click(IDC_FORM_DEFINE_GUID);
    // The comment line keeps upper case digits while the macro arguments are lower case and
    // padded: 00E5 becomes 0x00e5, and 8A09 splits into 0x8a, 0x09. Lines end in CR LF, as an edit
    // control needs.
    EXPECT_EQ(m_morvik.BoxText(),
              "// {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}\r\n"
              "DEFINE_GUID(<<name>>, \r\n"
              "0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);");
    EXPECT_EQ(m_morvik.CheckedFormButtons(), std::vector<int>{IDC_FORM_DEFINE_GUID});
}

TEST_F(MainDialogTest, UnreadableTypingChangesNoButtonAndAFormClickBringsBackTheGuid) {
    const morvik::GUID guid = GuidIn(m_morvik.BoxText());
    // Button 2 checked while the detected form is still 1: a reading would move the check.
    m_morvik.Click(IDC_FORM_DEFINE_GUID);

    m_morvik.TypeOverAll("no guid here");
    EXPECT_EQ(m_morvik.BoxText(), "no guid here");
    EXPECT_EQ(m_morvik.CheckedFormButtons(), std::vector<int>{IDC_FORM_DEFINE_GUID});

    // The box holds no GUID now, so the expected text can only come from the last one Morvik read
    // or made.
    m_morvik.Click(IDC_FORM_STATIC_CONST);
    EXPECT_EQ(m_morvik.BoxText(), morvik::RenderGuidForm(guid, morvik::kStaticConstGuidForm));
    EXPECT_EQ(m_morvik.CheckedFormButtons(), std::vector<int>{IDC_FORM_STATIC_CONST});
}

TEST_F(MainDialogTest, NewGuidWritesAFreshGuidInTheCheckedForm) {
    m_morvik.Click(IDC_FORM_STATIC_CONST);
    const morvik::GUID before = GuidIn(m_morvik.BoxText());

    m_morvik.Click(IDC_NEW_GUID);
    const std::string text = m_morvik.BoxText();
    const morvik::GUID after = GuidIn(text);
    EXPECT_NE(after, before);
    EXPECT_EQ(text, morvik::RenderGuidForm(after, morvik::kStaticConstGuidForm));
    EXPECT_EQ(m_morvik.CheckedFormButtons(), std::vector<int>{IDC_FORM_STATIC_CONST});
}

TEST_F(MainDialogTest, CopyPutsTheWholeTextOnTheClipboardAndLeavesItSelected) {
    m_morvik.Click(IDC_FORM_DEFINE_GUID);
    const std::string text = m_morvik.BoxText();
    // A known different text goes in first, so a Copy that does nothing cannot pass on what an
    // earlier run left there.
    ASSERT_TRUE(PutOnClipboard("left over from before"));

    m_morvik.Click(IDABORT);
    EXPECT_EQ(ClipboardText(), text);
    EXPECT_EQ(text, morvik::RenderGuidForm(GuidIn(text), morvik::kDefineGuidForm));
    // The end offset lies just past the last character, and each CR LF counts as two, so it equals
    // the text's size.
    EXPECT_EQ(m_morvik.BoxSelection(), std::make_pair(0, static_cast<int>(text.size())));
}

}  // namespace
}  // namespace morvik_ui
