// A GUID as 16 bytes in the order its text shows them: Data1, Data2 and Data3 each most
// significant byte first, then Data4. RFC 9562 calls this network byte order, and defines the
// hashes of name-based GUIDs and the fields of time-based ones on it. The record in memory is not
// in this order on a little-endian machine, so it is never copied as it stands.
#pragma once

#include <array>
#include <cstdint>

#include "forms/guid_forms.h"

namespace morvik {

using GuidBytes = std::array<std::uint8_t, 16>;

GuidBytes GuidToBytes(const GUID& guid);
GUID GuidFromBytes(const GuidBytes& bytes);

}  // namespace morvik
