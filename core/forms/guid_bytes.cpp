/*
 * Converts between the record and its text-order bytes by shifts alone, so the result does not
 * depend on the machine's byte order.
 */
#include "forms/guid_bytes.h"

namespace morvik {

GuidBytes GuidToBytes(const GUID& guid) {
    GuidBytes bytes;
    // Shifts of 24, 16, 8 and 0 turn 0x0A1B2C3D into 0A 1B 2C 3D.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(guid.Data1 >> (24 - 8 * i));
    bytes[4] = static_cast<std::uint8_t>(guid.Data2 >> 8);
    bytes[5] = static_cast<std::uint8_t>(guid.Data2);
    bytes[6] = static_cast<std::uint8_t>(guid.Data3 >> 8);
    bytes[7] = static_cast<std::uint8_t>(guid.Data3);
    for (int i = 0; i < 8; ++i) bytes[8 + i] = guid.Data4[i];
    return bytes;
}

GUID GuidFromBytes(const GuidBytes& bytes) {
    GUID guid;
    // Widened first, as a byte of 0x80 or more would not fit an int after a shift by 24.
    guid.Data1 = std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
                 std::uint32_t{bytes[2]} << 8 | bytes[3];
    guid.Data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
    guid.Data3 = static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]);
    for (int i = 0; i < 8; ++i) guid.Data4[i] = bytes[8 + i];
    return guid;
}

}  // namespace morvik
