// What find writes, in one format. A format is one class in one file (text_printer.cpp,
// json_printer.cpp, report_printers.cpp), made by the function declared for it below: the consumer
// hands it the occurrences of each file as they are released, in order (when find lists them), then
// the clash groups at the end (with --duplicates or --conflicts), then calls Finish once.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "find/group_collector.h"
#include "finder/guid_finder.h"
#include "output/clash_report.h"
#include "output/text_output.h"

namespace morvik::cli {

class FindPrinter {
  public:
    explicit FindPrinter(TextOutput& output) : m_output(output) {}
    virtual ~FindPrinter() = default;
    FindPrinter(const FindPrinter&) = delete;
    FindPrinter& operator=(const FindPrinter&) = delete;

    // Occurrences of the file `path`, in their order; a file may come in several pieces.
    void Places(const std::string& path, const std::vector<GuidOccurrence>& found);
    // One clash, in the order they are reported.
    void WriteGroup(GroupKind kind, const Group& group);
    // Nothing more comes.
    void Finish();

  protected:
    // What a format writes for one occurrence, one clash, and after all else (a closing
    // bracket), appended to `out`; the base writes it.
    virtual void AppendPlace(std::string& out, const std::string& path,
                             const GuidOccurrence& occurrence) = 0;
    virtual void AppendGroup(std::string& out, GroupKind kind, const Group& group) = 0;
    virtual void AppendEnd(std::string&) {}
    // Writes what a format writes before all else (its constructor calls this).
    void WriteStart(const std::string& text) { m_output.WriteLines(text); }

  private:
    TextOutput& m_output;
    std::string m_text;
};

// "PATH:LINE:COLUMN: {GUID} NAME" a line; each clash as a line with its GUID and names (or name
// and GUIDs) and its places indented below it.
std::unique_ptr<FindPrinter> MakeTextPrinter(TextOutput& output);
// JSON Lines: one object an occurrence, or one a clash with its places.
std::unique_ptr<FindPrinter> MakeJsonPrinter(TextOutput& output);
// One SARIF 2.1.0 log: a note for each occurrence, or an error for each clash.
std::unique_ptr<FindPrinter> MakeSarifPrinter(TextOutput& output, ClashCheck check);
// GitHub Actions workflow commands: a notice for each occurrence, or an error at each place of
// each clash.
std::unique_ptr<FindPrinter> MakeGithubPrinter(TextOutput& output, ClashCheck check);

}  // namespace morvik::cli
