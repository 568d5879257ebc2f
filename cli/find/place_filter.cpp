/*
 * Narrows a file's occurrences to the GUIDs and names asked for. The constructor converts both
 * lists once, into bytes and ruled names, and Keep then tests each occurrence through Wants.
 */
#include "find/place_filter.h"

#include <algorithm>

namespace morvik::cli {

PlaceFilter::PlaceFilter(const std::vector<GUID>& guids, const std::vector<std::string>& names) {
    for (const GUID& guid : guids) m_guids.push_back(GuidToBytes(guid));
    for (const std::string& name : names) m_names.push_back(RuleName(name));
}

bool PlaceFilter::Wants(const GuidOccurrence& occurrence) const {
    // An empty list asks for nothing, so it turns no place away.
    if (!m_guids.empty() &&
        std::find(m_guids.begin(), m_guids.end(), GuidToBytes(occurrence.guid)) == m_guids.end()) {
        return false;
    }
    if (m_names.empty()) return true;
    if (occurrence.name.empty()) return false;
    // The occurrence's declared kind takes part in the comparison; the wanted names were ruled
    // without one.
    const RuledName name = RuleName(occurrence.name, occurrence.kind);
    return std::any_of(m_names.begin(), m_names.end(),
                       [&](const RuledName& wanted) { return SameName(wanted, name); });
}

void PlaceFilter::Keep(std::vector<GuidOccurrence>& found) const {
    if (TakesAll()) return;
    found.erase(
        std::remove_if(found.begin(), found.end(),
                       [this](const GuidOccurrence& occurrence) { return !Wants(occurrence); }),
        found.end());
}

}  // namespace morvik::cli
