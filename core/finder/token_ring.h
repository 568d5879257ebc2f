// The last significant tokens of the code read so far, so that a convention starting at a token
// looks back at the tokens before it rather than at bytes. Comments, blanks and line breaks are no
// tokens here.
//
// A look back reaches over at most kRingReach stretches of the text (code runs, and the tokens
// that end them, literals included; comments do not count) behind the token it starts from, and not
// past the stretch where a "# define" line or a list macro's call the lexer stopped at starts: so
// far the lexer keeps what it passed unread, and the same text reads the same whatever pieces it
// came in.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "finder/source_token.h"

namespace morvik {

constexpr std::uint64_t kRingReach = 4;

struct RingToken : TokenPlace {
    // The first token of its line: only blanks stand between it and the line break before it.
    bool lineStart = false;
    // The stretch of the text it stands in, counted from the start of the text.
    std::uint64_t stretch = 0;
    std::size_t size = 0;
    char text[kMaxTokenText] = {};

    bool IsName() const { return kind == TokenKind::kIdentifier && !cut; }
    bool IsWord(std::string_view word) const { return IsName() && Text() == word; }
    std::string_view Text() const { return std::string_view(text, size); }
};

class TokenRing {
  public:
    static constexpr unsigned kCapacity = 16;

    // A token and, for a name, its text.
    void Push(const TokenPlace& token, std::string_view text, bool lineStart,
              std::uint64_t stretch) {
        m_last = (m_last + 1) & (kCapacity - 1);
        if (m_size < kCapacity) ++m_size;
        RingToken& slot = m_tokens[m_last];
        // Field by field: the token was just made so, and a copy of the whole would read it in
        // wider pieces than those written, and wait for the writes to land.
        slot.kind = token.kind;
        slot.punctuator = token.punctuator;
        slot.cut = token.cut;
        slot.offset = token.offset;
        slot.end = token.end;
        slot.lineStart = lineStart;
        slot.stretch = stretch;
        // Only names are read back.
        slot.size = token.kind == TokenKind::kIdentifier ? text.size() : 0;
        if (slot.size != 0) std::memcpy(slot.text, text.data(), slot.size);
    }
    // Forgets the last `count` tokens (at most those held).
    void DropLast(unsigned count) {
        if (count > m_size) count = m_size;
        m_size -= count;
        m_last = (m_last + kCapacity - count) & (kCapacity - 1);
    }
    // Tokens of stretches before `stretch` can no longer be looked back at.
    void SetFloor(std::uint64_t stretch) {
        if (stretch > m_floor) m_floor = stretch;
    }
    // Nor tokens before `offset`.
    void SetOffsetFloor(std::uint64_t offset) {
        if (offset > m_offsetFloor) m_offsetFloor = offset;
    }
    void Reset() {
        m_size = 0;
        m_floor = 0;
        m_offsetFloor = 0;
    }

    // The token `back` tokens before the last one (0: the last), or none.
    const RingToken* Back(unsigned back) const {
        if (back >= m_size) return nullptr;
        const RingToken& token = m_tokens[(m_last + kCapacity - back) & (kCapacity - 1)];
        return token.stretch >= m_floor && token.offset >= m_offsetFloor ? &token : nullptr;
    }

  private:
    RingToken m_tokens[kCapacity];
    unsigned m_last = 0;
    unsigned m_size = 0;
    std::uint64_t m_floor = 0;
    std::uint64_t m_offsetFloor = 0;
};

}  // namespace morvik
