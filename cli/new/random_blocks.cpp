/*
 * Moves blocks through a ring by counters: a block is claimed, filled in slot index % m_slots, and
 * released when the caller asks for the one after it. The fill runs without the mutex, and a block
 * counts as ready only once m_slotHolds names it. Both sides wait on one condition variable and
 * test their state again after waking.
 */
#include "new/random_blocks.h"

#include <new>
#include <system_error>
#include <utility>

namespace morvik::cli {

// `itemsPerBlock` must not be zero. The block count rounds up: 10000 items at 4096 a block make 3
// blocks, the last with 1808 items.
RandomBlocks::RandomBlocks(Fill fill, std::size_t itemSize, std::size_t itemsPerBlock,
                           std::uint64_t items)
    : m_fill(std::move(fill)),
      m_blockSize(itemSize * itemsPerBlock),
      m_itemSize(itemSize),
      m_itemsPerBlock(itemsPerBlock),
      m_items(items),
      m_blockCount(items / itemsPerBlock + (items % itemsPerBlock != 0 ? 1 : 0)) {
    if (m_blockCount > 1) {
        try {
            m_ring.resize(m_blockSize * kRingBlocks);
            m_slots = kRingBlocks;
            m_slotHolds.assign(m_slots, kNoBlock);
            // Started last, because the thread uses the ring, m_slots and m_slotHolds straight
            // away.
            m_fetcher = std::thread([this] { FetchAhead(); });
        } catch (const std::system_error&) {
            // No thread to be had: the caller fetches each block when it asks for it.
        } catch (const std::bad_alloc&) {
            // No room for the ring: the same, in one block.
        }
    }
    // Also reached when the thread could not start after the full ring was allocated, which is
    // then cut down to one block.
    if (!m_fetcher.joinable()) {
        m_slots = 1;
        m_ring.resize(m_blockSize);
        m_ring.shrink_to_fit();
        m_slotHolds.assign(m_slots, kNoBlock);
    }
}

RandomBlocks::~RandomBlocks() {
    if (!m_fetcher.joinable()) return;
    {
        // Set under the mutex, so that the fetcher cannot miss it between its test and its wait. A
        // fill under way still finishes before the join returns.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    m_fetcher.join();
}

std::size_t RandomBlocks::SizeOfBlock(std::uint64_t index) const {
    const std::uint64_t left = m_items - index * m_itemsPerBlock;
    return m_itemSize * static_cast<std::size_t>(left < m_itemsPerBlock ? left : m_itemsPerBlock);
}

unsigned char* RandomBlocks::BlockAt(std::uint64_t index) {
    return m_ring.data() + static_cast<std::size_t>(index % m_slots) * m_blockSize;
}

bool RandomBlocks::FetchOneBlock(std::unique_lock<std::mutex>& lock) {
    // The distance to m_released protects the caller's block. With 8 slots and block 3 in the
    // caller's hands, block 10 may be claimed, but block 11 would overwrite slot 3.
    if (m_failed || m_claimed == m_blockCount || m_claimed - m_released >= m_slots) return false;
    // Claimed before the lock is let go, so the two threads never fill the same block.
    const std::uint64_t index = m_claimed++;
    lock.unlock();
    const bool filled = m_fill(BlockAt(index), SizeOfBlock(index));
    lock.lock();
    if (filled) {
        m_slotHolds[index % m_slots] = index;
    } else {
        m_failed = true;
    }
    return true;
}

void RandomBlocks::FetchAhead() {
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_stopping && !m_failed && m_claimed < m_blockCount) {
        if (FetchOneBlock(lock)) {
            if (m_callerWaits) m_changed.notify_all();
        } else {
            m_fetcherWaits = true;
            m_changed.wait(lock);
            m_fetcherWaits = false;
        }
    }
    if (m_callerWaits) m_changed.notify_all();
}

const unsigned char* RandomBlocks::Next() {
    const std::uint64_t index = m_handedOut++;
    std::unique_lock<std::mutex> lock(m_mutex);
    // Every block before this one is done with: its slot may be filled again.
    m_released = index;
    if (m_fetcherWaits) m_changed.notify_all();
    while (m_slotHolds[index % m_slots] != index) {
        // Reached only when the wanted block is not in its slot, so blocks filled before a failure
        // are still handed out.
        if (m_failed) return nullptr;
        // The block just fetched may be a later one than the caller wants, so the slot is tested
        // again. Without a second thread, each block is fetched here.
        if (FetchOneBlock(lock)) continue;
        m_callerWaits = true;
        m_changed.wait(lock);
        m_callerWaits = false;
    }
    return BlockAt(index);
}

}  // namespace morvik::cli
