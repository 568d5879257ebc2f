// Reads the texts of a stream, as a whole or line by line, with a buffer of fixed size, so that
// memory stays bounded whatever the size of the input.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "forms/guid_reader.h"

namespace morvik::cli {

// `source.Read(char* out, std::size_t size)` returns the number of bytes read, 0 at the end.
//
// A text reader reads a text either whole, `reader.Whole(text)`, or in pieces,
// `reader.Feed(piece)` ... `reader.Finish()`, which also makes it ready for the next text; both
// give the same result for the same text.

// Reads the whole stream as one text.
template <typename Source, typename Reader>
auto ReadWholeText(Source& source, Reader& reader, std::vector<char>& buffer) {
    while (const std::size_t got = source.Read(buffer.data(), buffer.size())) {
        reader.Feed(std::string_view(buffer.data(), got));
    }
    return reader.Finish();
}

// A line with nothing but blanks (spaces, tabs, a CR): `read --lines` passes over it silently.
inline bool IsBlank(std::string_view line) {
    for (const char c : line) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\f' && c != '\v') return false;
    }
    return true;
}

// Reads every line as a text of its own and calls `onLine(lineNumber, blank, result)` for each,
// in order, until it returns false; `blank` says whether the whole line IsBlank. A line ends at
// an LF, which is not part of it; the last line needs none. A line longer than the buffer is
// read in pieces, so its blankness is gathered piece by piece: its last piece alone says
// nothing of the line.
template <typename Source, typename Reader, typename OnLine>
void ReadLines(Source& source, Reader& reader, std::vector<char>& buffer, OnLine&& onLine) {
    std::uint64_t lineNumber = 0;
    std::size_t kept = 0;  // the start of a line, moved to the front of the buffer
    bool inLongLine = false;
    bool longLineBlank = true;  // every piece of the long line so far was blank
    auto endLine = [&](std::string_view rest) {
        ++lineNumber;
        if (!inLongLine) return onLine(lineNumber, IsBlank(rest), reader.Whole(rest));
        const bool blank = longLineBlank && IsBlank(rest);
        inLongLine = false;
        longLineBlank = true;
        reader.Feed(rest);
        return onLine(lineNumber, blank, reader.Finish());
    };

    for (;;) {
        const std::size_t got = source.Read(buffer.data() + kept, buffer.size() - kept);
        const char* p = buffer.data();
        const char* const end = p + kept + got;
        while (const void* found = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
            const char* const lf = static_cast<const char*>(found);
            if (!endLine(std::string_view(p, static_cast<std::size_t>(lf - p)))) return;
            p = lf + 1;
        }
        const std::size_t rest = static_cast<std::size_t>(end - p);
        if (got == 0) {
            if (rest > 0 || inLongLine) endLine(std::string_view(p, rest));
            return;
        }
        if (rest == buffer.size()) {
            const std::string_view piece(p, rest);
            reader.Feed(piece);
            longLineBlank = longLineBlank && IsBlank(piece);
            inLongLine = true;
            kept = 0;
        } else {
            std::memmove(buffer.data(), p, rest);
            kept = rest;
        }
    }
}

// The dialog's reader as a text reader.
class DialogTextReader {
  public:
    explicit DialogTextReader(LeadByteTest isLeadByte)
        : m_isLeadByte(isLeadByte), m_scanner(isLeadByte) {}
    ScanResult Whole(std::string_view text) const { return ParseGuidText(text, m_isLeadByte); }
    void Feed(std::string_view piece) { m_scanner.Feed(piece); }
    ScanResult Finish() {
        const ScanResult result = m_scanner.Finish();
        m_scanner = GuidTextScanner(m_isLeadByte);
        return result;
    }

  private:
    LeadByteTest m_isLeadByte;
    GuidTextScanner m_scanner;
};

// The dialog's reader over every line, `onLine(lineNumber, reading)`.
template <typename Source, typename OnLine>
void ReadLines(Source& source, LeadByteTest isLeadByte, std::vector<char>& buffer,
               OnLine&& onLine) {
    DialogTextReader reader(isLeadByte);
    ReadLines(source, reader, buffer, [&](std::uint64_t line, bool, const ScanResult& reading) {
        return onLine(line, reading);
    });
}

}  // namespace morvik::cli
