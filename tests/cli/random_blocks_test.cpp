#include "new/random_blocks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <vector>

namespace morvik::cli {
namespace {

constexpr std::size_t kItemSize = 16;
constexpr std::size_t kItemsPerBlock = 4;

// A stand-in for the system's generator: the bytes 0, 1, 2, ... in the order they are fetched,
// and false once `failAfter` blocks were given.
struct CountingSource {
    std::atomic<unsigned> next{0};
    std::atomic<int> blocks{0};
    int failAfter = -1;

    RandomBlocks::Fill Fill() {
        return [this](unsigned char* out, std::size_t size) {
            if (failAfter >= 0 && blocks.load() >= failAfter) return false;
            for (std::size_t i = 0; i < size; ++i) out[i] = static_cast<unsigned char>(next++);
            ++blocks;
            return true;
        };
    }
};

TEST(RandomBlocks, HandsOutEveryByteOnceInTheOrderFetched) {
    for (std::uint64_t items : {1u, 3u, 4u, 5u, 8u, 23u}) {
        CountingSource source;
        RandomBlocks blocks(source.Fill(), kItemSize, kItemsPerBlock, items);
        // One block needs no fetching ahead; more do, where a thread starts (it does here).
        EXPECT_EQ(blocks.FetchesAhead(), items > kItemsPerBlock) << items;
        std::vector<unsigned char> got;
        for (std::uint64_t left = items; left > 0;) {
            const std::size_t batch = left < kItemsPerBlock ? left : kItemsPerBlock;
            const unsigned char* block = blocks.Next();
            ASSERT_NE(block, nullptr);
            got.insert(got.end(), block, block + batch * kItemSize);
            left -= batch;
        }
        ASSERT_EQ(got.size(), items * kItemSize);
        for (std::size_t i = 0; i < got.size(); ++i) {
            ASSERT_EQ(got[i], static_cast<unsigned char>(i)) << items << " items, byte " << i;
        }
    }
}

TEST(RandomBlocks, SaysWhenTheSystemGaveNoBytes) {
    CountingSource source;
    source.failAfter = 2;
    RandomBlocks blocks(source.Fill(), kItemSize, kItemsPerBlock, 20);
    EXPECT_NE(blocks.Next(), nullptr);
    EXPECT_NE(blocks.Next(), nullptr);
    EXPECT_EQ(blocks.Next(), nullptr);
}

TEST(RandomBlocks, FetchesAtMostTwoBlocksAheadAndStopsWhenLeft) {
    CountingSource source;
    {
        RandomBlocks blocks(source.Fill(), kItemSize, kItemsPerBlock, 1000);
        ASSERT_NE(blocks.Next(), nullptr);
        // Left after one block of 250: the fetcher ends with it, having filled both of its
        // blocks at most.
    }
    EXPECT_LE(source.blocks.load(), 2);
    EXPECT_GE(source.blocks.load(), 1);
}

}  // namespace
}  // namespace morvik::cli
