// Time per user action inside a running Morvik, seen from outside as a user's input is: the
// round trip of one synchronous message to one of its controls, handled before SendMessage
// returns.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "sample_stats.h"

namespace morvik_bench {

struct ActionTiming {
    std::string action;
    SampleStats ms;
};

// Times each action `repetitions` times on the main dialog `dialog` and its box `box`. The
// keystrokes are timed on the fullest text the box accepts, which this leaves in the box.
std::vector<ActionTiming> TimeUserActions(HWND dialog, HWND box, int repetitions);

}  // namespace morvik_bench
