// Walks a source text once, piece by piece: follows comments and literals so that the GUID
// conventions see only code, stops at every text GUID, and, while a convention is reading, hands
// it every token. While none is, it jumps from one byte that can matter to the next (a comment or
// literal start, "{", "#", a word of a list macro's name): most of a source tree is passed over
// there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "finder/guid_conventions.h"
#include "finder/guid_sink.h"
#include "finder/guid_text_match.h"
#include "finder/source_history.h"
#include "finder/source_token.h"

namespace morvik {

// How many bytes from the first byte of a token the scanner may read to decide what it is.
constexpr std::size_t kScanReach = 64;

// Bytes of the text in one piece of memory.
struct ScanBuffer {
    const char* data;
    std::size_t size;
    std::uint64_t offset;        // data[0]'s offset in the text
    const ByteHistory* history;  // the bytes before data[0]: history->End() == offset
};

class SourceScanner {
  public:
    SourceScanner(GuidConventions& conventions, GuidSink& sink)
        : m_conventions(conventions), m_sink(sink) {}

    // Scans the buffer's bytes from index `from` to `limit`; `texts` are the text GUIDs that start
    // there, in order. Reads up to limit + kScanReach - 1. Returns where it stopped: at `limit`, or
    // a little after it when a comment's end or a text GUID went past it.
    std::size_t Scan(const ScanBuffer& buffer, std::size_t from, std::size_t limit,
                     const std::vector<GuidTextMatch>& texts);
    // The text ends after the bytes scanned.
    void Finish();
    void Reset();

    // The GUID that starts a literal still open, which a convention may name when the literal
    // closes right after it; else the next byte to scan.
    std::uint64_t HeldFrom() const;

  private:
    enum class State : std::uint8_t {
        kCode,
        kIdentifier,
        kNumber,
        kString,
        kLineComment,
        kBlockComment,
    };

    const char* Run(const char* p, const char* bound);
    const char* StepCode(const char* p, const char* bound);
    const char* OnEvent(const char* p);
    const char* OnCalleeWord(const char* p);
    const char* OnText(const GuidTextMatch& text, const char* p);
    const char* TokenReadTo(const char* p, const char* end, const char* bound);
    const char* RunIdentifier(const char* p, const char* bound);
    const char* RunNumber(const char* p, const char* bound);
    const char* RunString(const char* p, const char* bound);
    const char* RunLineComment(const char* p, const char* bound);
    const char* RunBlockComment(const char* p, const char* bound);

    void EndString(std::uint64_t closeOffset, bool closed);
    // The identifier or number being read ends before `end`.
    void EmitPending(const char* end);
    void Emit(TokenKind kind, std::uint64_t offset, std::string_view text, bool cut);
    void EmitPunctuator(const char* p);
    void BeginText(const char* p);
    void AppendText(const char* begin, const char* end);

    std::uint64_t OffsetOf(const char* p) const {
        return m_buffer->offset + static_cast<std::uint64_t>(p - m_buffer->data);
    }
    int ByteBefore(const char* p, std::size_t back) const;
    BackwardReader ReaderBefore(std::uint64_t offset);

    GuidConventions& m_conventions;
    GuidSink& m_sink;
    const ScanBuffer* m_buffer = nullptr;
    CommentSpans m_comments;
    std::uint64_t m_position = 0;

    State m_state = State::kCode;
    // The token, literal or comment being read. An identifier or number that started in this
    // buffer is read where it stands; one that goes on past the buffer is kept in m_text.
    std::uint64_t m_tokenOffset = 0;
    const char* m_textStart = nullptr;
    bool m_textInBuffer = false;
    char m_text[kMaxTokenText] = {};
    std::size_t m_textSize = 0;
    bool m_textCut = false;
    char m_numberLast = 0;
    char m_quote = 0;
    bool m_escaped = false;
    bool m_copying = false;  // a convention reads the literal being scanned
    bool m_stringIsGuid = false;
    std::uint64_t m_stringGuidOffset = 0;
    std::uint64_t m_stringGuidEnd = 0;

    // The bytes a backward reader looks at when they lie partly before the buffer.
    char m_window[kLookBackBytes] = {};
};

}  // namespace morvik
