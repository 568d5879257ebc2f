#include "commands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "input_file.h"
#include "random_blocks.h"
#include "rfc9562.h"
#include "system.h"
#include "text_reading.h"

namespace morvik::cli {

namespace {

constexpr std::size_t kInputBufferSize = 1 << 20;

std::uint64_t UnixMillisecondsNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count());
}

// GUIDs made from random bytes take 16 each, fetched in blocks of this size.
constexpr std::size_t kGuidsPerBlock = 4096;
constexpr std::size_t kRandomBlockSize = 16 * kGuidsPerBlock;

int NewFromSystemGenerator(std::uint64_t count, OutputForm form, TextOutput& output) {
    std::vector<GUID> guids(kGuidsPerBlock);
    while (count > 0 && !output.Failed()) {
        const std::size_t batch =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, kGuidsPerBlock));
        if (!NewSystemGuids(guids.data(), batch)) {
            ReportProblem("the system made no GUID");
            return kExitTrouble;
        }
        for (std::size_t i = 0; i < batch; ++i) output.WriteGuid(guids[i], form);
        count -= batch;
    }
    return kExitSuccess;
}

// Makes `count` GUIDs with `make(random)`, each from 16 fresh random bytes.
template <typename MakeGuid>
int NewFromRandomBytes(std::uint64_t count, OutputForm form, TextOutput& output, MakeGuid&& make) {
    if (count == 0) return kExitSuccess;
    // A COUNT beyond what could ever be written is taken as "until the output fails".
    const std::uint64_t bytes = count > UINT64_MAX / 16 ? UINT64_MAX / 16 * 16 : 16 * count;
    RandomBlocks random(kRandomBlockSize, bytes);
    std::size_t size = 0;
    while (!output.Failed()) {
        const unsigned char* block = random.Next(size);
        if (!block) break;
        for (std::size_t at = 0; at < size; at += 16) output.WriteGuid(make(block + at), form);
    }
    if (random.Failed()) {
        ReportProblem("the system gave no random bytes");
        return kExitTrouble;
    }
    return kExitSuccess;
}

// The form to write a reading in: the one asked for, or the one the dialog would check.
OutputForm FormFor(const CommandLine& commandLine, const ScanResult& reading) {
    if (commandLine.formGiven) return commandLine.form;
    return OutputFormOf(SelectGuidForm(kImplementOleCreateForm, reading));
}

}  // namespace

void ReportProblem(const std::string& message) {
    std::fprintf(stderr, "morvik-cli: %s\n", message.c_str());
}

int RunNew(const CommandLine& commandLine, TextOutput& output) {
    const std::uint64_t count = commandLine.count;
    if (commandLine.timeOrdered) {
        TimeOrderedGuids generator;
        return NewFromRandomBytes(count, commandLine.form, output, [&](const unsigned char* bytes) {
            return generator.Next(UnixMillisecondsNow(), bytes);
        });
    }
    if (HasSystemGuidGenerator()) return NewFromSystemGenerator(count, commandLine.form, output);
    return NewFromRandomBytes(count, commandLine.form, output, Version4Guid);
}

int RunRead(const CommandLine& commandLine, TextOutput& output, LeadByteTest isLeadByte) {
    const std::vector<std::string> standardInput = {"-"};
    const std::vector<std::string>& names =
        commandLine.files.empty() ? standardInput : commandLine.files;
    std::vector<char> buffer(kInputBufferSize);
    int status = kExitSuccess;

    for (const std::string& name : names) {
        InputFile input(name);
        if (input.IsOpen()) {
            if (commandLine.lines) {
                ReadLines(input, isLeadByte, buffer,
                          [&](std::uint64_t line, const ScanResult& reading) {
                              if (reading.ok) {
                                  output.WriteGuid(reading.guid, FormFor(commandLine, reading));
                              } else {
                                  ReportProblem(name + ":" + std::to_string(line) + ": no GUID");
                                  status = kExitTrouble;
                              }
                              return !output.Failed();
                          });
            } else {
                const ScanResult reading = ReadWholeText(input, isLeadByte, buffer);
                if (reading.ok && !input.Failed()) {
                    output.WriteGuid(reading.guid, FormFor(commandLine, reading));
                } else if (!input.Failed()) {
                    ReportProblem(name + ": no GUID");
                    status = kExitTrouble;
                }
            }
        }
        if (input.Failed()) {
            ReportProblem(name + ": " + input.FailureReason());
            status = kExitTrouble;
        }
        if (output.Failed()) break;
    }
    return status;
}

}  // namespace morvik::cli
