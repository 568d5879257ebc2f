// A source (text_reading.h) that hands on another's text as UTF-8: a stream that starts with a
// UTF-16 byte-order mark, as the registry editor and many Windows tools write, is converted as it
// is read, in bounded memory; any other stream is handed on as it stands. Only the first byte is
// waited for before the rest goes on, and a second only where the first may open a mark, so that
// a filter's first line is answered as soon as it comes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "text_encoding.h"

namespace morvik::cli {

template <typename Source>
class TextSource {
  public:
    explicit TextSource(Source& source) : m_source(source) {}

    std::size_t Read(char* out, std::size_t size) {
        if (!m_started) Start();
        if (m_at == m_pending.size()) {
            if (!m_decoder) return m_source.Read(out, size);
            if (!Decode()) return 0;
        }
        const std::size_t count = std::min(size, m_pending.size() - m_at);
        std::memcpy(out, m_pending.data() + m_at, count);
        m_at += count;
        return count;
    }

  private:
    static constexpr std::size_t kRawPiece = 16 * 1024;

    void Start() {
        m_started = true;
        char start[2];
        std::size_t have = m_source.Read(start, 1);
        if (have == 1 && (start[0] == '\xFF' || start[0] == '\xFE')) {
            have += m_source.Read(start + 1, 1);
        }
        std::size_t markSize = 0;
        const TextEncoding encoding = EncodingOf(std::string_view(start, have), markSize);
        if (encoding == TextEncoding::kUtf16Le || encoding == TextEncoding::kUtf16Be) {
            m_decoder.emplace(encoding == TextEncoding::kUtf16Be);
        } else {
            m_pending.assign(start, have);
        }
    }

    // Fills the pending text with what the next raw bytes decode to: false at the end.
    bool Decode() {
        m_pending.clear();
        m_at = 0;
        char raw[kRawPiece];
        while (m_pending.empty() && !m_ended) {
            const std::size_t got = m_source.Read(raw, sizeof raw);
            if (got == 0) {
                m_decoder->Finish(m_pending);
                m_ended = true;
            } else {
                m_decoder->Feed(std::string_view(raw, got), m_pending);
            }
        }
        return !m_pending.empty();
    }

    Source& m_source;
    bool m_started = false;
    bool m_ended = false;
    std::optional<Utf16Decoder> m_decoder;
    // Text read but not yet handed on, from m_at.
    std::string m_pending;
    std::size_t m_at = 0;
};

}  // namespace morvik::cli
