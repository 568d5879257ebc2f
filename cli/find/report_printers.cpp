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

std::string CurrentFolder() {
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::current_path(error);
    // Without it every path is written as find found it, which is still a valid report.
    return error ? std::string() : PathText(folder);
}

constexpr char kSeparator = static_cast<char>(std::filesystem::path::preferred_separator);

ReportedPlace PlaceOf(const std::string& path, const GuidOccurrence& occurrence) {
    return {path, occurrence.line, occurrence.column, occurrence.guid, occurrence.name};
}

ReportedGroup GroupOf(const Group& group) {
    ReportedGroup reported;
    reported.names.assign(group.names.begin(), group.names.end());
    reported.guids = group.guids;
    for (const Place* place : group.places) {
        reported.places.push_back(PlaceOf(*place->path, place->occurrence));
    }
    return reported;
}

class SarifPrinter : public FindPrinter {
  public:
    SarifPrinter(TextOutput& output, ClashCheck check)
        : m_output(output), m_log(check, MORVIK_VERSION, CurrentFolder(), kSeparator) {
        m_log.AppendStart(m_text);
        m_output.WriteLines(m_text);
    }

    void Places(const std::string& path, const std::vector<GuidOccurrence>& found) override {
        m_text.clear();
        for (const GuidOccurrence& occurrence : found) {
            m_log.AppendPlace(m_text, PlaceOf(path, occurrence));
        }
        m_output.WriteLines(m_text);
    }

    void WriteGroup(GroupKind, const Group& group) override {
        m_text.clear();
        m_log.AppendGroup(m_text, GroupOf(group));
        m_output.WriteLines(m_text);
    }

    void Finish() override {
        m_text.clear();
        m_log.AppendEnd(m_text);
        m_output.WriteLines(m_text);
    }

  private:
    TextOutput& m_output;
    SarifLog m_log;
    std::string m_text;
};

class GithubPrinter : public FindPrinter {
  public:
    GithubPrinter(TextOutput& output, ClashCheck check)
        : m_output(output), m_commands(check, CurrentFolder(), kSeparator) {}

    void Places(const std::string& path, const std::vector<GuidOccurrence>& found) override {
        m_text.clear();
        for (const GuidOccurrence& occurrence : found) {
            m_commands.AppendPlace(m_text, PlaceOf(path, occurrence));
        }
        m_output.WriteLines(m_text);
    }

    void WriteGroup(GroupKind, const Group& group) override {
        m_text.clear();
        m_commands.AppendGroup(m_text, GroupOf(group));
        m_output.WriteLines(m_text);
    }

    void Finish() override {}

  private:
    TextOutput& m_output;
    GithubCommands m_commands;
    std::string m_text;
};

}  // namespace

std::unique_ptr<FindPrinter> MakeSarifPrinter(TextOutput& output, ClashCheck check) {
    return std::make_unique<SarifPrinter>(output, check);
}

std::unique_ptr<FindPrinter> MakeGithubPrinter(TextOutput& output, ClashCheck check) {
    return std::make_unique<GithubPrinter>(output, check);
}

}  // namespace morvik::cli
