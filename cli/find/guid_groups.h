// The clashes `find` looks for: one GUID bound to several names (a copied GUID), and one name
// bound to several GUIDs (a wrong value). Only named occurrences take part.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "finder/guid_finder.h"
#include "forms/guid_bytes.h"

namespace morvik::cli {

// An occurrence and the file it stands in (an index into the caller's list of paths).
struct Place {
    std::size_t path;
    GuidOccurrence occurrence;
};

// What a user has accepted: GUIDs that may have several names, names that may have several
// GUIDs (compared as NameKey compares them).
struct Allowed {
    std::set<GuidBytes> guids;
    std::set<std::string> names;
};

// Reads an allow list: one GUID (in any text form the finder reads) or one name a line; "#"
// starts a comment; blank lines are passed over.
Allowed ReadAllowed(std::string_view text);

struct Group {
    // Duplicates: the GUID, and its names as first written, one for each name key.
    // Conflicts: the name as first written, and its GUIDs in the order first met.
    std::vector<std::string> names;
    std::vector<GUID> guids;
    // Indexes into the places, in their order.
    std::vector<std::size_t> places;
};

// Every GUID bound to two or more names, in the order each GUID was first met.
std::vector<Group> FindDuplicates(const std::vector<Place>& places, const Allowed& allowed);
// Every name bound to two or more GUIDs, in the order each name was first met.
std::vector<Group> FindConflicts(const std::vector<Place>& places, const Allowed& allowed);

}  // namespace morvik::cli
