// The random bytes that `new` makes GUIDs of, in blocks. Where it can, a second thread fetches
// blocks ahead into a ring while the caller turns the ones before into text, so that the system's
// generator and the writing overlap. A caller that would wait for its block fetches the next
// free one itself instead, so that both threads fetch while there is nothing to write. Where no
// thread starts (a process short of memory or of threads), or one block is all there is to fetch,
// the caller fetches each block when it asks for it.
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
    // Fills `size` bytes at `out`; false when the system gave none. Called on either thread, on
    // both at once for different blocks.
    using Fill = std::function<bool(unsigned char* out, std::size_t size)>;

    // How many blocks the ring holds where a second thread fetches: blocks are fetched at most
    // this many ahead of the one the caller holds.
    static constexpr std::size_t kRingBlocks = 8;

    // Hands out the bytes of `items` items of `itemSize` bytes each, `itemsPerBlock` items a
    // block (the last block may hold fewer).
    RandomBlocks(Fill fill, std::size_t itemSize, std::size_t itemsPerBlock, std::uint64_t items);
    ~RandomBlocks();
    RandomBlocks(const RandomBlocks&) = delete;
    RandomBlocks& operator=(const RandomBlocks&) = delete;

    // The next block, valid until the next call: `itemsPerBlock` items, or what is left of them
    // for the last. Each block is a fill of its own. nullptr when the system gave no random
    // bytes. Asked for no more often than there are blocks.
    const unsigned char* Next();

    // Whether a second thread fetches ahead.
    bool FetchesAhead() const { return m_fetcher.joinable(); }

  private:
    static constexpr std::uint64_t kNoBlock = ~std::uint64_t{0};

    void FetchAhead();
    // Claims the next block nobody fetches yet, if the ring has room for it, and fetches it with
    // `lock` let go meanwhile. False when there was nothing to claim.
    bool FetchOneBlock(std::unique_lock<std::mutex>& lock);
    std::size_t SizeOfBlock(std::uint64_t index) const;
    unsigned char* BlockAt(std::uint64_t index);

    Fill m_fill;
    std::size_t m_blockSize;
    std::size_t m_itemSize;
    std::size_t m_itemsPerBlock;
    std::uint64_t m_items;
    std::uint64_t m_blockCount;
    std::uint64_t m_handedOut = 0;  // blocks handed to the caller so far; the caller's alone

    // Block i lives in slot i % m_slots.
    std::size_t m_slots = 1;
    std::vector<unsigned char> m_ring;

    // Shared by both threads, under m_mutex. Each side is woken only while it waits.
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::uint64_t> m_slotHolds;  // the block each slot holds, filled; kNoBlock if none
    std::uint64_t m_claimed = 0;             // blocks claimed for fetching, by either thread
    std::uint64_t m_released = 0;            // blocks the caller is done with
    bool m_failed = false;
    bool m_stopping = false;
    bool m_callerWaits = false;
    bool m_fetcherWaits = false;
    std::thread m_fetcher;
};

}  // namespace morvik::cli
