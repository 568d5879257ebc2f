// Minimising and restoring the main dialog: it goes to an icon and comes back with its text and
// buttons as they were, and still works.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "morvik_process.h"
#include "wait_until.h"

namespace morvik_ui {
namespace {

constexpr int kForm2 = 1001;
constexpr int kNewGuid = 1005;

struct ButtonCaption {
    int id;
    const char* caption;
};

const ButtonCaption kButtons[] = {{1, "Exit"}, {3, "Copy"}, {kNewGuid, "New GUID"}};

TEST(MinimiseTest, RestoredWindowKeepsItsTextAndButtonsAndStillWorks) {
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    morvik.Click(kForm2);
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
    EXPECT_EQ(morvik.CheckedFormButtons(), std::vector<int>{kForm2});
    for (const ButtonCaption& button : kButtons) {
        EXPECT_TRUE(::IsWindowVisible(morvik.Control(button.id))) << button.caption;
        EXPECT_EQ(morvik.TextOf(morvik.Control(button.id)), button.caption);
    }

    morvik.Click(kNewGuid);
    EXPECT_NE(morvik.BoxText(), textBefore);
    EXPECT_EQ(morvik.CheckedFormButtons(), std::vector<int>{kForm2});
}

}  // namespace
}  // namespace morvik_ui
