// Answers requests about hashes, name-based GUIDs and inspections, one a line, with the core's
// own code, so that python_compare.py can set Python's answers beside them:
//
//   sha1 HEX | md5 HEX                -> the digest of the bytes, in lower-case hex
//   v5 GUIDHEX HEX | v3 GUIDHEX HEX   -> the name-based GUID of the name's bytes, as Python writes
//   inspect GUIDHEX                   -> variant version nil max time clock-sequence node time-text
//
// GUIDHEX is the 32 digits of a GUID's text without dashes; HEX may be "-" for no bytes. A field
// the GUID does not have is written "-".
#include <cstdint>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "forms/guid_bytes.h"
#include "plain_guid_text.h"
#include "uuid/guid_inspection.h"
#include "uuid/md5.h"
#include "uuid/name_based_guid.h"
#include "uuid/sha1.h"
#include "uuid/utc_time_text.h"

namespace morvik {
namespace {

std::string BytesOfHex(const std::string& hex) {
    std::string bytes;
    if (hex == "-") return bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    return bytes;
}

GUID GuidOfHex(const std::string& hex) {
    const std::string bytes = BytesOfHex(hex);
    GuidBytes guidBytes = {};
    for (std::size_t i = 0; i < guidBytes.size() && i < bytes.size(); ++i) {
        guidBytes[i] = static_cast<std::uint8_t>(bytes[i]);
    }
    return GuidFromBytes(guidBytes);
}

template <typename Digest>
std::string Hex(const Digest& digest) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : digest) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

template <typename Hash>
std::string DigestOf(const std::string& bytes) {
    Hash hash;
    hash.Update(bytes);
    return Hex(hash.Finish());
}

template <typename Number>
std::string Field(const std::optional<Number>& value) {
    return value ? std::to_string(*value) : "-";
}

std::string Inspect(const GUID& guid) {
    const GuidInspection inspection = InspectGuid(guid);
    std::string timeText = "-";
    if (inspection.gregorianTime) timeText = FormatGregorianTime(*inspection.gregorianTime);
    if (inspection.unixMilliseconds)
        timeText = FormatUnixMilliseconds(*inspection.unixMilliseconds);
    std::optional<std::uint64_t> time = inspection.gregorianTime;
    if (!time) time = inspection.unixMilliseconds;
    return "\"" + VariantName(inspection.variant) + "\" " + std::to_string(inspection.version) +
           " " + (inspection.nil ? "nil" : "-") + " " + (inspection.max ? "max" : "-") + " " +
           Field(time) + " " + Field(inspection.clockSequence) + " " + Field(inspection.node) +
           " " + timeText;
}

std::string Answer(const std::string& request) {
    std::istringstream words(request);
    std::string kind, first, second;
    words >> kind >> first >> second;
    if (kind == "sha1") return DigestOf<Sha1>(BytesOfHex(first));
    if (kind == "md5") return DigestOf<Md5>(BytesOfHex(first));
    if (kind == "v5")
        return PlainText(NameBasedGuid(GuidOfHex(first), BytesOfHex(second), NameHash::kSha1));
    if (kind == "v3")
        return PlainText(NameBasedGuid(GuidOfHex(first), BytesOfHex(second), NameHash::kMd5));
    if (kind == "inspect") return Inspect(GuidOfHex(first));
    return "unknown request";
}

}  // namespace
}  // namespace morvik

int main() {
    std::ios::sync_with_stdio(false);
    std::string request;
    while (std::getline(std::cin, request)) std::cout << morvik::Answer(request) << '\n';
    return std::cout.good() ? 0 : 1;
}
