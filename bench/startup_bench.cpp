// Start-up, size and per-action figures for Morvik.exe, run under the same Wine as the program:
//   startup_bench <Morvik.exe> <floor.exe> [runs]
// Start-up is timed from CreateProcess until the window is visible and its box holds text,
// alternating Morvik and the floor, a bare dialog that shows a text in one edit box. Prints
// figures only; the goals beside them are for the reader.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "action_timing.h"
#include "dialog_process.h"
#include "pe_imports.h"
#include "sample_stats.h"
#include "stopwatch.h"

namespace {

using morvik_bench::DialogProcess;
using morvik_bench::SampleStats;

constexpr int kDefaultRuns = 30;
constexpr int kActionRepetitions = 1000;

// One start of the program, in milliseconds; exits the benchmark when the program fails to show.
double TimeOneStart(const std::string& exePath) {
    DialogProcess program;
    std::string error;
    const morvik_bench::Stopwatch stopwatch;
    if (!program.Launch(exePath, error) || !program.WaitUntilShown(error)) {
        std::printf("%s: %s\n", exePath.c_str(), error.c_str());
        std::exit(1);
    }
    const double elapsed = stopwatch.ElapsedMs();
    if (!program.End()) {
        std::printf("%s did not end on WM_CLOSE and was terminated\n", exePath.c_str());
    }
    return elapsed;
}

void PrintStats(const char* what, const SampleStats& stats) {
    std::printf("  %-44s median %8.3f ms   min %8.3f   max %8.3f\n", what, stats.median, stats.min,
                stats.max);
}

void PrintStartUp(const std::string& morvikPath, const std::string& floorPath, int runs) {
    // One start of each first, not counted: Wine maps the system DLLs on first use.
    TimeOneStart(morvikPath);
    TimeOneStart(floorPath);
    std::vector<double> morvik;
    std::vector<double> floor;
    for (int i = 0; i < runs; ++i) {
        morvik.push_back(TimeOneStart(morvikPath));
        floor.push_back(TimeOneStart(floorPath));
    }
    const SampleStats morvikStats = morvik_bench::Summarize(morvik);
    const SampleStats floorStats = morvik_bench::Summarize(floor);
    std::printf(
        "Start-up, CreateProcess to a visible window with text in its box (%d runs each,"
        " alternating):\n",
        runs);
    PrintStats("Morvik.exe", morvikStats);
    PrintStats("floor (bare dialog, one edit box)", floorStats);
    std::printf("  ratio Morvik/floor of the medians: %.3f (goal: at most 1.10)\n",
                morvikStats.median / floorStats.median);
}

void PrintSizeAndImports(const std::string& morvikPath) {
    std::ifstream exe(morvikPath, std::ios::binary | std::ios::ate);
    const auto bytes = static_cast<long long>(exe.tellg());
    std::printf("Morvik.exe: %lld bytes, %.1f KB (goal: at most 300 KB)\n", bytes,
                static_cast<double>(bytes) / 1024.0);
    const morvik_bench::ImportedDlls imports = morvik_bench::ReadImportedDlls(morvikPath);
    if (!imports.ok) {
        std::printf("  imports: unreadable, %s\n", imports.error.c_str());
        return;
    }
    std::printf("  imports %zu DLLs:", imports.names.size());
    for (const std::string& name : imports.names) {
        std::printf(" %s", name.c_str());
    }
    std::printf("\n");
}

void PrintActions(const std::string& morvikPath) {
    DialogProcess morvik;
    std::string error;
    if (!morvik.Launch(morvikPath, error) || !morvik.WaitUntilShown(error)) {
        std::printf("Morvik.exe: %s\n", error.c_str());
        std::exit(1);
    }
    std::printf("Per user action, round trip of one SendMessage (%d each; goal: under 1 ms):\n",
                kActionRepetitions);
    for (const auto& timing :
         morvik_bench::TimeUserActions(morvik.Dialog(), morvik.Box(), kActionRepetitions)) {
        PrintStats(timing.action.c_str(), timing.ms);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::printf("usage: startup_bench <Morvik.exe> <floor.exe> [runs]\n");
        return 2;
    }
    const std::string morvikPath = argv[1];
    const std::string floorPath = argv[2];
    const int runs = argc > 3 ? std::atoi(argv[3]) : kDefaultRuns;
    PrintSizeAndImports(morvikPath);
    PrintStartUp(morvikPath, floorPath, runs > 0 ? runs : kDefaultRuns);
    PrintActions(morvikPath);
    return 0;
}
