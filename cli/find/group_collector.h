// The clashes `find` looks for: one GUID bound to several names (a copied GUID), and one name
// bound to several GUIDs (a wrong value). Only named occurrences take part. Each occurrence is
// looked up once, in hash maps keyed by its GUID or its name's key, so that the time grows with
// the number of occurrences, however they fall into groups.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "find/allow_list.h"
#include "find/guid_bytes_hash.h"
#include "finder/guid_finder.h"

namespace morvik::cli {

enum class GroupKind { kDuplicates, kConflicts };

// An occurrence and the file it stands in.
struct Place {
    const std::string* path;
    GuidOccurrence occurrence;
};

struct Group {
    // Duplicates: the GUID, and its names as first written, one for each name key.
    // Conflicts: the name as first written, and its GUIDs in the order first met.
    std::vector<std::string> names;
    std::vector<GUID> guids;
    // In the order they were added.
    std::vector<const Place*> places;
};

class GroupCollector {
  public:
    // A clash whose places all lie under `knownPaths` (as find names them) is not reported.
    GroupCollector(GroupKind kind, Allowed allowed, std::vector<std::string> knownPaths = {});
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
    struct Building {
        std::vector<std::string> names;
        std::vector<GUID> guids;
        std::vector<std::size_t> places;
        bool placeOutsideKnown = false;
        // What makes the group a clash, as it is met: name keys (duplicates), GUIDs (conflicts).
        std::unordered_set<std::string> nameKeys;
        std::unordered_set<GuidBytes, GuidBytesHash> guidSet;
    };

    void AddDuplicate(std::size_t place);
    void AddConflict(std::size_t place);

    GroupKind m_kind;
    Allowed m_allowed;
    std::vector<std::string> m_knownPaths;
    bool m_pathKnown = false;         // the last of m_paths lies under a known path
    std::deque<std::string> m_paths;  // a deque: the places point into it as it grows
    std::vector<Place> m_places;
    std::vector<Building> m_groups;
    std::unordered_map<GuidBytes, std::size_t, GuidBytesHash> m_groupOfGuid;
    std::unordered_map<std::string, std::size_t> m_groupOfName;
};

}  // namespace morvik::cli
