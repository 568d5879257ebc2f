// A name as a convention gives it, with what its declaration says of it.
#pragma once

#include <string_view>

#include "occurrence/guid_occurrence.h"

namespace morvik {

// Where a name holds.
struct NameScope {
    bool fileLocal = false;  // declared static: a name of its file only
    NameStanding standing = NameStanding::kDefinition;
};

struct DeclaredName {
    std::string_view name;
    DeclaredKind kind = DeclaredKind::kNone;
    NameScope scope;
    NameSource source = NameSource::kWritten;
};

}  // namespace morvik
