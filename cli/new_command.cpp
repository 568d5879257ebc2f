// morvik-cli new: fresh GUIDs (the system's, random version 4, time-ordered version 7) or
// name-based ones (version 5 or 3).
#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "commands.h"
#include "finder/guid_finder.h"
#include "new/random_blocks.h"
#include "output/guid_writer.h"
#include "rfc9562.h"
#include "system/system.h"
#include "uuid/name_based_guid.h"

namespace morvik::cli {

namespace {

// A clock set before 1970 counts as 1970: a version-7 GUID holds no earlier time.
std::uint64_t UnixMillisecondsNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    return milliseconds < 0 ? 0 : static_cast<std::uint64_t>(milliseconds);
}

// GUIDs made from random bytes take 16 each, fetched in blocks of this many.
constexpr std::size_t kGuidsPerBlock = 4096;

// Works in batches: a count of 10000 is made as 4096, 4096 and 1808. A batch is made whole before
// any of it is written, so a failure leaves only the batches before it in the output.
int NewFromSystemGenerator(std::uint64_t count, OutputForm form, GuidWriter& writer,
                           TextOutput& output) {
    std::vector<GUID> guids(kGuidsPerBlock);
    // A failed output ends the loop, yet kExitSuccess is returned; MorvikCli tests the output
    // again when it flushes.
    while (count > 0 && !output.Failed()) {
        const std::size_t batch =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, kGuidsPerBlock));
        if (!NewSystemGuids(guids.data(), batch)) {
            ReportProblem(output, "the system made no GUID");
            return kExitTrouble;
        }
        for (std::size_t i = 0; i < batch; ++i) writer.Write(guids[i], form);
        count -= batch;
    }
    return kExitSuccess;
}

// Makes `count` GUIDs with `make(random)`, each from 16 fresh random bytes; `make` returns
// nothing when no more can be made.
template <typename MakeGuid>
int NewFromRandomBytes(std::uint64_t count, OutputForm form, GuidWriter& writer, TextOutput& output,
                       MakeGuid&& make) {
    // Block size and count must match the batches below: each round takes one block, and the last
    // block is as short as the last batch. A different size here would read past a block or ask
    // for more blocks than there are.
    RandomBlocks random(FillSecureRandom, 16, kGuidsPerBlock, count);
    while (count > 0 && !output.Failed()) {
        const std::size_t batch =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, kGuidsPerBlock));
        // The bytes stay valid only until the next call, so the whole block is turned into GUIDs
        // within this round.
        const unsigned char* const bytes = random.Next();
        if (!bytes) {
            ReportProblem(output, "the system gave no random bytes");
            return kExitTrouble;
        }
        for (std::size_t i = 0; i < batch; ++i) {
            // GUID i takes bytes 16 * i to 16 * i + 15 of the block, so GUID 2 takes bytes 32 to
            // 47 and no byte serves twice.
            const std::optional<GUID> guid = make(bytes + 16 * i);
            // GUIDs made before this one have already gone to the writer; only the rest of the
            // count is given up.
            if (!guid) {
                ReportProblem(output,
                              "no later time-ordered GUID is left: the clock is at the last "
                              "millisecond a version-7 GUID can hold");
                return kExitTrouble;
            }
            writer.Write(*guid, form);
        }
        count -= batch;
    }
    return kExitSuccess;
}

// "@dns", "@url", "@oid", "@x500", or a text holding exactly one GUID.
std::optional<GUID> NamespaceNamed(const std::string& text) {
    // The well-known names go first; only a text that is none of them is searched for GUIDs.
    if (const std::optional<GUID> known = WellKnownNamespace(text)) return known;
    const std::vector<GuidOccurrence> found = FindGuids(text);
    if (found.empty()) return std::nullopt;
    // The same GUID may stand in the text several times. Two different ones leave the namespace
    // undecided, so nothing is returned.
    for (const GuidOccurrence& occurrence : found) {
        if (occurrence.guid != found[0].guid) return std::nullopt;
    }
    return found[0].guid;
}

// The namespace is settled before the first name, so a bad one writes no GUID at all. Names are
// taken in the order given, and a repeated name gives the same GUID again.
int NewFromNames(const CommandLine& commandLine, GuidWriter& writer, TextOutput& output) {
    const std::optional<GUID> nameSpace = NamespaceNamed(commandLine.nameSpace);
    if (!nameSpace) {
        ReportProblem(output, "NS must be @dns, @url, @oid, @x500 or one GUID: '" +
                                  commandLine.nameSpace + "'");
        return kExitUsage;
    }
    const NameHash hash = commandLine.md5 ? NameHash::kMd5 : NameHash::kSha1;
    for (const std::string& name : commandLine.names) {
        writer.Write(NameBasedGuid(*nameSpace, name, hash), commandLine.form);
    }
    return kExitSuccess;
}

}  // namespace

// Names take precedence over time order, and time order over the system's generator. Random
// version 4 is made from bytes only where the system has no generator.
int RunNew(const CommandLine& commandLine, TextOutput& output) {
    GuidWriter writer(commandLine, output);
    const std::uint64_t count = commandLine.count;
    // With names, their number decides and `count` is ignored: three names with a count of 1 still
    // number the symbol. This must come before the first GUID is written.
    if ((commandLine.names.empty() ? count : commandLine.names.size()) > 1) {
        writer.NumberTheSymbol();
    }
    const OutputForm form = commandLine.form;
    if (!commandLine.names.empty()) return NewFromNames(commandLine, writer, output);
    if (commandLine.timeOrdered) {
        // One generator serves the whole run, so what it keeps from one GUID carries over to the
        // next, across blocks too. The clock is read anew for each GUID. The lambda may hold the
        // generator by reference because it is called only before NewFromRandomBytes returns.
        TimeOrderedGuids generator;
        return NewFromRandomBytes(count, form, writer, output, [&](const unsigned char* bytes) {
            return generator.Next(UnixMillisecondsNow(), bytes);
        });
    }
    if (HasSystemGuidGenerator()) return NewFromSystemGenerator(count, form, writer, output);
    return NewFromRandomBytes(
        count, form, writer, output,
        [](const unsigned char* bytes) -> std::optional<GUID> { return Version4Guid(bytes); });
}

}  // namespace morvik::cli
