// Pastes a user should not make: control bytes, bytes of 0x80 and above, far more text than the
// box shows, text with no GUID. Morvik keeps answering, changes nothing it holds when the text is
// unreadable, and never rewrites the user's text when it reads it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "clipboard.h"
#include "forms/form_controller.h"
#include "forms/guid_forms.h"
#include "forms/guid_reader.h"
#include "morvik_model.h"
#include "morvik_process.h"
#include "resource.h"
#include "window_probe_reader.h"

namespace morvik_ui {
namespace {

const std::string kRegistryText = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}";

// Every byte from `first` to `last`, in order.
std::string BytesFrom(int first, int last) {
    std::string bytes;
    for (int byte = first; byte <= last; ++byte) bytes.push_back(static_cast<char>(byte));
    return bytes;
}

bool Answers(const MorvikProcess& morvik) {
    DWORD_PTR result = 0;
    return ::SendMessageTimeoutA(morvik.Window(), WM_NULL, 0, 0, SMTO_ABORTIFHUNG, kStepTimeoutMs,
                                 &result) != 0;
}

morvik::GUID GuidIn(const std::string& text) {
    const morvik::ScanResult reading = morvik::ParseGuidText(text);
    EXPECT_TRUE(reading.ok) << "no GUID in: " << text;
    return reading.guid;
}

struct PasteCase {
    const char* name;
    std::string text;
};

void PrintTo(const PasteCase& pasteCase, std::ostream* out) {
    *out << pasteCase.name;
}

const PasteCase kUnreadablePastes[] = {
    {"ControlBytes", BytesFrom(1, 31) + "\x7f"},
    {"HighBytes", BytesFrom(0x80, 0xFF)},
    {"Words", "Paste the GUID here"},
    {"TooFewDigits", "{0A1B2C3D-00E5-4F60}"},
    {"GuidOnlyInAComment", "// " + kRegistryText},
    {"ControlBytesAroundTooFewDigits",
     "\x01{\x02"
     "0A1B\x1f\x7f"},
};

class UnreadablePasteTest : public ::testing::TestWithParam<PasteCase> {};

TEST_P(UnreadablePasteTest, KeepsTheTextAsPastedAndChangesNothingItHolds) {
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    const morvik::GUID guid = GuidIn(morvik.BoxText());
    // Button 3 checked while the detected form is still 1, so either could be disturbed.
    morvik.Click(IDC_FORM_STATIC_CONST);

    morvik.PasteOverAll(GetParam().text);
    EXPECT_TRUE(Answers(morvik));
    EXPECT_EQ(morvik.BoxText(), GetParam().text);
    EXPECT_EQ(morvik.CheckedFormButtons(), std::vector<int>{IDC_FORM_STATIC_CONST});

    // The GUID is the one from before the paste.
    morvik.Click(IDC_FORM_DEFINE_GUID);
    EXPECT_EQ(morvik.BoxText(), morvik::RenderGuidForm(guid, morvik::kDefineGuidForm));
    EXPECT_EQ(morvik.CheckedFormButtons(), std::vector<int>{IDC_FORM_DEFINE_GUID});

    // So is the detected form: a reading with "DEFINE_GUID" but no "0x" keeps it, and checks it.
    morvik.PasteOverAll("DEFINE_GUID " + kRegistryText);
    EXPECT_EQ(morvik.CheckedFormButtons(), std::vector<int>{IDC_FORM_IMPLEMENT_OLECREATE});
}

INSTANTIATE_TEST_SUITE_P(EachText, UnreadablePasteTest, ::testing::ValuesIn(kUnreadablePastes),
                         [](const ::testing::TestParamInfo<PasteCase>& pasteCase) {
                             return std::string(pasteCase.param.name);
                         });

struct ReadablePasteCase {
    const char* name;
    std::string text;
    int checkedButton;
};

void PrintTo(const ReadablePasteCase& pasteCase, std::ostream* out) {
    *out << pasteCase.name;
}

const ReadablePasteCase kReadablePastes[] = {
    {"AmongControlBytes", "\x01\x02" + kRegistryText + "\x1f\x7f", IDC_FORM_REGISTRY},
    {"AmongHighBytes", "caf\xe9 \xa9 " + kRegistryText + " \xff\x80", IDC_FORM_REGISTRY},
    {"ValueListAfterHighBytes",
     "\xe9t\xe9 0x a1b2c3d, 0x  e5, 0x4f60, 0x8a, 0x 9, 0x 0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5\xff",
     IDC_FORM_IMPLEMENT_OLECREATE},
};

class ReadablePasteTest : public ::testing::TestWithParam<ReadablePasteCase> {};

TEST_P(ReadablePasteTest, ReadsTheGuidAndLeavesTheTextAsPasted) {
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    morvik.Click(IDC_FORM_STATIC_CONST);

    morvik.PasteOverAll(GetParam().text);
    EXPECT_TRUE(Answers(morvik));
    EXPECT_EQ(morvik.BoxText(), GetParam().text);
    EXPECT_EQ(morvik.CheckedFormButtons(), std::vector<int>{GetParam().checkedButton});

    morvik.Click(IDC_FORM_REGISTRY);
    EXPECT_EQ(morvik.BoxText(), kRegistryText);
}

INSTANTIATE_TEST_SUITE_P(EachText, ReadablePasteTest, ::testing::ValuesIn(kReadablePastes),
                         [](const ::testing::TestParamInfo<ReadablePasteCase>& pasteCase) {
                             return std::string(pasteCase.param.name);
                         });

// A page of source, about forty lines where the box shows under ten, with a GUID on its first
// line.
std::string LargeSource() {
    constexpr std::size_t kSourceBytes = 3000;
    std::string text = "static const GUID kWidgetId = " + kRegistryText + ";\r\n";
    for (int line = 0; text.size() < kSourceBytes; ++line) {
        text +=
            "    widgets[" + std::to_string(line) + "].Refresh();  // keep the list current\r\n";
    }
    return text;
}

TEST(OversizePasteTest, StaysAnsweringAndTheBoxHoldsOnlyWhatTheControlLetIn) {
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    MorvikModel model(morvik.BoxText());
    morvik.Click(IDC_FORM_STATIC_CONST);
    model.ClickForm(morvik::kStaticConstGuidForm);
    const std::string before = morvik.BoxText();

    // What the program itself writes into its controls is counted from inside.
    WindowProbe probe(morvik.Window(), morvik.ThreadId());
    TextWriteReport writes = {};
    ASSERT_TRUE(probe.Ask(kTakeTextWrites, writes, error)) << error;

    // Through the clipboard, as the user pastes: Wine passes an ANSI text this large to another
    // process's EM_REPLACESEL as if it were UTF-16, so that route would not be a user's paste.
    const std::string pasted = LargeSource();
    ASSERT_TRUE(PutOnClipboard(pasted));
    HWND box = morvik.Control(IDC_GUID_TEXT);
    ::SendMessageA(box, EM_SETSEL, 0, -1);
    ::SendMessageA(box, WM_PASTE, 0, 0);
    EXPECT_TRUE(Answers(morvik));
    // A box that shows too few lines cuts the paste short (Windows) or refuses it whole (Wine);
    // either way the program writes nothing into it afterwards: not the old text back, not the
    // text as it reads it.
    ASSERT_TRUE(probe.Ask(kTakeTextWrites, writes, error)) << error;
    EXPECT_EQ(writes.writes, 0) << "the program wrote \"" << writes.textStart
                                << "...\" into control " << writes.controlId;
    // After refusing, Wine's control may go on reporting its former, longer length, so that
    // reading it gives the old text followed by stray characters of its buffer: the old text
    // must still stand at the start.
    const std::string held = morvik.BoxText();
    EXPECT_TRUE(held.compare(0, before.size(), before) == 0 ||
                pasted.compare(0, held.size(), held) == 0)
        << "the box holds \"" << held << "\", neither the old text nor the start of the paste";
    EXPECT_LT(held.size(), pasted.size());

    // The one change notice that still follows makes the program read what the box holds.
    model.TextChanged(held);
    EXPECT_EQ(morvik.CheckedFormButtons(), std::vector<int>{model.CheckedButton()});
    morvik.Click(IDC_FORM_REGISTRY);
    EXPECT_EQ(morvik.BoxText(), morvik::RenderGuidForm(model.Guid(), morvik::kRegistryForm));
    // The count sees the program's writes: the form button wrote the registry form, once.
    ASSERT_TRUE(probe.Ask(kTakeTextWrites, writes, error)) << error;
    EXPECT_EQ(writes.writes, 1);
    EXPECT_EQ(writes.controlId, IDC_GUID_TEXT);
    EXPECT_EQ(std::string(writes.textStart), morvik.BoxText());
}

}  // namespace
}  // namespace morvik_ui
