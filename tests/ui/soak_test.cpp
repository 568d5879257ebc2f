// A long session against one Morvik process: 10,000 mixed user actions chosen by a fixed seed
// (form clicks, New GUID, pastes of readable and unreadable text, typing, Copy, the About box),
// with the window checked against a model of what it should show every kCheckEvery actions and
// at the end, and its GDI and USER object counts compared with those after a warm-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "clipboard.h"
#include "form_controller.h"
#include "gui_objects.h"
#include "guid_reader.h"
#include "morvik_model.h"
#include "morvik_process.h"
#include "resource.h"

namespace morvik_ui {
namespace {

constexpr int kActions = 10000;
constexpr int kCheckEvery = 100;
// Long enough for every kind of action to have run many times: under Wine the process's GDI count
// climbs by some twenty objects over the first one to two thousand actions (the system's own
// caches filling) and then holds still, so the counts after this are the steady state.
constexpr int kWarmUpActions = 2500;
constexpr DWORD kObjectGrowthMargin = 16;
constexpr std::mt19937::result_type kSeed = 20240611;

struct Session {
    MorvikProcess& morvik;
    MorvikModel model;
    std::mt19937 random;
};

std::size_t Pick(Session& session, std::size_t count) {
    return static_cast<std::size_t>(session.random() % count);
}

morvik::GUID RandomGuid(Session& session) {
    morvik::GUID guid;
    guid.Data1 = static_cast<std::uint32_t>(session.random());
    guid.Data2 = static_cast<std::uint16_t>(session.random());
    guid.Data3 = static_cast<std::uint16_t>(session.random());
    for (std::uint8_t& byte : guid.Data4) {
        byte = static_cast<std::uint8_t>(session.random());
    }
    return guid;
}

morvik::GuidForm RandomForm(Session& session) {
    return static_cast<morvik::GuidForm>(morvik::kFirstGuidForm + Pick(session, 4));
}

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// A form as the user pastes it back: as written, with their own names in place of the markers,
// or lower-cased under a comment of their own.
std::string UsersForm(Session& session) {
    const std::string text = morvik::RenderGuidForm(RandomGuid(session), RandomForm(session));
    switch (Pick(session, 3)) {
        case 0:
            return text;
        case 1:
            return ReplaceAll(
                ReplaceAll(ReplaceAll(text, "<<name>>", "CLSID_Widget"), "<<class>>", "CWidget"),
                "<<external_name>>", "\"Widget.Document\"");
        default:
            return "// pasted from widget.h\r\n" + Lower(text);
    }
}

// Texts from which nothing can be read: no digits after a "{" or "0x", too few of them, a GUID
// only inside a comment, control bytes, bytes of 0x80 and above, nothing at all.
const char* const kUnreadableTexts[] = {
    "no guid here",
    "",
    "{1234-5678}",
    "0x12, 0x34, 0x56",
    "// {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}",
    "DEFINE_GUID(<<name>>, );",
    "\x01\x02\x03\t\x1b\x1f\x7f",
    "caf\xe9 \xa9 \xff\x80\x9f",
};

std::string PasteReadable(Session& session) {
    const std::string text = UsersForm(session);
    session.morvik.PasteOverAll(text);
    session.model.TextChanged(text);
    return "paste a readable form";
}

std::string PasteUnreadable(Session& session) {
    const std::string text = kUnreadableTexts[Pick(session, std::size(kUnreadableTexts))];
    session.morvik.PasteOverAll(text);
    session.model.TextChanged(text);
    return "paste \"" + text + "\"";
}

// Types a registry form, read once its last digit is in, or a word that never reads.
std::string Type(Session& session) {
    const std::string text = Pick(session, 2) == 0
                                 ? Lower(morvik::FormatRegistryText(RandomGuid(session)))
                                 : std::string("widget");
    session.morvik.TypeOverAll(text);
    for (std::size_t typed = 1; typed <= text.size(); ++typed) {
        session.model.TextChanged(text.substr(0, typed));
    }
    return "type \"" + text + "\"";
}

std::string ClickForm(Session& session) {
    const morvik::GuidForm form = RandomForm(session);
    session.morvik.Click(morvik::FormButtonId(form));
    session.model.ClickForm(form);
    return "click form " + std::to_string(form);
}

std::string ClickNewGuid(Session& session) {
    const morvik::GUID before = session.model.Guid();
    session.morvik.Click(IDC_NEW_GUID);
    const morvik::ScanResult fresh = morvik::ParseGuidText(session.morvik.BoxText());
    session.model.NewGuid(fresh.guid);
    // A bracket marks a failed action; a fresh GUID equal to the one before means New GUID did
    // nothing.
    return fresh.ok && fresh.guid != before ? "New GUID" : "New GUID [no fresh GUID shown]";
}

std::string ClickCopy(Session& session) {
    session.morvik.Click(IDABORT);
    session.model.Copy();
    return "Copy";
}

// Polls `done` every millisecond until it holds or the step timeout passes.
template <class Condition>
bool WithinStepTimeout(Condition done) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start >= kStepTimeoutMs) return false;
        ::Sleep(1);
    }
    return true;
}

struct OwnedDialogSearch {
    HWND owner;
    HWND found;
};

BOOL CALLBACK MatchOwnedDialog(HWND window, LPARAM param) {
    auto* search = reinterpret_cast<OwnedDialogSearch*>(param);
    char className[16] = {};
    ::GetClassNameA(window, className, sizeof(className));
    if (::GetWindow(window, GW_OWNER) == search->owner && ::IsWindowVisible(window) &&
        std::string(className) == "#32770") {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Opens the About box from the system menu and closes it with its OK button. The command is
// posted: the box runs its own modal loop until it closes.
std::string OpenAndCloseAbout(Session& session) {
    OwnedDialogSearch search = {session.morvik.Window(), nullptr};
    ::PostMessageA(search.owner, WM_SYSCOMMAND, IDM_ABOUTBOX, 0);
    if (!WithinStepTimeout([&search] {
            ::EnumWindows(&MatchOwnedDialog, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        })) {
        return "About [did not open]";
    }
    DWORD_PTR result = 0;
    ::SendMessageTimeoutA(::GetDlgItem(search.found, IDOK), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG,
                          kStepTimeoutMs, &result);
    if (!WithinStepTimeout([&search] { return !::IsWindow(search.found); })) {
        return "About [did not close]";
    }
    return "About box";
}

struct Action {
    int weight;
    std::string (*run)(Session& session);
};

const Action kActionMix[] = {
    {30, &ClickForm}, {15, &ClickNewGuid}, {15, &PasteReadable},    {10, &PasteUnreadable},
    {5, &Type},       {20, &ClickCopy},    {5, &OpenAndCloseAbout},
};

std::string RunRandomAction(Session& session) {
    int total = 0;
    for (const Action& action : kActionMix) total += action.weight;
    int roll = static_cast<int>(Pick(session, static_cast<std::size_t>(total)));
    for (const Action& action : kActionMix) {
        if (roll < action.weight) return action.run(session);
        roll -= action.weight;
    }
    return "no action";
}

// Empty when the window agrees with the model; otherwise what differs.
std::string Disagreement(const Session& session) {
    if (session.morvik.WaitForExit(0)) return "Morvik has ended";
    std::string differences;
    const std::string text = session.morvik.BoxText();
    if (text != session.model.Text()) {
        differences += "box holds \"" + text + "\", expected \"" + session.model.Text() + "\"; ";
    }
    if (session.morvik.CheckedFormButtons() != std::vector<int>{session.model.CheckedButton()}) {
        differences +=
            "expected only button " + std::to_string(session.model.CheckedButton()) + " checked; ";
    }
    if (!session.model.Clipboard().empty() && ClipboardText() != session.model.Clipboard()) {
        differences += "clipboard holds \"" + ClipboardText() + "\", expected \"" +
                       session.model.Clipboard() + "\"; ";
    }
    return differences;
}

TEST(SoakTest, TenThousandMixedActionsKeepTheWindowRightAndLeakNoObjects) {
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    Session session{morvik, MorvikModel(morvik.BoxText()), std::mt19937(kSeed)};
    ASSERT_EQ(Disagreement(session), "");

    const auto start = std::chrono::steady_clock::now();
    GuiObjectCounts warm;
    for (int i = 1; i <= kActions; ++i) {
        const std::string action = RunRandomAction(session);
        ASSERT_EQ(action.find('['), std::string::npos) << "action " << i << ": " << action;
        if (i % kCheckEvery == 0 || i == kActions) {
            const std::string differences = Disagreement(session);
            ASSERT_EQ(differences, "") << "after action " << i << ": " << action;
        }
        if (i == kWarmUpActions) {
            warm = CountGuiObjects(morvik.Window());
            ASSERT_TRUE(warm.ok) << warm.source;
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const GuiObjectCounts last = CountGuiObjects(morvik.Window());
    ASSERT_TRUE(last.ok) << last.source;
    std::printf(
        "%d actions in %.1f s; objects after %d actions, then at the end (%s):\n"
        "  GDI %lu -> %lu, USER %lu -> %lu\n",
        kActions, took.count(), kWarmUpActions, last.source.c_str(), warm.gdi, last.gdi, warm.user,
        last.user);
    EXPECT_LE(last.gdi, warm.gdi + kObjectGrowthMargin);
    EXPECT_LE(last.user, warm.user + kObjectGrowthMargin);
    EXPECT_FALSE(morvik.WaitForExit(0)) << "Morvik ended during the last count";
}

}  // namespace
}  // namespace morvik_ui
