// A list macro's call written plainly, as nearly every header writes one: each argument a name or
// a number standing alone, between spaces or tabs, on the line of its "(", up to its ")". Such a
// call is read from its bytes at once; any other is read token by token, as before.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morvik {

struct PlainArgument {
    std::string_view text;  // a name, or a number (a digit, then name bytes)
    bool number = false;
    // A number of at most eight hexadecimal digits after its 0x, as lists write them: its value,
    // taken as its bytes went by.
    bool hexRead = false;
    std::uint32_t hexValue = 0;
    const char* after = nullptr;  // the "," or ")" after it
};

struct PlainCall {
    // More than the longest list macro takes (a property key's name, eleven values, its number).
    static constexpr std::size_t kMaxArguments = 16;
    PlainArgument arguments[kMaxArguments];
    std::size_t count = 0;
    // A byte of the buffer read and its offset in the text, so that each byte's can be told.
    const char* base = nullptr;
    std::uint64_t baseOffset = 0;

    std::uint64_t OffsetOf(const char* at) const {
        return baseOffset + static_cast<std::uint64_t>(at - base);
    }
};

// Reads a call's arguments from `p`, the byte after its "(", up to its ")" before `bound`: the byte
// after the ")", or nullptr when the call is not written plainly (a comment, a literal, a line
// break, an empty or longer argument, a number with a dot, a sign or a separator, ...).
const char* ReadPlainCall(const char* p, const char* bound, PlainCall& call);

}  // namespace morvik
