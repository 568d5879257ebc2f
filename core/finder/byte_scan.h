// The searches over every byte of a text, sixteen, thirty-two or sixty-four bytes at a time where
// the processor allows.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace morvik {

// The first byte in [p, end) where one of the pre-filter's needles starts (see
// pre_filter_needles.h: the lexer's comment and literal bytes and the convention table's needles),
// or end. Reads up to two bytes past end, to see a needle through. Takes the widest of the ways
// below that this processor has.
const char* FindCodeEvent(const char* p, const char* end);

// How FindCodeEvent may search: a byte at a time, with SSE2's sixteen-byte compares, with AVX2's
// thirty-two or with AVX-512's sixty-four. Each gives the same result; they are here so that each
// can be tested.
enum class ByteScanWay { kBytes, kSse2, kAvx2, kAvx512 };
// The ways this build has and this processor runs, narrowest first.
std::vector<ByteScanWay> ByteScanWaysHere();
const char* FindCodeEventBy(ByteScanWay way, const char* p, const char* end);

// The first byte in [p, end) that is a "-" with another five bytes after it, as a text GUID's
// first two dashes stand (see guid_text_match.h), or end. Reads up to five bytes past end.
const char* FindDashPair(const char* p, const char* end);
const char* FindDashPairBy(ByteScanWay way, const char* p, const char* end);

// Which of the bytes of [p, p + size) are blanks (space and tab) and which are identifier bytes
// (IsIdentifierByte), a bit each: bit k for p[k], none at or past size (at most 63). A run of
// either ends at the first bit outside it, found with no loop over its bytes.
struct LineMarks {
    static constexpr std::size_t kMaxSize = 63;

    std::uint64_t blanks;
    std::uint64_t identifiers;
};
LineMarks MarkLine(const char* p, std::size_t size);

// The number of LF bytes in [begin, end); `last` is set to the last of them, if any.
std::uint64_t CountLineBreaks(const char* begin, const char* end, const char*& last);

}  // namespace morvik
