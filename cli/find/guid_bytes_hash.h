// A hash of a GUID's bytes, for the hash maps and sets that find's groups and allow list keep.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "forms/guid_bytes.h"

namespace morvik::cli {

struct GuidBytesHash {
    std::size_t operator()(const GuidBytes& bytes) const {
        // GUIDs are mostly random: their bytes are a hash already; two halves mixed keep the
        // made-up ones (zeros, counters) apart too.
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        std::memcpy(&low, bytes.data(), sizeof low);
        std::memcpy(&high, bytes.data() + sizeof low, sizeof high);
        const std::uint64_t mixed = (low ^ (high * 0x9E3779B97F4A7C15ull)) * 0xBF58476D1CE4E5B9ull;
        return static_cast<std::size_t>(mixed ^ (mixed >> 31));
    }
};

}  // namespace morvik::cli
