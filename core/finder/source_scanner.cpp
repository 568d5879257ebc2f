#include "finder/source_scanner.h"

#include <cstring>
#include <string_view>

#include "finder/byte_scan.h"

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
        for (char c : kCodeEventBytes) of[static_cast<unsigned char>(c)] = kEventByte;
        for (char c : {' ', '\t', '\r', '\v', '\f'}) of[static_cast<unsigned char>(c)] = kBlankByte;
        of[int{'\n'}] = kLineBreakByte;
        for (int c = 'a'; c <= 'z'; ++c) of[c] = kIdentifierStartByte;
        for (int c = 'A'; c <= 'Z'; ++c) of[c] = kIdentifierStartByte;
        of[int{'_'}] = kIdentifierStartByte;
        for (int c = 0x80; c < 256; ++c) of[c] = kIdentifierStartByte;
        for (int c = '0'; c <= '9'; ++c) of[c] = kDigitByte;
        of[int{'\\'}] = kBackslashByte;
        of[int{'<'}] = kLessByte;
    }
};

constexpr ByteClasses kClasses;

constexpr std::string_view kMarkers[] = {"<<name>>", "<<class>>", "<<external_name>>"};

bool IsBlankOrLineBreak(char c) {
    const unsigned char byteClass = kClasses.of[static_cast<unsigned char>(c)];
    return byteClass == kBlankByte || byteClass == kLineBreakByte;
}

// The looks ahead below decide only what kScanReach lets them see, and leave the rest to the
// conventions: they keep most "{" and "#" from setting one reading for nothing.

const char* SkipBlanks(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    return p;
}

const char* SkipNumber(const char* p, const char* end) {
    while (p < end && (IsIdentifierByte(static_cast<unsigned char>(*p)) || *p == '.')) ++p;
    return p;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Whether what follows a "{" (at `p`) may be a value list: a number and a comma, or a comment or an
// escaped line break that may hide them.
bool ValueListMayFollow(const char* p) {
    const char* const end = p + kScanReach - 1;
    while (p < end && IsBlankOrLineBreak(*p)) ++p;
    if (p == end || *p == '/' || *p == '\\') return true;
    if (!IsDigit(*p)) return false;
    p = SkipNumber(p, end);
    while (p < end && IsBlankOrLineBreak(*p)) ++p;
    return p == end || *p == ',' || *p == '/' || *p == '\\';
}

// Whether a "#" (at `p`) may start "# define NAME value, ...".
bool DefineListMayFollow(const char* p) {
    constexpr std::string_view kDefine = "define";
    const char* const end = p + kScanReach - 1;
    p = SkipBlanks(p, end);
    if (static_cast<std::size_t>(end - p) < kDefine.size() + 1 ||
        std::string_view(p, kDefine.size()) != kDefine) {
        return false;
    }
    p += kDefine.size();
    const char* const name = SkipBlanks(p, end);
    if (name == p) return p == end || *p == '/' || *p == '\\';
    p = name;
    while (p < end && IsIdentifierByte(static_cast<unsigned char>(*p))) ++p;
    if (p == name) return p == end || *p == '/' || *p == '\\';
    p = SkipBlanks(p, end);
    if (p == end || *p == '/' || *p == '\\') return true;
    if (!IsDigit(*p)) return false;
    p = SkipBlanks(SkipNumber(p, end), end);
    return p == end || *p == ',' || *p == '/' || *p == '\\';
}

}  // namespace

std::size_t SourceScanner::Scan(const ScanBuffer& buffer, std::size_t from, std::size_t limit,
                                const std::vector<GuidTextMatch>& texts) {
    m_buffer = &buffer;
    const char* p = buffer.data + from;
    for (const GuidTextMatch& text : texts) {
        // Nothing the scanner reads runs into a text GUID: a text's first byte follows no
        // identifier byte, and comment ends, line breaks and quotes are none of its bytes.
        p = Run(p, buffer.data + text.at);
        p = OnText(text, p);
    }
    p = Run(p, buffer.data + limit);
    // A token that goes on past the buffer keeps its bytes so far: the buffer goes away.
    if ((m_state == State::kIdentifier || m_state == State::kNumber) && m_textInBuffer) {
        AppendText(m_textStart, p);
        m_textInBuffer = false;
    }
    m_position = OffsetOf(p);
    return static_cast<std::size_t>(p - buffer.data);
}

const char* SourceScanner::Run(const char* p, const char* bound) {
    while (p < bound) {
        switch (m_state) {
            case State::kCode:
                p = StepCode(p, bound);
                break;
            case State::kIdentifier:
                p = RunIdentifier(p, bound);
                break;
            case State::kNumber:
                p = RunNumber(p, bound);
                break;
            case State::kString:
                p = RunString(p, bound);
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

const char* SourceScanner::StepCode(const char* p, const char* bound) {
    if (!m_conventions.Active()) {
        p = FindCodeEvent(p, bound);
        if (p == bound) return p;
        return kClasses.of[static_cast<unsigned char>(*p)] == kEventByte ? OnEvent(p)
                                                                         : OnCalleeWord(p);
    }
    switch (kClasses.of[static_cast<unsigned char>(*p)]) {
        case kBlankByte:
            do {
                ++p;
            } while (p < bound && kClasses.of[static_cast<unsigned char>(*p)] == kBlankByte);
            return p;
        case kLineBreakByte:
            Emit(TokenKind::kLineEnd, OffsetOf(p), {}, false);
            return p + 1;
        case kIdentifierStartByte:
            BeginText(p);
            m_state = State::kIdentifier;
            return p;
        case kDigitByte:
            BeginText(p);
            m_numberLast = 0;
            m_state = State::kNumber;
            return p;
        case kBackslashByte:
            // An escaped line break joins two lines into one.
            if (p[1] == '\n') return p + 2;
            if (p[1] == '\r' && p[2] == '\n') return p + 3;
            EmitPunctuator(p);
            return p + 1;
        case kLessByte:
            for (std::string_view marker : kMarkers) {
                if (std::string_view(p, marker.size()) == marker) {
                    Emit(TokenKind::kMarker, OffsetOf(p), marker, false);
                    return p + marker.size();
                }
            }
            EmitPunctuator(p);
            return p + 1;
        case kEventByte:
            return OnEvent(p);
        default:
            EmitPunctuator(p);
            return p + 1;
    }
}

const char* SourceScanner::OnEvent(const char* p) {
    const std::uint64_t offset = OffsetOf(p);
    switch (*p) {
        case '/':
            if (p[1] == '/' || p[1] == '*') {
                m_state = p[1] == '/' ? State::kLineComment : State::kBlockComment;
                m_tokenOffset = offset;
                return p + 2;
            }
            EmitPunctuator(p);
            return p + 1;
        case '"':
        case '\'':
            m_state = State::kString;
            m_quote = *p;
            m_escaped = false;
            m_stringIsGuid = false;
            m_copying = m_conventions.Active();
            BeginText(p);
            m_textInBuffer = false;
            return p + 1;
        case '{':
            EmitPunctuator(p);
            if (ValueListMayFollow(p + 1)) m_conventions.OnOpenBrace(offset, ReaderBefore(offset));
            return p + 1;
        default:  // '#'
            EmitPunctuator(p);
            if (DefineListMayFollow(p + 1) && ReaderBefore(offset).AtLineStart(offset)) {
                m_conventions.OnDefine(offset);
            }
            return p + 1;
    }
}

// A word of kCalleeWords in code, passed over without tokens: the identifier holding it may be a
// list macro's name. Only names of ASCII letters, digits and "_" count (as for ClassifyCallee), so
// that no text GUID can stand inside the bytes read.
const char* SourceScanner::OnCalleeWord(const char* p) {
    auto isNameByte = [](int byte) {
        return byte >= 0 && byte < 0x80 && IsIdentifierByte(static_cast<unsigned char>(byte));
    };
    std::size_t before = 0;
    while (before <= kMaxCalleeName && isNameByte(ByteBefore(p, before + 1))) ++before;
    std::size_t after = 0;
    while (after <= kMaxCalleeName && isNameByte(static_cast<unsigned char>(p[after]))) ++after;
    if (before + after > kMaxCalleeName || ByteBefore(p, before + 1) >= 0x80 ||
        static_cast<unsigned char>(p[after]) >= 0x80) {
        return p + after;
    }
    char name[kMaxCalleeName];
    for (std::size_t k = 0; k < before; ++k) {
        name[k] = static_cast<char>(ByteBefore(p, before - k));
    }
    std::memcpy(name + before, p, after);
    m_conventions.OnCalleeName(std::string_view(name, before + after));
    return p + after;
}

const char* SourceScanner::OnText(const GuidTextMatch& text, const char* p) {
    const std::uint64_t offset = OffsetOf(p);
    switch (m_state) {
        case State::kIdentifier:
        case State::kNumber:
            EmitPending(p);
            m_state = State::kCode;
            [[fallthrough]];
        case State::kCode:
            m_sink.AddText(offset, text.guid);
            if (m_conventions.Active()) {
                Token token;
                token.kind = TokenKind::kGuidText;
                token.offset = offset;
                token.isGuid = true;
                token.guidOffset = offset;
                token.text = std::string_view(p, text.length);
                m_conventions.Feed(token);
            }
            m_conventions.OnGuidInCode(offset, ReaderBefore(offset));
            break;
        case State::kString:
            m_sink.AddText(offset, text.guid);
            m_conventions.OnTextGuidAside();
            if (offset == m_tokenOffset + 1) {
                m_stringIsGuid = true;
                m_stringGuidOffset = offset;
                m_stringGuidEnd = offset + text.length;
            }
            if (m_copying) AppendText(p, p + text.length);
            m_escaped = false;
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
const char* SourceScanner::TokenReadTo(const char* p, const char* end, const char* bound) {
    if (!m_textInBuffer) AppendText(p, end);
    if (end < bound) {
        EmitPending(end);
        m_state = State::kCode;
    }
    return end;
}

const char* SourceScanner::RunIdentifier(const char* p, const char* bound) {
    const char* q = p;
    while (q < bound && IsIdentifierByte(static_cast<unsigned char>(*q))) ++q;
    return TokenReadTo(p, q, bound);
}

// A preprocessing number, as C reads one: digits, letters, "_" and "." after its first digit, and
// a sign right after an exponent's e, E, p or P.
const char* SourceScanner::RunNumber(const char* p, const char* bound) {
    const char* q = p;
    for (; q < bound; ++q) {
        const char c = *q;
        const char e = static_cast<char>(m_numberLast | 0x20);
        if (!IsIdentifierByte(static_cast<unsigned char>(c)) && c != '.' &&
            !((c == '+' || c == '-') && (e == 'e' || e == 'p'))) {
            break;
        }
        m_numberLast = c;
    }
    return TokenReadTo(p, q, bound);
}

// Up to the closing quote, or to the end of the line when there is none (so that a stray quote
// in text that is not C, an apostrophe in a word say, spoils at most its own line).
const char* SourceScanner::RunString(const char* p, const char* bound) {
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
    EndString(OffsetOf(q), closed);
    return closed ? q + 1 : q;
}

const char* SourceScanner::RunLineComment(const char* p, const char* bound) {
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
        m_comments.Add(m_tokenOffset, OffsetOf(lineBreak));
        m_state = State::kCode;
        return lineBreak;
    }
    return p;
}

// Searched by its "/": comment bodies hold ten times as many "*" (banners, bullet lists) as "/".
// The first "/" that can end the comment is its third byte after the "/*".
const char* SourceScanner::RunBlockComment(const char* p, const char* bound) {
    while (p < bound) {
        const char* slash =
            static_cast<const char*>(std::memchr(p, '/', static_cast<std::size_t>(bound - p)));
        if (!slash) return bound;
        if (ByteBefore(slash, 1) == '*' && OffsetOf(slash) >= m_tokenOffset + 3) {
            m_comments.Add(m_tokenOffset, OffsetOf(slash) + 1);
            m_state = State::kCode;
            return slash + 1;
        }
        p = slash + 1;
    }
    return p;
}

void SourceScanner::EndString(std::uint64_t closeOffset, bool closed) {
    const bool exact = closed && m_stringIsGuid && m_stringGuidEnd == closeOffset;
    if (m_conventions.Active()) {
        Token token;
        token.kind = TokenKind::kString;
        token.offset = m_tokenOffset;
        token.text = std::string_view(m_text, m_textSize);
        token.cut = m_textCut;
        token.isGuid = exact;
        token.guidOffset = m_stringGuidOffset;
        m_conventions.Feed(token);
    }
    if (exact) {
        m_conventions.OnGuidString(m_stringGuidOffset, m_tokenOffset, ReaderBefore(m_tokenOffset));
    }
}

void SourceScanner::EmitPending(const char* end) {
    const TokenKind kind =
        m_state == State::kIdentifier ? TokenKind::kIdentifier : TokenKind::kNumber;
    if (!m_textInBuffer) {
        Emit(kind, m_tokenOffset, std::string_view(m_text, m_textSize), m_textCut);
        return;
    }
    const std::size_t size = static_cast<std::size_t>(end - m_textStart);
    const bool cut = size > kMaxTokenText;
    Emit(kind, m_tokenOffset, std::string_view(m_textStart, cut ? kMaxTokenText : size), cut);
}

void SourceScanner::Emit(TokenKind kind, std::uint64_t offset, std::string_view text, bool cut) {
    if (!m_conventions.Active()) return;
    Token token;
    token.kind = kind;
    token.offset = offset;
    token.text = text;
    token.cut = cut;
    m_conventions.Feed(token);
}

void SourceScanner::EmitPunctuator(const char* p) {
    if (!m_conventions.Active()) return;
    Token token;
    token.kind = TokenKind::kPunctuator;
    token.punctuator = *p;
    token.offset = OffsetOf(p);
    m_conventions.Feed(token);
}

void SourceScanner::BeginText(const char* p) {
    m_tokenOffset = OffsetOf(p);
    m_textStart = p;
    m_textInBuffer = true;
    m_textSize = 0;
    m_textCut = false;
}

void SourceScanner::AppendText(const char* begin, const char* end) {
    std::size_t size = static_cast<std::size_t>(end - begin);
    if (size > kMaxTokenText - m_textSize) {
        size = kMaxTokenText - m_textSize;
        m_textCut = true;
    }
    std::memcpy(m_text + m_textSize, begin, size);
    m_textSize += size;
}

int SourceScanner::ByteBefore(const char* p, std::size_t back) const {
    if (static_cast<std::size_t>(p - m_buffer->data) >= back) {
        return static_cast<unsigned char>(p[-static_cast<std::ptrdiff_t>(back)]);
    }
    const std::uint64_t offset = OffsetOf(p);
    return offset >= back ? m_buffer->history->At(offset - back) : -1;
}

BackwardReader SourceScanner::ReaderBefore(std::uint64_t offset) {
    const std::uint64_t windowStart = offset > kLookBackBytes ? offset - kLookBackBytes : 0;
    const std::size_t size = static_cast<std::size_t>(offset - windowStart);
    if (windowStart >= m_buffer->offset) {
        return BackwardReader(m_buffer->data + (windowStart - m_buffer->offset), windowStart, size,
                              m_comments);
    }
    // Partly or wholly before the buffer: the history holds those bytes.
    const std::size_t held = static_cast<std::size_t>(m_buffer->offset - windowStart);
    const std::size_t fromHistory = held < size ? held : size;
    std::memcpy(m_window, m_buffer->history->Last(held), fromHistory);
    std::memcpy(m_window + fromHistory, m_buffer->data, size - fromHistory);
    return BackwardReader(m_window, windowStart, size, m_comments);
}

void SourceScanner::Finish() {
    switch (m_state) {
        case State::kIdentifier:
        case State::kNumber:
            EmitPending(nullptr);
            break;
        case State::kString:
            EndString(0, false);
            break;
        default:
            break;
    }
    m_state = State::kCode;
    m_conventions.Finish();
}

void SourceScanner::Reset() {
    m_comments.Reset();
    m_position = 0;
    m_state = State::kCode;
    m_textInBuffer = false;
    m_textSize = 0;
    m_textCut = false;
}

std::uint64_t SourceScanner::HeldFrom() const {
    // Until a literal's closing quote is seen right after its GUID, a convention may still name
    // that GUID. Past it, the literal holds nothing back, however long it goes on.
    const bool mayBeExact =
        m_state == State::kString && m_stringIsGuid && m_position <= m_stringGuidEnd;
    return mayBeExact ? m_stringGuidOffset : m_position;
}

}  // namespace morvik
