// The system's secure random bytes in blocks, fetched by a second thread while the caller uses
// the block before, so that making GUIDs and the system's generator work side by side.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace morvik::cli {

class RandomBlocks {
  public:
    // Fetches `totalBytes` in blocks of `blockSize` (the last one maybe smaller), no more.
    RandomBlocks(std::size_t blockSize, std::uint64_t totalBytes);
    ~RandomBlocks();
    RandomBlocks(const RandomBlocks&) = delete;
    RandomBlocks& operator=(const RandomBlocks&) = delete;

    // The next block and its size, valid until the next call; null once all are handed out or
    // when the system's generator failed (then Failed() says so).
    const unsigned char* Next(std::size_t& size);
    bool Failed();

  private:
    struct Slot {
        std::vector<unsigned char> bytes;
        std::size_t size = 0;
        bool ready = false;
    };

    void Fetch(std::uint64_t totalBytes);

    std::size_t m_blockSize;
    Slot m_slots[2];
    std::size_t m_nextSlot = 0;
    Slot* m_handedOut = nullptr;
    bool m_failed = false;
    bool m_stopping = false;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::thread m_fetcher;
};

}  // namespace morvik::cli
