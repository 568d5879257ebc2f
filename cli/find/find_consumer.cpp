/*
 * Filters each file's occurrences, then prints them at once or stores them for grouping until
 * Finish, which writes the clashes and turns what was counted into the exit status.
 */
#include "find/find_consumer.h"

#include <utility>

#include "exit_status.h"
#include "output/problem_report.h"

namespace morvik::cli {

FindConsumer::FindConsumer(TextOutput& output, FindPrinter& printer, GroupCollector* groups,
                           GroupKind kind, PlaceFilter filter)
    : m_output(output),
      m_printer(printer),
      m_groups(groups),
      m_kind(kind),
      m_filter(std::move(filter)) {}

bool FindConsumer::Take(const std::string& path, std::vector<GuidOccurrence>& found) {
    m_filter.Keep(found);
    // Counted after the filter, so a listing whose occurrences are all filtered out ends with
    // kExitNotFound.
    m_occurrences += found.size();
    if (m_groups) {
        m_groups->Add(path, found);
    } else if (!found.empty()) {
        m_printer.Places(path, found);
    }
    // Places only reads the vector, so it is emptied here for the caller to fill again.
    found.clear();
    return !m_output.Failed();
}

bool FindConsumer::Problem(const std::string& path, const std::string& problem) {
    ReportProblem(m_output, path + ": " + problem);
    m_trouble = true;
    return !m_output.Failed();
}

int FindConsumer::Finish() {
    std::size_t clashes = 0;
    if (m_groups && !m_output.Failed()) {
        for (const Group& group : m_groups->Groups()) {
            m_printer.WriteGroup(m_kind, group);
            ++clashes;
        }
        // A line the list no longer needs is said, but is no trouble.
        for (const std::string& message : m_groups->UnmatchedAllowLines()) {
            ReportProblem(m_output, message);
        }
    }
    m_printer.Finish();
    // Trouble outranks the counts: one unreadable file beside ten matches still gives
    // kExitTrouble.
    if (m_trouble) return kExitTrouble;
    // With groups the sense turns round: one clash gives kExitNotFound, none kExitSuccess.
    if (m_groups) return clashes > 0 ? kExitNotFound : kExitSuccess;
    return m_occurrences > 0 ? kExitSuccess : kExitNotFound;
}

}  // namespace morvik::cli
