#include "finder/byte_scan.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

// SSE2 is part of every x86-64 processor, so where the compiler targets one these compare sixteen
// bytes at a time; other processors take the byte loops. Most of a source tree is passed here.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define MORVIK_SSE2_SCAN 1
#include <emmintrin.h>
// Where the compiler can build one function for AVX2 alone (GCC and Clang), the event search
// compares thirty-two bytes at a time on the processors that have it, chosen when the program runs.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define MORVIK_AVX2_SCAN 1
#include <immintrin.h>
#endif
#endif

namespace morvik {

namespace {

struct EventTable {
    bool isEvent[256];

    constexpr EventTable() : isEvent() {
        for (char c : kCodeEventBytes) isEvent[static_cast<unsigned char>(c)] = true;
    }
};

constexpr EventTable kEventTable;

bool StartsCalleeWord(const char* p) {
    for (std::string_view word : kCalleeWords) {
        if ((p[0] | 0x20) == word[0] && (p[1] | 0x20) == word[1] && (p[2] | 0x20) == word[2]) {
            return true;
        }
    }
    return false;
}

bool IsEvent(const char* p) {
    if (!kEventTable.isEvent[static_cast<unsigned char>(*p)]) return StartsCalleeWord(p);
    return *p != '#' || kAfterHash.find(p[1]) != std::string_view::npos;
}

const char* FindByBytes(const char* p, const char* end) {
    while (p < end && !IsEvent(p)) ++p;
    return p;
}

std::uint64_t CountByBytes(const char* p, const char* end, const char*& last) {
    std::uint64_t count = 0;
    for (; p < end; ++p) {
        if (*p == '\n') {
            ++count;
            last = p;
        }
    }
    return count;
}

#if MORVIK_SSE2_SCAN
// The index of the lowest set bit of a non-zero mask, without a compiler's builtin: the bit
// alone, times a de Bruijn number, has a distinct top five bits for each index.
int LowestBit(std::uint32_t mask) {
    static constexpr unsigned char kIndex[32] = {0,  1,  28, 2,  29, 14, 24, 3,  30, 22, 20,
                                                 15, 25, 17, 4,  8,  31, 27, 13, 23, 21, 19,
                                                 16, 7,  26, 12, 18, 6,  11, 5,  10, 9};
    const std::uint32_t lowest = mask & (0u - mask);
    return kIndex[static_cast<std::uint32_t>(lowest * 0x077CB531u) >> 27];
}

// The byte patterns of the events, made once per search rather than once per sixteen bytes.
class EventPatterns {
  public:
    EventPatterns()
        : m_slash(_mm_set1_epi8('/')),
          m_quote(_mm_set1_epi8('"')),
          m_apostrophe(_mm_set1_epi8('\'')),
          m_brace(_mm_set1_epi8('{')),
          m_hash(_mm_set1_epi8('#')),
          m_afterHash{_mm_set1_epi8(kAfterHash[0]), _mm_set1_epi8(kAfterHash[1]),
                      _mm_set1_epi8(kAfterHash[2])},
          m_lower(_mm_set1_epi8(0x20)),
          m_words{{_mm_set1_epi8(kCalleeWords[0][0]), _mm_set1_epi8(kCalleeWords[0][1]),
                   _mm_set1_epi8(kCalleeWords[0][2])},
                  {_mm_set1_epi8(kCalleeWords[1][0]), _mm_set1_epi8(kCalleeWords[1][1]),
                   _mm_set1_epi8(kCalleeWords[1][2])}} {}

    // Bit k set: an event at p + k.
    std::uint32_t Mask(const char* p) const {
        const __m128i at0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i at1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i at2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
        const __m128i events = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(at0, m_slash), _mm_cmpeq_epi8(at0, m_quote)),
            _mm_or_si128(_mm_cmpeq_epi8(at0, m_apostrophe), _mm_cmpeq_epi8(at0, m_brace)));
        const __m128i afterHash = _mm_or_si128(
            _mm_cmpeq_epi8(at1, m_afterHash[0]),
            _mm_or_si128(_mm_cmpeq_epi8(at1, m_afterHash[1]), _mm_cmpeq_epi8(at1, m_afterHash[2])));
        const __m128i hash = _mm_and_si128(_mm_cmpeq_epi8(at0, m_hash), afterHash);
        // Setting bit 5 lower-cases an ASCII letter and makes no other byte one, so the words
        // are compared in any case at the cost of one OR per load.
        const __m128i lower[3] = {_mm_or_si128(at0, m_lower), _mm_or_si128(at1, m_lower),
                                  _mm_or_si128(at2, m_lower)};
        const __m128i words =
            _mm_or_si128(WordStarts(lower, m_words[0]), WordStarts(lower, m_words[1]));
        return static_cast<std::uint32_t>(
            _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(events, hash), words)));
    }

  private:
    static __m128i WordStarts(const __m128i (&at)[3], const __m128i (&word)[3]) {
        return _mm_and_si128(
            _mm_and_si128(_mm_cmpeq_epi8(at[0], word[0]), _mm_cmpeq_epi8(at[1], word[1])),
            _mm_cmpeq_epi8(at[2], word[2]));
    }

    __m128i m_slash;
    __m128i m_quote;
    __m128i m_apostrophe;
    __m128i m_brace;
    __m128i m_hash;
    __m128i m_afterHash[3];
    __m128i m_lower;
    __m128i m_words[2][3];
};

// Thirty-two bytes a round: one test and branch for both halves.
const char* FindEvent(const char* p, const char* end) {
    const EventPatterns patterns;
    for (; end - p >= 32; p += 32) {
        const std::uint32_t mask = patterns.Mask(p) | patterns.Mask(p + 16) << 16;
        if (mask != 0) return p + LowestBit(mask);
    }
    for (; end - p >= 16; p += 16) {
        const std::uint32_t mask = patterns.Mask(p);
        if (mask != 0) return p + LowestBit(mask);
    }
    return FindByBytes(p, end);
}

// Each block's line breaks are summed in byte-wide counters, at most 255 per counter, and the
// counters added up once per block; the last break is looked for only in the last block with one.
std::uint64_t CountBreaks(const char* p, const char* end, const char*& last) {
    constexpr std::ptrdiff_t kBlock = 255 * 16;
    const __m128i lineBreak = _mm_set1_epi8('\n');
    const __m128i zero = _mm_setzero_si128();
    std::uint64_t count = 0;
    const char* lastBlock = nullptr;
    while (end - p >= 16) {
        const char* const blockEnd = p + std::min<std::ptrdiff_t>(kBlock, (end - p) & ~15);
        const char* const blockBegin = p;
        __m128i counters = zero;
        for (; p < blockEnd; p += 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            counters = _mm_sub_epi8(counters, _mm_cmpeq_epi8(bytes, lineBreak));
        }
        const __m128i sums = _mm_sad_epu8(counters, zero);
        const std::uint64_t blockCount =
            static_cast<std::uint64_t>(_mm_cvtsi128_si32(sums)) +
            static_cast<std::uint64_t>(_mm_cvtsi128_si32(_mm_srli_si128(sums, 8)));
        if (blockCount != 0) lastBlock = blockBegin;
        count += blockCount;
    }
    const char* tailLast = nullptr;
    count += CountByBytes(p, end, tailLast);
    if (tailLast) {
        last = tailLast;
    } else if (lastBlock) {
        const char* const lastBlockEnd = std::min(lastBlock + kBlock, p);
        for (const char* q = lastBlockEnd; q > lastBlock; --q) {
            if (q[-1] == '\n') {
                last = q - 1;
                break;
            }
        }
    }
    return count;
}

#if MORVIK_AVX2_SCAN
// EventPatterns::Mask over thirty-two bytes; the last bytes, fewer than that, go to FindEvent.
__attribute__((target("avx2"))) const char* FindEventAvx2(const char* p, const char* end) {
    const __m256i slash = _mm256_set1_epi8('/');
    const __m256i quote = _mm256_set1_epi8('"');
    const __m256i apostrophe = _mm256_set1_epi8('\'');
    const __m256i brace = _mm256_set1_epi8('{');
    const __m256i hash = _mm256_set1_epi8('#');
    const __m256i afterHash[3] = {_mm256_set1_epi8(kAfterHash[0]), _mm256_set1_epi8(kAfterHash[1]),
                                  _mm256_set1_epi8(kAfterHash[2])};
    const __m256i lowerBit = _mm256_set1_epi8(0x20);
    const __m256i words[2][3] = {
        {_mm256_set1_epi8(kCalleeWords[0][0]), _mm256_set1_epi8(kCalleeWords[0][1]),
         _mm256_set1_epi8(kCalleeWords[0][2])},
        {_mm256_set1_epi8(kCalleeWords[1][0]), _mm256_set1_epi8(kCalleeWords[1][1]),
         _mm256_set1_epi8(kCalleeWords[1][2])}};
    for (; end - p >= 32; p += 32) {
        const __m256i at0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i at1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 1));
        const __m256i at2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 2));
        const __m256i events = _mm256_or_si256(
            _mm256_or_si256(_mm256_cmpeq_epi8(at0, slash), _mm256_cmpeq_epi8(at0, quote)),
            _mm256_or_si256(_mm256_cmpeq_epi8(at0, apostrophe), _mm256_cmpeq_epi8(at0, brace)));
        const __m256i hashBefore =
            _mm256_or_si256(_mm256_cmpeq_epi8(at1, afterHash[0]),
                            _mm256_or_si256(_mm256_cmpeq_epi8(at1, afterHash[1]),
                                            _mm256_cmpeq_epi8(at1, afterHash[2])));
        const __m256i hashes = _mm256_and_si256(_mm256_cmpeq_epi8(at0, hash), hashBefore);
        const __m256i lower[3] = {_mm256_or_si256(at0, lowerBit), _mm256_or_si256(at1, lowerBit),
                                  _mm256_or_si256(at2, lowerBit)};
        __m256i wordStarts = _mm256_setzero_si256();
        for (const auto& word : words) {
            wordStarts = _mm256_or_si256(
                wordStarts, _mm256_and_si256(_mm256_and_si256(_mm256_cmpeq_epi8(lower[0], word[0]),
                                                              _mm256_cmpeq_epi8(lower[1], word[1])),
                                             _mm256_cmpeq_epi8(lower[2], word[2])));
        }
        const std::uint32_t mask = static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_or_si256(_mm256_or_si256(events, hashes), wordStarts)));
        if (mask != 0) return p + LowestBit(mask);
    }
    return FindEvent(p, end);
}

bool ProcessorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif
#else
const char* FindEvent(const char* p, const char* end) {
    return FindByBytes(p, end);
}

std::uint64_t CountBreaks(const char* p, const char* end, const char*& last) {
    return CountByBytes(p, end, last);
}
#endif

}  // namespace

std::vector<ByteScanWay> ByteScanWaysHere() {
    std::vector<ByteScanWay> ways = {ByteScanWay::kBytes};
#if MORVIK_SSE2_SCAN
    ways.push_back(ByteScanWay::kSse2);
#endif
#if MORVIK_AVX2_SCAN
    if (ProcessorHasAvx2()) ways.push_back(ByteScanWay::kAvx2);
#endif
    return ways;
}

const char* FindCodeEventBy(ByteScanWay way, const char* p, const char* end) {
    switch (way) {
        case ByteScanWay::kBytes:
            return FindByBytes(p, end);
        case ByteScanWay::kSse2:
            return FindEvent(p, end);
        case ByteScanWay::kAvx2:
#if MORVIK_AVX2_SCAN
            return FindEventAvx2(p, end);
#else
            return FindEvent(p, end);
#endif
    }
    return FindEvent(p, end);
}

const char* FindCodeEvent(const char* p, const char* end) {
#if MORVIK_AVX2_SCAN
    static const bool avx2 = ProcessorHasAvx2();
    if (avx2) return FindEventAvx2(p, end);
#endif
    return FindEvent(p, end);
}

std::uint64_t CountLineBreaks(const char* begin, const char* end, const char*& last) {
    last = nullptr;
    return CountBreaks(begin, end, last);
}

}  // namespace morvik
