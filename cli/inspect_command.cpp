// morvik-cli inspect: what each GUID says about itself, as a table or as JSON Lines.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "flushing_input.h"
#include "strict_reading.h"
#include "system/input_file.h"
#include "text_reading.h"
#include "uuid/guid_inspection.h"
#include "uuid/utc_time_text.h"

namespace morvik::cli {

namespace {

constexpr std::size_t kInputBufferSize = 1 << 16;

const char kHeader[] = "GUID\tVARIANT\tVERSION\tTIME\tCLOCK_SEQUENCE\tNODE\n";

struct Fields {
    std::string version;  // empty where the variant defines none
    std::string time;     // empty where the GUID holds none
    std::string clockSequence;
    std::string node;  // the 48-bit node as 12 hex digits; in JSON a number
};

// Nil and max are tested before the variant so that they are named, not numbered. A GUID of any
// other variant than kRfc9562 leaves the version empty, which the two writers below turn into null
// or an empty column.
Fields FieldsOf(const GuidInspection& inspection) {
    Fields fields;
    if (inspection.nil) {
        fields.version = "nil";
    } else if (inspection.max) {
        fields.version = "max";
    } else if (inspection.variant == GuidVariant::kRfc9562) {
        fields.version = std::to_string(inspection.version);
    }
    if (inspection.gregorianTime) fields.time = FormatGregorianTime(*inspection.gregorianTime);
    if (inspection.unixMilliseconds) {
        fields.time = FormatUnixMilliseconds(*inspection.unixMilliseconds);
    }
    if (inspection.clockSequence) fields.clockSequence = std::to_string(*inspection.clockSequence);
    if (inspection.node) {
        // Twelve digits and the terminating zero. The padding keeps the width fixed: a node of
        // 0x1a becomes "00000000001a".
        char hex[13];
        std::snprintf(hex, sizeof hex, "%012llx",
                      static_cast<unsigned long long>(*inspection.node));
        fields.node = hex;
    }
    return fields;
}

// An empty field becomes null. The time is quoted and the clock sequence is a bare number. The
// node is read from the inspection because its field holds hex digits: 0x1a is written as 26.
std::string JsonLine(const GUID& guid, const GuidInspection& inspection) {
    const Fields fields = FieldsOf(inspection);
    const auto orNull = [](const std::string& text, bool quoted) {
        if (text.empty()) return std::string("null");
        return quoted ? "\"" + text + "\"" : text;
    };
    // Decides the quotes: a version number stands bare, as in "version": 4, while the words need
    // them, as in "version": "nil".
    const bool numberedVersion = !inspection.nil && !inspection.max;
    return "{\"guid\": \"" + FormatRegistryText(guid) + "\", \"variant\": \"" +
           VariantName(inspection.variant) +
           "\", \"version\": " + orNull(fields.version, !numberedVersion) +
           ", \"time\": " + orNull(fields.time, true) +
           ", \"clock_sequence\": " + orNull(fields.clockSequence, false) + ", \"node\": " +
           (inspection.node ? std::to_string(*inspection.node) : std::string("null")) + "}\n";
}

// A missing value leaves its column empty but keeps its tab, so each line has the six columns of
// kHeader.
std::string TableLine(const GUID& guid, const GuidInspection& inspection) {
    const Fields fields = FieldsOf(inspection);
    return FormatRegistryText(guid) + "\t" + VariantName(inspection.variant) + "\t" +
           fields.version + "\t" + fields.time + "\t" + fields.clockSequence + "\t" + fields.node +
           "\n";
}

}  // namespace

int RunInspect(const CommandLine& commandLine, TextOutput& output) {
    if (!commandLine.json && !commandLine.noHeader) output.WriteLines(kHeader);
    int status = kExitSuccess;
    StrictTextReader reader;
    // Shared by both kinds of input. A text without a GUID is reported under `where` and turns the
    // status to kExitNotFound, but the texts after it are still inspected.
    const auto write = [&](const std::vector<NamedGuid>& guids, const std::string& where) {
        if (guids.empty()) {
            ReportProblem(output, where + ": no GUID");
            if (status == kExitSuccess) status = kExitNotFound;
        }
        for (const NamedGuid& found : guids) {
            // Skipped only here, after the test for an empty list, so repeats still count as
            // something found.
            if (found.repeatsGuid) continue;
            const GuidInspection inspection = InspectGuid(found.guid);
            output.WriteLines(commandLine.json ? JsonLine(found.guid, inspection)
                                               : TableLine(found.guid, inspection));
        }
    };

    // Each entry is handled as a text of its own and names itself in a problem report. Standard
    // input is not opened in this case.
    if (!commandLine.files.empty()) {
        for (const std::string& text : commandLine.files) write(reader.Whole(text), text);
        return status;
    }
    // Standard input as uuidparse reads it: every line a GUID of its own.
    InputFile input("-");
    FlushingInput source(input, output);
    std::vector<char> buffer(kInputBufferSize);
    ReadLines(source, reader, buffer,
              [&](std::uint64_t line, bool blank, const std::vector<NamedGuid>& guids) {
                  // Tested first, so that a line cut short by a failed read is not reported as
                  // having no GUID.
                  if (input.Failed()) return false;
                  // A blank line is no problem and leaves the status alone. Another line without a
                  // GUID is reported by its number, as in "-:3: no GUID".
                  if (!blank) write(guids, "-:" + std::to_string(line));
                  return !output.Failed();
              });
    // A failed read outranks kExitNotFound from earlier lines. Lines already written stay in the
    // output.
    if (input.Failed()) {
        ReportProblem(output, "-: " + input.FailureReason());
        return kExitTrouble;
    }
    return status;
}

}  // namespace morvik::cli
