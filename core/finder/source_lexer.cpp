#include "finder/source_lexer.h"

#include <cstring>
#include <string_view>

#include "finder/byte_classes.h"
#include "finder/byte_scan.h"
#include "finder/convention_table.h"
#include "finder/guid_conventions.h"
#include "finder/pre_filter_needles.h"

namespace morvik {

namespace {

enum ByteClass : unsigned char {
    kOtherByte,
    kBlankByte,
    kLineBreakByte,
    kIdentifierStartByte,
    kDigitByte,
    kBackslashByte,
    kLessByte,
    kEventByte,
};

struct ByteClasses {
    unsigned char of[256];

    constexpr ByteClasses() : of() {
        for (int c = 0; c < 256; ++c) {
            if (IsBlankByte(static_cast<unsigned char>(c))) of[c] = kBlankByte;
            if (IsIdentifierByte(static_cast<unsigned char>(c))) of[c] = kIdentifierStartByte;
        }
        for (int c = 0; c < 256; ++c) {
            if (IsNeedleByte(static_cast<char>(c))) of[c] = kEventByte;
        }
        of[int{'\n'}] = kLineBreakByte;
        for (int c = '0'; c <= '9'; ++c) of[c] = kDigitByte;
        of[int{'\\'}] = kBackslashByte;
        of[int{'<'}] = kLessByte;
    }
};

constexpr ByteClasses kClasses;

// For each byte, the rows of the convention table whose needle it is, in the table's order.
constexpr std::size_t kMaxRowsAtNeedle = 4;

struct NeedleRowList {
    unsigned char count = 0;
    const ConventionRow* rows[kMaxRowsAtNeedle] = {};
};

struct NeedleRows {
    NeedleRowList at[256];

    constexpr NeedleRows() : at() {
        for (const ConventionRow& row : kConventionRows) {
            if (row.needle.text.empty()) continue;
            NeedleRowList& list = at[static_cast<unsigned char>(row.needle.text[0])];
            // The lexer's own bytes open comments and literals: no row could ever start there.
            for (char own : kCommentAndLiteralBytes) {
                if (row.needle.text[0] == own) throw "a row's needle is a byte the lexer owns";
            }
            if (!row.mayStart) throw "a row with a needle says where it may start";
            if (list.count == kMaxRowsAtNeedle) throw "too many rows share a needle byte";
            list.rows[list.count++] = &row;
        }
    }
};

constexpr NeedleRows kNeedleRows;

// The rows of `list` that may start at its needle at `q`, by the bytes after it: one bit each, in
// the list's order.
unsigned RowsMayStart(const NeedleRowList& list, const char* q) {
    unsigned starting = 0;
    for (unsigned k = 0; k < list.count; ++k) {
        if (list.rows[k]->mayStart(q + 1, q + kScanReach)) starting |= 1u << k;
    }
    return starting;
}

// Whether any row of the needle byte before `p` may start there.
bool AnyRowMayStart(const char* p, const char* end) {
    const NeedleRowList& list = kNeedleRows.at[static_cast<unsigned char>(p[-1])];
    for (unsigned k = 0; k < list.count; ++k) {
        if (list.rows[k]->mayStart(p, end)) return true;
    }
    return false;
}

// For each needle byte, whether a row may start at it: most needle bytes have one row, whose own
// look-ahead is asked, as directly as if the lexer knew it.
struct NeedleMayStart {
    MayStart of[256];

    constexpr NeedleMayStart() : of() {
        for (int c = 0; c < 256; ++c) {
            const NeedleRowList& list = kNeedleRows.at[c];
            if (list.count == 1) of[c] = list.rows[0]->mayStart;
            if (list.count > 1) of[c] = AnyRowMayStart;
        }
    }
};

constexpr NeedleMayStart kNeedleMayStart;

// The marker the table declares (kMarkerTokens) that stands at `p`, a "<"; empty for none. Its
// bytes are within the lexer's reach.
std::string_view MarkerAt(const char* p) {
    for (std::string_view marker : kMarkerTokens) {
        if (std::string_view(p, marker.size()) == marker) return marker;
    }
    return {};
}

// The rows of `list` that start at its needle at `q`, once a look-ahead said one may: a lone row
// is the one.
unsigned RowsStarting(const NeedleRowList& list, const char* q) {
    return list.count == 1 ? 1u : RowsMayStart(list, q);
}

// The prefixes of a C++ raw string literal.
constexpr std::string_view kRawPrefixes[] = {"R", "u8R", "uR", "UR", "LR"};

bool IsBlankOrLineBreak(char c) {
    const unsigned char byteClass = kClasses.of[static_cast<unsigned char>(c)];
    return byteClass == kBlankByte || byteClass == kLineBreakByte;
}

// The end of the identifier that goes on at `p`, or `p` + kScanReach - 1 when it goes on further.
const char* IdentifierEnd(const char* p) {
    return SkipIdentifierBytes(p, p + kScanReach - 1);
}

constexpr std::size_t kMaxRawPrefix = 3;

bool IsRawPrefix(std::string_view text) {
    for (std::string_view prefix : kRawPrefixes) {
        if (text == prefix) return true;
    }
    return false;
}

// The length of a raw string's delimiter after its quote (at `p`), up to its "(", or npos when
// none stands there: at most 16 bytes, none a blank, a parenthesis, a backslash or a quote.
std::size_t RawDelimiterLength(const char* p, std::size_t maxLength) {
    for (std::size_t k = 0; k <= maxLength; ++k) {
        const char c = p[k];
        if (c == '(') return k;
        if (c == ')' || c == '\\' || c == '"' || c == '\n' ||
            IsBlankByte(static_cast<unsigned char>(c)) || c == 0) {
            break;
        }
    }
    return std::string_view::npos;
}

bool IsCodeState(int state) {
    return state <= 2;
}

// A stretch this long is read from near its end: of its tokens only the last kCapacity count.
constexpr std::ptrdiff_t kLongStretch = 256;

// Where reading code from `begin` (in code, at no token) to `end` may start instead so that the
// last `tokens` tokens, and the rest of what the reading leaves, come out the same: a line break
// that nothing escapes, with at least `tokens` runs of bytes that hold a token after it. A token
// goes on over no blank or line break, and each byte in code but a blank, a line break and the
// "\" of an escaped one belongs to a token; a line break starts afresh. `begin` when none.
const char* LastTokensStart(const char* begin, const char* end, unsigned tokens) {
    const char* p = end;
    unsigned runs = 0;
    bool holdsToken = false;
    while (p > begin) {
        const char c = p[-1];
        if (IsBlankOrLineBreak(c)) {
            if (holdsToken) ++runs;
            holdsToken = false;
            if (c == '\n' && runs >= tokens && p - 1 - begin >= 2 && p[-2] != '\\' &&
                !(p[-2] == '\r' && p[-3] == '\\')) {
                return p - 1;
            }
        } else if (c != '\\') {
            holdsToken = true;
        }
        --p;
    }
    return begin;
}

}  // namespace

std::size_t SourceLexer::Scan(const ScanBuffer& buffer, std::size_t from, std::size_t limit,
                              const std::vector<GuidTextMatch>& texts) {
    m_data = buffer.data;
    m_offset = buffer.offset;
    m_before[0] = buffer.before[0];
    m_before[1] = buffer.before[1];
    const char* p = buffer.data + from;
    if (m_continueStretch) OpenStretch(p);
    for (const GuidTextMatch& text : texts) {
        // Nothing the lexer reads runs into a text GUID: a text's first byte follows no
        // identifier byte, and comment ends, line breaks and quotes are none of its bytes.
        p = Run(p, buffer.data + text.at);
        p = OnText(text, p);
    }
    p = Run(p, buffer.data + limit);
    // Code passed over never ends between a "\" and the line break it escapes: the next buffer
    // would read that line break as one that starts a line.
    if (m_stretchStart && p > buffer.data && p[-1] == '\\') {
        if (p[0] == '\n') {
            p += 1;
        } else if (p[0] == '\r' && p[1] == '\n') {
            p += 2;
        }
    } else if (m_stretchStart && p - buffer.data >= 2 && p[-2] == '\\' && p[-1] == '\r' &&
               p[0] == '\n') {
        p += 1;
    }
    m_position = OffsetOf(p);
    return static_cast<std::size_t>(p - buffer.data);
}

void SourceLexer::LeaveBuffer(bool textEnds) {
    if (!m_data) return;
    const char* const p = m_data + (m_position - m_offset);
    // The code passed over is read before the buffer goes away (unless nothing more will look
    // back at it); an open stretch goes on in the next buffer as one.
    if (m_deferring && !textEnds) {
        const bool open = m_stretchStart != nullptr;
        Catch(p, false);
        m_continueStretch = open;
    }
    // A token that goes on past the buffer keeps its bytes so far.
    if ((m_state == State::kIdentifier || m_state == State::kNumber) && m_textInBuffer) {
        AppendText(m_textStart, p);
        m_textInBuffer = false;
    }
    m_data = nullptr;
}

const char* SourceLexer::Run(const char* p, const char* bound) {
    while (p < bound) {
        if (m_stretchStart) {
            p = Skip(p, bound);
            continue;
        }
        switch (m_state) {
            case State::kCode:
                if (m_conventions.Active()) {
                    p = StepCode(p, bound);
                } else {
                    OpenStretch(p);
                }
                break;
            case State::kIdentifier:
                p = RunIdentifier(p, bound);
                break;
            case State::kNumber:
                p = RunNumber(p, bound);
                break;
            case State::kLiteral:
                p = RunLiteral(p, bound);
                break;
            case State::kLineComment:
                p = RunLineComment(p, bound);
                break;
            case State::kBlockComment:
                p = RunBlockComment(p, bound);
                break;
        }
    }
    return p;
}

// Code while no convention reads: from one byte that may matter to the next. What lies between
// is left unread in the open stretch; the bytes that start nothing end it only when they are
// comments or literals. Returns when a literal or a convention starts, or at the bound.
const char* SourceLexer::Skip(const char* p, const char* bound) {
    for (;;) {
        const char* const q = FindCodeEvent(p, bound);
        if (q == bound) return q;
        switch (*q) {
            case '/':
                if (q[1] == '/' || q[1] == '*') {
                    CloseStretch(q);
                    BeginComment(q, q[1] == '/' ? State::kLineComment : State::kBlockComment);
                    p = m_state == State::kLineComment ? RunLineComment(q + 2, bound)
                                                       : RunBlockComment(q + 2, bound);
                    // The comment ends where code goes on, in a stretch of its own.
                    if (p >= bound || m_state != State::kCode) return p;
                    OpenStretch(p);
                    continue;
                }
                p = PassPunctuator(q, bound);
                if (p == bound) return p;
                continue;
            case '"':
                return OnQuoteInStretch(q);
            case '\'':
                return OnApostropheInStretch(q);
            default:
                if (const MayStart mayStart = kNeedleMayStart.of[static_cast<unsigned char>(*q)]) {
                    if (!mayStart(q + 1, q + kScanReach)) {
                        p = PassPunctuator(q, bound);
                        if (p == bound) return p;
                        continue;
                    }
                    return SkipToNeedle(q);
                }
                const char* const nameEnd = IdentifierEnd(q);
                if (!CallMayFollow(nameEnd, q + kScanReach - 1)) {
                    p = q + 1;
                    continue;
                }
                return OnCalleeWord(q, nameEnd);
        }
    }
}

// A byte that starts nothing, passed over: it ends the open stretch as a token, and the next
// stretch starts after it, in this buffer (nothing it does can set a convention reading).
const char* SourceLexer::PassPunctuator(const char* q, const char* bound) {
    CloseStretch(q);
    // Made where it is kept: a copy would read the token in wider pieces than it was written in,
    // and wait for the writes to land.
    Stretch& stretch = NewStretch(Stretch::Kind::kToken);
    stretch.number = m_nextStretch++;
    stretch.token.kind = TokenKind::kPunctuator;
    stretch.token.punctuator = *q;
    stretch.token.cut = false;
    stretch.token.offset = OffsetOf(q);
    stretch.token.end = stretch.token.offset + 1;
    if (q + 1 < bound) OpenStretch(q + 1);
    return q + 1;
}

const char* SourceLexer::OnQuoteInStretch(const char* q) {
    // A raw string's prefix (u8R, LR, ...) or C#'s @ and $ before the quote say what literal it
    // opens; a quote after anything else opens a plain one.
    const int before = ByteBefore(q, 1);
    const bool afterWord = before >= 0 && IsIdentifierByte(static_cast<unsigned char>(before));
    if (before == '@' || before == '$' || (afterWord && MayBeRawPrefix(q))) {
        Catch(q, false);
    } else {
        CloseStretch(q);
    }
    return OnQuote(q);
}

const char* SourceLexer::OnApostropheInStretch(const char* q) {
    // After a number, a digit separator; after a prefix (L, u8), a character literal.
    const int before = ByteBefore(q, 1);
    if (before < 0 || !IsIdentifierByte(static_cast<unsigned char>(before))) {
        CloseStretch(q);
        return OnApostrophe(q);
    }
    Catch(q, false);
    return m_state == State::kNumber ? q : OnApostrophe(q);
}

// A word of a list macro's name: the identifier holding it is read whole, and may start a call.
// The code before it is read only where a row may look back past the call: its first argument
// may be a GUID (convention_table.h).
const char* SourceLexer::OnCalleeWord(const char* q, const char* nameEnd) {
    const bool lookBack = FirstArgumentMayBeGuid(nameEnd, q + kScanReach - 1);
    // Other calls are looked back at from their name on only: the code before it need not be
    // read.
    const char* const name = lookBack ? nullptr : NameStart(q);
    if (!lookBack) DropStretches();
    if (name) {
        m_stretchStart = nullptr;
        m_deferring = false;
        m_state = State::kCode;
    } else {
        Catch(q, false);
    }
    if (m_state == State::kCode) {
        BeginText(name ? name : q);
        m_state = State::kIdentifier;
    }
    m_calleeWord = m_state == State::kIdentifier;
    if (m_calleeWord && !lookBack) m_ring.SetOffsetFloor(m_tokenOffset);
    return q;
}

// Code while a convention reads: token after token, as long as Run would come straight back here
// (in code, no stretch open, a convention still reading), without a round through Run for each.
const char* SourceLexer::StepCode(const char* p, const char* bound) {
    do {
        p = StepToken(p, bound);
    } while (p < bound && m_state == State::kCode && !m_stretchStart && m_conventions.Active());
    return p;
}

const char* SourceLexer::StepToken(const char* p, const char* bound) {
    switch (kClasses.of[static_cast<unsigned char>(*p)]) {
        case kBlankByte:
            // Only these blanks keep a "#" at the start of its line (so does C: not CR).
            do {
                if (*p == '\r') m_lineStart = false;
                ++p;
            } while (p < bound && kClasses.of[static_cast<unsigned char>(*p)] == kBlankByte);
            return p;
        case kLineBreakByte: {
            Token token;
            token.kind = TokenKind::kLineEnd;
            token.offset = OffsetOf(p);
            token.end = token.offset + 1;
            Emit(token);
            m_lineStart = true;
            return p + 1;
        }
        // A name or a number is read on at once, as Run would read it next, without a round
        // through Run's dispatch for each token while a convention reads.
        case kIdentifierStartByte:
            BeginText(p);
            m_state = State::kIdentifier;
            return RunIdentifier(p, bound);
        case kDigitByte:
            BeginText(p);
            m_numberLast = 0;
            m_state = State::kNumber;
            return RunNumber(p, bound);
        case kBackslashByte:
            // An escaped line break joins two lines into one.
            if (p[1] == '\n') return p + 2;
            if (p[1] == '\r' && p[2] == '\n') return p + 3;
            EmitPunctuator(p);
            return p + 1;
        case kLessByte:
            if (const std::string_view marker = MarkerAt(p); !marker.empty()) {
                Token token;
                token.kind = TokenKind::kMarker;
                token.offset = OffsetOf(p);
                token.end = token.offset + marker.size();
                token.text = marker;
                Emit(token);
                return p + marker.size();
            }
            EmitPunctuator(p);
            return p + 1;
        case kEventByte:
            return OnEvent(p);
        default:
            EmitPunctuator(p);
            if (*p == '(') return ReadCallAtOnce(p + 1, bound);
            return p + 1;
    }
}

// The "(" before `p` was just handed over. Where the machines reading want the arguments after it
// at once, and they are written plainly, they are read from their bytes: their tokens go into the
// ring as Emit would put them (the last that the ring keeps), and to the conventions as one.
const char* SourceLexer::ReadCallAtOnce(const char* p, const char* bound) {
    if (m_deferring || m_catching || m_calleeWord || !m_conventions.WantPlainCall()) return p;
    const char* const end = ReadPlainCall(p, bound, m_plainCall);
    if (!end) return p;
    m_plainCall.base = m_data;
    m_plainCall.baseOffset = m_offset;
    // The machines take the call, unless one cannot take all of its tokens; the ring gets them
    // after, which no machine looks at.
    if (!m_conventions.FeedPlainCall(m_plainCall)) return p;
    const std::size_t tokens = 2 * m_plainCall.count;
    const std::size_t first = tokens > TokenRing::kCapacity ? tokens - TokenRing::kCapacity : 0;
    for (std::size_t t = first; t < tokens; ++t) {
        const PlainArgument& argument = m_plainCall.arguments[t / 2];
        TokenPlace token;
        if (t % 2 == 0) {
            token.kind = argument.number ? TokenKind::kNumber : TokenKind::kIdentifier;
            token.offset = OffsetOf(argument.text.data());
            token.end = token.offset + argument.text.size();
            m_ring.Push(token, argument.text, m_lineStart, m_nextStretch);
        } else {
            token.punctuator = *argument.after;
            token.offset = OffsetOf(argument.after);
            token.end = token.offset + 1;
            m_ring.Push(token, std::string_view(), m_lineStart, m_nextStretch);
        }
        m_lineStart = false;
    }
    return end;
}

const char* SourceLexer::OnEvent(const char* p) {
    switch (*p) {
        case '/':
            if (p[1] == '/' || p[1] == '*') {
                BeginComment(p, p[1] == '/' ? State::kLineComment : State::kBlockComment);
                return p + 2;
            }
            EmitPunctuator(p);
            return p + 1;
        case '"':
            return OnQuote(p);
        case '\'':
            return OnApostrophe(p);
        default:
            EmitPunctuator(p);
            if (kNeedleMayStart.of[static_cast<unsigned char>(*p)](p + 1, p + kScanReach)) {
                const NeedleRowList& list = kNeedleRows.at[static_cast<unsigned char>(*p)];
                StartRows(RowsStarting(list, p), *p);
            }
            return p + 1;
    }
}

// A row's needle while no convention reads, before what it needs is read into the ring. A row
// that names nothing by the tokens before its needle (a "# define" line's list) looks back from
// its needle only: where no row starting here looks back, the code before is not read.
const char* SourceLexer::SkipToNeedle(const char* q) {
    const NeedleRowList& list = kNeedleRows.at[static_cast<unsigned char>(*q)];
    const unsigned starting = RowsStarting(list, q);
    bool looksBack = false;
    for (unsigned k = 0; k < list.count; ++k) {
        if ((starting & (1u << k)) && list.rows[k]->nameBefore) looksBack = true;
    }
    if (!looksBack) DropStretches();
    Catch(q, true);
    EmitPunctuator(q);
    StartRows(starting, *q);
    return q + 1;
}

// Starts the rows of `starting` at their needle, the ring's last token, where it stands as they
// need: first on its line, for a row that says so.
void SourceLexer::StartRows(unsigned starting, char needle) {
    const NeedleRowList& list = kNeedleRows.at[static_cast<unsigned char>(needle)];
    for (unsigned k = 0; k < list.count; ++k) {
        const ConventionRow& row = *list.rows[k];
        if (!(starting & (1u << k)) || (row.atLineStart && !m_ring.Back(0)->lineStart)) continue;
        m_conventions.OnNeedle(row, m_ring);
    }
}

// A quote in code, maybe right after an identifier not yet handed over: a raw string's prefix.
const char* SourceLexer::OnQuote(const char* p) {
    if (m_state == State::kIdentifier) {
        const std::size_t delimiter = RawDelimiterLength(p + 1, kMaxDelimiter);
        if (delimiter != std::string_view::npos && IsRawPrefix(PendingText(p))) {
            // The prefix is the literal's, no token of its own.
            m_state = State::kCode;
            m_closing[0] = ')';
            std::memcpy(m_closing + 1, p + 1, delimiter);
            m_closing[delimiter + 1] = '"';
            m_closingSize = delimiter + 2;
            return BeginLiteral(p, LiteralKind::kRaw, delimiter + 2);
        }
    }
    if (m_state == State::kIdentifier || m_state == State::kNumber) {
        EmitPending(p);
        m_state = State::kCode;
    }
    // C#: @"...", $@"..." and @$"...": the ring holds the @ and $ only when they stand right
    // before the quote (the lexer caught up to read them).
    const std::uint64_t offset = OffsetOf(p);
    const RingToken* last = m_deferring ? nullptr : m_ring.Back(0);
    bool verbatim = false;
    if (last && last->end == offset) {
        const RingToken* at = m_ring.Back(1);
        verbatim = last->Is('@') || (last->Is('$') && at && at->Is('@') && at->end == last->offset);
    }
    if (verbatim) {
        // The @ and $ are the literal's, no tokens of their own.
        m_ring.DropLast(last->Is('$') ? 2 : 1);
        return BeginLiteral(p, LiteralKind::kVerbatim, 1);
    }
    if (p[1] == '"' && p[2] == '"') {
        std::size_t quotes = 3;
        while (quotes < kScanReach - 1 && p[quotes] == '"') ++quotes;
        std::memset(m_closing, '"', quotes < sizeof m_closing ? quotes : sizeof m_closing);
        m_closingSize = quotes < sizeof m_closing ? quotes : sizeof m_closing;
        return BeginLiteral(p, LiteralKind::kRawQuotes, quotes);
    }
    return BeginLiteral(p, LiteralKind::kQuoted, 1);
}

// An apostrophe in code: in a number a digit separator (C++14), else a character literal.
const char* SourceLexer::OnApostrophe(const char* p) {
    if (m_state == State::kIdentifier || m_state == State::kNumber) {
        EmitPending(p);
        m_state = State::kCode;
    }
    return BeginLiteral(p, LiteralKind::kQuoted, 1);
}

const char* SourceLexer::BeginLiteral(const char* p, LiteralKind kind, std::size_t opening) {
    m_state = State::kLiteral;
    m_literal = kind;
    m_quote = *p;
    m_escaped = false;
    m_closingMatched = 0;
    m_stringIsGuid = false;
    m_literalOffset = OffsetOf(p);
    m_contentOffset = m_literalOffset + opening;
    m_copying = m_conventions.Active();
    if (m_copying) {
        m_textSize = 0;
        m_textCut = false;
    }
    return p + opening;
}

void SourceLexer::BeginComment(const char* p, State state) {
    m_state = state;
    m_literalOffset = OffsetOf(p);
    // No line starts after a comment until a line break: the stretch after it says so when it
    // is read.
    if (m_deferring) {
        m_afterComment = true;
    } else {
        m_lineStart = false;
    }
}

const char* SourceLexer::OnText(const GuidTextMatch& text, const char* p) {
    const std::uint64_t offset = OffsetOf(p);
    if (IsCodeState(static_cast<int>(m_state)) && m_deferring) Catch(p, true);
    switch (m_state) {
        case State::kIdentifier:
        case State::kNumber:
            EmitPending(p);
            m_state = State::kCode;
            [[fallthrough]];
        case State::kCode: {
            m_sink.AddText(offset, text.guid);
            Token token;
            token.kind = TokenKind::kGuidText;
            token.offset = offset;
            token.end = offset + text.length;
            token.isGuid = true;
            token.guidOffset = offset;
            token.text = std::string_view(p, text.length);
            Emit(token);
            m_conventions.OnGuidInCode(offset, m_ring);
            break;
        }
        case State::kLiteral:
            m_sink.AddText(offset, text.guid);
            m_conventions.OnTextGuidAside();
            if (offset == m_contentOffset) {
                m_stringIsGuid = true;
                m_stringGuidOffset = offset;
                m_stringGuid = text.guid;
                m_stringGuidEnd = offset + text.length;
            }
            if (m_copying) AppendText(p, p + text.length);
            m_escaped = false;
            m_closingMatched = 0;
            break;
        case State::kLineComment:
        case State::kBlockComment:
            m_sink.AddText(offset, text.guid);
            m_conventions.OnTextGuidAside();
            break;
    }
    return p + text.length;
}

// The identifier or number being read goes on from `p` to `end`; it ends there unless `end` is the
// bound, where the next bytes may carry it on.
const char* SourceLexer::TokenReadTo(const char* p, const char* end, const char* bound) {
    if (!m_textInBuffer) AppendText(p, end);
    if (end < bound) {
        if (*end == '"' && m_state == State::kIdentifier) return OnQuote(end);
        EmitPending(end);
        m_state = State::kCode;
    }
    return end;
}

const char* SourceLexer::RunIdentifier(const char* p, const char* bound) {
    return TokenReadTo(p, SkipIdentifierBytes(p, bound), bound);
}

// A preprocessing number, as C and C++ read one: digits, letters, "_" and "." after its first
// digit, a sign right after an exponent's e, E, p or P, and a "'" before a digit or letter.
const char* SourceLexer::RunNumber(const char* p, const char* bound) {
    const char* q = p;
    for (; q < bound; ++q) {
        const char c = *q;
        const char e = static_cast<char>(m_numberLast | 0x20);
        if (!IsIdentifierByte(static_cast<unsigned char>(c)) && c != '.' &&
            !((c == '+' || c == '-') && (e == 'e' || e == 'p')) &&
            !(c == '\'' && IsIdentifierByte(static_cast<unsigned char>(q[1])))) {
            break;
        }
        m_numberLast = c;
    }
    return TokenReadTo(p, q, bound);
}

const char* SourceLexer::RunLiteral(const char* p, const char* bound) {
    switch (m_literal) {
        case LiteralKind::kQuoted:
            return RunQuoted(p, bound);
        case LiteralKind::kVerbatim:
            return RunVerbatim(p, bound);
        default:
            return RunClosing(p, bound);
    }
}

// Up to the closing quote, or to the end of the line when there is none (so that a stray quote
// in text that is not C, an apostrophe in a word say, spoils at most its own line).
const char* SourceLexer::RunQuoted(const char* p, const char* bound) {
    const char* q = p;
    for (; q < bound; ++q) {
        const char c = *q;
        if (m_escaped) {
            // An escaped CR LF is one line break.
            m_escaped = c == '\r';
        } else if (c == '\\') {
            m_escaped = true;
        } else if (c == m_quote || c == '\n') {
            break;
        }
    }
    if (m_copying) AppendText(p, q);
    if (q == bound) return q;
    const bool closed = *q == m_quote;
    m_state = State::kCode;
    EndLiteral(OffsetOf(q), OffsetOf(q) + (closed ? 1 : 0), closed);
    return closed ? q + 1 : q;
}

// C#'s @"...": no escapes, lines and all, a doubled quote stands for one.
const char* SourceLexer::RunVerbatim(const char* p, const char* bound) {
    const char* q = p;
    for (; q < bound; ++q) {
        if (*q != '"') continue;
        if (q[1] != '"') break;
        ++q;
    }
    if (m_copying) AppendText(p, q < bound ? q : bound);
    if (q >= bound) return q;
    m_state = State::kCode;
    EndLiteral(OffsetOf(q), OffsetOf(q) + 1, true);
    return q + 1;
}

// C++'s raw strings and C#'s """...""": no escapes, lines and all, up to the bytes that close them.
const char* SourceLexer::RunClosing(const char* p, const char* bound) {
    const char* q = p;
    while (q < bound) {
        if (m_closingMatched == 0) {
            const void* first = std::memchr(q, m_closing[0], static_cast<std::size_t>(bound - q));
            if (!first) {
                q = bound;
                break;
            }
            q = static_cast<const char*>(first);
        }
        if (*q == m_closing[m_closingMatched]) {
            ++q;
            if (++m_closingMatched == m_closingSize) break;
        } else if (m_closingMatched != 0) {
            m_closingMatched = 0;
        } else {
            ++q;
        }
    }
    if (m_copying) AppendText(p, q);
    if (m_closingMatched != m_closingSize) return q;
    m_state = State::kCode;
    const std::uint64_t end = OffsetOf(q);
    EndLiteral(end - m_closingSize, end, true);
    return q;
}

const char* SourceLexer::RunLineComment(const char* p, const char* bound) {
    while (p < bound) {
        const char* lineBreak =
            static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(bound - p)));
        if (!lineBreak) return bound;
        // A "\" before the line break carries the comment on to the next line.
        const int before = ByteBefore(lineBreak, 1);
        if (before == '\\' || (before == '\r' && ByteBefore(lineBreak, 2) == '\\')) {
            p = lineBreak + 1;
            continue;
        }
        m_state = State::kCode;
        return lineBreak;
    }
    return p;
}

// Searched by its "/": comment bodies hold ten times as many "*" (banners, bullet lists) as "/".
// The first "/" that can end the comment is its third byte after the "/*".
const char* SourceLexer::RunBlockComment(const char* p, const char* bound) {
    while (p < bound) {
        const char* slash =
            static_cast<const char*>(std::memchr(p, '/', static_cast<std::size_t>(bound - p)));
        if (!slash) return bound;
        if (ByteBefore(slash, 1) == '*' && OffsetOf(slash) >= m_literalOffset + 3) {
            m_state = State::kCode;
            return slash + 1;
        }
        p = slash + 1;
    }
    return p;
}

void SourceLexer::EndLiteral(std::uint64_t closeOffset, std::uint64_t endOffset, bool closed) {
    const bool exact = closed && m_stringIsGuid && m_stringGuidEnd == closeOffset;
    Token token;
    token.kind = TokenKind::kString;
    token.offset = m_literalOffset;
    token.end = endOffset;
    if (m_copying) {
        token.text = std::string_view(m_text, m_textSize);
        token.cut = m_textCut;
    }
    token.isGuid = exact;
    token.guidOffset = m_stringGuidOffset;
    // A convention around the GUID looks back at the tokens before the literal.
    if (exact && m_deferring) Catch(nullptr, true);
    Emit(token);
    if (exact) m_conventions.OnGuidString(m_stringGuidOffset, m_stringGuid, m_ring);
}

// Whether the identifier ending at a quote (at `p`) may be a raw string's prefix: it ends in R and
// is no longer than one, or the open stretch does not show all of it.
bool SourceLexer::MayBeRawPrefix(const char* p) const {
    if (p == m_stretchStart) return true;
    if (p[-1] != 'R') return false;
    std::size_t length = 0;
    while (
        length < kMaxRawPrefix + 1 && p - length > m_stretchStart &&
        IsIdentifierByte(static_cast<unsigned char>(p[-1 - static_cast<std::ptrdiff_t>(length)]))) {
        ++length;
    }
    if (length > kMaxRawPrefix) return false;
    return p - length == m_stretchStart || IsRawPrefix(std::string_view(p - length, length));
}

// Where the identifier holding a word at `p` starts, when the open stretch shows it plainly: it
// starts the stretch, or follows a byte that no token goes on over. Else null, and the stretch is
// read to tell.
const char* SourceLexer::NameStart(const char* p) const {
    const char* const limit = p - m_stretchStart > static_cast<std::ptrdiff_t>(kMaxCalleeName)
                                  ? p - kMaxCalleeName
                                  : m_stretchStart;
    while (p > limit && IsIdentifierByte(static_cast<unsigned char>(p[-1]))) --p;
    if (IsDigitByte(*p)) return nullptr;
    if (p == m_stretchStart) return m_stretchStartState == State::kCode ? p : nullptr;
    if (p == limit) return nullptr;
    const char before = p[-1];
    const bool joins = before == '.' || before == '\'' || before == '+' || before == '-';
    return joins ? nullptr : p;
}

void SourceLexer::OpenStretch(const char* p) {
    m_deferring = true;
    m_stretchStart = p;
    if (m_continueStretch) {
        m_continueStretch = false;
        m_stretchStartState = m_state;
    } else {
        m_stretchNumber = m_nextStretch++;
        m_stretchStartState = State::kCode;
        m_stretchAfterComment = m_afterComment;
        m_afterComment = false;
    }
}

void SourceLexer::CloseStretch(const char* end) {
    if (!m_stretchStart) return;
    Stretch& stretch = NewStretch(Stretch::Kind::kCode);
    stretch.number = m_stretchNumber;
    stretch.begin = m_stretchStart;
    stretch.end = end;
    stretch.startState = m_stretchStartState;
    stretch.afterComment = m_stretchAfterComment;
    m_stretchStart = nullptr;
    // A token the stretch started in is the stretch's: what follows starts in code.
    m_state = State::kCode;
}

void SourceLexer::Defer(Stretch::Kind kind, const TokenPlace& token) {
    Stretch& stretch = NewStretch(kind);
    stretch.number = m_nextStretch++;
    stretch.token = token;
}

// The oldest stretch kept gives way: a look back never reaches it.
SourceLexer::Stretch& SourceLexer::NewStretch(Stretch::Kind kind) {
    if (m_stretchCount == kRingReach) {
        m_firstStretch = (m_firstStretch + 1) % kRingReach;
        --m_stretchCount;
    }
    Stretch& stretch = m_stretches[(m_firstStretch + m_stretchCount) % kRingReach];
    ++m_stretchCount;
    stretch.kind = kind;
    return stretch;
}

// The stretches closed are passed over for good. The one before the open stretch was a token or
// a comment: no line starts after it unless a line break follows.
void SourceLexer::DropStretches() {
    if (m_stretchCount != 0) {
        m_lineStart = false;
        m_state = State::kCode;
    }
    m_firstStretch = 0;
    m_stretchCount = 0;
    if (m_stretchStart) m_ring.SetFloor(m_stretchNumber);
}

void SourceLexer::Catch(const char* end, bool complete) {
    const State current = m_state;
    m_deferring = false;
    m_catching = true;
    for (std::size_t k = 0; k < m_stretchCount; ++k) {
        const Stretch& stretch = m_stretches[(m_firstStretch + k) % kRingReach];
        m_emitStretch = stretch.number;
        switch (stretch.kind) {
            case Stretch::Kind::kCode:
                if (stretch.afterComment) m_lineStart = false;
                m_state = stretch.startState;
                ReadStretch(stretch.begin, stretch.end);
                if (m_state == State::kIdentifier || m_state == State::kNumber) {
                    EmitPending(stretch.end);
                }
                m_state = State::kCode;
                break;
            case Stretch::Kind::kToken:
                m_ring.Push(stretch.token, {}, m_lineStart, stretch.number);
                m_lineStart = false;
                break;
        }
    }
    m_firstStretch = 0;
    m_stretchCount = 0;
    if (m_stretchStart) {
        m_emitStretch = m_stretchNumber;
        if (m_stretchAfterComment) m_lineStart = false;
        m_stretchAfterComment = false;
        m_state = m_stretchStartState;
        ReadStretch(m_stretchStart, end);
        if (complete && (m_state == State::kIdentifier || m_state == State::kNumber)) {
            EmitPending(end);
            m_state = State::kCode;
        }
        m_stretchStart = nullptr;
    } else {
        m_state = current;
    }
    m_catching = false;
    m_ring.SetFloor(m_nextStretch > kRingReach ? m_nextStretch - kRingReach : 0);
}

// Code passed over, read only for the ring: of its tokens only the last kCapacity can be looked
// back at, so the others are only found, not made.
void SourceLexer::ReadStretch(const char* p, const char* end) {
    // A token the stretch started in goes on first.
    while (p < end && m_state != State::kCode) {
        p = m_state == State::kIdentifier ? RunIdentifier(p, end) : RunNumber(p, end);
    }
    // The token that may go on past the end is no found one: one run more.
    if (end - p > kLongStretch) p = LastTokensStart(p, end, TokenRing::kCapacity + 1);
    FoundToken found[TokenRing::kCapacity];
    unsigned count = 0;
    auto keep = [&](const char* begin, const char* stop, TokenKind kind) {
        found[count++ % TokenRing::kCapacity] = {begin, stop, kind, m_lineStart};
        m_lineStart = false;
    };
    while (p < end) {
        const char c = *p;
        switch (kClasses.of[static_cast<unsigned char>(c)]) {
            case kBlankByte:
                if (c == '\r') m_lineStart = false;
                ++p;
                continue;
            case kLineBreakByte:
                m_lineStart = true;
                ++p;
                continue;
            case kIdentifierStartByte:
            case kDigitByte: {
                const char* q = p + 1;
                if (IsDigitByte(c)) {
                    char last = c;
                    for (; q < end; ++q) {
                        const char d = *q;
                        const char e = static_cast<char>(last | 0x20);
                        if (!IsIdentifierByte(static_cast<unsigned char>(d)) && d != '.' &&
                            !((d == '+' || d == '-') && (e == 'e' || e == 'p')) &&
                            !(d == '\'' && IsIdentifierByte(static_cast<unsigned char>(q[1])))) {
                            break;
                        }
                        last = d;
                    }
                    if (q == end) m_numberLast = last;
                } else {
                    q = SkipIdentifierBytes(q, end);
                }
                const TokenKind kind = IsDigitByte(c) ? TokenKind::kNumber : TokenKind::kIdentifier;
                if (q == end) {
                    // It may go on past the stretch: read on as a token of its own.
                    PushFound(found, count);
                    count = 0;
                    BeginText(p);
                    m_state = kind == TokenKind::kNumber ? State::kNumber : State::kIdentifier;
                    return;
                }
                keep(p, q, kind);
                p = q;
                continue;
            }
            case kBackslashByte:
                if (p[1] == '\n') {
                    p += 2;
                    continue;
                }
                if (p[1] == '\r' && p[2] == '\n') {
                    p += 3;
                    continue;
                }
                break;
            case kLessByte:
                if (const std::string_view marker = MarkerAt(p); !marker.empty()) {
                    keep(p, p + marker.size(), TokenKind::kMarker);
                    p += marker.size();
                    continue;
                }
                break;
            default:
                break;
        }
        keep(p, p + 1, TokenKind::kPunctuator);
        ++p;
    }
    PushFound(found, count);
}

// The last tokens found in a stretch, oldest first, into the ring.
void SourceLexer::PushFound(const FoundToken* found, unsigned count) {
    const unsigned first = count > TokenRing::kCapacity ? count - TokenRing::kCapacity : 0;
    for (unsigned k = first; k < count; ++k) {
        const FoundToken& f = found[k % TokenRing::kCapacity];
        const std::size_t size = static_cast<std::size_t>(f.end - f.begin);
        Token token;
        token.kind = f.kind;
        token.punctuator = f.kind == TokenKind::kPunctuator ? *f.begin : 0;
        token.offset = OffsetOf(f.begin);
        token.end = OffsetOf(f.end);
        token.cut = size > kMaxTokenText;
        token.text = std::string_view(f.begin, token.cut ? kMaxTokenText : size);
        m_ring.Push(token, token.text, f.lineStart, m_emitStretch);
    }
}

void SourceLexer::EmitPending(const char* end) {
    Token token;
    token.kind = m_state == State::kIdentifier ? TokenKind::kIdentifier : TokenKind::kNumber;
    token.offset = m_tokenOffset;
    if (!m_textInBuffer) {
        token.text = std::string_view(m_text, m_textSize);
        token.cut = m_textCut;
        token.end = end ? OffsetOf(end) : m_tokenOffset + m_textSize;
    } else {
        const std::size_t size = static_cast<std::size_t>(end - m_textStart);
        token.cut = size > kMaxTokenText;
        token.text = std::string_view(m_textStart, token.cut ? kMaxTokenText : size);
        token.end = OffsetOf(end);
    }
    Emit(token);
    if (m_calleeWord) {
        m_calleeWord = false;
        if (!token.cut) m_conventions.OnCalleeName(token.text);
    }
}

void SourceLexer::Emit(Token& token) {
    if (token.kind != TokenKind::kLineEnd && token.kind != TokenKind::kEndOfText) {
        if (m_deferring) {
            Defer(Stretch::Kind::kToken, token);
            return;
        }
        m_ring.Push(token, token.text, m_lineStart, m_catching ? m_emitStretch : m_nextStretch);
        m_lineStart = false;
    }
    if (!m_conventions.Active()) return;
    m_conventions.Feed(token, m_ring);
}

void SourceLexer::EmitPunctuator(const char* p) {
    Token token;
    token.kind = TokenKind::kPunctuator;
    token.punctuator = *p;
    token.offset = OffsetOf(p);
    token.end = token.offset + 1;
    Emit(token);
}

void SourceLexer::BeginText(const char* p) {
    m_tokenOffset = OffsetOf(p);
    m_textStart = p;
    m_textInBuffer = true;
    m_textSize = 0;
    m_textCut = false;
}

void SourceLexer::AppendText(const char* begin, const char* end) {
    std::size_t size = static_cast<std::size_t>(end - begin);
    if (size > kMaxTokenText - m_textSize) {
        size = kMaxTokenText - m_textSize;
        m_textCut = true;
    }
    std::memcpy(m_text + m_textSize, begin, size);
    m_textSize += size;
}

std::string_view SourceLexer::PendingText(const char* end) const {
    if (!m_textInBuffer) return std::string_view(m_text, m_textCut ? kMaxTokenText : m_textSize);
    const std::size_t size = static_cast<std::size_t>(end - m_textStart);
    return std::string_view(m_textStart, size > kMaxTokenText ? kMaxTokenText : size);
}

int SourceLexer::ByteBefore(const char* p, std::size_t back) const {
    if (static_cast<std::size_t>(p - m_data) >= back) {
        return static_cast<unsigned char>(p[-static_cast<std::ptrdiff_t>(back)]);
    }
    return m_before[back - 1 - static_cast<std::size_t>(p - m_data)];
}

void SourceLexer::Finish() {
    if (!m_deferring && !m_stretchStart) {
        switch (m_state) {
            case State::kIdentifier:
            case State::kNumber:
                EmitPending(nullptr);
                break;
            case State::kLiteral:
                EndLiteral(0, 0, false);
                break;
            default:
                break;
        }
    }
    m_state = State::kCode;
    m_conventions.Finish();
}

void SourceLexer::Reset() {
    m_ring.Reset();
    m_position = 0;
    m_state = State::kCode;
    m_lineStart = true;
    m_textInBuffer = false;
    m_textSize = 0;
    m_textCut = false;
    m_calleeWord = false;
    m_nextStretch = 0;
    m_emitStretch = 0;
    m_catching = false;
    m_deferring = false;
    m_stretchStart = nullptr;
    m_continueStretch = false;
    m_afterComment = false;
    m_stretchAfterComment = false;
    m_firstStretch = 0;
    m_stretchCount = 0;
}

std::uint64_t SourceLexer::HeldFrom() const {
    // Until a literal's closing bytes are seen right after its GUID, a convention may still name
    // that GUID. Past them, the literal holds nothing back, however long it goes on.
    const bool mayBeExact = m_state == State::kLiteral && m_stringIsGuid &&
                            m_position - m_closingMatched <= m_stringGuidEnd;
    return mayBeExact ? m_stringGuidOffset : m_position;
}

}  // namespace morvik
