// Reads a source text of the C family (C, C++, C#, IDL) once, forward, piece by piece: follows
// comments, string and character literals (with their escapes, C++ raw strings, C# verbatim and
// raw strings), digit separators and escaped line breaks, so that the GUID conventions see only
// code; stops at every text GUID; and keeps the last tokens in a ring for the conventions to look
// back at.
//
// While a convention is reading, every token is made and handed to it. While none is, the lexer
// jumps from one byte that can matter to the next (see byte_scan.h) and leaves the code between
// unread, as stretches of the text it will read only if a convention starting after them looks
// back (most never are): most of a source tree is passed over so.
//
// Its contract with the conventions (guid_conventions.h): it hands them every token while one
// reads, and these events: a row's needle whose look-ahead lets it start, an identifier holding a
// callee word before a "(", a text GUID standing in code, a literal that is exactly one text
// GUID, a text GUID in a comment or literal, and a call's plain arguments where the machines
// reading want them at once. What it may pass over unread is decided by the table's rows (their
// needles, their look-aheads, whether they look back, Morvik's markers); no convention's meaning
// is written here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "finder/guid_sink.h"
#include "finder/guid_text_match.h"
#include "finder/plain_call.h"
#include "finder/source_token.h"
#include "finder/token_ring.h"

namespace morvik {

// The conventions the lexer hands its events to (guid_conventions.h).
class GuidConventions;

// How many bytes from the first byte of a token the lexer may read to decide what it is.
constexpr std::size_t kScanReach = 64;

// Bytes of the text in one piece of memory.
struct ScanBuffer {
    const char* data;
    std::size_t size;
    std::uint64_t offset;  // data[0]'s offset in the text
    int before[2];         // the two bytes before data[0], before[0] the nearer; -1 for none
};

class SourceLexer {
  public:
    SourceLexer(GuidConventions& conventions, GuidSink& sink)
        : m_conventions(conventions), m_sink(sink) {}

    // Reads the buffer's bytes from index `from` to `limit`; `texts` are the text GUIDs that start
    // there, in order. Reads up to limit + kScanReach - 1. Returns where it stopped: at `limit`, or
    // a little after it when a comment's end or a text GUID went past it. The next call goes on
    // from there in the same buffer, until LeaveBuffer.
    std::size_t Scan(const ScanBuffer& buffer, std::size_t from, std::size_t limit,
                     const std::vector<GuidTextMatch>& texts);
    // The buffer goes away, or with `textEnds` the text ends after it: keeps no address of it.
    void LeaveBuffer(bool textEnds);
    // The text ends after the bytes read.
    void Finish();
    void Reset();

    // The GUID that starts a literal still open, which a convention may name when the literal
    // closes right after it; else the next byte to read.
    std::uint64_t HeldFrom() const;

  private:
    enum class State : std::uint8_t {
        kCode,
        kIdentifier,
        kNumber,
        kLiteral,
        kLineComment,
        kBlockComment,
    };
    enum class LiteralKind : std::uint8_t {
        kQuoted,     // "..." or '...', with escapes, ending at its line's end if not closed
        kRaw,        // C++ R"delim(...)delim", with any prefix
        kVerbatim,   // C# @"...", a quote doubled inside
        kRawQuotes,  // C# """...""", three quotes or more
    };
    // A stretch of the text passed over unread, or a token that ended one.
    struct Stretch {
        enum class Kind : std::uint8_t { kCode, kToken };
        Kind kind;
        std::uint64_t number;
        const char* begin;
        const char* end;
        State startState;
        bool afterComment;
        TokenPlace token;
    };
    // A token found in a stretch, its bytes still in the buffer.
    struct FoundToken {
        const char* begin;
        const char* end;
        TokenKind kind;
        bool lineStart;
    };
    static constexpr std::size_t kMaxDelimiter = 16;

    const char* Run(const char* p, const char* bound);
    const char* Skip(const char* p, const char* bound);
    const char* PassPunctuator(const char* q, const char* bound);
    const char* OnQuoteInStretch(const char* q);
    const char* OnApostropheInStretch(const char* q);
    // `nameEnd`: the end of the identifier holding the word at `q` (IdentifierEnd).
    const char* OnCalleeWord(const char* q, const char* nameEnd);
    const char* StepCode(const char* p, const char* bound);
    const char* StepToken(const char* p, const char* bound);
    const char* ReadCallAtOnce(const char* p, const char* bound);
    const char* OnEvent(const char* p);
    const char* SkipToNeedle(const char* q);
    void StartRows(unsigned starting, char needle);
    const char* OnQuote(const char* p);
    const char* OnApostrophe(const char* p);
    const char* OnText(const GuidTextMatch& text, const char* p);
    const char* TokenReadTo(const char* p, const char* end, const char* bound);
    const char* RunIdentifier(const char* p, const char* bound);
    const char* RunNumber(const char* p, const char* bound);
    const char* RunLiteral(const char* p, const char* bound);
    const char* RunQuoted(const char* p, const char* bound);
    const char* RunClosing(const char* p, const char* bound);
    const char* RunVerbatim(const char* p, const char* bound);
    const char* RunLineComment(const char* p, const char* bound);
    const char* RunBlockComment(const char* p, const char* bound);

    const char* BeginLiteral(const char* p, LiteralKind kind, std::size_t opening);
    void EndLiteral(std::uint64_t closeOffset, std::uint64_t endOffset, bool closed);
    void BeginComment(const char* p, State state);

    // Code passed over: the stretch open since m_stretchStart ends at `end`.
    void OpenStretch(const char* p);
    void CloseStretch(const char* end);
    void Defer(Stretch::Kind kind, const TokenPlace& token);
    Stretch& NewStretch(Stretch::Kind kind);
    // Reads the stretches passed over into the ring, up to `end` in the open one; with
    // `complete`, a token ending at `end` ends there.
    void Catch(const char* end, bool complete);
    void ReadStretch(const char* begin, const char* end);
    void DropStretches();
    const char* NameStart(const char* p) const;
    bool MayBeRawPrefix(const char* p) const;
    void PushFound(const FoundToken* found, unsigned count);

    // The identifier or number being read ends before `end`.
    void EmitPending(const char* end);
    void Emit(Token& token);
    void EmitPunctuator(const char* p);
    void BeginText(const char* p);
    void AppendText(const char* begin, const char* end);
    std::string_view PendingText(const char* end) const;

    std::uint64_t OffsetOf(const char* p) const {
        return m_offset + static_cast<std::uint64_t>(p - m_data);
    }
    int ByteBefore(const char* p, std::size_t back) const;

    GuidConventions& m_conventions;
    GuidSink& m_sink;
    TokenRing m_ring;

    // The buffer being read, while Scan runs.
    const char* m_data = nullptr;
    std::uint64_t m_offset = 0;
    int m_before[2] = {-1, -1};
    std::uint64_t m_position = 0;

    State m_state = State::kCode;
    // Only blanks since the last line break in code (or the start of the text).
    bool m_lineStart = true;
    // The token, literal or comment being read. An identifier or number that started in this
    // buffer is read where it stands; one that goes on past the buffer is kept in m_text.
    std::uint64_t m_tokenOffset = 0;
    const char* m_textStart = nullptr;
    bool m_textInBuffer = false;
    char m_text[kMaxTokenText] = {};
    std::size_t m_textSize = 0;
    bool m_textCut = false;
    char m_numberLast = 0;
    // An identifier that holds a word of a list macro's name, passed over while no convention was
    // reading: it may start a call.
    bool m_calleeWord = false;

    // A call written plainly, read at once after its "(".
    PlainCall m_plainCall;

    // Where the literal or comment being read starts.
    std::uint64_t m_literalOffset = 0;
    LiteralKind m_literal = LiteralKind::kQuoted;
    char m_quote = 0;
    bool m_escaped = false;
    char m_closing[kMaxDelimiter + 2] = {};  // the bytes that close a raw literal
    std::size_t m_closingSize = 0;
    std::size_t m_closingMatched = 0;
    std::uint64_t m_contentOffset = 0;
    bool m_copying = false;  // a convention reads the literal being read
    bool m_stringIsGuid = false;
    std::uint64_t m_stringGuidOffset = 0;
    std::uint64_t m_stringGuidEnd = 0;
    GUID m_stringGuid = {};

    // Code passed over: the stretch open (its start in this buffer), and those closed since the
    // ring was last caught up, oldest first, at most kRingReach of them.
    std::uint64_t m_nextStretch = 0;
    bool m_deferring = false;
    const char* m_stretchStart = nullptr;
    bool m_continueStretch = false;  // the open stretch went on past the last buffer
    std::uint64_t m_stretchNumber = 0;
    State m_stretchStartState = State::kCode;
    // A comment stood before the open stretch; one was passed since it closed.
    bool m_stretchAfterComment = false;
    bool m_afterComment = false;
    // Reading stretches passed over, and the one whose tokens are being made; tokens made as
    // the lexer goes stand after every stretch.
    bool m_catching = false;
    std::uint64_t m_emitStretch = 0;
    Stretch m_stretches[kRingReach];
    std::size_t m_firstStretch = 0;
    std::size_t m_stretchCount = 0;
};

}  // namespace morvik
