#include "guid_text_match.h"

#include <cstring>

// Searched by its dashes: they are rare in source text, memchr finds them fast, and a text's first
// dash stands 8 bytes after its first digit, so each dash names the one place a text could start.
namespace morvik {

namespace {

struct ByteTables {
    // A hex digit's value, 0xFF for any other byte.
    unsigned char hexValue[256];
    // Letters, digits, "_" and "-": the bytes that may not touch a text.
    bool joins[256];

    constexpr ByteTables() : hexValue(), joins() {
        for (int c = 0; c < 256; ++c) hexValue[c] = 0xFF;
        for (int d = 0; d < 10; ++d) hexValue['0' + d] = static_cast<unsigned char>(d);
        for (int d = 0; d < 6; ++d) {
            hexValue['a' + d] = static_cast<unsigned char>(10 + d);
            hexValue['A' + d] = static_cast<unsigned char>(10 + d);
        }
        for (int c = '0'; c <= '9'; ++c) joins[c] = true;
        for (int c = 'a'; c <= 'z'; ++c) joins[c] = true;
        for (int c = 'A'; c <= 'Z'; ++c) joins[c] = true;
        joins[int{'_'}] = true;
        joins[int{'-'}] = true;
    }
};

constexpr ByteTables kTables;

// The digit groups: where each starts after the first digit, and how many digits it has.
struct DigitGroup {
    int at;
    int count;
};
constexpr DigitGroup kGroups[] = {{0, 8}, {9, 4}, {14, 4}, {19, 4}, {24, 12}};
constexpr int kDashes[] = {8, 13, 18, 23};

// The byte at `index`, which may lie up to two bytes before the data; -1 for none.
int ByteAt(const SearchedBytes& bytes, std::ptrdiff_t index) {
    if (index >= 0) return static_cast<unsigned char>(bytes.data[index]);
    return bytes.before[-index - 1];
}

bool Joins(int byte) {
    return byte >= 0 && kTables.joins[byte];
}

// The value of `count` hex digits at `p`, with any byte that is not one showing in `notHex`.
std::uint32_t HexValue(const char* p, int count, unsigned& notHex) {
    std::uint32_t value = 0;
    for (int k = 0; k < count; ++k) {
        const unsigned digit = kTables.hexValue[static_cast<unsigned char>(p[k])];
        notHex |= digit;
        value = value << 4 | (digit & 0xF);
    }
    return value;
}

}  // namespace

bool ReadGuidDigits(const char* digits, GUID& guid) {
    for (int dash : kDashes) {
        if (digits[dash] != '-') return false;
    }
    unsigned notHex = 0;
    guid.Data1 = HexValue(digits, 8, notHex);
    guid.Data2 = static_cast<std::uint16_t>(HexValue(digits + kGroups[1].at, 4, notHex));
    guid.Data3 = static_cast<std::uint16_t>(HexValue(digits + kGroups[2].at, 4, notHex));
    for (int k = 0; k < 2; ++k) {
        guid.Data4[k] =
            static_cast<std::uint8_t>(HexValue(digits + kGroups[3].at + 2 * k, 2, notHex));
    }
    for (int k = 0; k < 6; ++k) {
        guid.Data4[2 + k] =
            static_cast<std::uint8_t>(HexValue(digits + kGroups[4].at + 2 * k, 2, notHex));
    }
    return notHex <= 0xF;
}

void FindGuidTexts(const SearchedBytes& bytes, std::size_t from, std::size_t to,
                   std::vector<GuidTextMatch>& found) {
    if (from >= to) return;
    constexpr std::size_t kFirstDash = 8;
    // A text starting in [from, to) has its first digit in [from, to], so its first dash in
    // [from + 8, to + 9).
    const std::size_t searchFrom = from + kFirstDash;
    const std::size_t searchTo =
        to + kFirstDash + 1 < bytes.size ? to + kFirstDash + 1 : bytes.size;
    for (std::size_t at = searchFrom; at < searchTo;) {
        const void* dash = std::memchr(bytes.data + at, '-', searchTo - at);
        if (!dash) break;
        const std::size_t dashAt =
            static_cast<std::size_t>(static_cast<const char*>(dash) - bytes.data);
        at = dashAt + 1;
        const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(dashAt - kFirstDash);
        const char* const digits = bytes.data + first;
        // The other dashes first: most dashes in code are "->", "--" or a minus.
        if (digits[13] != '-' || digits[18] != '-' || digits[23] != '-') continue;
        GuidTextMatch match;
        if (!ReadGuidDigits(digits, match.guid)) continue;

        const int before = ByteAt(bytes, first - 1);
        const int after = static_cast<unsigned char>(digits[kPlainGuidTextLength]);
        std::ptrdiff_t start = first;
        if (before == '{' && after == '}') {
            // The braces stand between the digits and whatever touches them: "CLSID\{...}",
            // "L{...}" and "g{...}" hold a GUID.
            start = first - 1;
            match.length = kBracedGuidTextLength;
        } else {
            match.length = kPlainGuidTextLength;
            if (Joins(before) || Joins(after)) continue;
        }
        if (start < static_cast<std::ptrdiff_t>(from) || start >= static_cast<std::ptrdiff_t>(to)) {
            continue;
        }
        match.at = static_cast<std::size_t>(start);
        found.push_back(match);
    }
}

}  // namespace morvik
