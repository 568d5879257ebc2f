// The classes of bytes that every part of the finder reads alike, each defined here once.
#pragma once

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

}  // namespace morvik
