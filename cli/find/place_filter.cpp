#include "find/place_filter.h"

#include <algorithm>

namespace morvik::cli {

PlaceFilter::PlaceFilter(const std::vector<GUID>& guids, const std::vector<std::string>& names) {
    for (const GUID& guid : guids) m_guids.push_back(GuidToBytes(guid));
    for (const std::string& name : names) m_nameKeys.emplace(NameKey(name));
}

bool PlaceFilter::Wants(const GuidOccurrence& occurrence) const {
    if (!m_guids.empty() &&
        std::find(m_guids.begin(), m_guids.end(), GuidToBytes(occurrence.guid)) == m_guids.end()) {
        return false;
    }
    return m_nameKeys.empty() || (!occurrence.name.empty() &&
                                  m_nameKeys.count(std::string(NameKey(occurrence.name))) > 0);
}

void PlaceFilter::Keep(std::vector<GuidOccurrence>& found) const {
    if (TakesAll()) return;
    found.erase(
        std::remove_if(found.begin(), found.end(),
                       [this](const GuidOccurrence& occurrence) { return !Wants(occurrence); }),
        found.end());
}

}  // namespace morvik::cli
