// The About box's template (100) and the system menu's string (101) as Morvik.exe carries them.
#include <gtest/gtest.h>

#include <string>

#include "dialog_template_reader.h"
#include "exe_resources.h"
#include "morvik_process.h"

namespace morvik_ui {
namespace {

constexpr WORD kButtonClass = 0x80;
constexpr WORD kStaticClass = 0x82;
constexpr WORD kNoIcon = 0;

struct ExpectedControl {
    int id;
    WORD classOrdinal;
    WORD iconOrdinal;     // the text is this icon's resource number, or kNoIcon
    const wchar_t* text;  // when there is no icon
    short x, y, cx, cy;
    DWORD style;
};

const ExpectedControl kControls[] = {
    {-1, kStaticClass, 128, L"", 11, 17, 20, 20, 0x50000003},
    {-1, kStaticClass, kNoIcon, L"Morvik Version 1.0", 40, 10, 119, 8, 0x50020080},
    {-1, kStaticClass, kNoIcon, L"(C) 2026 Morvik developers", 40, 25, 119, 8, 0x50020000},
    {1, kButtonClass, kNoIcon, L"OK", 178, 7, 50, 16, 0x50030001},
};

class AboutTemplateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_exe.IsLoaded()) << "cannot load " << MorvikExePath() << " as data";
        const ResourceBytes resource = m_exe.Find(RT_DIALOG, 100);
        ASSERT_NE(resource.bytes, nullptr) << "no dialog template 100";
        std::string error;
        ASSERT_TRUE(ReadDialogTemplateEx(resource.bytes, resource.size, m_dialog, error)) << error;
    }

    ExeResources m_exe;
    DialogTemplate m_dialog;
};

TEST_F(AboutTemplateTest, DialogHeaderAndFont) {
    EXPECT_EQ(m_dialog.helpId, 0u);
    EXPECT_EQ(m_dialog.style, 0x80C800C8u);
    EXPECT_EQ(m_dialog.exStyle, 0u);
    EXPECT_EQ(m_dialog.x, 0);
    EXPECT_EQ(m_dialog.y, 0);
    EXPECT_EQ(m_dialog.cx, 235);
    EXPECT_EQ(m_dialog.cy, 55);
    EXPECT_FALSE(m_dialog.menu.isOrdinal);
    EXPECT_EQ(m_dialog.menu.name, L"");
    EXPECT_FALSE(m_dialog.windowClass.isOrdinal);
    EXPECT_EQ(m_dialog.windowClass.name, L"");
    EXPECT_EQ(m_dialog.title, L"About Morvik");
    EXPECT_EQ(m_dialog.pointSize, 8);
    EXPECT_EQ(m_dialog.weight, 0);
    EXPECT_EQ(m_dialog.italic, 0);
    EXPECT_EQ(m_dialog.charset, 1);
    EXPECT_EQ(m_dialog.typeface, L"MS Shell Dlg");
}

TEST_F(AboutTemplateTest, ControlsInOrder) {
    ASSERT_EQ(m_dialog.itemCount, std::size(kControls));
    ASSERT_EQ(m_dialog.items.size(), std::size(kControls));
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const ExpectedControl& expected = kControls[i];
        const DialogItem& item = m_dialog.items[i];
        SCOPED_TRACE("control " + std::to_string(i));
        EXPECT_EQ(static_cast<int>(item.id), expected.id);
        EXPECT_TRUE(item.windowClass.isOrdinal);
        EXPECT_EQ(item.windowClass.ordinal, expected.classOrdinal);
        EXPECT_EQ(item.title.isOrdinal, expected.iconOrdinal != kNoIcon);
        EXPECT_EQ(item.title.ordinal, expected.iconOrdinal);
        EXPECT_EQ(item.title.name, expected.text);
        EXPECT_EQ(item.x, expected.x);
        EXPECT_EQ(item.y, expected.y);
        EXPECT_EQ(item.cx, expected.cx);
        EXPECT_EQ(item.cy, expected.cy);
        EXPECT_EQ(item.style, expected.style);
        EXPECT_EQ(item.exStyle, 0u);
        EXPECT_EQ(item.helpId, 0u);
        EXPECT_EQ(item.extraCount, 0);
    }
}

TEST_F(AboutTemplateTest, String101IsTheSystemMenuEntry) {
    char text[64] = {};
    ASSERT_GT(::LoadStringA(m_exe.Module(), 101, text, sizeof(text)), 0);
    EXPECT_EQ(std::string(text), "&About Morvik...");
}

}  // namespace
}  // namespace morvik_ui
