// How long Morvik.exe takes from launch to a window with its text: printed, never asserted.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "morvik_process.h"

namespace morvik_ui {
namespace {

constexpr int kLaunches = 10;

TEST(LaunchTime, TenLaunchesEachShowAFilledWindow) {
    std::vector<double> milliseconds;
    for (int i = 0; i < kLaunches; ++i) {
        MorvikProcess morvik;
        std::string error;
        // The clock runs until Start has seen text in the box, so the polling inside Start is part
        // of the measured time.
        const auto start = std::chrono::steady_clock::now();
        ASSERT_TRUE(morvik.Start(error)) << "launch " << i << ": " << error;
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        milliseconds.push_back(took.count());
        ::PostMessageA(morvik.Window(), WM_CLOSE, 0, 0);
        // Waiting for the exit keeps a closing process from slowing the next measured launch.
        EXPECT_TRUE(morvik.WaitForExit());
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    // Ten sorted times have two middle ones, at indexes 4 and 5, and the median is their mean. An
    // odd kLaunches would need the single middle element instead.
    const double median = (milliseconds[kLaunches / 2 - 1] + milliseconds[kLaunches / 2]) / 2;
    std::printf(
        "launch to filled window over %d launches: median %.1f ms, min %.1f ms, "
        "max %.1f ms\n",
        kLaunches, median, milliseconds.front(), milliseconds.back());
    RecordProperty("launch_median_ms", std::to_string(median));
}

}  // namespace
}  // namespace morvik_ui
