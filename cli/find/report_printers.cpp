// find's reports for code review and CI: a SARIF log (--format sarif) and GitHub's workflow
// commands (--format github), both with paths relative to the folder find runs in.
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "find/find_printer.h"
#include "output/github_commands.h"
#include "output/sarif_log.h"
#include "system/system.h"

namespace morvik::cli {

namespace {

// Called once for each printer, while it is built, so a later change of the working folder does
// not reach the report. The error_code overload reports a failure here instead of throwing.
std::string CurrentFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    // Without it every path is written as find found it, which is still a valid report.
    return error ? std::string() : PathText(folder);
}

// preferred_separator is a wchar_t on Windows and a char on POSIX systems; being a backslash or a
// slash, it loses nothing in the cast.
constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

// The values go in by position, so their order has to match ReportedPlace: line and column swapped
// could still compile.
ReportedPlace PlaceOf(const std::string& path, const GuidOccurrence& occurrence) {
    return {path, occurrence.line, occurrence.column, occurrence.guid, occurrence.name};
}

ReportedGroup GroupOf(const Group& group) {
    ReportedGroup reported;
    reported.names.assign(group.names.begin(), group.names.end());
    reported.guids = group.guids;
    // The group points to its places, and each place to its path, so both must still be alive
    // during this call.
    for (const Place* place : group.places) {
        reported.places.push_back(PlaceOf(*place->path, place->occurrence));
    }
    return reported;
}

class SarifPrinter : public FindPrinter {
  public:
    SarifPrinter(TextOutput& output, ClashCheck check)
        : FindPrinter(output), m_log(check, MORVIK_VERSION, CurrentFolder(), kSeparator) {
        // The opening is written from the constructor's body, when m_log already exists, so a run
        // that finds nothing still starts its log.
        std::string start;
        m_log.AppendStart(start);
        WriteStart(start);
    }

  protected:
    void AppendPlace(std::string& out, const std::string& path,
                     const GuidOccurrence& occurrence) override {
        m_log.AppendPlace(out, PlaceOf(path, occurrence));
    }
    // The GroupKind is not passed on: m_log was given the ClashCheck when it was built.
    void AppendGroup(std::string& out, GroupKind, const Group& group) override {
        m_log.AppendGroup(out, GroupOf(group));
    }
    void AppendEnd(std::string& out) override { m_log.AppendEnd(out); }

  private:
    SarifLog m_log;
};

// Unlike SarifPrinter, it writes no opening and overrides no AppendEnd; its own output is just
// what each place and group adds.
class GithubPrinter : public FindPrinter {
  public:
    GithubPrinter(TextOutput& output, ClashCheck check)
        : FindPrinter(output), m_commands(check, CurrentFolder(), kSeparator) {}

  protected:
    void AppendPlace(std::string& out, const std::string& path,
                     const GuidOccurrence& occurrence) override {
        m_commands.AppendPlace(out, PlaceOf(path, occurrence));
    }
    void AppendGroup(std::string& out, GroupKind, const Group& group) override {
        m_commands.AppendGroup(out, GroupOf(group));
    }

  private:
    GithubCommands m_commands;
};

}  // namespace

std::unique_ptr<FindPrinter> MakeSarifPrinter(TextOutput& output, ClashCheck check) {
    return std::make_unique<SarifPrinter>(output, check);
}

std::unique_ptr<FindPrinter> MakeGithubPrinter(TextOutput& output, ClashCheck check) {
    return std::make_unique<GithubPrinter>(output, check);
}

}  // namespace morvik::cli
