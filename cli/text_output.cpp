#include "text_output.h"

#include <cerrno>
#include <cstring>

namespace morvik::cli {

TextOutput::TextOutput(std::FILE* file, LineBreak lineBreak, std::size_t bufferSize)
    : m_file(file), m_lineBreak(lineBreak), m_buffer(bufferSize) {}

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
    errno = 0;
    const std::size_t written = m_used == 0 ? 0 : std::fwrite(m_buffer.data(), 1, m_used, m_file);
    if (written != m_used || std::fflush(m_file) != 0) {
        m_failed = true;
        m_failureReason = errno != 0 ? std::strerror(errno) : "the output is closed or full";
        return false;
    }
    m_used = 0;
    return true;
}

}  // namespace morvik::cli
