// morvik-cli read: the GUIDs written in files, or in each of their lines, written again in a
// FORM. By default with the finder, strictly; with --as-dialog as the dialog reads its box.
#include <string>
#include <vector>

#include "commands.h"
#include "flushing_input.h"
#include "output/guid_writer.h"
#include "strict_reading.h"
#include "system/input_file.h"
#include "system/system.h"
#include "text_reading.h"
#include "text_source.h"

namespace morvik::cli {

namespace {

constexpr std::size_t kInputBufferSize = 1 << 20;

class ReadRun {
  public:
    ReadRun(const CommandLine& commandLine, TextOutput& output)
        : m_commandLine(commandLine),
          m_output(output),
          m_writer(commandLine, output),
          m_buffer(kInputBufferSize),
          m_dialogReader(SystemLeadByteTest()) {}

    int Run();

  private:
    void ReadFile(const std::string& name);
    // `name` and `line` (0 for a whole file) say where the text is, for the message when it
    // holds no GUID.
    void Write(const std::vector<NamedGuid>& guids, const std::string& name, std::uint64_t line);
    void Write(const ScanResult& reading, const std::string& name, std::uint64_t line);
    void NoGuid(const std::string& name, std::uint64_t line) {
        if (!m_commandLine.quiet) {
            ReportProblem(m_output,
                          name + (line > 0 ? ":" + std::to_string(line) : "") + ": no GUID");
        }
        if (m_status == kExitSuccess) m_status = kExitNotFound;
    }

    const CommandLine& m_commandLine;
    TextOutput& m_output;
    GuidWriter m_writer;
    std::vector<char> m_buffer;
    StrictTextReader m_strictReader;
    // The dialog's reader, for --as-dialog: with the lead bytes of the system's code page, as
    // the dialog's box has them.
    DialogTextReader m_dialogReader;
    int m_status = kExitSuccess;
};

void ReadRun::Write(const std::vector<NamedGuid>& guids, const std::string& name,
                    std::uint64_t line) {
    if (guids.empty()) NoGuid(name, line);
    const bool writesNames = m_writer.WritesNames(m_commandLine.form);
    for (const NamedGuid& found : guids) {
        if (found.repeatsGuid && !writesNames) continue;
        m_writer.Write(found.guid, m_commandLine.form, found.name);
    }
}

void ReadRun::Write(const ScanResult& reading, const std::string& name, std::uint64_t line) {
    if (!reading.ok) {
        NoGuid(name, line);
        return;
    }
    // By default the form the dialog would check for the text.
    const OutputForm form = m_commandLine.formGiven
                                ? m_commandLine.form
                                : OutputFormOf(SelectGuidForm(kImplementOleCreateForm, reading));
    m_writer.Write(reading.guid, form);
}

void ReadRun::ReadFile(const std::string& name) {
    InputFile input(name);
    if (input.IsOpen()) {
        FlushingInput flushing(input, m_output);
        // The dialog's reading takes the bytes as they stand, in the system's code page.
        TextSource<FlushingInput> decoding(flushing);
        const auto onLine = [&](std::uint64_t line, bool blank, const auto& result) {
            if (input.Failed()) return false;
            if (m_commandLine.asDialog || !blank) {
                Write(result, name, line);
            }
            return !m_output.Failed();
        };
        if (m_commandLine.asDialog) {
            if (m_commandLine.lines) {
                ReadLines(flushing, m_dialogReader, m_buffer, onLine);
            } else {
                const ScanResult reading = ReadWholeText(flushing, m_dialogReader, m_buffer);
                if (!input.Failed()) Write(reading, name, 0);
            }
        } else {
            if (m_commandLine.lines) {
                ReadLines(decoding, m_strictReader, m_buffer, onLine);
            } else {
                const std::vector<NamedGuid>& guids =
                    ReadWholeText(decoding, m_strictReader, m_buffer);
                if (!input.Failed()) Write(guids, name, 0);
            }
        }
    }
    if (input.Failed()) {
        ReportProblem(m_output, name + ": " + input.FailureReason());
        m_status = kExitTrouble;
    }
}

int ReadRun::Run() {
    const std::vector<std::string> standardInput = {"-"};
    for (const std::string& name :
         m_commandLine.files.empty() ? standardInput : m_commandLine.files) {
        ReadFile(name);
        if (m_output.Failed()) break;
    }
    return m_status;
}

}  // namespace

int RunRead(const CommandLine& commandLine, TextOutput& output) {
    return ReadRun(commandLine, output).Run();
}

}  // namespace morvik::cli
