#include "random_blocks.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace morvik::cli {
namespace {

TEST(RandomBlocks, HandsOutExactlyTheBytesAskedForInBlocks) {
    RandomBlocks random(16, 100);
    std::vector<std::size_t> sizes;
    std::set<std::string> blocks;
    std::size_t size = 0;
    while (const unsigned char* block = random.Next(size)) {
        sizes.push_back(size);
        blocks.insert(std::string(reinterpret_cast<const char*>(block), size));
    }
    EXPECT_EQ(sizes, (std::vector<std::size_t>{16, 16, 16, 16, 16, 16, 4}));
    EXPECT_EQ(blocks.size(), sizes.size()) << "fresh bytes in every block";
    EXPECT_EQ(random.Next(size), nullptr) << "and nothing after the last";
    EXPECT_FALSE(random.Failed());
}

TEST(RandomBlocks, StopsWhenTheCallerStopsEarly) {
    for (int run = 0; run < 100; ++run) {
        RandomBlocks random(4096, std::uint64_t{1} << 40);
        std::size_t size = 0;
        ASSERT_NE(random.Next(size), nullptr);
        EXPECT_EQ(size, 4096u);
        // Leaving the scope must end the fetching thread, not wait for 2^40 bytes.
    }
}

TEST(RandomBlocks, AsksForNothingWhenNothingIsWanted) {
    RandomBlocks random(64, 0);
    std::size_t size = 1;
    EXPECT_EQ(random.Next(size), nullptr);
    EXPECT_EQ(size, 0u);
}

}  // namespace
}  // namespace morvik::cli
