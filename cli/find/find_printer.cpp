/*
 * Each call clears the shared m_text, has the format append to it, and hands the output the whole
 * text at once.
 */
#include "find/find_printer.h"

namespace morvik::cli {

void FindPrinter::Places(const std::string& path, const std::vector<GuidOccurrence>& found) {
    m_text.clear();
    for (const GuidOccurrence& occurrence : found) AppendPlace(m_text, path, occurrence);
    m_output.WriteLines(m_text);
}

void FindPrinter::WriteGroup(GroupKind kind, const Group& group) {
    m_text.clear();
    AppendGroup(m_text, kind, group);
    m_output.WriteLines(m_text);
}

void FindPrinter::Finish() {
    m_text.clear();
    AppendEnd(m_text);
    // A format that keeps the base's empty AppendEnd writes nothing here.
    if (!m_text.empty()) m_output.WriteLines(m_text);
}

}  // namespace morvik::cli
