// The About box as a user meets it: opened from the system menu, modal over the main dialog,
// centred on it, and closed by each of its ways without touching the main dialog's state.
#include "about_box.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "keyboard.h"
#include "morvik_process.h"
#include "resource.h"
#include "wait_until.h"

namespace morvik_ui {
namespace {

struct OpenCase {
    const char* name;
    WPARAM command;  // any of 0x0010 to 0x001F: the system keeps the low four bits
};

const OpenCase kOpenCases[] = {
    {"About", kAboutCommand},
    {"AboutWithLowBitsSet", 0x001F},
};

struct CloseCase {
    const char* name;
    void (*close)(HWND about);
};

const CloseCase kCloseCases[] = {
    {"OkButton", [](HWND about) { ::SendMessageA(::GetDlgItem(about, IDOK), BM_CLICK, 0, 0); }},
    // Esc must arrive as input does, through the modal loop: posted, not sent.
    {"Esc", [](HWND about) { ::PostMessageA(about, WM_KEYDOWN, VK_ESCAPE, 0x00010001); }},
    {"CloseBox", [](HWND about) { ::PostMessageA(about, WM_SYSCOMMAND, SC_CLOSE, 0); }},
};

// Names the cases in failure messages instead of dumping their bytes.
void PrintTo(const OpenCase& openCase, std::ostream* out) {
    *out << openCase.name;
}
void PrintTo(const CloseCase& closeCase, std::ostream* out) {
    *out << closeCase.name;
}

using AboutBoxTest = ::testing::TestWithParam<std::tuple<OpenCase, CloseCase>>;

TEST_P(AboutBoxTest, IsModalOverTheMainDialogAndLeavesItAsItWas) {
    const OpenCase& open = std::get<0>(GetParam());
    const CloseCase& close = std::get<1>(GetParam());
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    morvik.Click(IDC_FORM_STATIC_CONST);  // a state that differs from the start
    const std::string textBefore = morvik.BoxText();
    const std::vector<int> checkedBefore = morvik.CheckedFormButtons();

    HWND about = OpenAboutBox(morvik, open.command);
    ASSERT_NE(about, nullptr) << "no window captioned \"About Morvik\" appeared";
    EXPECT_EQ(::GetWindow(about, GW_OWNER), morvik.Window());
    EXPECT_FALSE(::IsWindowEnabled(morvik.Window()));

    close.close(about);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(about); })) << "the About box stayed open";
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(morvik.Window()) != FALSE; }));
    EXPECT_EQ(morvik.BoxText(), textBefore);
    EXPECT_EQ(morvik.CheckedFormButtons(), checkedBefore);
}

INSTANTIATE_TEST_SUITE_P(EachWay, AboutBoxTest,
                         ::testing::Combine(::testing::ValuesIn(kOpenCases),
                                            ::testing::ValuesIn(kCloseCases)),
                         [](const ::testing::TestParamInfo<AboutBoxTest::ParamType>& cases) {
                             return std::string(std::get<0>(cases.param).name) + "_" +
                                    std::get<1>(cases.param).name;
                         });

long Centre2(long low, long high) {
    return low + high;  // twice the centre, so that odd sizes need no rounding
}

// The window's centre stands on the owner's, within the rounding of dialog units to pixels.
void ExpectCentredOver(HWND window, HWND owner) {
    RECT outer;
    RECT inner;
    ASSERT_TRUE(::GetWindowRect(owner, &outer));
    ASSERT_TRUE(::GetWindowRect(window, &inner));
    EXPECT_NEAR(Centre2(inner.left, inner.right), Centre2(outer.left, outer.right), 2);
    EXPECT_NEAR(Centre2(inner.top, inner.bottom), Centre2(outer.top, outer.bottom), 2);
}

TEST(AboutBoxPlacementTest, OpensCentredOverTheMainDialog) {
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    // Away from the middle of the screen, so that centred over it differs from centred there.
    ASSERT_TRUE(::SetWindowPos(morvik.Window(), nullptr, 40, 30, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    HWND about = OpenAboutBox(morvik);
    ASSERT_NE(about, nullptr);
    ExpectCentredOver(about, morvik.Window());
    ::SendMessageA(::GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
}

struct WindowDestroyer {
    void operator()(HWND window) const { ::DestroyWindow(window); }
};
using OwnedWindow = std::unique_ptr<std::remove_pointer_t<HWND>, WindowDestroyer>;

// A plain top-level window of the driver's own: to Morvik, another program's window.
OwnedWindow OpenOtherProgramsWindow() {
    constexpr char kClassName[] = "MorvikTestOtherProgram";
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &::DefWindowProcA;
    windowClass.hInstance = ::GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClassName;
    ::RegisterClassA(&windowClass);  // fails harmlessly when already registered
    return OwnedWindow(::CreateWindowExA(0, kClassName, "Another program",
                                         WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 500, 300, 200,
                                         nullptr, nullptr, windowClass.hInstance, nullptr));
}

// The About command can arrive while another program is in front (the taskbar's menu of the
// minimised window, a command sent from outside): Morvik then has no active window of its own,
// and the About box must still be modal over the main dialog.
TEST(AboutBoxOwnerTest, WithAnotherProgramsWindowInFrontTheMainDialogOwnsIt) {
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    ASSERT_TRUE(::SetWindowPos(morvik.Window(), nullptr, 40, 30, 0, 0,
                               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE));
    const OwnedWindow other = OpenOtherProgramsWindow();
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(BringToFront(other.get())) << "the other window did not come to the front";

    HWND about = OpenAboutBox(morvik);
    ASSERT_NE(about, nullptr) << "no window captioned \"About Morvik\" appeared";
    EXPECT_EQ(::GetWindow(about, GW_OWNER), morvik.Window());
    EXPECT_FALSE(::IsWindowEnabled(morvik.Window()));
    ExpectCentredOver(about, morvik.Window());

    ::SendMessageA(::GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(about); })) << "the About box stayed open";
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(morvik.Window()) != FALSE; }));
}

// A second About command while the box is open (posted to the main dialog, which still takes
// messages while disabled) opens a second box over the first, so that closing it gives the
// first box back and leaves the main dialog disabled under it.
TEST(AboutBoxOwnerTest, ASecondAboutBoxStacksOnTheFirst) {
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    HWND first = OpenAboutBox(morvik);
    ASSERT_NE(first, nullptr);

    ::PostMessageA(morvik.Window(), WM_SYSCOMMAND, kAboutCommand, 0);
    HWND second = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        second = morvik.FindTopLevelWindow("#32770", "About Morvik");
        return second != nullptr && second != first;
    })) << "no second About box appeared";
    EXPECT_EQ(::GetWindow(second, GW_OWNER), first);
    EXPECT_FALSE(::IsWindowEnabled(first));
    EXPECT_FALSE(::IsWindowEnabled(morvik.Window()));

    ::SendMessageA(::GetDlgItem(second, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(second); }));
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(first) != FALSE; }));
    EXPECT_FALSE(::IsWindowEnabled(morvik.Window()));
    ::SendMessageA(::GetDlgItem(first, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(first); }));
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(morvik.Window()) != FALSE; }));
}

}  // namespace
}  // namespace morvik_ui
