// Template 102 as Morvik.exe carries it, read as data and compared field by field.
#include <gtest/gtest.h>

#include <string>

#include "template_checks.h"

namespace morvik_ui {
namespace {

// In template order, which is also the tab and z order.
const ExpectedControl kControls[] = {
    {1, kButtonClass, L"Exit", 207, 50, 50, 16, 0x50010000},
    {3, kButtonClass, L"Copy", 207, 7, 50, 16, 0x50010000},
    {1005, kButtonClass, L"New GUID", 207, 28, 50, 16, 0x50010000},
    {-1, kButtonClass, L"GUID Format", 7, 47, 190, 66, 0x50000007},
    {1000, kButtonClass, L"1. IMPLEMENT_OLECREATE(...)", 17, 60, 124, 10, 0x50000009},
    {1001, kButtonClass, L"2. DEFINE_GUID(...)", 17, 72, 124, 10, 0x50000009},
    {1002, kButtonClass, L"3. static const struct GUID = { ... }", 17, 85, 134, 10, 0x50000009},
    {1003, kButtonClass, L"4. Registry Format(ie.{xxxxxxxx-xxxx...xxxx})", 17, 97, 169, 10,
     0x50000009},
    {-1, kStaticClass,
     L"Choose the desired format below, the select \"Copy\"   to copy the results to the "
     L"clipboard. Or enter the guid in the edit box then change it's format. Choose \"Exit\" "
     L"when   done.",
     7, 7, 189, 32, 0x50020000},
    {1004, kEditClass, L"", 7, 117, 250, 75, 0x50811004},
};

// Hands template number 102 to the shared fixture; the tests below read the result through
// m_dialog.
class DialogTemplateTest : public DialogTemplateFixture {
  protected:
    DialogTemplateTest() : DialogTemplateFixture(102) {}
};

// Both style words are compared whole, so one flag added or dropped fails the test. The size is in
// dialog units, not pixels.
TEST_F(DialogTemplateTest, DialogHeaderAndFont) {
    ExpectFrameworkPlacedWithShellFont(m_dialog);
    EXPECT_EQ(m_dialog.style, 0x90CA00C8u);
    EXPECT_EQ(m_dialog.exStyle, 0x00040000u);
    EXPECT_EQ(m_dialog.cx, 264);
    EXPECT_EQ(m_dialog.cy, 199);
}

// Only the 10-character prefix is compared, and the address itself is left open. A title that is
// just the prefix passes the first check and fails the second, while a shorter title fails the
// first.
TEST_F(DialogTemplateTest, CaptionIsMorvikAndAWebAddress) {
    const std::wstring prefix = L"Morvik -- ";
    EXPECT_EQ(m_dialog.title.compare(0, prefix.size(), prefix), 0);
    EXPECT_GT(m_dialog.title.size(), prefix.size());
}

// The count comes from the table itself, so a row added to kControls reaches the check with no
// change here.
TEST_F(DialogTemplateTest, ControlsInOrder) {
    ExpectControls(m_dialog, kControls, std::size(kControls));
}

}  // namespace
}  // namespace morvik_ui
