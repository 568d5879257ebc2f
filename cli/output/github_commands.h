// find's report as GitHub Actions workflow commands, one a line, which the runner turns into
// annotations on a change's lines: "::error file=PATH,line=L,col=C,title=TITLE::MESSAGE" for each
// place of each clash group a check reports, "::notice ..." for each place of a plain listing.
#pragma once

#include <string>
#include <string_view>

#include "output/clash_report.h"

namespace morvik::cli {

class GithubCommands {
  public:
    // `currentFolder`: where the command runs; places inside it are written relative to it.
    GithubCommands(ClashCheck check, std::string currentFolder, char separator);

    void AppendPlace(std::string& out, const ReportedPlace& place) const;
    void AppendGroup(std::string& out, const ReportedGroup& group) const;

  private:
    void AppendCommand(std::string& out, std::string_view command, const ReportedPlace& place,
                       std::string_view title, std::string_view message) const;

    ClashCheck m_check;
    std::string m_currentFolder;
    char m_separator;
};

}  // namespace morvik::cli
