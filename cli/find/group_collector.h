// The clashes `find` looks for: one GUID bound to several names (a copied GUID), and one name
// bound to several GUIDs (a wrong value). Only named occurrences take part, and of them only the
// names that say something of their own (see the name rule: Guid alone says nothing). Names are
// compared by the name rule, computed once for each occurrence as it is added; the groups are
// made through hash maps keyed by GUID or by key, so that the time grows with the number of
// occurrences, however they fall into groups.
//
// Kinds: IID_W and CLSID_W are two names, W is either. --duplicates counts the distinct names of
// a GUID: a kindless name joins the first name of its key that has a kind, so one GUID under
// IID_W and W is no clash, under IID_W and CLSID_W is one. --conflicts groups the occurrences of
// one key: where one of them has no kind it is the same name as every other, and the whole key
// is one group; else each kind is a group of its own. So IID_G and CLSID_G with two GUIDs are no
// conflict, and G with a third GUID makes one group of all three.
//
// A file-local name (declared static) is a name of its file only: it is the same name only as a
// file-local name of that file.
//
// Names bind their GUIDs more or less firmly (NameStanding): a firmware declaration, then a
// definition in code, then a value macro (#define NAME value), which spells a value defined
// elsewhere once more. --duplicates counts the names of the firmest standing a GUID has: a
// script's or a C file's constant beside a package's declaration, a macro beside a definition,
// spell that GUID and are no names of their own. Asked to, it counts them all (an audit);
// --conflicts always counts them all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "find/allow_list.h"
#include "find/guid_bytes_hash.h"
#include "finder/guid_finder.h"
#include "names/name_rule.h"

namespace morvik::cli {

enum class GroupKind { kDuplicates, kConflicts };

// Which names --duplicates counts: those of the firmest standing on the GUID, or all.
enum class CountedNames { kFirmest, kAll };

// An occurrence and the file it stands in.
struct Place {
    const std::string* path;
    GuidOccurrence occurrence;
};

struct Group {
    // Duplicates: the GUID, and its names as first written, one for each name.
    // Conflicts: the name as first written, and its GUIDs in the order first met.
    std::vector<std::string> names;
    std::vector<GUID> guids;
    // In the order they were added.
    std::vector<const Place*> places;
};

class GroupCollector {
  public:
    // A clash whose places all lie under `knownPaths` (as find names them) is not reported.
    GroupCollector(GroupKind kind, Allowed allowed, std::vector<std::string> knownPaths = {},
                   CountedNames countedNames = CountedNames::kFirmest);
    GroupCollector(const GroupCollector&) = delete;
    GroupCollector& operator=(const GroupCollector&) = delete;

    // Takes the named occurrences of the file `path`; files come one after another, each in one
    // or more pieces.
    void Add(const std::string& path, std::vector<GuidOccurrence>& found);

    // Duplicates: every GUID bound to two or more names, in the order each GUID was first met.
    // Conflicts: every name bound to two or more GUIDs, in the order each name was first met.
    // Valid while the collector lives. Called once: it leaves out what the allow list accepts,
    // and notes which of its lines matched a clash.
    std::vector<Group> Groups();
    // What the allow list says that no clash matched, once Groups() has run.
    std::vector<std::string> UnmatchedAllowLines() const;

  private:
    // What the rule makes of a place's name, beside it.
    struct PlaceName {
        RuledName name;
        std::size_t file = 0;     // for a file-local name its file's number from 1; 0: any file
        std::string scope;        // for a name that is a file, that file: the name's identity
        std::size_t keyName = 0;  // conflicts: the entry of its key (and file) in m_keyNames
        bool known = false;       // its file lies under a known path
    };
    struct Building {
        std::vector<std::string> names;
        std::vector<GUID> guids;
        std::vector<std::size_t> places;
        bool placeOutsideKnown = false;
        // The names meant, as the allow list compares them.
        std::vector<RuledName> ruledNames;
        std::unordered_set<GuidBytes, GuidBytesHash> guidSet;
    };

    std::vector<Group> DuplicateGroups();
    std::vector<Group> ConflictGroups();
    // Leaves a GUID's group only the places whose names count, and makes its distinct names:
    // true when they are two or more.
    bool SettleNames(Building& building) const;
    Group MakeGroup(const Building& building) const;
    std::string ScopedKey(const PlaceName& placeName) const;

    GroupKind m_kind;
    Allowed m_allowed;
    std::vector<std::string> m_knownPaths;
    CountedNames m_countedNames;
    bool m_pathKnown = false;         // the last of m_paths lies under a known path
    std::deque<std::string> m_paths;  // a deque: the places point into it as it grows
    std::vector<Place> m_places;
    std::vector<PlaceName> m_placeNames;  // one for each place
    // Duplicates: the places of each GUID.
    std::vector<Building> m_guidGroups;
    std::unordered_map<GuidBytes, std::size_t, GuidBytesHash> m_groupOfGuid;
    // Conflicts: each key (and file, for a file-local name), with the kinds its names have, one
    // bit for each DeclaredKind.
    std::vector<std::uint8_t> m_keyNames;
    std::unordered_map<std::string, std::size_t> m_keyNameOfKey;
};

}  // namespace morvik::cli
