#include "finder/plain_call.h"

#include "finder/byte_classes.h"
#include "finder/source_token.h"

namespace morvik {

namespace {

bool IsSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

const char* ReadPlainCall(const char* p, const char* bound, PlainCall& call) {
    call.count = 0;
    for (;;) {
        while (p < bound && IsSpaceOrTab(*p)) ++p;
        if (p == bound || !IsIdentifierByte(static_cast<unsigned char>(*p))) return nullptr;
        // A name runs over name bytes; so does a number here, which may hold no other byte.
        const char* const begin = p;
        p = SkipIdentifierBytes(p + 1, bound);
        const std::size_t size = static_cast<std::size_t>(p - begin);
        if (size > kMaxTokenText || call.count == PlainCall::kMaxArguments) return nullptr;
        PlainArgument& argument = call.arguments[call.count++];
        argument.text = std::string_view(begin, size);
        argument.number = IsDigitByte(*begin);
        while (p < bound && IsSpaceOrTab(*p)) ++p;
        if (p == bound || (*p != ',' && *p != ')')) return nullptr;
        argument.after = p;
        if (*p++ == ')') return p;
    }
}

}  // namespace morvik
