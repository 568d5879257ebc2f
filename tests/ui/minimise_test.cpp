// Minimising and restoring the main dialog: it goes to an icon and comes back with its text and
// buttons as they were, and still works.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "morvik_process.h"
#include "resource.h"
#include "wait_until.h"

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

}  // namespace
}  // namespace morvik_ui
