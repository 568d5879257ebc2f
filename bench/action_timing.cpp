#include "action_timing.h"

#include "resource.h"
#include "stopwatch.h"

namespace morvik_bench {
namespace {

double TimedSend(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const Stopwatch stopwatch;
    ::SendMessageA(window, message, wParam, lParam);
    return stopwatch.ElapsedMs();
}

std::string ReadBox(HWND box) {
    const auto length = static_cast<std::size_t>(::SendMessageA(box, WM_GETTEXTLENGTH, 0, 0));
    std::string text(length + 1, '\0');
    text.resize(static_cast<std::size_t>(
        ::SendMessageA(box, WM_GETTEXT, length + 1, reinterpret_cast<LPARAM>(&text[0]))));
    return text;
}

// Replaces the whole text as a paste does; false when the box refused the text.
bool Paste(HWND box, const std::string& text) {
    ::SendMessageA(box, EM_SETSEL, 0, -1);
    ::SendMessageA(box, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
    return ReadBox(box) == text;
}

// Grows the box's text by comment lines, a character at a time, until the box refuses more: it
// takes no more lines than it shows. Ends on a printable character, so that a backspace and a
// retype of it are one keystroke each.
std::string FillToTheBrim(HWND box) {
    static const char kFiller[] = " comment text the user keeps beside the GUID";
    std::string fullest = ReadBox(box);
    for (std::size_t i = 0;; ++i) {
        const std::size_t column = i % sizeof(kFiller);
        const std::string next = column == 0 ? "\r\n//" : std::string(1, kFiller[column - 1]);
        if (!Paste(box, fullest + next)) {
            break;
        }
        fullest += next;
    }
    // Emptied first: once Wine's control has refused a paste it may report stray characters
    // after its text until the text is replaced by a shorter one.
    Paste(box, "");
    Paste(box, fullest);
    return fullest;
}

ActionTiming TimeRepeated(const char* action, int repetitions, double (*once)(HWND, HWND, int),
                          HWND dialog, HWND box) {
    std::vector<double> samples;
    for (int i = 0; i < repetitions; ++i) {
        samples.push_back(once(dialog, box, i));
    }
    return {action, Summarize(samples)};
}

// Not a user action: the cost of the round trip itself, which every figure below includes.
double SendNothing(HWND dialog, HWND /*box*/, int /*i*/) {
    return TimedSend(dialog, WM_NULL, 0, 0);
}

double ClickFormButton(HWND dialog, HWND /*box*/, int i) {
    // Forms 2, 3, 4, 1, ...: a run of a multiple of four clicks ends on form 1, the longest text.
    return TimedSend(::GetDlgItem(dialog, IDC_FORM_IMPLEMENT_OLECREATE + (i + 1) % 4), BM_CLICK, 0,
                     0);
}

// Not a user action: the edit control's own part of a form click, writing a form's text, which
// the program's controller does not see (no EN_CHANGE follows a WM_SETTEXT).
double SetBoxText(HWND /*dialog*/, HWND box, int /*i*/) {
    static const std::string text = ReadBox(box);
    return TimedSend(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

double ClickNewGuid(HWND dialog, HWND /*box*/, int /*i*/) {
    return TimedSend(::GetDlgItem(dialog, IDC_NEW_GUID), BM_CLICK, 0, 0);
}

double ClickCopy(HWND dialog, HWND /*box*/, int /*i*/) {
    return TimedSend(::GetDlgItem(dialog, IDABORT), BM_CLICK, 0, 0);
}

}  // namespace

std::vector<ActionTiming> TimeUserActions(HWND dialog, HWND box, int repetitions) {
    std::vector<ActionTiming> timings = {
        TimeRepeated("(empty round trip, WM_NULL)", repetitions, &SendNothing, dialog, box),
        TimeRepeated("form click", repetitions, &ClickFormButton, dialog, box),
        TimeRepeated("(WM_SETTEXT of the same text into the box)", repetitions, &SetBoxText, dialog,
                     box),
        TimeRepeated("New GUID", repetitions, &ClickNewGuid, dialog, box),
        TimeRepeated("Copy", repetitions, &ClickCopy, dialog, box),
    };

    // Keystrokes at the end of the fullest text: a backspace, then the same character typed
    // again, each a change the program reads the whole text for.
    const std::string fullest = FillToTheBrim(box);
    const auto end = static_cast<WPARAM>(fullest.size());
    ::SendMessageA(box, EM_SETSEL, end, static_cast<LPARAM>(end));
    const auto last = static_cast<WPARAM>(static_cast<unsigned char>(fullest.back()));
    std::vector<double> samples;
    for (int i = 0; i < repetitions; ++i) {
        samples.push_back(TimedSend(box, WM_CHAR, i % 2 == 0 ? VK_BACK : last, 1));
    }
    timings.push_back({"keystroke on a full box (" + std::to_string(fullest.size()) + " bytes)",
                       Summarize(samples)});
    if (ReadBox(box) != fullest.substr(0, fullest.size() - repetitions % 2)) {
        timings.back().action += " [the box did not end as typed]";
    }
    return timings;
}

}  // namespace morvik_bench
