// find's allow list: the clashes the user has accepted. One kind of line a line, "#" starting a
// comment, blank lines passed over:
//   {GUID}                 every name this GUID has may share it
//   NAME                   this name may have every GUID it has
//   {GUID} NAME NAME ...   exactly these names may share this GUID, as --duplicates prints a
//                          group's first line
//   NAME {GUID} {GUID} ... exactly these GUIDs may be this name's, as --conflicts prints it
//   A=B=C                  these names may share a GUID
// Names are compared by the name rule, kinds too: IID_W means no CLSID_W, W means either. A
// file-local name is meant by its spelling in any file. The places find prints under a group are
// passed over, so that `find --duplicates > allowed.txt` records today's groups, and later only a
// group with a new name or a new GUID is reported.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "find/guid_bytes_hash.h"
#include "forms/guid_bytes.h"
#include "names/name_rule.h"

namespace morvik::cli {

struct AllowLine {
    enum class Kind { kGuid, kName, kGuidWithNames, kNameWithGuids, kNamesTogether };
    Kind kind = Kind::kGuid;
    std::size_t number = 0;  // its line number in the file
    std::vector<GuidBytes> guids;
    std::vector<RuledName> names;
};

std::vector<AllowLine> ReadAllowLines(std::string_view text);

class Allowed {
  public:
    // The lines of the allow list `file`.
    void Add(const std::string& file, std::vector<AllowLine> lines);

    // Whether one GUID under these names, or one name with these GUIDs, is meant; either way the
    // lines that speak of the clash count as matched. A conflict's names are its key with each
    // kind its spellings have.
    bool AllowsDuplicate(const GuidBytes& guid, const std::vector<RuledName>& names);
    bool AllowsConflict(const std::vector<RuledName>& names,
                        const std::unordered_set<GuidBytes, GuidBytesHash>& guids);

    // "FILE:LINE: matches no group" for each line of the check that matched no clash: a GUID's
    // lines for --duplicates, a name's for --conflicts.
    std::vector<std::string> Unmatched(bool duplicates) const;

  private:
    struct Line {
        std::string file;
        AllowLine line;
        bool matched = false;
    };

    std::vector<Line> m_lines;
    std::map<GuidBytes, std::vector<std::size_t>> m_linesOfGuid;
    std::map<std::string, std::vector<std::size_t>> m_linesOfName;
    std::vector<std::size_t> m_namesTogether;
};

}  // namespace morvik::cli
