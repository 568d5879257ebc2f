#include "finder/plain_call.h"

#include "finder/byte_classes.h"
#include "finder/integer_literal.h"
#include "finder/source_token.h"

namespace morvik {

namespace {

bool IsSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

// Reads 0x and up to eight hexadecimal digits from `p`, and where the number ends there, its value.
const char* ReadHex(const char* p, const char* bound, PlainArgument& argument) {
    constexpr std::ptrdiff_t kMostDigits = 8;
    const char* q = p + 2;
    std::uint32_t value = 0;
    for (; q < bound && q - (p + 2) < kMostDigits; ++q) {
        const int digit = DigitValue(*q);
        if (digit >= 16) break;
        value = value << 4 | static_cast<std::uint32_t>(digit);
    }
    argument.hexRead =
        q > p + 2 && (q == bound || !IsIdentifierByte(static_cast<unsigned char>(*q)));
    argument.hexValue = value;
    return q;
}

}  // namespace

const char* ReadPlainCall(const char* p, const char* bound, PlainCall& call) {
    call.count = 0;
    for (;;) {
        while (p < bound && IsSpaceOrTab(*p)) ++p;
        if (p == bound || !IsIdentifierByte(static_cast<unsigned char>(*p))) return nullptr;
        // A name runs over name bytes; so does a number here, which may hold no other byte.
        if (call.count == PlainCall::kMaxArguments) return nullptr;
        PlainArgument& argument = call.arguments[call.count++];
        const char* const begin = p;
        argument.hexRead = false;
        if (p[0] == '0' && bound - p > 2 && (p[1] == 'x' || p[1] == 'X')) {
            p = ReadHex(p, bound, argument);
            if (!argument.hexRead) p = SkipIdentifierBytes(p, bound);
        } else {
            p = SkipIdentifierBytes(p + 1, bound);
        }
        const std::size_t size = static_cast<std::size_t>(p - begin);
        if (size > kMaxTokenText) return nullptr;
        argument.text = std::string_view(begin, size);
        argument.number = IsDigitByte(*begin);
        while (p < bound && IsSpaceOrTab(*p)) ++p;
        if (p == bound || (*p != ',' && *p != ')')) return nullptr;
        argument.after = p;
        if (*p++ == ')') return p;
    }
}

}  // namespace morvik
