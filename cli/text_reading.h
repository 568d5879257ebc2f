// Reads the texts of a stream, as a whole or line by line, with the dialog's reader and a buffer
// of fixed size, so that memory stays bounded whatever the size of the input.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "guid_reader.h"

namespace morvik::cli {

// `source.Read(char* out, std::size_t size)` returns the number of bytes read, 0 at the end.

// Reads the whole stream as one text.
template <typename Source>
ScanResult ReadWholeText(Source& source, LeadByteTest isLeadByte, std::vector<char>& buffer) {
    GuidTextScanner scanner(isLeadByte);
    while (const std::size_t got = source.Read(buffer.data(), buffer.size())) {
        scanner.Feed(std::string_view(buffer.data(), got));
    }
    return scanner.Finish();
}

// Reads every line as a text of its own and calls `onLine(lineNumber, reading)` for each, in
// order, until it returns false. A line ends at an LF, which is not part of it; the last line
// needs none. A line longer than the buffer is read in pieces.
template <typename Source, typename OnLine>
void ReadLines(Source& source, LeadByteTest isLeadByte, std::vector<char>& buffer,
               OnLine&& onLine) {
    std::uint64_t lineNumber = 0;
    std::size_t kept = 0;  // the start of a line, moved to the front of the buffer
    GuidTextScanner longLine(isLeadByte);
    bool inLongLine = false;
    auto readLongLine = [&](std::string_view rest) {
        longLine.Feed(rest);
        const ScanResult reading = longLine.Finish();
        longLine = GuidTextScanner(isLeadByte);
        inLongLine = false;
        return reading;
    };
    auto endLine = [&](std::string_view rest) {
        ++lineNumber;
        return onLine(lineNumber,
                      inLongLine ? readLongLine(rest) : ParseGuidText(rest, isLeadByte));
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
            longLine.Feed(std::string_view(p, rest));
            inLongLine = true;
            kept = 0;
        } else {
            std::memmove(buffer.data(), p, rest);
            kept = rest;
        }
    }
}

}  // namespace morvik::cli
