/*
 * Gathers text in a buffer, turning each LF into the chosen line break, and hands it to the stream
 * on Flush; a failed write is remembered, so later flushes fail without trying again.
 */
#include "text_output.h"

#include <cerrno>
#include <cstring>

#include "system.h"

namespace morvik::cli {

TextOutput::TextOutput(std::FILE* file, LineBreak lineBreak)
    : m_file(file), m_lineBreak(lineBreak), m_buffer(kBufferSize) {}

void TextOutput::WriteLines(std::string_view text) {
    for (const char c : text) {
        char* out = Reserve(kMaxLineBreak);
        if (!out) return;
        char* const end = c == '\n' ? WriteLineBreak(out) : (*out = c, out + 1);
        m_used += static_cast<std::size_t>(end - out);
    }
}

bool TextOutput::Flush() {
    if (m_failed) return false;
    // Cleared so that an error left by an earlier call is not reported as this write's reason.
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
