#include "new/random_blocks.h"

#include <system_error>
#include <utility>

namespace morvik::cli {

RandomBlocks::RandomBlocks(Fill fill, std::size_t itemSize, std::size_t itemsPerBlock,
                           std::uint64_t items)
    : m_fill(std::move(fill)),
      m_itemSize(itemSize),
      m_itemsPerBlock(itemsPerBlock),
      m_items(items),
      m_blockCount(items / itemsPerBlock + (items % itemsPerBlock != 0 ? 1 : 0)) {
    m_blocks[0].resize(itemSize * itemsPerBlock);
    if (m_blockCount < 2) return;
    m_blocks[1].resize(itemSize * itemsPerBlock);
    try {
        m_fetcher = std::thread([this] { FetchAhead(); });
    } catch (const std::system_error&) {
        // No thread to be had: every block is fetched when it is asked for.
    }
}

RandomBlocks::~RandomBlocks() {
    if (!m_fetcher.joinable()) return;
    {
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

void RandomBlocks::FetchAhead() {
    for (std::uint64_t index = 0; index < m_blockCount; ++index) {
        const int slot = static_cast<int>(index % 2);
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [&] { return m_stopping || m_slots[slot] == Slot::kEmpty; });
            if (m_stopping) return;
        }
        const bool filled = m_fill(m_blocks[slot].data(), SizeOfBlock(index));
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_slots[slot] = filled ? Slot::kFull : Slot::kFailed;
        }
        m_changed.notify_all();
        if (!filled) return;
    }
}

const unsigned char* RandomBlocks::Next() {
    const std::uint64_t index = m_handedOut++;
    if (!m_fetcher.joinable()) {
        return m_fill(m_blocks[0].data(), SizeOfBlock(index)) ? m_blocks[0].data() : nullptr;
    }
    const int slot = static_cast<int>(index % 2);
    std::unique_lock<std::mutex> lock(m_mutex);
    // The block before is done with: the fetcher may fill its slot again.
    if (index > 0) m_slots[1 - slot] = Slot::kEmpty;
    m_changed.notify_all();
    m_changed.wait(lock,
                   [&] { return m_slots[slot] == Slot::kFull || m_slots[slot] == Slot::kFailed; });
    if (m_slots[slot] == Slot::kFailed) return nullptr;
    m_slots[slot] = Slot::kInUse;
    return m_blocks[slot].data();
}

}  // namespace morvik::cli
