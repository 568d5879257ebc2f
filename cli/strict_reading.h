// How `read` reads a text by default: with the finder, strictly. Every GUID written in the text
// counts once, in the order in which it first appears, with the first name the text binds to it;
// a text without one gives none, never a GUID made up from stray hex digits.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "finder/guid_finder.h"
#include "forms/guid_bytes.h"

namespace morvik::cli {

struct NamedGuid {
    GUID guid;
    std::string name;  // empty when the text binds it to none
};

// A text reader (see text_reading.h) whose result is the GUIDs of the text.
class StrictTextReader {
  public:
    // The results stay valid until the next call.
    const std::vector<NamedGuid>& Whole(std::string_view text);
    void Feed(std::string_view piece);
    const std::vector<NamedGuid>& Finish();

  private:
    void Take();

    GuidFinder m_finder;
    std::vector<GuidOccurrence> m_found;
    std::vector<NamedGuid> m_guids;
    // Where each GUID of the text stands in m_guids: texts may hold millions.
    std::map<GuidBytes, std::size_t> m_indexOf;
    // The GUIDs were handed out: the next text starts afresh.
    bool m_pendingClear = false;
};

}  // namespace morvik::cli
