// Where the GUID conventions put what they find; the finder keeps the occurrences in order.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "finder/declared_name.h"
#include "finder/source_token.h"
#include "occurrence/guid_occurrence.h"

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
    // Every occurrence in `code`, a text that the text being read holds as a string (IDL's
    // cpp_quote), read as a whole text of its own, with offsets from the string's start.
    virtual std::vector<GuidOccurrence> ReadNestedCode(std::string_view code) = 0;

  protected:
    ~GuidSink() = default;
};

}  // namespace morvik
