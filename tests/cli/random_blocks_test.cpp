#include "new/random_blocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <set>

namespace morvik::cli {
namespace {

constexpr std::size_t kItemSize = 16;
constexpr std::size_t kItemsPerBlock = 4;

// A stand-in for the system's generator: each fill stamps every byte it is asked for with its own
// number (1, 2, 3, ... in the order the fills start), and fails once `failAfter` fills were made.
struct StampingSource {
    std::atomic<unsigned> fills{0};
    unsigned failAfter = ~0u;

    RandomBlocks::Fill Fill() {
        return [this](unsigned char* out, std::size_t size) {
            const unsigned stamp = ++fills;
            if (stamp > failAfter) return false;
            for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<unsigned char>(stamp);
            return true;
        };
    }
};

// The stamp every byte of `size` bytes at `block` holds, or -1 where they differ.
int StampOf(const unsigned char* block, std::size_t size) {
    for (std::size_t i = 1; i < size; ++i) {
        if (block[i] != block[0]) return -1;
    }
    return block[0];
}

TEST(RandomBlocks, HandsOutEachFillOnceAndWhole) {
    for (std::uint64_t items : {1u, 3u, 4u, 5u, 8u, 23u, 200u}) {
        StampingSource source;
        RandomBlocks blocks(source.Fill(), kItemSize, kItemsPerBlock, items);
        // One block needs no fetching ahead; more do, where a thread starts (it does here).
        EXPECT_EQ(blocks.FetchesAhead(), items > kItemsPerBlock) << items;
        std::set<int> stamps;
        std::uint64_t handedOut = 0;
        for (std::uint64_t left = items; left > 0;) {
            const std::size_t batch = left < kItemsPerBlock ? left : kItemsPerBlock;
            const unsigned char* block = blocks.Next();
            ASSERT_NE(block, nullptr) << items;
            const int stamp = StampOf(block, batch * kItemSize);
            EXPECT_GT(stamp, 0) << items << " items, block " << handedOut;
            EXPECT_TRUE(stamps.insert(stamp).second) << items << ": fill " << stamp << " twice";
            left -= batch;
            ++handedOut;
        }
        EXPECT_EQ(stamps.size(), handedOut) << items;
    }
}

TEST(RandomBlocks, SaysWhenTheSystemGaveNoBytes) {
    for (std::uint64_t items : {12u, 80u}) {
        StampingSource source;
        source.failAfter = 2;
        RandomBlocks blocks(source.Fill(), kItemSize, kItemsPerBlock, items);
        // Blocks of the fills that were made may come first; the first failed fill ends it.
        int handedOut = 0;
        const unsigned char* block = nullptr;
        while (handedOut < 3 && (block = blocks.Next()) != nullptr) {
            EXPECT_GT(StampOf(block, kItemsPerBlock * kItemSize), 0);
            ++handedOut;
        }
        EXPECT_EQ(block, nullptr) << items;
        EXPECT_LE(handedOut, 2) << items;
    }
}

TEST(RandomBlocks, FetchesNoFurtherAheadThanItsRingAndStopsWhenLeft) {
    StampingSource source;
    {
        RandomBlocks blocks(source.Fill(), kItemSize, kItemsPerBlock, 4000);
        ASSERT_NE(blocks.Next(), nullptr);
        // Left after one block of 1,000: the fetcher ends with the ring full at most.
    }
    EXPECT_LE(source.fills.load(), RandomBlocks::kRingBlocks);
    EXPECT_GE(source.fills.load(), 1u);
}

}  // namespace
}  // namespace morvik::cli
