// A long run against one Morvik process: 10,000 mixed user actions chosen by a fixed seed
// (form clicks, New GUID, pastes of readable and unreadable text, typing, Copy, the About box),
// with the window checked against a model of what it should show every kCheckEvery actions and
// at the end, and what it holds (GDI and USER objects, heap blocks; see gui_objects.h for what
// these counts can and cannot see) compared with what it held after a warm-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "about_box.h"
#include "clipboard.h"
#include "forms/form_controller.h"
#include "forms/guid_reader.h"
#include "gui_objects.h"
#include "morvik_model.h"
#include "morvik_process.h"
#include "resource.h"
#include "wait_until.h"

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

struct SoakRun {
    MorvikProcess& morvik;
    MorvikModel model;
    std::mt19937 random;
};

std::size_t Pick(SoakRun& run, std::size_t count) {
    return static_cast<std::size_t>(run.random() % count);
}

morvik::GUID RandomGuid(SoakRun& run) {
    morvik::GUID guid;
    guid.Data1 = static_cast<std::uint32_t>(run.random());
    guid.Data2 = static_cast<std::uint16_t>(run.random());
    guid.Data3 = static_cast<std::uint16_t>(run.random());
    for (std::uint8_t& byte : guid.Data4) {
        byte = static_cast<std::uint8_t>(run.random());
    }
    return guid;
}

morvik::GuidForm RandomForm(SoakRun& run) {
    return static_cast<morvik::GuidForm>(morvik::kFirstGuidForm + Pick(run, 4));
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
std::string UsersForm(SoakRun& run) {
    const std::string text = morvik::RenderGuidForm(RandomGuid(run), RandomForm(run));
    switch (Pick(run, 3)) {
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

std::string PasteReadable(SoakRun& run) {
    const std::string text = UsersForm(run);
    run.morvik.PasteOverAll(text);
    run.model.TextChanged(text);
    return "paste a readable form";
}

std::string PasteUnreadable(SoakRun& run) {
    const std::string text = kUnreadableTexts[Pick(run, std::size(kUnreadableTexts))];
    run.morvik.PasteOverAll(text);
    run.model.TextChanged(text);
    return "paste \"" + text + "\"";
}

// Types a registry form, read once its last digit is in, or a word that never reads.
std::string Type(SoakRun& run) {
    const std::string text = Pick(run, 2) == 0 ? Lower(morvik::FormatRegistryText(RandomGuid(run)))
                                               : std::string("widget");
    run.morvik.TypeOverAll(text);
    for (std::size_t typed = 1; typed <= text.size(); ++typed) {
        run.model.TextChanged(text.substr(0, typed));
    }
    return "type \"" + text + "\"";
}

std::string ClickForm(SoakRun& run) {
    const morvik::GuidForm form = RandomForm(run);
    run.morvik.Click(morvik::FormButtonId(form));
    run.model.ClickForm(form);
    return "click form " + std::to_string(form);
}

std::string ClickNewGuid(SoakRun& run) {
    const morvik::GUID before = run.model.Guid();
    run.morvik.Click(IDC_NEW_GUID);
    const morvik::ScanResult fresh = morvik::ParseGuidText(run.morvik.BoxText());
    run.model.NewGuid(fresh.guid);
    // A bracket marks a failed action; a fresh GUID equal to the one before means New GUID did
    // nothing.
    return fresh.ok && fresh.guid != before ? "New GUID" : "New GUID [no fresh GUID shown]";
}

std::string ClickCopy(SoakRun& run) {
    run.morvik.Click(IDABORT);
    run.model.Copy();
    return "Copy";
}

// Opens the About box from the system menu and closes it with its OK button. The command is
// posted: the box runs its own modal loop until it closes.
std::string OpenAndCloseAbout(SoakRun& run) {
    const HWND about = OpenAboutBox(run.morvik, IDM_ABOUTBOX);
    if (about == nullptr) return "About [did not open]";
    DWORD_PTR result = 0;
    ::SendMessageTimeoutA(::GetDlgItem(about, IDOK), BM_CLICK, 0, 0, SMTO_ABORTIFHUNG,
                          kStepTimeoutMs, &result);
    if (!WaitUntil([about] { return !::IsWindow(about); })) return "About [did not close]";
    return "About box";
}

struct Action {
    int weight;
    std::string (*run)(SoakRun& run);
};

const Action kActionMix[] = {
    {30, &ClickForm}, {15, &ClickNewGuid}, {15, &PasteReadable},    {10, &PasteUnreadable},
    {5, &Type},       {20, &ClickCopy},    {5, &OpenAndCloseAbout},
};

std::string RunRandomAction(SoakRun& run) {
    int total = 0;
    for (const Action& action : kActionMix) total += action.weight;
    int roll = static_cast<int>(Pick(run, static_cast<std::size_t>(total)));
    for (const Action& action : kActionMix) {
        if (roll < action.weight) return action.run(run);
        roll -= action.weight;
    }
    return "no action";
}

// Empty when the window agrees with the model; otherwise what differs.
std::string Disagreement(const SoakRun& run) {
    if (run.morvik.WaitForExit(0)) return "Morvik has ended";
    std::string differences;
    const std::string text = run.morvik.BoxText();
    if (text != run.model.Text()) {
        differences += "box holds \"" + text + "\", expected \"" + run.model.Text() + "\"; ";
    }
    if (run.morvik.CheckedFormButtons() != std::vector<int>{run.model.CheckedButton()}) {
        differences +=
            "expected only button " + std::to_string(run.model.CheckedButton()) + " checked; ";
    }
    if (!run.model.Clipboard().empty() && ClipboardText() != run.model.Clipboard()) {
        differences += "clipboard holds \"" + ClipboardText() + "\", expected \"" +
                       run.model.Clipboard() + "\"; ";
    }
    return differences;
}

TEST(SoakTest, TenThousandMixedActionsKeepTheWindowRightAndLeakNoObjects) {
    MorvikProcess morvik;
    std::string error;
    ASSERT_TRUE(morvik.Start(error)) << error;
    SoakRun run{morvik, MorvikModel(morvik.BoxText()), std::mt19937(kSeed)};
    ASSERT_EQ(Disagreement(run), "");

    const auto start = std::chrono::steady_clock::now();
    GuiObjectCounts warm;
    for (int i = 1; i <= kActions; ++i) {
        const std::string action = RunRandomAction(run);
        ASSERT_EQ(action.find('['), std::string::npos) << "action " << i << ": " << action;
        if (i % kCheckEvery == 0 || i == kActions) {
            const std::string differences = Disagreement(run);
            ASSERT_EQ(differences, "") << "after action " << i << ": " << action;
        }
        if (i == kWarmUpActions) {
            warm = CountGuiObjects(morvik);
            ASSERT_TRUE(warm.ok) << warm.source;
        }
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    const GuiObjectCounts last = CountGuiObjects(morvik);
    ASSERT_TRUE(last.ok) << last.source;
    std::printf(
        "%d actions in %.1f s; objects after %d actions, then at the end (%s):\n"
        "  GDI %lu -> %lu, USER %lu -> %lu (windows %lu -> %lu, menus %lu -> %lu, icons %lu -> "
        "%lu), heap blocks %lu -> %lu\n",
        kActions, took.count(), kWarmUpActions, last.source.c_str(), warm.gdi, last.gdi, warm.user,
        last.user, warm.windows, last.windows, warm.menus, last.menus, warm.icons, last.icons,
        warm.heapBlocks, last.heapBlocks);
    EXPECT_LE(last.gdi, warm.gdi + kObjectGrowthMargin);
    EXPECT_LE(last.user, warm.user + kObjectGrowthMargin);
    EXPECT_LE(last.heapBlocks, warm.heapBlocks + kObjectGrowthMargin);
    EXPECT_FALSE(morvik.WaitForExit(0)) << "Morvik ended during the last count";
}

}  // namespace
}  // namespace morvik_ui
