// morvik-cli find: every GUID in files and folders, in every convention the finder knows, and the
// GUIDs or names that clash.
#include <algorithm>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "commands.h"
#include "find/allow_list.h"
#include "find/find_consumer.h"
#include "find/find_pipeline.h"
#include "find/find_printer.h"
#include "find/group_collector.h"
#include "system/input_file.h"

namespace morvik::cli {

namespace {

// Files ahead of the one being written, and the occurrences they may keep meanwhile: enough to
// keep every searcher busy behind a slow file, little enough that memory stays small.
constexpr WindowLimits kWindowLimits = {256, 1 << 16};

// Reads the allow lists named by --allow; false (reported) when one cannot be read, since without
// the whole list every check would report what the user has accepted.
bool ReadAllowLists(const std::vector<std::string>& paths, TextOutput& output, Allowed& allowed) {
    std::vector<char> buffer(1 << 16);
    for (const std::string& path : paths) {
        InputFile input(path);
        std::string text;
        while (const std::size_t got = input.Read(buffer.data(), buffer.size())) {
            text.append(buffer.data(), got);
        }
        if (input.Failed()) {
            ReportProblem(output, path + ": " + input.FailureReason());
            return false;
        }
        allowed.Add(path, ReadAllowLines(text));
    }
    return true;
}

std::unique_ptr<FindPrinter> MakePrinter(const CommandLine& commandLine, TextOutput& output) {
    ClashCheck check = ClashCheck::kNone;
    if (commandLine.findReport == FindReport::kDuplicates) check = ClashCheck::kDuplicates;
    if (commandLine.findReport == FindReport::kConflicts) check = ClashCheck::kConflicts;
    switch (commandLine.findFormat) {
        case FindFormat::kJson:
            return MakeJsonPrinter(output);
        case FindFormat::kSarif:
            return MakeSarifPrinter(output, check);
        case FindFormat::kGithub:
            return MakeGithubPrinter(output, check);
        case FindFormat::kText:
            break;
    }
    return MakeTextPrinter(output);
}

}  // namespace

int RunFind(const CommandLine& commandLine, TextOutput& output) {
    Allowed allowed;
    if (!ReadAllowLists(commandLine.allowFiles, output, allowed)) return kExitTrouble;

    const GroupKind kind = commandLine.findReport == FindReport::kConflicts
                               ? GroupKind::kConflicts
                               : GroupKind::kDuplicates;
    std::unique_ptr<GroupCollector> groups;
    if (commandLine.findReport != FindReport::kOccurrences) {
        groups = std::make_unique<GroupCollector>(
            kind, std::move(allowed), commandLine.knownPaths,
            commandLine.countMacros ? CountedNames::kAll : CountedNames::kFirmest);
    }
    const std::unique_ptr<FindPrinter> printer = MakePrinter(commandLine, output);
    FindConsumer consumer(output, *printer, groups.get(), kind,
                          PlaceFilter(commandLine.findGuids, commandLine.findNames));

    // As -j says, else one a processor, up to eight.
    const unsigned searchers =
        commandLine.findThreads != 0
            ? commandLine.findThreads
            : std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    // The known paths are read after the others, so that a clash is first met, and located, in
    // the user's own files.
    std::vector<std::string> paths = commandLine.files;
    if (!commandLine.knownPaths.empty() && paths.empty()) paths.emplace_back(".");
    paths.insert(paths.end(), commandLine.knownPaths.begin(), commandLine.knownPaths.end());
    RunFindPipeline(paths, {searchers, kWindowLimits}, consumer);
    return consumer.Finish();
}

}  // namespace morvik::cli
