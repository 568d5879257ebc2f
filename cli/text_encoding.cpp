/*
 * Tells a text's encoding by its byte-order mark and turns UTF-16 into UTF-8 piece by piece. Feed
 * pairs bytes into units, Unit pairs surrogates into code points, and AppendUtf8 writes each as
 * one to four bytes. A byte or high surrogate still without its other half is kept in the decoder
 * between calls, so Finish has to follow the last piece.
 */
#include "text_encoding.h"

namespace morvik::cli {

namespace {

constexpr unsigned kReplacement = 0xFFFD;

bool IsHighSurrogate(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(unsigned unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

void AppendUtf8(unsigned code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // For 0xE9 the top bits are 3 and the low six 0x29, which gives C3 A9.
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace

TextEncoding EncodingOf(std::string_view start, std::size_t& markSize) {
    auto startsWith = [&](std::string_view mark) {
        return start.size() >= mark.size() && start.substr(0, mark.size()) == mark;
    };
    markSize = 0;
    if (startsWith("\xEF\xBB\xBF")) {
        markSize = 3;
        return TextEncoding::kUtf8WithMark;
    }
    if (startsWith("\xFF\xFE")) {
        markSize = 2;
        return TextEncoding::kUtf16Le;
    }
    if (startsWith("\xFE\xFF")) {
        markSize = 2;
        return TextEncoding::kUtf16Be;
    }
    return TextEncoding::kBytes;
}

void Utf16Decoder::Unit(unsigned unit, std::string& out) {
    if (m_highSurrogate != 0) {
        const unsigned high = m_highSurrogate;
        m_highSurrogate = 0;
        if (IsLowSurrogate(unit)) {
            // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            AppendUtf8(0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00), out);
            return;
        }
        // Only the waiting high surrogate is replaced here; the new unit goes on below, as it may
        // be a plain character or open a pair itself.
        AppendUtf8(kReplacement, out);
    }
    if (IsHighSurrogate(unit)) {
        m_highSurrogate = unit;
    } else {
        AppendUtf8(IsLowSurrogate(unit) ? kReplacement : unit, out);
    }
}

void Utf16Decoder::Feed(std::string_view piece, std::string& out) {
    std::size_t at = 0;
    auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(piece[i]); };
    // An empty piece leaves the waiting byte waiting, since there is no byte 0 to pair it with.
    if (m_pendingByte >= 0 && !piece.empty()) {
        const unsigned first = static_cast<unsigned>(m_pendingByte), second = byteAt(0);
        m_pendingByte = -1;
        Unit(m_bigEndian ? (first << 8 | second) : (second << 8 | first), out);
        at = 1;
    }
    for (; at + 1 < piece.size(); at += 2) {
        const unsigned first = byteAt(at), second = byteAt(at + 1);
        Unit(m_bigEndian ? (first << 8 | second) : (second << 8 | first), out);
    }
    if (at < piece.size()) m_pendingByte = byteAt(at);
}

void Utf16Decoder::Finish(std::string& out) {
    // A high surrogate and an odd byte left together give one U+FFFD, not two.
    if (m_highSurrogate != 0 || m_pendingByte >= 0) AppendUtf8(kReplacement, out);
    m_highSurrogate = 0;
    m_pendingByte = -1;
}

}  // namespace morvik::cli
