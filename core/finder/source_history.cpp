/*
 * Keeps a sliding tail of the scanned text and a ring of recent comment spans, and reads tokens
 * backwards over a window of bytes. All three speak in offsets from the start of the text, so a
 * reader can match its place in the window against the comments' ends. Running out of bytes gives
 * an empty token, not a guess.
 */
#include "finder/source_history.h"

#include <cstring>

namespace morvik {

namespace {

struct ByteClasses {
    bool blank[256];  // line breaks included

    constexpr ByteClasses() : blank() {
        for (char c : {' ', '\t', '\r', '\n', '\v', '\f'})
            blank[static_cast<unsigned char>(c)] = true;
    }
};

constexpr ByteClasses kClasses;

}  // namespace

void ByteHistory::Append(const char* data, std::size_t size) {
    if (size >= kCapacity) {
        std::memcpy(m_bytes, data + size - kCapacity, kCapacity);
        m_size = kCapacity;
    } else {
        // With 500 bytes held and 100 coming, the newest 412 stay and the oldest 88 go, filling
        // all 512.
        const std::size_t keep = m_size + size > kCapacity ? kCapacity - size : m_size;
        // The kept bytes move to the front first, over a range that may overlap, before the new
        // ones land behind them.
        std::memmove(m_bytes, m_bytes + m_size - keep, keep);
        std::memcpy(m_bytes + keep, data, size);
        m_size = keep + size;
    }
    // Counts dropped bytes too, so offsets stay those of the whole text.
    m_end += size;
}

void ByteHistory::Reset() {
    m_size = 0;
    m_end = 0;
}

int ByteHistory::At(std::uint64_t offset) const {
    // The first test keeps the unsigned subtraction from wrapping. With an end of 1000 and 512
    // bytes held, 488 to 999 can be read.
    if (offset >= m_end || m_end - offset > m_size) return -1;
    return static_cast<unsigned char>(m_bytes[m_size - (m_end - offset)]);
}

void CommentSpans::Add(std::uint64_t begin, std::uint64_t end) {
    m_begin[m_next] = begin;
    m_end[m_next] = end;
    // The ninth comment overwrites the oldest.
    m_next = (m_next + 1) % kCount;
    m_lastEnd = end;
}

void CommentSpans::Reset() {
    *this = CommentSpans();
}

bool CommentSpans::EndingAt(std::uint64_t end, std::uint64_t& begin) const {
    // Comments are added in the order of the text: none held ends after the last one.
    if (end > m_lastEnd || end == 0) return false;
    for (int k = 0; k < kCount; ++k) {
        if (m_end[k] == end && m_begin[k] < end) {
            begin = m_begin[k];
            return true;
        }
    }
    return false;
}

PreviousToken BackwardReader::Before(std::uint64_t offset) const {
    PreviousToken token;
    std::size_t at = static_cast<std::size_t>(offset - m_windowOffset);
    for (;;) {
        std::uint64_t commentBegin = 0;
        // Asked before the byte is looked at: the "/" closing a comment would otherwise read as a
        // punctuator.
        if (m_comments.EndingAt(m_windowOffset + at, commentBegin)) {
            if (commentBegin < m_windowOffset) return token;
            at = static_cast<std::size_t>(commentBegin - m_windowOffset);
            continue;
        }
        if (at == 0) return token;
        const unsigned char c = static_cast<unsigned char>(m_window[at - 1]);
        if (kClasses.blank[c]) {
            // A "\" is skipped only right before a line break already stepped over; elsewhere it
            // is a token.
            --at;
        } else if (c == '\\' && at < m_size && (m_window[at] == '\n' || m_window[at] == '\r')) {
            --at;
        } else {
            break;
        }
    }
    const std::size_t end = at;
    if (!kIdentifierBytes.is[static_cast<unsigned char>(m_window[at - 1])]) {
        token.kind = PreviousToken::Kind::kPunctuator;
        token.punctuator = m_window[at - 1];
        token.begin = m_windowOffset + at - 1;
        token.end = m_windowOffset + end;
        return token;
    }
    while (at > 0 && kIdentifierBytes.is[static_cast<unsigned char>(m_window[at - 1])]) --at;
    // The name may go on before the window, so its start is unknown.
    if (at == 0 && m_windowOffset != 0) return token;
    const char first = m_window[at];
    token.kind = first >= '0' && first <= '9' ? PreviousToken::Kind::kOther
                                              : PreviousToken::Kind::kIdentifier;
    token.begin = m_windowOffset + at;
    token.end = m_windowOffset + end;
    return token;
}

std::string_view BackwardReader::Text(const PreviousToken& token) const {
    return std::string_view(m_window + (token.begin - m_windowOffset),
                            static_cast<std::size_t>(token.end - token.begin));
}

bool BackwardReader::AtLineStart(std::uint64_t offset) const {
    std::size_t at = static_cast<std::size_t>(offset - m_windowOffset);
    while (at > 0) {
        const char c = m_window[at - 1];
        if (c == '\n') return true;
        if (c != ' ' && c != '\t' && c != '\v' && c != '\f') return false;
        --at;
    }
    // Without a line break in the window, only the text's own start counts.
    return m_windowOffset == 0;
}

}  // namespace morvik
