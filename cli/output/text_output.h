// Standard output for many GUID texts: written in large blocks, with the line breaks and the empty
// lines between texts that morvik-cli promises, and a failed write remembered, never ignored.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "output/output_form.h"

namespace morvik::cli {

class TextOutput {
  public:
    TextOutput(std::FILE* file, LineBreak lineBreak);
    TextOutput(const TextOutput&) = delete;
    TextOutput& operator=(const TextOutput&) = delete;

    // Writes one GUID's text and its line break, after an empty line when this text or the one
    // before takes several lines.
    void WriteGuid(const GUID& guid, OutputForm form, bool upperCase = false) {
        char* out = Reserve(kMaxOutputFormLength + 2 * kMaxLineBreak);
        if (!out) return;
        char* const begin = out;
        const bool multiLine = IsMultiLine(form);
        if (m_textsWritten && (multiLine || m_lastMultiLine)) out = WriteLineBreak(out);
        out += WriteOutputForm(out, guid, form, m_lineBreak, upperCase);
        out = WriteLineBreak(out);
        m_used += static_cast<std::size_t>(out - begin);
        m_textsWritten = true;
        m_lastMultiLine = multiLine;
    }

    // Writes a text made elsewhere, with its line break, as WriteGuid writes its own; `text`
    // holds the line breaks it needs.
    void WriteText(std::string_view text, bool multiLine);

    // Writes `text`, with each "\n" in it written as the line break.
    void WriteLines(std::string_view text);

    LineBreak LineBreakUsed() const { return m_lineBreak; }

    // Writes out what is buffered; false once any write has failed.
    bool Flush();
    bool Failed() const { return m_failed; }
    // The system's words for the failure, such as "No space left on device".
    const std::string& FailureReason() const { return m_failureReason; }

  private:
    static constexpr std::size_t kMaxLineBreak = 2;
    // Enough that a write costs little per byte; a larger buffer is touched whole, page by page,
    // by any output that fills it, which costs more than the writes it saves.
    static constexpr std::size_t kBufferSize = 1 << 18;

    // Writes `bytes` as they are, in pieces that fit the buffer; false once writing has failed.
    bool WriteBytes(std::string_view bytes);

    // Room for `size` bytes at the end of the buffer, or null once writing has failed.
    char* Reserve(std::size_t size) {
        if (m_buffer.size() - m_used < size && !Flush()) return nullptr;
        return m_failed ? nullptr : m_buffer.data() + m_used;
    }

    char* WriteLineBreak(char* out) const {
        if (m_lineBreak == LineBreak::kCrLf) *out++ = '\r';
        *out++ = '\n';
        return out;
    }

    std::FILE* m_file;
    LineBreak m_lineBreak;
    std::vector<char> m_buffer;
    std::size_t m_used = 0;
    bool m_textsWritten = false;
    bool m_lastMultiLine = false;
    bool m_failed = false;
    std::string m_failureReason;
};

}  // namespace morvik::cli
