// Where the GUID conventions put what they find; the finder keeps the occurrences in order.
#pragma once

#include <cstdint>
#include <string_view>

#include "finder/guid_finder.h"
#include "finder/source_token.h"

namespace morvik {

// A name a convention gives a text GUID, and what the convention says of it.
struct TextName {
    std::string_view name;
    DeclaredKind kind = DeclaredKind::kNone;
    bool fileLocal = false;
    NameSource source = NameSource::kWritten;
};

class GuidSink {
  public:
    // The line and column of a byte at or after the last one asked for, or on the same line: the
    // lexer asks for each number it hands over, in order.
    virtual TextPosition PositionOf(std::uint64_t offset) = 0;
    // A text GUID, in the order of the text.
    virtual void AddText(std::uint64_t offset, const GUID& guid) = 0;
    // A value list, which may stand before text GUIDs already added.
    virtual void AddList(const GuidOccurrence& occurrence) = 0;
    // Names the text GUID added at `offset`.
    virtual void NameText(std::uint64_t offset, const TextName& name) = 0;

  protected:
    ~GuidSink() = default;
};

}  // namespace morvik
