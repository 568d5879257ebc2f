// F1 asks the help engine for the topic of the dialog it was pressed in, in the help file named
// after Morvik.exe; when the engine cannot be started, the user is told so. The driver stands in
// for the engine (see help_request_recorder.h), so no help file is needed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "about_box.h"
#include "help_request_recorder.h"
#include "keyboard.h"
#include "morvik_process.h"
#include "wait_until.h"

namespace morvik_ui {
namespace {

// The executable's path with its extension replaced by ".HLP".
std::string HelpFileOfMorvik() {
    const std::string& exe = MorvikExePath();
    const std::size_t dot = exe.rfind('.');
    return exe.substr(0, dot) + ".HLP";
}

std::wstring Wide(const std::string& text) {
    const int size = static_cast<int>(text.size());
    std::wstring wide(
        static_cast<std::size_t>(::MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0)),
        L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), size, &wide[0], static_cast<int>(wide.size()));
    return wide;
}

std::string Narrow(const std::wstring& wide) {
    const int size = static_cast<int>(wide.size());
    std::string text(static_cast<std::size_t>(::WideCharToMultiByte(CP_ACP, 0, wide.data(), size,
                                                                    nullptr, 0, nullptr, nullptr)),
                     '\0');
    ::WideCharToMultiByte(CP_ACP, 0, wide.data(), size, &text[0], static_cast<int>(text.size()),
                          nullptr, nullptr);
    return text;
}

// The application's name as the user reads it: the executable's file name without its
// extension, in the code page that the driver and Morvik share. Cut in UTF-16, where the second
// byte of a double-byte character cannot pass for a "\".
std::string AppNameOfMorvik() {
    const std::wstring exe = Wide(MorvikExePath());
    const std::size_t separator = exe.find_last_of(L"\\/:");
    const std::size_t nameStart = separator == std::wstring::npos ? 0 : separator + 1;
    const std::size_t dot = exe.rfind(L'.');
    const std::size_t nameEnd = dot == std::wstring::npos || dot < nameStart ? exe.size() : dot;
    return Narrow(exe.substr(nameStart, nameEnd - nameStart));
}

struct HelpCase {
    const char* name;
    bool inAboutBox;
    DWORD context;  // 0x20000 plus the dialog's template number
};

constexpr DWORD kMainDialogTopic = 0x20066;
constexpr DWORD kAboutBoxTopic = 0x20064;

const HelpCase kHelpCases[] = {
    {"MainDialog", false, kMainDialogTopic},
    {"AboutBox", true, kAboutBoxTopic},
};

void PrintTo(const HelpCase& helpCase, std::ostream* out) {
    *out << helpCase.name;
}

class HelpKeyTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpKeyTest, F1AsksForTheDialogsTopicInTheExecutablesHelpFile) {
    HelpRequestRecorder engine;
    ASSERT_TRUE(engine.IsListening()) << "no help engine window, error " << engine.CreateError();
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    HWND dialog = GetParam().inAboutBox ? OpenAboutBox(morvik) : morvik.Window();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(BringToFront(dialog));

    PressKey(VK_F1);
    ASSERT_TRUE(WaitUntil([&] { return !engine.Requests().empty(); })) << "no help request";
    ASSERT_EQ(engine.Requests().size(), 1u);
    const HelpRequest& request = engine.Requests()[0];
    EXPECT_EQ(request.command, static_cast<UINT>(HELP_CONTEXT));
    EXPECT_EQ(request.context, GetParam().context);
    EXPECT_EQ(request.file, HelpFileOfMorvik());
}

INSTANTIATE_TEST_SUITE_P(EachDialog, HelpKeyTest, ::testing::ValuesIn(kHelpCases),
                         [](const ::testing::TestParamInfo<HelpCase>& helpCase) {
                             return std::string(helpCase.param.name);
                         });

TEST(HelpKeyModifierTest, F1WithShiftCtrlOrAltAsksForNothing) {
    HelpRequestRecorder engine;
    ASSERT_TRUE(engine.IsListening()) << "no help engine window, error " << engine.CreateError();
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    ASSERT_TRUE(BringToFront(morvik.Window()));

    for (WORD modifier : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        PressKey(VK_F1, {modifier});
    }
    // A plain F1 in the About box last: keys are handled in order, so once its request is in,
    // any request of the keys before it would be in too, with the main dialog's topic.
    HWND about = OpenAboutBox(morvik);
    ASSERT_NE(about, nullptr);
    ASSERT_TRUE(BringToFront(about));
    PressKey(VK_F1);
    ASSERT_TRUE(WaitUntil([&] {
        return !engine.Requests().empty() && engine.Requests().back().context == kAboutBoxTopic;
    })) << "no help request from the About box";
    EXPECT_EQ(engine.Requests().size(), 1u);
}

struct ChildSearch {
    const MorvikProcess* morvik;
    std::vector<std::string> texts;
};

// The texts of a window's static controls, read as Morvik's controls are: with WM_GETTEXT.
std::vector<std::string> StaticTextsOf(const MorvikProcess& morvik, HWND window) {
    ChildSearch search = {&morvik, {}};
    ::EnumChildWindows(
        window,
        [](HWND child, LPARAM param) -> BOOL {
            auto* found = reinterpret_cast<ChildSearch*>(param);
            char className[16] = {};
            ::GetClassNameA(child, className, sizeof(className));
            if (::lstrcmpiA(className, "Static") == 0) {
                found->texts.push_back(found->morvik->TextOf(child));
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.texts;
}

TEST(HelpFailureTest, WhenTheEngineRefusesMorvikSaysFailedToLaunchHelp) {
    HelpRequestRecorder engine(FALSE);
    ASSERT_TRUE(engine.IsListening()) << "no help engine window, error " << engine.CreateError();
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    ASSERT_TRUE(BringToFront(morvik.Window()));

    PressKey(VK_F1);
    HWND box = nullptr;
    // The message box is captioned with the application's name, from Morvik.exe's file name.
    const std::string appName = AppNameOfMorvik();
    const auto boxShown = [&] {
        box = morvik.FindTopLevelWindow("#32770", appName.c_str());
        return box != nullptr;
    };
    ASSERT_TRUE(WaitUntil(boxShown)) << "no message box captioned \"" << appName << "\" appeared";
    EXPECT_EQ(engine.Requests().size(), 1u);
    EXPECT_EQ(::GetWindow(box, GW_OWNER), morvik.Window());
    const std::vector<std::string> texts = StaticTextsOf(morvik, box);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Failed to launch help."), texts.end())
        << "the message box says something else";

    ::SendMessageA(::GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
    EXPECT_TRUE(WaitUntil([&] { return !::IsWindow(box); }));
    EXPECT_TRUE(WaitUntil([&] { return ::IsWindowEnabled(morvik.Window()) != FALSE; }));
    EXPECT_FALSE(morvik.BoxText().empty());
}

// Whether `text` holds a double-byte character of the ANSI code page whose second byte is 0x5C,
// the byte of "\".
bool HoldsBackslashAsSecondByte(const std::string& text) {
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (::IsDBCSLeadByte(static_cast<BYTE>(text[i]))) {
            if (text[i + 1] == '\\') return true;
            ++i;
        }
    }
    return false;
}

// double_byte_name_test.sh runs the help failure test with Morvik.exe copied under a name whose
// character has 0x5C as its second byte in code page 932, and says here which code page it
// asked for. A run that fell back to a single-byte code page, or whose file name reached Wine
// garbled, fails here instead of proving nothing.
TEST(CodePageTest, IsTheOneTheRunAskedForAndTheNameIsDoubleByte) {
    const char* asked = std::getenv("MORVIK_TEST_CODE_PAGE");
    if (asked == nullptr) GTEST_SKIP() << "this run asks for no code page";
    EXPECT_EQ(::GetACP(), static_cast<UINT>(std::atoi(asked)));
    EXPECT_TRUE(HoldsBackslashAsSecondByte(AppNameOfMorvik())) << AppNameOfMorvik();
}

}  // namespace
}  // namespace morvik_ui
