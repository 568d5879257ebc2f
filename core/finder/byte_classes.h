// The classes of bytes that every part of the finder reads alike, each defined here once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace morvik {

struct ByteClassTable {
    bool identifier[256];
    bool blank[256];

    constexpr ByteClassTable() : identifier(), blank() {
        for (int c = '0'; c <= '9'; ++c) identifier[c] = true;
        for (int c = 'a'; c <= 'z'; ++c) identifier[c] = true;
        for (int c = 'A'; c <= 'Z'; ++c) identifier[c] = true;
        identifier[int{'_'}] = true;
        for (int c = 0x80; c < 256; ++c) identifier[c] = true;
        for (char c : {' ', '\t', '\r', '\v', '\f'}) blank[static_cast<unsigned char>(c)] = true;
    }
};

inline constexpr ByteClassTable kByteClassTable;

// Letters, digits, "_", and every byte of 0x80 and up (so that a name in UTF-8 stays whole).
inline constexpr bool IsIdentifierByte(unsigned char byte) {
    return kByteClassTable.identifier[byte];
}

// Space, tab, CR, vertical tab and form feed: what separates tokens on one line.
inline constexpr bool IsBlankByte(unsigned char byte) {
    return kByteClassTable.blank[byte];
}

inline constexpr bool IsDigitByte(char c) {
    return c >= '0' && c <= '9';
}

// ASCII letters, digits and "_": the bytes of a macro's name that may hold a GUID.
inline constexpr bool IsAsciiNameByte(char c) {
    return IsDigitByte(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

// The bytes that open a comment ("/") or a literal: the lexer stops at each of them.
inline constexpr std::string_view kCommentAndLiteralBytes = "/\"'";

inline constexpr std::uint64_t kEachByte = 0x0101010101010101u;
inline constexpr std::uint64_t kTopBits = kEachByte * 0x80;

// The top bit of each of the eight bytes of `bytes` that is no identifier byte (see
// IsIdentifierByte): a byte of 0x80 and up is one; for the others, each range test adds to the
// low seven bits a number that carries into the top bit exactly when the byte is at or past the
// range's edge, and no sum carries into the next byte.
inline std::uint64_t OtherThanIdentifierBytes(std::uint64_t bytes) {
    auto atLeast = [](std::uint64_t low, unsigned edge) { return low + kEachByte * (0x80 - edge); };
    auto atMost = [](std::uint64_t low, unsigned edge) {
        return ~(low + kEachByte * (0x7F - edge));
    };
    const std::uint64_t low = bytes & ~kTopBits;
    const std::uint64_t folded = low | kEachByte * 0x20;  // letters in lower case
    const std::uint64_t digit = atLeast(low, '0') & atMost(low, '9');
    const std::uint64_t letter = atLeast(folded, 'a') & atMost(folded, 'z');
    const std::uint64_t underscore = atLeast(low, '_') & atMost(low, '_');
    return ~(bytes | digit | letter | underscore) & kTopBits;
}

// Eight bytes from `p`, the first in the lowest byte (compilers make this one load).
inline std::uint64_t LoadEightBytes(const char* p) {
    const unsigned char* const b = reinterpret_cast<const unsigned char*>(p);
    return std::uint64_t{b[0]} | std::uint64_t{b[1]} << 8 | std::uint64_t{b[2]} << 16 |
           std::uint64_t{b[3]} << 24 | std::uint64_t{b[4]} << 32 | std::uint64_t{b[5]} << 40 |
           std::uint64_t{b[6]} << 48 | std::uint64_t{b[7]} << 56;
}

// The index of the lowest byte whose top bit `marks` (non-zero, top bits only) sets: that bit
// alone, moved down to its byte's lowest, times a number whose byte 7 - k is k, leaves the index
// in the top byte.
inline std::size_t FirstMarkedByte(std::uint64_t marks) {
    const std::uint64_t lowest = marks & (0 - marks);
    return static_cast<std::size_t>(((lowest >> 7) * 0x0001020304050607u) >> 56);
}

// The index of the lowest set bit of a non-zero `bits`.
inline std::size_t LowestSetBit(std::uint64_t bits) {
#if defined(__GNUC__)
    return static_cast<std::size_t>(__builtin_ctzll(bits));
#else
    std::size_t k = 0;
    while (!(bits >> k & 1u)) ++k;
    return k;
#endif
}

// The end of the identifier bytes from `p`, at most `end`: names run long, so eight at a time,
// without a branch per byte.
inline const char* SkipIdentifierBytes(const char* p, const char* end) {
    while (end - p >= 8) {
        const std::uint64_t others = OtherThanIdentifierBytes(LoadEightBytes(p));
        if (others != 0) return p + FirstMarkedByte(others);
        p += 8;
    }
    while (p < end && IsIdentifierByte(static_cast<unsigned char>(*p))) ++p;
    return p;
}

}  // namespace morvik
