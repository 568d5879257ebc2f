// What a GUID says about itself: the layout its variant bits name, and for RFC 9562's layout the
// version, and the time, clock sequence and node that versions 1, 6 and 7 carry.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "forms/guid_forms.h"

namespace morvik {

// The top bits of Data4[0], the first byte of the text's fourth group.
enum class GuidVariant {
    kNcs,        // 0xxxxxxx: the Apollo Network Computing System's layout
    kRfc9562,    // 10xxxxxx: the layout of RFC 9562 (and RFC 4122 before it)
    kMicrosoft,  // 110xxxxx: the layout of Microsoft's early COM GUIDs
    kFuture,     // 111xxxxx: reserved
};

struct GuidInspection {
    GuidVariant variant = GuidVariant::kNcs;
    // The top 4 bits of Data3 (the text's first digit of the third group) for the RFC 9562
    // variant, where 1 to 8 are defined; 0 for the other variants, whose layouts have none.
    int version = 0;
    // All 128 bits 0, or all 1: RFC 9562's nil and max GUIDs, which stand for no GUID and for
    // one above all others, whatever their variant bits say.
    bool nil = false;
    bool max = false;
    // Versions 1 and 6: the 60-bit time, in 100 ns intervals since 1582-10-15 00:00 UTC.
    std::optional<std::uint64_t> gregorianTime;
    // Version 7: the 48-bit time, in milliseconds since 1970-01-01 00:00 UTC.
    std::optional<std::uint64_t> unixMilliseconds;
    // Versions 1 and 6: the 14-bit clock sequence and the 48-bit node.
    std::optional<std::uint16_t> clockSequence;
    std::optional<std::uint64_t> node;
};

GuidInspection InspectGuid(const GUID& guid);

// "NCS", "RFC 9562", "Microsoft" or "future".
std::string VariantName(GuidVariant variant);

}  // namespace morvik
