#include "finder/byte_scan.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "finder/byte_classes.h"
#include "finder/needle_buckets.h"
#include "finder/pre_filter_needles.h"

// SSE2 is part of every x86-64 processor, so where the compiler targets one these compare sixteen
// bytes at a time; other processors take the byte loops. Most of a source tree is passed here.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#define MORVIK_SSE2_SCAN 1
#include <emmintrin.h>
// Where the compiler can build one function for AVX2 alone (GCC and Clang), the event search
// compares thirty-two bytes at a time on the processors that have it, and sixty-four on those with
// AVX-512, chosen when the program runs.
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
#define MORVIK_AVX2_SCAN 1
#include <immintrin.h>
#endif
#endif

namespace morvik {

namespace {

// Whether a needle starts at `p`, the definition the wide searches below agree with.
bool IsEvent(const char* p) {
    const PreFilterNeedles& needles = kPreFilterNeedles;
    for (std::size_t k = 0; k < needles.byteCount; ++k) {
        if (*p == needles.bytes[k]) return true;
    }
    for (std::size_t k = 0; k < needles.pairCount; ++k) {
        const PreFilterNeedles::Pair& pair = needles.pairs[k];
        if (*p != pair.first) continue;
        for (std::size_t n = 0; n < pair.nextCount; ++n) {
            if (p[1] == pair.next[n]) return true;
        }
    }
    // Setting bit 5 lower-cases an ASCII letter and makes no other byte one.
    for (std::size_t k = 0; k < needles.wordCount; ++k) {
        const char* const letters = needles.words[k].letters;
        if ((p[0] | 0x20) == letters[0] && (p[1] | 0x20) == letters[1] &&
            (p[2] | 0x20) == letters[2]) {
            return true;
        }
    }
    return false;
}

// The most next bytes any pair has: each pair compares that many, repeating its own.
constexpr std::size_t MaxNextCount() {
    std::size_t most = 1;
    for (std::size_t k = 0; k < kPreFilterNeedles.pairCount; ++k) {
        if (kPreFilterNeedles.pairs[k].nextCount > most)
            most = kPreFilterNeedles.pairs[k].nextCount;
    }
    return most;
}

const char* FindByBytes(const char* p, const char* end) {
    while (p < end && !IsEvent(p)) ++p;
    return p;
}

// A text GUID's dashes stand five bytes apart; the dashes of code ("->", "--", a minus) seldom
// do.
constexpr std::size_t kDashStep = 5;

const char* FindDashPairByBytes(const char* p, const char* end) {
    for (; p < end; ++p) {
        p = static_cast<const char*>(std::memchr(p, '-', static_cast<std::size_t>(end - p)));
        if (!p) return end;
        if (p[kDashStep] == '-') return p;
    }
    return end;
}

LineMarks MarkLineByBytes(const char* p, std::size_t size) {
    LineMarks marks = {0, 0};
    for (std::size_t k = 0; k < size; ++k) {
        const std::uint64_t bit = std::uint64_t{1} << k;
        if (p[k] == ' ' || p[k] == '\t') marks.blanks |= bit;
        if (IsIdentifierByte(static_cast<unsigned char>(p[k]))) marks.identifiers |= bit;
    }
    return marks;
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

// The needles' byte patterns, made once per search rather than once per sixteen bytes.
class EventPatterns {
  public:
    EventPatterns() {
        const PreFilterNeedles& needles = kPreFilterNeedles;
        for (std::size_t k = 0; k < kByteCount; ++k) m_bytes[k] = _mm_set1_epi8(needles.bytes[k]);
        for (std::size_t k = 0; k < kPairCount; ++k) {
            m_pairFirst[k] = _mm_set1_epi8(needles.pairs[k].first);
            for (std::size_t n = 0; n < kMaxNext; ++n) {
                // A pair with fewer next bytes compares its first one again.
                const std::size_t at = n < needles.pairs[k].nextCount ? n : 0;
                m_pairNext[k][n] = _mm_set1_epi8(needles.pairs[k].next[at]);
            }
        }
        for (std::size_t k = 0; k < kWordCount; ++k) {
            for (std::size_t n = 0; n < 3; ++n) {
                m_words[k][n] = _mm_set1_epi8(needles.words[k].letters[n]);
            }
        }
    }

    // Bit k set: a needle starts at p + k.
    std::uint32_t Mask(const char* p) const {
        const __m128i at0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i at1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
        const __m128i at2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
        __m128i events = _mm_cmpeq_epi8(at0, m_bytes[0]);
        for (std::size_t k = 1; k < kByteCount; ++k) {
            events = _mm_or_si128(events, _mm_cmpeq_epi8(at0, m_bytes[k]));
        }
        for (std::size_t k = 0; k < kPairCount; ++k) {
            __m128i next = _mm_cmpeq_epi8(at1, m_pairNext[k][0]);
            for (std::size_t n = 1; n < kMaxNext; ++n) {
                next = _mm_or_si128(next, _mm_cmpeq_epi8(at1, m_pairNext[k][n]));
            }
            events = _mm_or_si128(events, _mm_and_si128(_mm_cmpeq_epi8(at0, m_pairFirst[k]), next));
        }
        const __m128i lowerBit = _mm_set1_epi8(0x20);
        const __m128i lower[3] = {_mm_or_si128(at0, lowerBit), _mm_or_si128(at1, lowerBit),
                                  _mm_or_si128(at2, lowerBit)};
        for (std::size_t k = 0; k < kWordCount; ++k) {
            events = _mm_or_si128(
                events, _mm_and_si128(_mm_and_si128(_mm_cmpeq_epi8(lower[0], m_words[k][0]),
                                                    _mm_cmpeq_epi8(lower[1], m_words[k][1])),
                                      _mm_cmpeq_epi8(lower[2], m_words[k][2])));
        }
        return static_cast<std::uint32_t>(_mm_movemask_epi8(events));
    }

  private:
    static constexpr std::size_t kByteCount = kPreFilterNeedles.byteCount;
    static constexpr std::size_t kPairCount = kPreFilterNeedles.pairCount;
    static constexpr std::size_t kWordCount = kPreFilterNeedles.wordCount;
    static constexpr std::size_t kMaxNext = MaxNextCount();

    __m128i m_bytes[kByteCount];
    __m128i m_pairFirst[kPairCount];
    __m128i m_pairNext[kPairCount][kMaxNext];
    __m128i m_words[kWordCount][3];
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
// The needles' buckets at each of three places, sixteen bytes of each table in both halves of a
// register: a shuffle looks up thirty-two bytes' halves at once.
__attribute__((target("avx2"))) __m256i BucketTable(const std::uint8_t (&table)[16]) {
    return _mm256_broadcastsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(table)));
}

__attribute__((target("avx2"))) const char* FindEventAvx2(const char* p, const char* end) {
    const NeedleBuckets& buckets = kNeedleBuckets;
    const __m256i low[3] = {BucketTable(buckets.low[0]), BucketTable(buckets.low[1]),
                            BucketTable(buckets.low[2])};
    const __m256i high[3] = {BucketTable(buckets.high[0]), BucketTable(buckets.high[1]),
                             BucketTable(buckets.high[2])};
    const __m256i halfMask = _mm256_set1_epi8(0x0F);
    const __m256i exact = _mm256_set1_epi8(static_cast<char>(buckets.exact));
    const __m256i zero = _mm256_setzero_si256();
    for (; end - p >= 32; p += 32) {
        __m256i allowed = _mm256_set1_epi8(-1);
        for (std::size_t place = 0; place < 3; ++place) {
            const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + place));
            const __m256i lowHalves = _mm256_and_si256(at, halfMask);
            const __m256i highHalves = _mm256_and_si256(_mm256_srli_epi16(at, 4), halfMask);
            allowed = _mm256_and_si256(
                allowed, _mm256_and_si256(_mm256_shuffle_epi8(low[place], lowHalves),
                                          _mm256_shuffle_epi8(high[place], highHalves)));
        }
        std::uint32_t candidates =
            ~static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(allowed, zero)));
        if (candidates == 0) continue;
        const std::uint32_t sure = ~static_cast<std::uint32_t>(
            _mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_and_si256(allowed, exact), zero)));
        // A bucket made of needles whose halves pair up into other bytes lets some of those
        // through: such a candidate is checked.
        while (candidates != 0) {
            const int k = __builtin_ctz(candidates);
            if ((sure >> k & 1u) || IsEvent(p + k)) return p + k;
            candidates &= candidates - 1;
        }
    }
    return FindEvent(p, end);
}

__attribute__((target("avx2"))) const char* FindDashPairAvx2(const char* p, const char* end) {
    const __m256i dash = _mm256_set1_epi8('-');
    for (; end - p >= 32; p += 32) {
        const __m256i first = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
        const __m256i second = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + kDashStep));
        const std::uint32_t pairs = static_cast<std::uint32_t>(_mm256_movemask_epi8(
            _mm256_and_si256(_mm256_cmpeq_epi8(first, dash), _mm256_cmpeq_epi8(second, dash))));
        if (pairs != 0) return p + __builtin_ctz(pairs);
    }
    return FindDashPairByBytes(p, end);
}

__attribute__((target("avx512bw"))) const char* FindDashPairAvx512(const char* p, const char* end) {
    const __m512i dash = _mm512_set1_epi8('-');
    for (; end - p >= 64; p += 64) {
        const __m512i first = _mm512_loadu_si512(p);
        const __m512i second = _mm512_loadu_si512(p + kDashStep);
        const std::uint64_t pairs =
            _mm512_mask_cmpeq_epi8_mask(_mm512_cmpeq_epi8_mask(first, dash), second, dash);
        if (pairs != 0) return p + __builtin_ctzll(pairs);
    }
    return FindDashPairAvx2(p, end);
}

// x in [low, low + span]: x - low, unsigned, is at most span.
__attribute__((target("avx2"))) inline __m256i Within(__m256i value, char low, char span) {
    const __m256i offset = _mm256_sub_epi8(value, _mm256_set1_epi8(low));
    return _mm256_cmpeq_epi8(_mm256_min_epu8(offset, _mm256_set1_epi8(span)), offset);
}

__attribute__((target("avx2"))) inline std::uint64_t BitsOf(__m256i mask) {
    return std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(mask))};
}

// Thirty-two bytes' marks, bit k for at[k].
__attribute__((target("avx2"))) LineMarks MarkThirtyTwo(const char* at) {
    const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at));
    const __m256i blanks = _mm256_or_si256(_mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(' ')),
                                           _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('\t')));
    const __m256i letters = Within(_mm256_or_si256(bytes, _mm256_set1_epi8(0x20)), 'a', 25);
    const __m256i names = _mm256_or_si256(_mm256_or_si256(letters, Within(bytes, '0', 9)),
                                          _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8('_')));
    // A byte of 0x80 and up has its top bit set: movemask takes it as it is.
    return {BitsOf(blanks), BitsOf(names) | BitsOf(bytes)};
}

// The first thirty-two bytes and the last thirty-two, which overlap where size is under 64:
// the bytes read twice are marked alike both times.
__attribute__((target("avx2"))) LineMarks MarkLineAvx2(const char* p, std::size_t size) {
    if (size < 32) return MarkLineByBytes(p, size);
    const LineMarks first = MarkThirtyTwo(p);
    const LineMarks last = MarkThirtyTwo(p + size - 32);
    return {first.blanks | last.blanks << (size - 32),
            first.identifiers | last.identifiers << (size - 32)};
}

// The bucket tables repeated in each sixteen bytes of sixty-four, as the shuffles read them.
struct WideBucketTables {
    std::uint8_t low[3][64];
    std::uint8_t high[3][64];

    constexpr WideBucketTables() : low(), high() {
        for (std::size_t place = 0; place < 3; ++place) {
            for (std::size_t k = 0; k < 64; ++k) {
                low[place][k] = kNeedleBuckets.low[place][k % 16];
                high[place][k] = kNeedleBuckets.high[place][k % 16];
            }
        }
    }
};

constexpr WideBucketTables kWideBucketTables;

// FindEventAvx2 sixty-four bytes at a time, with AVX-512's byte shuffles and masks; the last
// bytes, fewer than that, go to FindEventAvx2.
__attribute__((target("avx512bw"))) const char* FindEventAvx512(const char* p, const char* end) {
    const WideBucketTables& tables = kWideBucketTables;
    const __m512i low[3] = {_mm512_loadu_si512(tables.low[0]), _mm512_loadu_si512(tables.low[1]),
                            _mm512_loadu_si512(tables.low[2])};
    const __m512i high[3] = {_mm512_loadu_si512(tables.high[0]), _mm512_loadu_si512(tables.high[1]),
                             _mm512_loadu_si512(tables.high[2])};
    const __m512i halfMask = _mm512_set1_epi8(0x0F);
    const __m512i exact = _mm512_set1_epi8(static_cast<char>(kNeedleBuckets.exact));
    for (; end - p >= 64; p += 64) {
        __m512i allowed = _mm512_set1_epi8(-1);
        for (std::size_t place = 0; place < 3; ++place) {
            const __m512i at = _mm512_loadu_si512(p + place);
            const __m512i lowHalves = _mm512_and_si512(at, halfMask);
            const __m512i highHalves = _mm512_and_si512(_mm512_srli_epi16(at, 4), halfMask);
            allowed = _mm512_and_si512(
                allowed, _mm512_and_si512(_mm512_shuffle_epi8(low[place], lowHalves),
                                          _mm512_shuffle_epi8(high[place], highHalves)));
        }
        std::uint64_t candidates = _mm512_test_epi8_mask(allowed, allowed);
        if (candidates == 0) continue;
        const std::uint64_t sure = _mm512_test_epi8_mask(allowed, exact);
        for (; candidates != 0; candidates &= candidates - 1) {
            const int k = __builtin_ctzll(candidates);
            if ((sure >> k & 1u) || IsEvent(p + k)) return p + k;
        }
    }
    return FindEventAvx2(p, end);
}

bool ProcessorHasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}

bool ProcessorHasAvx512() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx512bw");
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
    if (ProcessorHasAvx512()) ways.push_back(ByteScanWay::kAvx512);
#endif
    return ways;
}

namespace {

using FindFunction = const char* (*)(const char*, const char*);
using MarkFunction = LineMarks (*)(const char*, std::size_t);

FindFunction FindEventFor(ByteScanWay way) {
    switch (way) {
        case ByteScanWay::kBytes:
            return FindByBytes;
        case ByteScanWay::kSse2:
            break;
#if MORVIK_AVX2_SCAN
        case ByteScanWay::kAvx2:
            return FindEventAvx2;
        case ByteScanWay::kAvx512:
            return FindEventAvx512;
#else
        case ByteScanWay::kAvx2:
        case ByteScanWay::kAvx512:
            break;
#endif
    }
    return FindEvent;
}

FindFunction FindDashPairFor(ByteScanWay way) {
#if MORVIK_AVX2_SCAN
    if (way == ByteScanWay::kAvx2) return FindDashPairAvx2;
    if (way == ByteScanWay::kAvx512) return FindDashPairAvx512;
#endif
    (void)way;
    return FindDashPairByBytes;
}

MarkFunction MarkLineFor(ByteScanWay way) {
#if MORVIK_AVX2_SCAN
    if (way == ByteScanWay::kAvx2 || way == ByteScanWay::kAvx512) return MarkLineAvx2;
#endif
    (void)way;
    return MarkLineByBytes;
}

// The widest way this processor runs, and each search's function for it, chosen once as the
// program starts: the searches are called hundreds of thousands of times a tree, too often to ask
// each time.
const ByteScanWay kWidestWay = ByteScanWaysHere().back();
const FindFunction kFindEvent = FindEventFor(kWidestWay);
const FindFunction kFindDashPair = FindDashPairFor(kWidestWay);
const MarkFunction kMarkLine = MarkLineFor(kWidestWay);

}  // namespace

const char* FindCodeEventBy(ByteScanWay way, const char* p, const char* end) {
    return FindEventFor(way)(p, end);
}

const char* FindCodeEvent(const char* p, const char* end) {
    return kFindEvent(p, end);
}

const char* FindDashPairBy(ByteScanWay way, const char* p, const char* end) {
    return FindDashPairFor(way)(p, end);
}

const char* FindDashPair(const char* p, const char* end) {
    return kFindDashPair(p, end);
}

LineMarks MarkLine(const char* p, std::size_t size) {
    return kMarkLine(p, size);
}

std::uint64_t CountLineBreaks(const char* begin, const char* end, const char*& last) {
    last = nullptr;
    return CountBreaks(begin, end, last);
}

}  // namespace morvik
