#include "commands.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "input_file.h"
#include "rfc9562.h"
#include "system.h"
#include "text_reading.h"

namespace morvik::cli {

namespace {

constexpr std::size_t kInputBufferSize = 1 << 20;

// A clock set before 1970 counts as 1970: a version-7 GUID holds no earlier time.
std::uint64_t UnixMillisecondsNow() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
    return milliseconds < 0 ? 0 : static_cast<std::uint64_t>(milliseconds);
}

// GUIDs made from random bytes take 16 each, fetched in blocks of this many.
constexpr std::size_t kGuidsPerBlock = 4096;

int NewFromSystemGenerator(std::uint64_t count, OutputForm form, TextOutput& output) {
    std::vector<GUID> guids(kGuidsPerBlock);
    while (count > 0 && !output.Failed()) {
        const std::size_t batch =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, kGuidsPerBlock));
        if (!NewSystemGuids(guids.data(), batch)) {
            ReportProblem(output, "the system made no GUID");
            return kExitTrouble;
        }
        for (std::size_t i = 0; i < batch; ++i) output.WriteGuid(guids[i], form);
        count -= batch;
    }
    return kExitSuccess;
}

// Makes `count` GUIDs with `make(random)`, each from 16 fresh random bytes; `make` returns
// nothing when it can make no more, and then says why in `why`.
template <typename MakeGuid>
int NewFromRandomBytes(std::uint64_t count, OutputForm form, TextOutput& output, MakeGuid&& make) {
    std::vector<unsigned char> random(16 * kGuidsPerBlock);
    while (count > 0 && !output.Failed()) {
        const std::size_t batch =
            static_cast<std::size_t>(std::min<std::uint64_t>(count, kGuidsPerBlock));
        if (!FillSecureRandom(random.data(), 16 * batch)) {
            ReportProblem(output, "the system gave no random bytes");
            return kExitTrouble;
        }
        for (std::size_t i = 0; i < batch; ++i) {
            const std::optional<GUID> guid = make(random.data() + 16 * i);
            if (!guid) {
                ReportProblem(output,
                              "no later time-ordered GUID is left: the clock is at the last "
                              "millisecond a version-7 GUID can hold");
                return kExitUsage;
            }
            output.WriteGuid(*guid, form);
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

// A file read as a filter reads it: before waiting for more input, what is written so far goes
// out, so that each line's result shows as soon as the line is read.
class FlushingInput {
  public:
    FlushingInput(InputFile& input, TextOutput& output) : m_input(input), m_output(output) {}
    std::size_t Read(char* out, std::size_t size) {
        m_output.Flush();
        return m_input.Read(out, size);
    }

  private:
    InputFile& m_input;
    TextOutput& m_output;
};

}  // namespace

void ReportProblem(TextOutput& output, const std::string& message) {
    // What was written before the problem goes out before its message.
    output.Flush();
    const std::string line = "morvik-cli: " + message + "\n";
    WriteStandardStream(stderr, line.data(), line.size());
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
    return NewFromRandomBytes(
        count, commandLine.form, output,
        [](const unsigned char* bytes) -> std::optional<GUID> { return Version4Guid(bytes); });
}

int RunRead(const CommandLine& commandLine, TextOutput& output) {
    const std::vector<std::string> standardInput = {"-"};
    const std::vector<std::string>& names =
        commandLine.files.empty() ? standardInput : commandLine.files;
    std::vector<char> buffer(kInputBufferSize);
    // The system's code page belongs to the dialog's box; files come in any encoding, and a lead
    // byte test on them could hide a marker behind a byte that is no lead byte in their own.
    const LeadByteTest isLeadByte = NoLeadBytes;
    int status = kExitSuccess;

    for (const std::string& name : names) {
        InputFile input(name);
        if (input.IsOpen()) {
            FlushingInput source(input, output);
            if (commandLine.lines) {
                ReadLines(
                    source, isLeadByte, buffer, [&](std::uint64_t line, const ScanResult& reading) {
                        if (reading.ok) {
                            output.WriteGuid(reading.guid, FormFor(commandLine, reading));
                        } else {
                            ReportProblem(output, name + ":" + std::to_string(line) + ": no GUID");
                            status = kExitTrouble;
                        }
                        return !output.Failed();
                    });
            } else {
                const ScanResult reading = ReadWholeText(source, isLeadByte, buffer);
                if (reading.ok && !input.Failed()) {
                    output.WriteGuid(reading.guid, FormFor(commandLine, reading));
                } else if (!input.Failed()) {
                    ReportProblem(output, name + ": no GUID");
                    status = kExitTrouble;
                }
            }
        }
        if (input.Failed()) {
            ReportProblem(output, name + ": " + input.FailureReason());
            status = kExitTrouble;
        }
        if (output.Failed()) break;
    }
    return status;
}

}  // namespace morvik::cli
