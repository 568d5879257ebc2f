// What MD5 and SHA-1 have in common: both digest a message in 64-byte blocks, and both end it the
// same way, with a 1 bit, zeros and the message's length in bits filling the last block. Only the
// byte order of that length, and of the words in a block, differ between the two.
#pragma once

#include <cstddef>
#include <cstdint>

namespace morvik {

constexpr std::size_t kHashBlockSize = 64;

// Mixes one 64-byte block into a hash's state words.
using CompressBlock = void (*)(std::uint32_t* state, const std::uint8_t* block);

// The byte order in which the closing block holds the message's length.
enum class LengthOrder { kLittleEndian, kBigEndian };

// Gathers the bytes fed in pieces of any size into whole blocks.
class HashBlocks {
  public:
    // Feeds `count` bytes, compressing each block they complete into `state`.
    void Add(const std::uint8_t* bytes, std::size_t count, std::uint32_t* state,
             CompressBlock compress);
    // Compresses the closing block or two into `state`. Const, so that a hash can close a copy
    // of its state and still be fed more.
    void Close(LengthOrder lengthOrder, std::uint32_t* state, CompressBlock compress) const;

  private:
    std::uint8_t m_partial[kHashBlockSize] = {};
    std::size_t m_partialSize = 0;
    // Counted in bytes; the bit length the hashes take is this times 8, modulo 2^64.
    std::uint64_t m_totalBytes = 0;
};

// `count` must be 1 to 31.
constexpr std::uint32_t RotateLeft(std::uint32_t word, int count) {
    return word << count | word >> (32 - count);
}

inline std::uint32_t LoadBigEndian32(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | bytes[3];
}

inline std::uint32_t LoadLittleEndian32(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[3]} << 24 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[1]} << 8 | bytes[0];
}

}  // namespace morvik
