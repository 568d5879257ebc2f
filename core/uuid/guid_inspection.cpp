#include "uuid/guid_inspection.h"

#include <algorithm>

#include "forms/guid_bytes.h"

namespace morvik {

namespace {

GuidVariant VariantOf(std::uint8_t variantByte) {
    if ((variantByte & 0x80) == 0) return GuidVariant::kNcs;
    if ((variantByte & 0x40) == 0) return GuidVariant::kRfc9562;
    if ((variantByte & 0x20) == 0) return GuidVariant::kMicrosoft;
    return GuidVariant::kFuture;
}

bool AllBytesAre(const GuidBytes& bytes, std::uint8_t byte) {
    return std::all_of(bytes.begin(), bytes.end(),
                       [byte](std::uint8_t each) { return each == byte; });
}

std::uint64_t BigEndianValue(const GuidBytes& bytes, std::size_t first, std::size_t count) {
    std::uint64_t value = 0;
    for (std::size_t i = first; i < first + count; ++i) value = value << 8 | bytes[i];
    return value;
}

// Version 1 stores the time's lowest 32 bits first, so that its GUIDs do not sort by time.
std::uint64_t Version1Time(const GUID& guid) {
    return std::uint64_t{guid.Data3 & 0x0FFFu} << 48 | std::uint64_t{guid.Data2} << 32 | guid.Data1;
}

// Version 6 stores the same time highest bits first, so that its GUIDs sort by time.
std::uint64_t Version6Time(const GUID& guid) {
    return std::uint64_t{guid.Data1} << 28 | std::uint64_t{guid.Data2} << 12 |
           (guid.Data3 & 0x0FFFu);
}

}  // namespace

GuidInspection InspectGuid(const GUID& guid) {
    GuidInspection inspection;
    inspection.variant = VariantOf(guid.Data4[0]);
    const GuidBytes bytes = GuidToBytes(guid);
    inspection.nil = AllBytesAre(bytes, 0x00);
    inspection.max = AllBytesAre(bytes, 0xFF);
    if (inspection.variant != GuidVariant::kRfc9562) return inspection;

    inspection.version = guid.Data3 >> 12;
    switch (inspection.version) {
        case 1:
        case 6:
            inspection.gregorianTime =
                inspection.version == 1 ? Version1Time(guid) : Version6Time(guid);
            inspection.clockSequence =
                static_cast<std::uint16_t>((bytes[8] & 0x3F) << 8 | bytes[9]);
            inspection.node = BigEndianValue(bytes, 10, 6);
            break;
        case 7:
            inspection.unixMilliseconds = BigEndianValue(bytes, 0, 6);
            break;
        default:
            // Version 2 keeps only the top 28 bits of a time (its lowest 32 give way to a local
            // identifier), and the others carry none.
            break;
    }
    return inspection;
}

std::string VariantName(GuidVariant variant) {
    switch (variant) {
        case GuidVariant::kNcs:
            return "NCS";
        case GuidVariant::kRfc9562:
            return "RFC 9562";
        case GuidVariant::kMicrosoft:
            return "Microsoft";
        case GuidVariant::kFuture:
            return "future";
    }
    return "future";
}

}  // namespace morvik
