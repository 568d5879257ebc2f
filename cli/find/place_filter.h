// What `find --guid` and `find --name` ask about: only the places of those GUIDs, or of those
// names as the name rule compares them (IID_X is X and IID_X, but no CLSID_X; EFI_X_GUID is
// gEfiXGuid). Given both, a place must hold one of the GUIDs under one of the names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "finder/guid_finder.h"
#include "forms/guid_bytes.h"
#include "names/name_rule.h"

namespace morvik::cli {

class PlaceFilter {
  public:
    PlaceFilter(const std::vector<GUID>& guids, const std::vector<std::string>& names);

    // Whether every place is wanted, as when neither was asked for.
    bool TakesAll() const { return m_guids.empty() && m_names.empty(); }
    bool Wants(const GuidOccurrence& occurrence) const;
    // Leaves in `found` only the places wanted, in their order.
    void Keep(std::vector<GuidOccurrence>& found) const;

  private:
    std::vector<GuidBytes> m_guids;  // few: a search beats a hash
    std::vector<RuledName> m_names;  // few too
};

}  // namespace morvik::cli
