#include "commands.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "input_file.h"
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

int NewFromSystem(std::uint64_t count, OutputForm form, TextOutput& output) {
    std::vector<GUID> guids(kSystemGuidBatch);
    while (count > 0 && !output.Failed()) {
        const std::size_t batch =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, kSystemGuidBatch));
        if (!NewSystemGuids(guids.data(), batch)) {
            ReportProblem("the system made no GUID");
            return kExitTrouble;
        }
        for (std::size_t i = 0; i < batch; ++i) output.WriteGuid(guids[i], form);
        count -= batch;
    }
    return kExitSuccess;
}

int NewTimeOrdered(std::uint64_t count, OutputForm form, TextOutput& output) {
    std::vector<unsigned char> random(16 * kSystemGuidBatch);
    TimeOrderedGuids generator;
    while (count > 0 && !output.Failed()) {
        const std::size_t batch =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, kSystemGuidBatch));
        if (!FillSecureRandom(random.data(), 16 * batch)) {
            ReportProblem("the system gave no random bytes");
            return kExitTrouble;
        }
        for (std::size_t i = 0; i < batch; ++i) {
            output.WriteGuid(generator.Next(UnixMillisecondsNow(), &random[16 * i]), form);
        }
        count -= batch;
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
    return commandLine.timeOrdered ? NewTimeOrdered(commandLine.count, commandLine.form, output)
                                   : NewFromSystem(commandLine.count, commandLine.form, output);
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
