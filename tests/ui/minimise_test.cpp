// Minimising and restoring the main dialog: it goes to an icon and comes back with its text and
// buttons as they were, and still works. While minimised it paints its icon: it erases the icon's
// background on the paint DC and draws the icon centred in its client area.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "minimised_icon.h"
#include "morvik_process.h"
#include "resource.h"
#include "wait_until.h"
#include "window_probe_reader.h"

namespace morvik_ui {
namespace {

struct ButtonCaption {
    int id;
    const char* caption;
};

const ButtonCaption kButtons[] = {{1, "Exit"}, {3, "Copy"}, {IDC_NEW_GUID, "New GUID"}};

TEST(MinimiseTest, RestoredWindowKeepsItsTextAndButtonsAndStillWorks) {
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    morvik.Click(IDC_FORM_DEFINE_GUID);
    const std::string textBefore = morvik.BoxText();

    ::PostMessageA(morvik.Window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(morvik.Window()) != FALSE; }))
        << "the window did not minimise";
    // Painting the minimised window draws the icon; the window must come through it whole.
    ::RedrawWindow(morvik.Window(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    EXPECT_EQ(morvik.BoxText(), textBefore);

    ::PostMessageA(morvik.Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(morvik.Window()) == FALSE; }))
        << "the window did not come back";
    EXPECT_TRUE(::IsWindowVisible(morvik.Window()));
    EXPECT_EQ(morvik.BoxText(), textBefore);
    EXPECT_EQ(morvik.CheckedFormButtons(), std::vector<int>{IDC_FORM_DEFINE_GUID});
    for (const ButtonCaption& button : kButtons) {
        EXPECT_TRUE(::IsWindowVisible(morvik.Control(button.id))) << button.caption;
        EXPECT_EQ(morvik.TextOf(morvik.Control(button.id)), button.caption);
    }

    morvik.Click(IDC_NEW_GUID);
    EXPECT_NE(morvik.BoxText(), textBefore);
    EXPECT_EQ(morvik.CheckedFormButtons(), std::vector<int>{IDC_FORM_DEFINE_GUID});
}

struct OffsetCase {
    int clientSize;
    int iconSize;
    int offset;
};

// Rounding down instead of toward zero, unsigned arithmetic, or no +1 each fail a row.
// clang-format off
const OffsetCase kOffsetCases[] = {
    // The icon fits: an odd pixel left over goes before it.
    {0, 0, 0}, {1, 0, 1}, {32, 32, 0}, {33, 32, 1}, {34, 32, 1}, {35, 32, 2},
    {160, 32, 64}, {161, 32, 65}, {160, 48, 56},
    // The client area is smaller than the icon: negative offsets, truncated toward zero.
    {31, 32, 0}, {30, 32, 0}, {29, 32, -1}, {28, 32, -1}, {27, 32, -2}, {26, 32, -2},
    {0, 32, -15}, {0, 48, -23}, {1, 48, -23},
};
// clang-format on

TEST(MinimisedIconTest, IsCentredWithTheOddPixelBeforeItAndNegativeOffsetsTruncated) {
    for (const OffsetCase& c : kOffsetCases) {
        EXPECT_EQ(CentredIconOffset(c.clientSize, c.iconSize), c.offset)
            << "client " << c.clientSize << ", icon " << c.iconSize;
    }
}

// The paint is watched from inside Morvik (the window probe): Wine gives a minimised window an
// empty client area, so nothing the icon draws can be seen from outside.
TEST(MinimisedPaintTest, ErasesTheIconBackgroundOnThePaintDcOnlyWhileMinimised) {
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;

    PaintReport restored = {};
    ASSERT_TRUE(ProbePainting(morvik.Window(), morvik.ThreadId(), restored, error)) << error;
    EXPECT_FALSE(restored.iconic);
    EXPECT_EQ(restored.erasures, 0) << "painted as an icon while not minimised";

    ::PostMessageA(morvik.Window(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(morvik.Window()) != FALSE; }))
        << "the window did not minimise";
    PaintReport minimised = {};
    ASSERT_TRUE(ProbePainting(morvik.Window(), morvik.ThreadId(), minimised, error)) << error;
    EXPECT_TRUE(minimised.iconic);
    ASSERT_EQ(minimised.erasures, 1);
    EXPECT_EQ(minimised.dcObjectType, static_cast<DWORD>(OBJ_DC));
    EXPECT_EQ(minimised.dcWindow, reinterpret_cast<ULONG_PTR>(morvik.Window()));
    EXPECT_EQ(minimised.lParam, 0);

    ::PostMessageA(morvik.Window(), WM_SYSCOMMAND, SC_RESTORE, 0);
    ASSERT_TRUE(WaitUntil([&] { return ::IsIconic(morvik.Window()) == FALSE; }));
    EXPECT_FALSE(morvik.BoxText().empty());
}

}  // namespace
}  // namespace morvik_ui
