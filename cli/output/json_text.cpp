#include "output/json_text.h"

namespace morvik::cli {

namespace {

const char kHexDigits[] = "0123456789abcdef";

void AppendEscape(std::string& out, unsigned code) {
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(code >> shift) & 0xF];
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0 when there is none
// (RFC 3629: no overlong forms, no surrogates, nothing above U+10FFFF).
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) return 0;
    }
    return length;
}

// Bytes that stand for themselves: printable ASCII other than the quote and the backslash.
bool IsPlainByte(unsigned char c) {
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
}

}  // namespace

void AppendJsonString(std::string& out, std::string_view bytes) {
    out += '"';
    for (std::size_t at = 0; at < bytes.size();) {
        // A run of plain bytes (most of a path or a name) goes in at once.
        std::size_t end = at;
        while (end < bytes.size() && IsPlainByte(static_cast<unsigned char>(bytes[end]))) ++end;
        if (end != at) {
            out.append(bytes.data() + at, end - at);
            at = end;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(bytes[at]);
        const std::size_t length = Utf8SequenceLength(bytes.substr(at));
        if (length == 0) {
            AppendEscape(out, 0xDC00 | c);
            ++at;
        } else if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
            ++at;
        } else if (c < 0x20 || c == 0x7F) {
            AppendEscape(out, c);
            ++at;
        } else {
            out.append(bytes.data() + at, length);
            at += length;
        }
    }
    out += '"';
}

}  // namespace morvik::cli
