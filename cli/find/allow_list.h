// find's allow list: the GUIDs and names whose clashes the user has accepted.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "forms/guid_bytes.h"

namespace morvik::cli {

// GUIDs that may have several names, names that may have several GUIDs (compared as NameKey
// compares them).
struct Allowed {
    std::set<GuidBytes> guids;
    std::set<std::string> names;
};

// Reads an allow list: one GUID (in any text form the finder reads) or one name a line; "#"
// starts a comment; blank lines are passed over.
Allowed ReadAllowed(std::string_view text);

}  // namespace morvik::cli
