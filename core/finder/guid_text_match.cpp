#include "finder/guid_text_match.h"

#include "finder/byte_scan.h"
#include "forms/hex_sse2.h"

// Searched by its dashes: a text's first two stand five bytes apart, which the dashes of code
// seldom do (FindDashPair finds such pairs many bytes at a time), and its first dash stands 8 bytes
// after its first digit, so each pair names the one place a text could start.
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

// The byte at `index`, which may lie up to two bytes before the data; -1 for none.
int ByteAt(const SearchedBytes& bytes, std::ptrdiff_t index) {
    if (index >= 0) return static_cast<unsigned char>(bytes.data[index]);
    return bytes.before[-index - 1];
}

bool Joins(int byte) {
    return byte >= 0 && kTables.joins[byte];
}

#ifndef MORVIK_HEX_SSE2
// The byte written by the two hex digits at `p + at`, with any byte that is not a digit showing
// in `notHex`. Called at constant offsets, so that a whole text reads without a loop.
unsigned HexPairAt(const char* p, int at, unsigned& notHex) {
    const unsigned high = kTables.hexValue[static_cast<unsigned char>(p[at])];
    const unsigned low = kTables.hexValue[static_cast<unsigned char>(p[at + 1])];
    notHex |= high | low;
    return high << 4 | low;
}
#endif

#ifdef MORVIK_HEX_SSE2
// The values of 16 hex digits, and in `valid` 0xFF where a byte is one, 0 where not.
__m128i HexValues(__m128i text, __m128i& valid) {
    const __m128i digit = _mm_sub_epi8(text, _mm_set1_epi8('0'));
    const __m128i isDigit = _mm_cmpeq_epi8(_mm_min_epu8(digit, _mm_set1_epi8(9)), digit);
    // Or-ing 0x20 makes 'A' to 'F' lower case and makes no other byte a letter from 'a' to 'f'.
    const __m128i letter =
        _mm_sub_epi8(_mm_or_si128(text, _mm_set1_epi8(0x20)), _mm_set1_epi8('a'));
    const __m128i isLetter = _mm_cmpeq_epi8(_mm_min_epu8(letter, _mm_set1_epi8(5)), letter);
    valid = _mm_or_si128(isDigit, isLetter);
    return _mm_or_si128(_mm_and_si128(isDigit, digit),
                        _mm_and_si128(isLetter, _mm_add_epi8(letter, _mm_set1_epi8(10))));
}

// Each pair of digit values made one byte, in the low byte of each 16-bit lane.
__m128i PairBytes(__m128i values) {
    return _mm_or_si128(_mm_slli_epi16(_mm_and_si128(values, _mm_set1_epi16(0xFF)), 4),
                        _mm_srli_epi16(values, 8));
}
#endif

}  // namespace

bool ReadGuidDigits(const char* digits, GUID& guid) {
    if (digits[8] != '-' || digits[13] != '-' || digits[18] != '-' || digits[23] != '-') {
        return false;
    }
#ifdef MORVIK_HEX_SSE2
    // The 32 digits side by side, 16 at a time (read --lines reads millions): each group is taken
    // from a load that starts where it lands, and the loads are merged in registers. Gathering
    // them in memory first would make each 16-byte load wait for the small stores it spans.
    const auto at = [digits](int offset) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(digits + offset));
    };
    const __m128i kFirstEight = _mm_set_epi32(0, 0, -1, -1);
    const __m128i kNextFour = _mm_set_epi32(0, -1, 0, 0);
    const __m128i kFirstFour = _mm_set_epi32(0, 0, 0, -1);
    // Digits 0-7 stand at 0, 8-11 at 9, 12-15 at 14; 16-19 at 19, 20-31 at 24.
    const __m128i firstDigits = _mm_or_si128(
        _mm_or_si128(_mm_and_si128(at(0), kFirstEight), _mm_and_si128(at(1), kNextFour)),
        _mm_andnot_si128(_mm_or_si128(kFirstEight, kNextFour), at(2)));
    const __m128i secondDigits =
        _mm_or_si128(_mm_and_si128(at(19), kFirstFour), _mm_andnot_si128(kFirstFour, at(20)));
    __m128i firstValid;
    __m128i secondValid;
    const __m128i first = HexValues(firstDigits, firstValid);
    const __m128i second = HexValues(secondDigits, secondValid);
    if (_mm_movemask_epi8(_mm_and_si128(firstValid, secondValid)) != 0xFFFF) return false;
    const __m128i bytes = _mm_packus_epi16(PairBytes(first), PairBytes(second));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&guid), hex_sse2::SwapFieldBytes(bytes));
    return true;
#else
    unsigned notHex = 0;
    const auto pair = [&](int at) { return HexPairAt(digits, at, notHex); };
    guid.Data1 = pair(0) << 24 | pair(2) << 16 | pair(4) << 8 | pair(6);
    guid.Data2 = static_cast<std::uint16_t>(pair(9) << 8 | pair(11));
    guid.Data3 = static_cast<std::uint16_t>(pair(14) << 8 | pair(16));
    guid.Data4[0] = static_cast<std::uint8_t>(pair(19));
    guid.Data4[1] = static_cast<std::uint8_t>(pair(21));
    for (int k = 0; k < 6; ++k) guid.Data4[2 + k] = static_cast<std::uint8_t>(pair(24 + 2 * k));
    return notHex <= 0xF;
#endif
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
        const char* const dash = FindDashPair(bytes.data + at, bytes.data + searchTo);
        if (dash == bytes.data + searchTo) break;
        const std::size_t dashAt = static_cast<std::size_t>(dash - bytes.data);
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
