// The pre-filter's needles sorted into eight buckets, for a search that tells all of them apart at
// once with byte shuffles: for each of a needle's three places, two tables of sixteen bytes say
// which buckets allow a byte's low and its high four bits there. A byte allowed by both tables
// is allowed; a place where every byte is allowed has all bits set. Where a bucket's bytes are
// not all the pairs of their halves (a false candidate may pass), the search checks each
// candidate; most buckets are exact.
#pragma once

#include <cstddef>
#include <cstdint>

#include "finder/pre_filter_needles.h"

namespace morvik {

struct NeedleBuckets {
    static constexpr std::size_t kPlaces = 3;
    static constexpr std::size_t kMaxBuckets = 8;

    // For each place, the buckets that allow each low half and each high half.
    std::uint8_t low[kPlaces][16] = {};
    std::uint8_t high[kPlaces][16] = {};
    std::size_t count = 0;
    // The buckets that let through only their own needles: a candidate of one needs no check.
    std::uint8_t exact = 0;
};

namespace buckets_detail {

// One bucket as it is made: the halves each place allows (or any byte there), and how many
// three-byte texts its own needles are.
struct Bucket {
    std::uint16_t low[3] = {};
    std::uint16_t high[3] = {};
    bool any[3] = {};
    std::uint64_t own = 0;
};

constexpr std::uint64_t Bits(std::uint16_t halves) {
    std::uint64_t count = 0;
    for (; halves != 0; halves &= static_cast<std::uint16_t>(halves - 1)) ++count;
    return count;
}

// The three-byte texts a bucket lets through beyond its own needles: how often it misleads.
constexpr std::uint64_t FalseTexts(const Bucket& bucket) {
    std::uint64_t allowed = 1;
    for (std::size_t place = 0; place < 3; ++place) {
        allowed *= bucket.any[place] ? 256 : Bits(bucket.low[place]) * Bits(bucket.high[place]);
    }
    return allowed - bucket.own;
}

// A needle's bucket: at each place, the given bytes (none: any byte).
constexpr Bucket NeedleBucket(const unsigned char (&bytes)[3][2], const std::size_t (&counts)[3]) {
    Bucket bucket;
    bucket.own = 1;
    for (std::size_t place = 0; place < 3; ++place) {
        bucket.any[place] = counts[place] == 0;
        bucket.own *= bucket.any[place] ? 256 : counts[place];
        for (std::size_t k = 0; k < counts[place]; ++k) {
            bucket.low[place] |= static_cast<std::uint16_t>(1u << (bytes[place][k] & 15));
            bucket.high[place] |= static_cast<std::uint16_t>(1u << (bytes[place][k] >> 4));
        }
    }
    return bucket;
}

constexpr Bucket Merged(const Bucket& a, const Bucket& b) {
    Bucket merged;
    for (std::size_t place = 0; place < 3; ++place) {
        merged.any[place] = a.any[place] || b.any[place];
        merged.low[place] = static_cast<std::uint16_t>(a.low[place] | b.low[place]);
        merged.high[place] = static_cast<std::uint16_t>(a.high[place] | b.high[place]);
    }
    merged.own = a.own + b.own;
    return merged;
}

constexpr unsigned char OtherCase(char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 'a' + 'A');
    return static_cast<unsigned char>(c);
}

struct BucketList {
    Bucket buckets[16] = {};
    std::size_t count = 0;
};

constexpr NeedleBuckets MakeNeedleBuckets(const PreFilterNeedles& needles) {
    BucketList list;
    // A bucket per needle: a byte alone, each byte that may follow a pair's first, a word in
    // either case.
    for (std::size_t k = 0; k < needles.byteCount; ++k) {
        const unsigned char bytes[3][2] = {{static_cast<unsigned char>(needles.bytes[k])}};
        list.buckets[list.count++] = NeedleBucket(bytes, {1, 0, 0});
    }
    for (std::size_t k = 0; k < needles.pairCount; ++k) {
        for (std::size_t n = 0; n < needles.pairs[k].nextCount; ++n) {
            const unsigned char bytes[3][2] = {
                {static_cast<unsigned char>(needles.pairs[k].first)},
                {static_cast<unsigned char>(needles.pairs[k].next[n])}};
            list.buckets[list.count++] = NeedleBucket(bytes, {1, 1, 0});
        }
    }
    for (std::size_t k = 0; k < needles.wordCount; ++k) {
        unsigned char bytes[3][2] = {};
        for (std::size_t place = 0; place < 3; ++place) {
            bytes[place][0] = static_cast<unsigned char>(needles.words[k].letters[place]);
            bytes[place][1] = OtherCase(needles.words[k].letters[place]);
        }
        list.buckets[list.count++] = NeedleBucket(bytes, {2, 2, 2});
    }
    // Two buckets into one, the pair that misleads least, until eight are left.
    while (list.count > NeedleBuckets::kMaxBuckets) {
        std::size_t bestA = 0;
        std::size_t bestB = 1;
        std::uint64_t bestCost = static_cast<std::uint64_t>(-1);
        for (std::size_t a = 0; a < list.count; ++a) {
            for (std::size_t b = a + 1; b < list.count; ++b) {
                const std::uint64_t cost = FalseTexts(Merged(list.buckets[a], list.buckets[b]));
                if (cost < bestCost) {
                    bestCost = cost;
                    bestA = a;
                    bestB = b;
                }
            }
        }
        list.buckets[bestA] = Merged(list.buckets[bestA], list.buckets[bestB]);
        list.buckets[bestB] = list.buckets[--list.count];
    }
    NeedleBuckets result;
    result.count = list.count;
    for (std::size_t b = 0; b < list.count; ++b) {
        const Bucket& bucket = list.buckets[b];
        const std::uint8_t bit = static_cast<std::uint8_t>(1u << b);
        if (FalseTexts(bucket) == 0) result.exact |= bit;
        for (std::size_t place = 0; place < 3; ++place) {
            for (unsigned half = 0; half < 16; ++half) {
                if (bucket.any[place] || ((bucket.low[place] >> half) & 1u)) {
                    result.low[place][half] |= bit;
                }
                if (bucket.any[place] || ((bucket.high[place] >> half) & 1u)) {
                    result.high[place][half] |= bit;
                }
            }
        }
    }
    return result;
}

}  // namespace buckets_detail

inline constexpr NeedleBuckets kNeedleBuckets =
    buckets_detail::MakeNeedleBuckets(kPreFilterNeedles);

}  // namespace morvik
