// The About box's template (100) and the system menu's string (101) as Morvik.exe carries them.
#include <gtest/gtest.h>

#include <string>

#include "template_checks.h"

namespace morvik_ui {
namespace {

// The three static controls share the id -1, so an id cannot tell them apart; keep the rows in the
// template's order.
const ExpectedControl kControls[] = {
    {-1, kStaticClass, L"", 11, 17, 20, 20, 0x50000003, 128},
    {-1, kStaticClass, L"Morvik Version 1.0", 40, 10, 119, 8, 0x50020080},
    {-1, kStaticClass, L"(C) 2026 Morvik developers", 40, 25, 119, 8, 0x50020000},
    {1, kButtonClass, L"OK", 178, 7, 50, 16, 0x50030001},
};

class AboutTemplateTest : public DialogTemplateFixture {
  protected:
    AboutTemplateTest() : DialogTemplateFixture(100) {}
};

TEST_F(AboutTemplateTest, DialogHeaderAndFont) {
    ExpectFrameworkPlacedWithShellFont(m_dialog);
    EXPECT_EQ(m_dialog.style, 0x80C800C8u);
    EXPECT_EQ(m_dialog.exStyle, 0u);
    EXPECT_EQ(m_dialog.cx, 235);
    EXPECT_EQ(m_dialog.cy, 55);
    EXPECT_EQ(m_dialog.title, L"About Morvik");
}

TEST_F(AboutTemplateTest, ControlsInOrder) {
    ExpectControls(m_dialog, kControls, std::size(kControls));
}

TEST_F(AboutTemplateTest, String101IsTheSystemMenuEntry) {
    char text[64] = {};
    // LoadStringA returns the number of characters copied, 0 when the string is missing, so the
    // test stops here instead of comparing an empty buffer. It cuts longer text to fit; 64 bytes
    // leave ample room for the 16 characters expected and their terminating zero.
    ASSERT_GT(::LoadStringA(m_exe.Module(), 101, text, sizeof(text)), 0);
    EXPECT_EQ(std::string(text), "&About Morvik...");
}

}  // namespace
}  // namespace morvik_ui
