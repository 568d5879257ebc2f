#include "guid_reader.h"

#include <cstdio>
#include <string>

namespace morvik {

namespace {

const std::string_view kDefineGuidMarker = "DEFINE_GUID";

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The byte after `i`, or NUL past the end: the text behaves as if NUL-terminated.
char NextByte(std::string_view text, std::size_t i) {
    return i + 1 < text.size() ? text[i + 1] : '\0';
}

bool IsPrefixAt(std::string_view text, std::size_t i) {
    const char next = NextByte(text, i);
    return text[i] == '0' && (next == 'x' || next == 'X');
}

bool ContainsMarker(std::string_view text, LeadByteTest isLeadByte) {
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, kDefineGuidMarker.size(), kDefineGuidMarker) == 0) return true;
        // A double-byte character is stepped over whole, so no match starts at its second byte.
        i += isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    return false;
}

// Collects the hex digits that count, with one blank in place of the "0" of each "0x" prefix.
std::string CollectDigits(std::string_view text, ScanResult& result) {
    std::string digits;
    bool collecting = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '/' && NextByte(text, i) == '/') {
            while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
            continue;  // the loop steps past the CR or LF that ended the comment
        }
        if (IsBlank(c)) continue;
        if (c == '{') {
            result.brace = true;
            collecting = true;
        }
        const bool prefix = IsPrefixAt(text, i);
        if (prefix) {
            result.prefix = true;
            collecting = true;
        }
        if (!collecting) continue;
        if (prefix) {
            digits += ' ';
        } else if (IsHexDigit(c)) {
            digits += c;
        }
    }
    return digits;
}

}  // namespace

bool NoLeadBytes(unsigned char) {
    return false;
}

ScanResult ParseGuidText(std::string_view text, LeadByteTest isLeadByte) {
    ScanResult result;
    result.marker = ContainsMarker(text, isLeadByte ? isLeadByte : NoLeadBytes);
    const std::string digits = CollectDigits(text, result);

    unsigned values[11] = {};
    const int read = std::sscanf(digits.c_str(), "%8x%4x%4x%2x%2x%2x%2x%2x%2x%2x%2x", &values[0],
                                 &values[1], &values[2], &values[3], &values[4], &values[5],
                                 &values[6], &values[7], &values[8], &values[9], &values[10]);
    result.ok = read == 11;
    if (result.ok) {
        result.guid.Data1 = values[0];
        result.guid.Data2 = static_cast<std::uint16_t>(values[1]);
        result.guid.Data3 = static_cast<std::uint16_t>(values[2]);
        for (int k = 0; k < 8; ++k) result.guid.Data4[k] = static_cast<std::uint8_t>(values[3 + k]);
    }
    return result;
}

GuidForm SelectGuidForm(GuidForm previous, const ScanResult& reading) {
    if (reading.marker) return reading.prefix ? kDefineGuidForm : previous;
    if (reading.prefix) return reading.brace ? kStaticConstGuidForm : kImplementOleCreateForm;
    if (reading.brace) return kRegistryForm;
    return previous;  // cannot happen after a successful reading: nothing is collected before
                      // either
}

}  // namespace morvik
