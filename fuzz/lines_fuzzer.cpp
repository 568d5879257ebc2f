// libFuzzer target for morvik-cli's reading of a stream line by line (read --lines), which the
// dialog does not do: a buffer of fixed size, reads of any size, lines longer than the buffer read
// in pieces.
//
// Input layout: the first byte picks the buffer size (1 to 64 bytes), the second the sizes of the
// reads; the remaining bytes are the stream.
//
// Checks, each aborting on failure: the lines come out in order, numbered from 1, one for each
// line of the stream (split at LF, the last one needing none), and each reads exactly as
// ParseGuidText reads that line alone.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "forms/guid_reader.h"
#include "fuzz_check.h"
#include "text_reading.h"

namespace {

class FuzzedSource {
  public:
    FuzzedSource(std::string_view stream, unsigned seed) : m_stream(stream), m_seed(seed) {}
    std::size_t Read(char* out, std::size_t size) {
        FUZZ_CHECK(size > 0);
        const std::size_t want = 1 + (m_seed + 31 * m_reads++) % 13;
        const std::size_t count = std::min({size, want, m_stream.size() - m_at});
        std::copy_n(m_stream.data() + m_at, count, out);
        m_at += count;
        return count;
    }

  private:
    std::string_view m_stream;
    std::size_t m_at = 0;
    unsigned m_seed;
    unsigned m_reads = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t bufferSize = 1 + data[0] % 64;
    const std::string_view stream(reinterpret_cast<const char*>(data + 2), size - 2);

    // The lines as a plain split sees them.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t lf; (lf = stream.find('\n', start)) != std::string_view::npos;
         start = lf + 1) {
        lines.push_back(stream.substr(start, lf - start));
    }
    if (start < stream.size()) lines.push_back(stream.substr(start));

    FuzzedSource source(stream, data[1]);
    std::vector<char> buffer(bufferSize);
    std::uint64_t expected = 0;
    morvik::cli::ReadLines(
        source, morvik::NoLeadBytes, buffer,
        [&](std::uint64_t line, const morvik::ScanResult& reading) {
            FUZZ_CHECK(line == expected + 1);
            FUZZ_CHECK(line <= lines.size());
            FUZZ_CHECK(morvik::SameReading(reading, morvik::ParseGuidText(lines[line - 1])));
            expected = line;
            return true;
        });
    FUZZ_CHECK(expected == lines.size());
    return 0;
}
