// The classes of bytes that every part of the finder reads alike, each defined here once.
#pragma once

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

}  // namespace morvik
