// C integer literals as GUID value lists write them.
#pragma once

#include <cstdint>
#include <string_view>

namespace morvik {

// Reads `spelling` as a C integer literal: hexadecimal ("0x1F", "0X1f"), octal ("017", "0") or
// decimal ("31"), with an optional suffix of C's: "u" and "l", "ll" in either order, each in either
// case ("ll" as "ll" or "LL"). Returns false for anything else. A value wider than 32 bits comes
// back as kWiderThan32Bits: no GUID field holds one.
bool ReadIntegerLiteral(std::string_view spelling, std::uint64_t& value);

constexpr std::uint64_t kWiderThan32Bits = std::uint64_t{1} << 32;

struct DigitValues {
    unsigned char of[256];

    constexpr DigitValues() : of() {
        for (int c = 0; c < 256; ++c) of[c] = 99;
        for (int d = 0; d < 10; ++d) of['0' + d] = static_cast<unsigned char>(d);
        for (int d = 0; d < 26; ++d) {
            of['a' + d] = static_cast<unsigned char>(10 + d);
            of['A' + d] = static_cast<unsigned char>(10 + d);
        }
    }
};

inline constexpr DigitValues kDigitValues;

// A byte's value as a digit of any base up to 36 (letters in either case); 99 for a byte that is
// no digit.
inline int DigitValue(char c) {
    return kDigitValues.of[static_cast<unsigned char>(c)];
}

}  // namespace morvik
