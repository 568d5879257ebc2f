// The random bytes that `new` makes GUIDs of, in blocks. Where it can, it fetches the next block
// on a second thread while the caller turns the one before into text, so that the system's
// generator and the writing overlap. Where no thread starts (a process short of memory or of
// threads), or one block is all there is to fetch, each block is fetched on the caller's thread
// when it is asked for. The bytes, and their order, are the same either way.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace morvik::cli {

class RandomBlocks {
  public:
    // Fills `size` bytes at `out`; false when the system gave none.
    using Fill = std::function<bool(unsigned char* out, std::size_t size)>;

    // Hands out the bytes of `items` items of `itemSize` bytes each, `itemsPerBlock` items a
    // block (the last block may hold fewer).
    RandomBlocks(Fill fill, std::size_t itemSize, std::size_t itemsPerBlock, std::uint64_t items);
    ~RandomBlocks();
    RandomBlocks(const RandomBlocks&) = delete;
    RandomBlocks& operator=(const RandomBlocks&) = delete;

    // The next block, valid until the next call: `itemsPerBlock` items, or what is left of them
    // for the last. nullptr when the system gave no random bytes. Asked for no more often than
    // there are blocks.
    const unsigned char* Next();

    // Whether a second thread fetches ahead.
    bool FetchesAhead() const { return m_fetcher.joinable(); }

  private:
    enum class Slot { kEmpty, kFull, kFailed, kInUse };

    void FetchAhead();
    std::size_t SizeOfBlock(std::uint64_t index) const;

    Fill m_fill;
    std::size_t m_itemSize;
    std::size_t m_itemsPerBlock;
    std::uint64_t m_items;
    std::uint64_t m_blockCount;
    std::uint64_t m_handedOut = 0;  // blocks handed to the caller so far

    // Two blocks: the fetcher fills one while the caller reads the other.
    std::vector<unsigned char> m_blocks[2];
    Slot m_slots[2] = {Slot::kEmpty, Slot::kEmpty};
    bool m_stopping = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_fetcher;
};

}  // namespace morvik::cli
