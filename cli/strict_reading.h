// How `read` reads a text by default: with the finder, strictly. Every GUID written in the text
// counts, in the order in which it first appears, once for each name the text binds it to (once
// when it binds it to none); a text without one gives none, never a GUID made up from stray hex
// digits.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "finder/guid_finder.h"
#include "forms/guid_bytes.h"

namespace morvik::cli {

struct NamedGuid {
    GUID guid;
    std::string name;  // empty when the text binds it to none
    // The GUID stood earlier in the text under another name: a writer without names passes over
    // it, so that each GUID is written once.
    bool repeatsGuid = false;
};

// A text reader (see text_reading.h) whose result is the GUIDs of the text. The 32 hex digits of
// the hex form count where they are the whole text, blanks around them aside; within other text
// they are no GUID, as a hash looks the same.
class StrictTextReader {
  public:
    // The results stay valid until the next call.
    const std::vector<NamedGuid>& Whole(std::string_view text);
    void Feed(std::string_view piece);
    const std::vector<NamedGuid>& Finish();

  private:
    void Take();
    void StartAfresh();

    GuidFinder m_finder;
    std::vector<GuidOccurrence> m_found;
    std::vector<NamedGuid> m_guids;
    // Where each GUID of the text first stands in m_guids: texts may hold millions.
    std::map<GuidBytes, std::size_t> m_indexOf;
    // The names each GUID has in m_guids beyond its first.
    std::set<std::pair<GuidBytes, std::string>> m_furtherNames;
    // The text fed so far while it is short enough to be a lone hex form.
    std::string m_shortText;
    bool m_tooLongForHex = false;
    // The GUIDs were handed out: the next text starts afresh.
    bool m_pendingClear = false;
};

}  // namespace morvik::cli
