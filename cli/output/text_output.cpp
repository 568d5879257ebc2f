/*
 * Gathers output in one fixed buffer and passes it on when the next piece does not fit. The
 * writing methods get room through Reserve, which calls Flush, and then advance m_used by what
 * they wrote. The owner must call Flush at the end, because destruction writes nothing.
 */
#include "output/text_output.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "system/system.h"

namespace morvik::cli {

TextOutput::TextOutput(std::FILE* file, LineBreak lineBreak)
    : m_file(file), m_lineBreak(lineBreak), m_buffer(kBufferSize) {}

bool TextOutput::WriteBytes(std::string_view bytes) {
    for (std::size_t at = 0; at < bytes.size();) {
        // Reserve can never give more than the whole buffer, so longer texts are split: 600000
        // bytes go as 262144, 262144 and 75712.
        const std::size_t size = std::min(bytes.size() - at, kBufferSize);
        char* out = Reserve(size);
        if (!out) return false;
        std::memcpy(out, bytes.data() + at, size);
        m_used += size;
        at += size;
    }
    return true;
}

void TextOutput::WriteLines(std::string_view text) {
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        const std::size_t run = lf == std::string_view::npos ? text.size() : lf;
        // The bytes before the line break, then the break itself.
        if (!WriteBytes(text.substr(0, run)) || lf == std::string_view::npos) return;
        char* out = Reserve(kMaxLineBreak);
        if (!out) return;
        m_used += static_cast<std::size_t>(WriteLineBreak(out) - out);
        text.remove_prefix(lf + 1);
    }
}

void TextOutput::WriteText(std::string_view text, bool multiLine) {
    if (m_textsWritten && (multiLine || m_lastMultiLine)) WriteLines("\n");
    // No "\n" left to translate: the text came with its own line breaks.
    if (!WriteBytes(text)) return;
    WriteLines("\n");
    m_textsWritten = true;
    m_lastMultiLine = multiLine;
}

bool TextOutput::Flush() {
    if (m_failed) return false;
    // Cleared first, so that an old error is not reported as the reason for this failure.
    errno = 0;
    if (m_used > 0 && !WriteStandardStream(m_file, m_buffer.data(), m_used)) {
        m_failed = true;
        m_failureReason = errno != 0 ? std::strerror(errno) : "the output is closed or full";
        return false;
    }
    m_used = 0;
    return true;
}

}  // namespace morvik::cli
