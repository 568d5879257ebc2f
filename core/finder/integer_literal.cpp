/*
 * Turns a literal's spelling into a number in one pass: the prefix picks the base, digits add up
 * to the first byte that is none in it, and the rest must be a suffix.
 */
#include "finder/integer_literal.h"

namespace morvik {

namespace {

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
        // The leading 0 is read again as a digit, so "0" alone gives 0; in "08" the 8 stops the
        // digits and fails as a suffix.
        base = 8;
    }
    const std::size_t digitsFrom = at;
    std::uint64_t result = 0;
    for (; at < spelling.size(); ++at) {
        const int digit = DigitValue(spelling[at]);
        if (digit >= base) break;
        // Saturates: once wider than any field, the exact value no longer matters.
        result = result * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        // Clamping at each digit keeps the next product far below 64 bits.
        if (result > kWiderThan32Bits) result = kWiderThan32Bits;
    }
    // "0x" alone fails here, with `value` left untouched.
    if (at == digitsFrom || !IsSuffix(spelling.substr(at))) return false;
    value = result;
    return true;
}

}  // namespace morvik
