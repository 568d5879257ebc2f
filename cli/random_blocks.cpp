/*
 * Fetches random bytes on a second thread, one block ahead of the reader, through two slots used
 * in turn. A slot's `ready` flag, guarded by m_mutex, says who owns it: Fetch fills it while
 * false, and Next hands it out once true. A block stays valid until the following call of Next.
 */
#include "random_blocks.h"

#include "system.h"

namespace morvik::cli {

RandomBlocks::RandomBlocks(std::size_t blockSize, std::uint64_t totalBytes)
    : m_blockSize(blockSize) {
    // The buffers must have their size before the thread starts filling them.
    for (Slot& slot : m_slots) slot.bytes.resize(blockSize);
    m_fetcher = std::thread([this, totalBytes] { Fetch(totalBytes); });
}

RandomBlocks::~RandomBlocks() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_fetcher.join();
}

void RandomBlocks::Fetch(std::uint64_t left) {
    for (std::size_t index = 0;; ++index) {
        Slot& slot = m_slots[index % 2];
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [&] { return !slot.ready || m_stopping; });
            if (m_stopping) return;
        }
        const std::size_t size = left < m_blockSize ? static_cast<std::size_t>(left) : m_blockSize;
        // Filled without the lock, so the reader can go on meanwhile. With blocks of 4 and a total
        // of 10, the sizes are 4, 4, 2 and a closing 0.
        const bool filled = size == 0 || FillSecureRandom(slot.bytes.data(), size);
        left -= size;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // A failure also looks like the end, so callers need Failed to tell them apart.
            slot.size = filled ? size : 0;
            slot.ready = true;
            m_failed = !filled;
        }
        m_changed.notify_all();
        if (size == 0 || !filled) return;
    }
}

const unsigned char* RandomBlocks::Next(std::size_t& size) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_handedOut) {
        m_handedOut->ready = false;
        m_changed.notify_all();
    }
    Slot& slot = m_slots[m_nextSlot];
    m_changed.wait(lock, [&] { return slot.ready; });
    m_nextSlot ^= 1;
    size = slot.size;
    // The last, empty block stays ready: every later call gets it too.
    m_handedOut = size > 0 ? &slot : nullptr;
    if (size == 0) m_nextSlot ^= 1;
    return size > 0 ? slot.bytes.data() : nullptr;
}

bool RandomBlocks::Failed() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_failed;
}

}  // namespace morvik::cli
