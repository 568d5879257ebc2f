#include "finder/integer_literal.h"

namespace morvik {

namespace {

// A byte's value as a digit of any base up to 36; 99 for a byte that is no digit.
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

constexpr DigitValues kDigitValues;

int DigitValue(char c) {
    return kDigitValues.of[static_cast<unsigned char>(c)];
}

bool IsLongSuffix(std::string_view s) {
    return s == "l" || s == "L" || s == "ll" || s == "LL";
}

bool IsUnsignedSuffix(std::string_view s) {
    return s == "u" || s == "U";
}

bool IsSuffix(std::string_view s) {
    if (s.empty() || IsUnsignedSuffix(s) || IsLongSuffix(s)) return true;
    if (IsUnsignedSuffix(s.substr(0, 1))) return IsLongSuffix(s.substr(1));
    return IsUnsignedSuffix(s.substr(s.size() - 1)) && IsLongSuffix(s.substr(0, s.size() - 1));
}

}  // namespace

bool ReadIntegerLiteral(std::string_view spelling, std::uint64_t& value) {
    int base = 10;
    std::size_t at = 0;
    if (spelling.size() >= 2 && spelling[0] == '0' && (spelling[1] == 'x' || spelling[1] == 'X')) {
        base = 16;
        at = 2;
    } else if (!spelling.empty() && spelling[0] == '0') {
        base = 8;
    }
    const std::size_t digitsFrom = at;
    std::uint64_t result = 0;
    for (; at < spelling.size(); ++at) {
        const int digit = DigitValue(spelling[at]);
        if (digit >= base) break;
        // Saturates: once wider than any field, the exact value no longer matters.
        result = result * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (result > kWiderThan32Bits) result = kWiderThan32Bits;
    }
    if (at == digitsFrom || !IsSuffix(spelling.substr(at))) return false;
    value = result;
    return true;
}

}  // namespace morvik
