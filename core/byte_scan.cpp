#include "byte_scan.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

// SSE2 is part of every x86-64 processor, so where the compiler targets one these compare sixteen
// bytes at a time; other processors take the byte loops. Most of a source tree is passed here.
#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
#include <emmintrin.h>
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

#if defined(__SSE2__) || defined(_M_X64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
// The index of the lowest set bit of a non-zero 32-bit mask, without a compiler's builtin.
int LowestBit(unsigned mask) {
    int index = 0;
    if ((mask & 0xFFFF) == 0) {
        mask >>= 16;
        index += 16;
    }
    if ((mask & 0xFF) == 0) {
        mask >>= 8;
        index += 8;
    }
    if ((mask & 0xF) == 0) {
        mask >>= 4;
        index += 4;
    }
    if ((mask & 0x3) == 0) {
        mask >>= 2;
        index += 2;
    }
    return index + ((mask & 1) == 0 ? 1 : 0);
}

// Setting bit 5 lower-cases an ASCII letter and makes no other byte one, so the words are
// compared in any case at the cost of one OR per load.
__m128i WordStarts(__m128i at0, __m128i at1, __m128i at2, std::string_view word) {
    const __m128i match0 = _mm_cmpeq_epi8(at0, _mm_set1_epi8(word[0]));
    const __m128i match1 = _mm_cmpeq_epi8(at1, _mm_set1_epi8(word[1]));
    const __m128i match2 = _mm_cmpeq_epi8(at2, _mm_set1_epi8(word[2]));
    return _mm_and_si128(_mm_and_si128(match0, match1), match2);
}

// The events' mask for the sixteen bytes at `p`.
unsigned EventMask(const char* p) {
    const __m128i at0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i at1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
    const __m128i at2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 2));
    const __m128i events = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(at0, _mm_set1_epi8('/')),
                                                     _mm_cmpeq_epi8(at0, _mm_set1_epi8('"'))),
                                        _mm_or_si128(_mm_cmpeq_epi8(at0, _mm_set1_epi8('\'')),
                                                     _mm_cmpeq_epi8(at0, _mm_set1_epi8('{'))));
    const __m128i afterHash =
        _mm_or_si128(_mm_cmpeq_epi8(at1, _mm_set1_epi8(kAfterHash[0])),
                     _mm_or_si128(_mm_cmpeq_epi8(at1, _mm_set1_epi8(kAfterHash[1])),
                                  _mm_cmpeq_epi8(at1, _mm_set1_epi8(kAfterHash[2]))));
    const __m128i hash = _mm_and_si128(_mm_cmpeq_epi8(at0, _mm_set1_epi8('#')), afterHash);
    const __m128i lower = _mm_set1_epi8(0x20);
    const __m128i lower0 = _mm_or_si128(at0, lower);
    const __m128i lower1 = _mm_or_si128(at1, lower);
    const __m128i lower2 = _mm_or_si128(at2, lower);
    const __m128i words = _mm_or_si128(WordStarts(lower0, lower1, lower2, kCalleeWords[0]),
                                       WordStarts(lower0, lower1, lower2, kCalleeWords[1]));
    return static_cast<unsigned>(
        _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(events, hash), words)));
}

// Thirty-two bytes a round: one test and branch for both halves.
const char* FindEvent(const char* p, const char* end) {
    for (; end - p >= 32; p += 32) {
        const unsigned mask = EventMask(p) | EventMask(p + 16) << 16;
        if (mask != 0) return p + LowestBit(mask);
    }
    for (; end - p >= 16; p += 16) {
        const unsigned mask = EventMask(p);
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
#else
const char* FindEvent(const char* p, const char* end) {
    return FindByBytes(p, end);
}

std::uint64_t CountBreaks(const char* p, const char* end, const char*& last) {
    return CountByBytes(p, end, last);
}
#endif

}  // namespace

const char* FindCodeEvent(const char* p, const char* end) {
    return FindEvent(p, end);
}

std::uint64_t CountLineBreaks(const char* begin, const char* end, const char*& last) {
    last = nullptr;
    return CountBreaks(begin, end, last);
}

}  // namespace morvik
