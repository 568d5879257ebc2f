// Template 102 as Morvik.exe carries it, read as data and compared field by field.
#include <gtest/gtest.h>

#include <string>

#include "dialog_template_reader.h"
#include "exe_resources.h"
#include "morvik_process.h"

namespace morvik_ui {
namespace {

constexpr WORD kButtonClass = 0x80;
constexpr WORD kEditClass = 0x81;
constexpr WORD kStaticClass = 0x82;

struct ExpectedControl {
    int id;
    WORD classOrdinal;
    const wchar_t* text;
    short x, y, cx, cy;
    DWORD style;
};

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

class DialogTemplateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_exe.IsLoaded()) << "cannot load " << MorvikExePath() << " as data";
        const ResourceBytes resource = m_exe.Find(RT_DIALOG, 102);
        ASSERT_NE(resource.bytes, nullptr) << "no dialog template 102";
        std::string error;
        ASSERT_TRUE(ReadDialogTemplateEx(resource.bytes, resource.size, m_dialog, error)) << error;
    }

    ExeResources m_exe;
    DialogTemplate m_dialog;
};

TEST_F(DialogTemplateTest, DialogHeader) {
    EXPECT_EQ(m_dialog.helpId, 0u);
    EXPECT_EQ(m_dialog.style, 0x90CA00C8u);
    EXPECT_EQ(m_dialog.exStyle, 0x00040000u);
    EXPECT_EQ(m_dialog.x, 0);
    EXPECT_EQ(m_dialog.y, 0);
    EXPECT_EQ(m_dialog.cx, 264);
    EXPECT_EQ(m_dialog.cy, 199);
    EXPECT_FALSE(m_dialog.menu.isOrdinal);
    EXPECT_EQ(m_dialog.menu.name, L"");
    EXPECT_FALSE(m_dialog.windowClass.isOrdinal);
    EXPECT_EQ(m_dialog.windowClass.name, L"");
}

TEST_F(DialogTemplateTest, CaptionIsMorvikAndAWebAddress) {
    const std::wstring prefix = L"Morvik -- ";
    EXPECT_EQ(m_dialog.title.compare(0, prefix.size(), prefix), 0);
    EXPECT_GT(m_dialog.title.size(), prefix.size());
}

TEST_F(DialogTemplateTest, Font) {
    EXPECT_EQ(m_dialog.pointSize, 8);
    EXPECT_EQ(m_dialog.weight, 0);
    EXPECT_EQ(m_dialog.italic, 0);
    EXPECT_EQ(m_dialog.charset, 1);
    EXPECT_EQ(m_dialog.typeface, L"MS Shell Dlg");
}

TEST_F(DialogTemplateTest, ControlsInOrder) {
    ASSERT_EQ(m_dialog.itemCount, std::size(kControls));
    ASSERT_EQ(m_dialog.items.size(), std::size(kControls));
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const ExpectedControl& expected = kControls[i];
        const DialogItem& item = m_dialog.items[i];
        SCOPED_TRACE("control " + std::to_string(i) + ", id " + std::to_string(expected.id));
        EXPECT_EQ(static_cast<int>(item.id), expected.id);
        EXPECT_TRUE(item.windowClass.isOrdinal);
        EXPECT_EQ(item.windowClass.ordinal, expected.classOrdinal);
        EXPECT_FALSE(item.title.isOrdinal);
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

}  // namespace
}  // namespace morvik_ui
