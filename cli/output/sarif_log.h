// find's report as one SARIF 2.1.0 log, the format code scanning services show on a change's
// lines. Written as it goes: the log's start, a result for each place or group, its end.
//
// A plain listing gives each place as a result of level "note" (rule "guid"). A check gives each
// group it reports as one result of level "error" (rule "duplicate-guid" or "name-conflict"),
// located at the group's first place, with the others as related locations, and a fingerprint
// made of the group's key, so that a service knows a clash again in the next run however its
// places moved.
#pragma once

#include <string>
#include <string_view>

#include "output/clash_report.h"

namespace morvik::cli {

class SarifLog {
  public:
    // `currentFolder`: where the command runs; places inside it are written relative to it.
    SarifLog(ClashCheck check, std::string_view version, std::string currentFolder, char separator);

    void AppendStart(std::string& out) const;
    void AppendPlace(std::string& out, const ReportedPlace& place);
    void AppendGroup(std::string& out, const ReportedGroup& group);
    void AppendEnd(std::string& out) const;

  private:
    void AppendLocation(std::string& out, const ReportedPlace& place) const;
    void BeginResult(std::string& out, std::string_view level);

    ClashCheck m_check;
    std::string m_version;
    std::string m_currentFolder;
    char m_separator;
    bool m_firstResult = true;
};

}  // namespace morvik::cli
