// Where the GUID conventions put what they find; the finder keeps the occurrences in order.
#pragma once

#include <cstdint>
#include <string_view>

#include "finder/declared_name.h"
#include "finder/guid_finder.h"
#include "finder/source_token.h"

namespace morvik {

class GuidSink {
  public:
    // A text GUID, in the order of the text.
    virtual void AddText(std::uint64_t offset, const GUID& guid) = 0;
    // A value list, which may stand before text GUIDs already added. Its line and column are the
    // finder's to give, from its offset. The sink takes the occurrence over.
    virtual void AddList(GuidOccurrence&& occurrence) = 0;
    // Names the text GUID added at `offset`.
    virtual void NameText(std::uint64_t offset, const DeclaredName& name) = 0;

  protected:
    ~GuidSink() = default;
};

}  // namespace morvik
