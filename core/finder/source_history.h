// What the source scanner keeps of the text behind it, so that a convention starting at a byte
// can look back at the tokens before it: the last bytes, and where the last comments were.
//
// A look back reaches at most kLookBackBytes behind the byte it starts from, whatever the pieces
// the text came in, so that a text read in pieces reads as the whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace morvik {

constexpr std::size_t kLookBackBytes = 256;

// The last bytes scanned.
class ByteHistory {
  public:
    static constexpr std::size_t kCapacity = 2 * kLookBackBytes;

    // The bytes that follow those held.
    void Append(const char* data, std::size_t size);
    void Reset();

    // The offset after the last byte held.
    std::uint64_t End() const { return m_end; }
    std::size_t Size() const { return m_size; }
    // The byte at `offset`, or -1 when it is not held.
    int At(std::uint64_t offset) const;
    // The last `count` bytes held (count <= Size()).
    const char* Last(std::size_t count) const { return m_bytes + m_size - count; }

  private:
    char m_bytes[kCapacity] = {};
    std::size_t m_size = 0;
    std::uint64_t m_end = 0;
};

// The last comments scanned, each from its "/*" or "//" to the byte after it ("*/" included; a
// line comment ends before its line break).
class CommentSpans {
  public:
    void Add(std::uint64_t begin, std::uint64_t end);
    void Reset();
    // Where the comment that ends at `end` begins, if it is one of those held.
    bool EndingAt(std::uint64_t end, std::uint64_t& begin) const;

  private:
    static constexpr int kCount = 8;
    std::uint64_t m_begin[kCount] = {};
    std::uint64_t m_end[kCount] = {};
    int m_next = 0;
    std::uint64_t m_lastEnd = 0;
};

struct PreviousToken {
    enum class Kind { kNone, kIdentifier, kPunctuator, kOther };
    Kind kind = Kind::kNone;
    std::uint64_t begin = 0;
    std::uint64_t end = 0;
    char punctuator = 0;

    bool Is(char c) const { return kind == Kind::kPunctuator && punctuator == c; }
};

// Reads tokens backwards from a byte, over blanks, line breaks, escaped line breaks and the
// comments held, within the bytes it is given.
class BackwardReader {
  public:
    // `window` holds the text's bytes [windowOffset, windowOffset + size).
    BackwardReader(const char* window, std::uint64_t windowOffset, std::size_t size,
                   const CommentSpans& comments)
        : m_window(window), m_windowOffset(windowOffset), m_size(size), m_comments(comments) {}

    // The token that ends before `offset`: kNone where the bytes run out first (an identifier cut
    // by the window's start counts as run out, unless the window starts the text).
    PreviousToken Before(std::uint64_t offset) const;
    // An identifier's bytes.
    std::string_view Text(const PreviousToken& token) const;
    // Whether only blanks stand between the start of the line and `offset`.
    bool AtLineStart(std::uint64_t offset) const;

  private:
    const char* m_window;
    std::uint64_t m_windowOffset;
    std::size_t m_size;
    const CommentSpans& m_comments;
};

// Identifier bytes as the scanner sees them: letters, digits, "_", and every byte of 0x80 and up
// (so that a name in UTF-8 stays whole).
struct IdentifierBytes {
    bool is[256];

    constexpr IdentifierBytes() : is() {
        for (int c = '0'; c <= '9'; ++c) is[c] = true;
        for (int c = 'a'; c <= 'z'; ++c) is[c] = true;
        for (int c = 'A'; c <= 'Z'; ++c) is[c] = true;
        is[int{'_'}] = true;
        for (int c = 0x80; c < 256; ++c) is[c] = true;
    }
};

inline constexpr IdentifierBytes kIdentifierBytes;

inline bool IsIdentifierByte(unsigned char byte) {
    return kIdentifierBytes.is[byte];
}

}  // namespace morvik
