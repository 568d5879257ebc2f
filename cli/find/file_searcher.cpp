#include "find/file_searcher.h"

#include <cstring>
#include <optional>

#include "find/folder_listing.h"
#include "system/input_file.h"
#include "text_encoding.h"

namespace morvik::cli {

namespace {

// A file met in a folder is taken as binary, and passed over, when a NUL stands in this start.
constexpr std::size_t kBinaryTestSize = 8192;
// Larger files are read in pieces of this size. A larger buffer gains no speed and is touched
// whole, page by page, as soon as one file fills it.
constexpr std::size_t kSearchBufferSize = 1 << 17;

}  // namespace

FileSearcher::FileSearcher() : m_buffer(kSearchBufferSize + kFeedLastPadding) {}

void FileSearcher::Search(const FileEntry& entry, SearchSink& sink) {
    std::optional<InputFile> opened;
    if (!entry.named) {
        opened.emplace(entry.path, OpenEntry(entry));
    } else {
        opened.emplace(entry.path);
    }
    InputFile& input = *opened;
    std::size_t size = 0;
    bool ended = false;
    const auto fillTo = [&](std::size_t want) {
        while (size < want && !ended) {
            const std::size_t got = input.Read(m_buffer.data() + size, kSearchBufferSize - size);
            size += got;
            ended = got == 0;
        }
    };
    // The start of the file, long enough to tell a binary file (a pipe may hand it over in
    // several reads). Most files end within the first read, and need no read to say so again.
    fillTo(kBinaryTestSize);
    // A UTF-16 file holds NULs where its text is ASCII: its byte-order mark says it is text.
    std::size_t markSize = 0;
    const TextEncoding encoding = EncodingOf(std::string_view(m_buffer.data(), size), markSize);
    std::optional<Utf16Decoder> utf16;
    if (encoding == TextEncoding::kUtf16Le || encoding == TextEncoding::kUtf16Be) {
        utf16.emplace(encoding == TextEncoding::kUtf16Be);
    }
    const std::size_t tested = size < kBinaryTestSize ? size : kBinaryTestSize;
    if (!input.Failed() && (entry.named || utf16 || !std::memchr(m_buffer.data(), 0, tested))) {
        bool wanted = true;
        m_finder.SetFile(entry.path);
        // A file met in a folder is a regular file, whose reads do not wait: it is read on until
        // the buffer is full, so that most files come whole, in one piece that the finder reads
        // where it stands.
        if (!entry.named) fillTo(kSearchBufferSize);
        if (ended && !utf16) {
            m_finder.FeedLast(m_buffer.data() + markSize, size - markSize, m_found);
        } else {
            std::string_view piece(m_buffer.data() + markSize, size - markSize);
            while (!piece.empty() && wanted) {
                if (utf16) {
                    m_converted.clear();
                    utf16->Feed(piece, m_converted);
                    piece = m_converted;
                }
                m_finder.Feed(piece, m_found);
                if (!m_found.empty()) wanted = sink.Found(m_found, !ended);
                size = ended ? 0 : input.Read(m_buffer.data(), kSearchBufferSize);
                piece = std::string_view(m_buffer.data(), size);
            }
            if (utf16 && wanted) {
                m_converted.clear();
                utf16->Finish(m_converted);
                m_finder.Feed(m_converted, m_found);
            }
            // Finished in any case, so that the next file starts afresh.
            m_finder.Finish(m_found);
        }
        if (input.Failed() || !wanted) m_found.clear();
        if (!m_found.empty()) sink.Found(m_found, false);
        m_found.clear();
    }
    sink.End(input.Failed() ? input.FailureReason() : std::string());
}

}  // namespace morvik::cli
