// The GUIDs whose forms the compilers are asked to judge.
#pragma once

#include <vector>

#include "forms/guid_forms.h"

namespace morvik {

// Every one of the eleven fields at its edges (zero, a single nibble, a leading zero nibble, all
// bits set), the all-zero and all-ones GUIDs, then random GUIDs from a fixed seed.
std::vector<GUID> FormTestGuids();

}  // namespace morvik
