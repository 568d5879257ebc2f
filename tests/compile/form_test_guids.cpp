/*
 * Builds one repeatable list of 446 GUIDs: 44 made by writing four edge values into each field of
 * a random base, two uniform ones and 400 random ones. One seeded generator feeds them all, eleven
 * draws a GUID, so an added or moved draw changes every random GUID after it.
 */
#include "form_test_guids.h"

#include <cstdint>
#include <random>

namespace morvik {

namespace {

const int kRandomGuids = 400;

// Sets field `index` (0: Data1, 1: Data2, 2: Data3, 3 to 10: Data4[0] to [7]) to `value`,
// cut to the field's width.
void SetField(GUID& guid, int index, std::uint32_t value) {
    if (index == 0) {
        guid.Data1 = value;
    } else if (index == 1) {
        guid.Data2 = static_cast<std::uint16_t>(value);
    } else if (index == 2) {
        guid.Data3 = static_cast<std::uint16_t>(value);
    } else {
        guid.Data4[index - 3] = static_cast<std::uint8_t>(value);
    }
}

int FieldDigits(int index) {
    return index == 0 ? 8 : index < 3 ? 4 : 2;
}

GUID RandomGuid(std::mt19937& random) {
    GUID guid = {};
    for (int index = 0; index < 11; ++index) SetField(guid, index, random());
    return guid;
}

}  // namespace

std::vector<GUID> FormTestGuids() {
    std::mt19937 random(20261215);
    std::vector<GUID> guids;
    const GUID base = RandomGuid(random);
    for (int index = 0; index < 11; ++index) {
        const int bits = 4 * FieldDigits(index);
        // The 32-bit field is set apart because shifting a 32-bit 1 by 32 is undefined; for two
        // digits, (1u << 8) - 1 gives 0xFF.
        const std::uint32_t allSet = bits == 32 ? 0xFFFFFFFFu : (1u << bits) - 1;
        // For a four-digit field: 0, 5, 0x0FFF and 0xFFFF.
        const std::uint32_t edges[] = {0, 0x5, allSet >> 4, allSet};
        for (std::uint32_t edge : edges) {
            GUID guid = base;
            SetField(guid, index, edge);
            guids.push_back(guid);
        }
    }
    GUID zero = {};
    GUID ones = {};
    for (int index = 0; index < 11; ++index) SetField(ones, index, 0xFFFFFFFFu);
    guids.push_back(zero);
    guids.push_back(ones);
    for (int i = 0; i < kRandomGuids; ++i) guids.push_back(RandomGuid(random));
    return guids;
}

}  // namespace morvik
