// What `find --guid` and `find --name` ask about: only the places of those GUIDs, or of those
// names (as --conflicts compares names: IID_X, CLSID_X, LIBID_X, DIID_X and X are one). Given
// both, a place must hold one of the GUIDs under one of the names.
#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "finder/guid_finder.h"
#include "forms/guid_bytes.h"

namespace morvik::cli {

class PlaceFilter {
  public:
    PlaceFilter(const std::vector<GUID>& guids, const std::vector<std::string>& names);

    // Whether every place is wanted, as when neither was asked for.
    bool TakesAll() const { return m_guids.empty() && m_nameKeys.empty(); }
    bool Wants(const GuidOccurrence& occurrence) const;
    // Leaves in `found` only the places wanted, in their order.
    void Keep(std::vector<GuidOccurrence>& found) const;

  private:
    std::vector<GuidBytes> m_guids;  // few: a search beats a hash
    std::unordered_set<std::string> m_nameKeys;
};

}  // namespace morvik::cli
