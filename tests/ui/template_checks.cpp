/*
 * Loads one dialog template out of the executable and compares it field by field with what a test
 * expects. SetUp finds the resource and parses it into m_dialog; any step that fails there is
 * fatal, so a test body runs only with a parsed template. The two Expect functions then read that
 * template and keep no state of their own. Control classes go through IsPredefinedClass, which
 * accepts either form in which a template can store them.
 */
#include "template_checks.h"

#include <string>

#include "morvik_process.h"

namespace morvik_ui {
namespace {

const wchar_t* PredefinedClassName(WORD ordinal) {
    switch (ordinal) {
        case kButtonClass:
            return L"Button";
        case kEditClass:
            return L"Edit";
        case kStaticClass:
            return L"Static";
        default:
            return L"";
    }
}

// The class of a predefined control: its standard ordinal, or its name in any case.
::testing::AssertionResult IsPredefinedClass(const NameOrOrdinal& windowClass, WORD ordinal) {
    if (windowClass.isOrdinal) {
        if (windowClass.ordinal == ordinal) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "class ordinal " << windowClass.ordinal << ", expected " << ordinal;
    }
    const wchar_t* name = PredefinedClassName(ordinal);
    // The empty name is refused first because PredefinedClassName gives "" for an ordinal it does
    // not know, and two empty strings would compare equal. -1 takes each length from the
    // terminating null and TRUE ignores case, so "BUTTON" matches kButtonClass.
    if (!windowClass.name.empty() &&
        ::CompareStringOrdinal(windowClass.name.c_str(), -1, name, -1, TRUE) == CSTR_EQUAL) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "class name \"" << windowClass.name << "\", expected ordinal " << ordinal << " or \""
           << name << "\"";
}

}  // namespace

void DialogTemplateFixture::SetUp() {
    ASSERT_TRUE(m_exe.IsLoaded()) << "cannot load " << MorvikExePath() << " as data";
    const ResourceBytes resource = m_exe.Find(RT_DIALOG, m_id);
    ASSERT_NE(resource.bytes, nullptr) << "no dialog template " << m_id;
    std::string error;
    ASSERT_TRUE(ReadDialogTemplateEx(resource.bytes, resource.size, m_dialog, error)) << error;
}

void ExpectFrameworkPlacedWithShellFont(const DialogTemplate& dialog) {
    EXPECT_EQ(dialog.helpId, 0u);
    EXPECT_EQ(dialog.x, 0);
    EXPECT_EQ(dialog.y, 0);
    EXPECT_FALSE(dialog.menu.isOrdinal);
    EXPECT_EQ(dialog.menu.name, L"");
    EXPECT_FALSE(dialog.windowClass.isOrdinal);
    EXPECT_EQ(dialog.windowClass.name, L"");
    EXPECT_EQ(dialog.pointSize, 8);
    EXPECT_EQ(dialog.weight, 0);
    EXPECT_EQ(dialog.italic, 0);
    EXPECT_EQ(dialog.charset, 1);
    EXPECT_EQ(dialog.typeface, L"MS Shell Dlg");
}

void ExpectControls(const DialogTemplate& dialog, const ExpectedControl* controls,
                    std::size_t count) {
    // Both counts are fatal checks because the loop indexes items up to count and would run past
    // the end of a shorter vector.
    ASSERT_EQ(dialog.itemCount, count);
    ASSERT_EQ(dialog.items.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        const ExpectedControl& expected = controls[i];
        const DialogItem& item = dialog.items[i];
        SCOPED_TRACE("control " + std::to_string(i) + ", id " + std::to_string(expected.id));
        EXPECT_EQ(static_cast<int>(item.id), expected.id);
        EXPECT_TRUE(IsPredefinedClass(item.windowClass, expected.classOrdinal));
        // An icon's number is stored as an ordinal (0xFFFF, number), a text as a string.
        EXPECT_EQ(item.title.isOrdinal, expected.iconOrdinal != 0);
        // Text controls have iconOrdinal 0, so a string title must also come with ordinal 0.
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

}  // namespace morvik_ui
