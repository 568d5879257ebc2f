// The tokens the source lexer hands to the GUID conventions while one of them is reading, and
// keeps in its ring.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace morvik {

enum class TokenKind : std::uint8_t {
    kIdentifier,
    kNumber,      // a preprocessing number: digits, letters, "." an exponent's sign and C++14's "'"
    kString,      // a string or character literal of any kind; text is what stands inside it
    kGuidText,    // a text GUID standing in code, as IDL's unquoted uuid(...) writes it
    kMarker,      // Morvik's <<name>>, <<class>> or <<external_name>>, which name nothing
    kPunctuator,  // one byte of anything else
    kLineEnd,     // a line break outside comments and literals (not one escaped by "\")
    kEndOfText,
};

// The longest identifier, number or string text a token keeps. A longer one is cut and can be
// neither a name nor a value.
constexpr std::size_t kMaxTokenText = 255;

// What every token says of itself, in the ring as when it is handed over.
struct TokenPlace {
    TokenKind kind = TokenKind::kPunctuator;
    char punctuator = 0;
    // The text was longer than kMaxTokenText and only its start is kept.
    bool cut = false;
    // The token's first byte, from the start of the text, and the byte after its last.
    std::uint64_t offset = 0;
    std::uint64_t end = 0;

    bool Is(char c) const { return kind == TokenKind::kPunctuator && punctuator == c; }
};

// Whether a name's text is one of `words`: the keywords the conventions tell names apart from.
inline bool IsOneOf(std::string_view word, std::initializer_list<std::string_view> words) {
    for (std::string_view w : words) {
        if (word == w) return true;
    }
    return false;
}

struct Token : TokenPlace {
    // kGuidText, and a kString that holds exactly one text GUID: that GUID's offset.
    bool isGuid = false;
    std::uint64_t guidOffset = 0;
    // Valid while the token is being handled.
    std::string_view text;
};

}  // namespace morvik
