#include "uuid/hash_blocks.h"

#include <algorithm>
#include <cstring>

namespace morvik {

void HashBlocks::Add(const std::uint8_t* bytes, std::size_t count, std::uint32_t* state,
                     CompressBlock compress) {
    // An empty piece may come with no buffer at all, which memcpy must not be handed.
    if (count == 0) return;
    m_totalBytes += count;
    if (m_partialSize > 0) {
        const std::size_t taken = std::min(count, kHashBlockSize - m_partialSize);
        std::memcpy(m_partial + m_partialSize, bytes, taken);
        m_partialSize += taken;
        bytes += taken;
        count -= taken;
        if (m_partialSize < kHashBlockSize) return;
        compress(state, m_partial);
        m_partialSize = 0;
    }
    // Whole blocks are compressed where they stand, without a copy.
    for (; count >= kHashBlockSize; bytes += kHashBlockSize, count -= kHashBlockSize) {
        compress(state, bytes);
    }
    std::memcpy(m_partial, bytes, count);
    m_partialSize = count;
}

void HashBlocks::Close(LengthOrder lengthOrder, std::uint32_t* state,
                       CompressBlock compress) const {
    constexpr std::size_t kLengthSize = 8;
    std::uint8_t tail[2 * kHashBlockSize] = {};
    std::memcpy(tail, m_partial, m_partialSize);
    tail[m_partialSize] = 0x80;
    // The length fills the last 8 bytes; when they do not fit after the 1 bit, a second block
    // of zeros and the length follows.
    const std::size_t tailSize =
        m_partialSize + 1 + kLengthSize <= kHashBlockSize ? kHashBlockSize : 2 * kHashBlockSize;
    const std::uint64_t bitLength = m_totalBytes * 8;
    for (std::size_t i = 0; i < kLengthSize; ++i) {
        // Byte i of the length counts 2^(8 i).
        const std::size_t position = lengthOrder == LengthOrder::kLittleEndian
                                         ? tailSize - kLengthSize + i
                                         : tailSize - 1 - i;
        tail[position] = static_cast<std::uint8_t>(bitLength >> (8 * i));
    }
    for (std::size_t offset = 0; offset < tailSize; offset += kHashBlockSize) {
        compress(state, tail + offset);
    }
}

}  // namespace morvik
