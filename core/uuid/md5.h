// MD5 (RFC 1321), the hash of RFC 9562's name-based GUIDs of version 3. Not for security: MD5
// collisions are easy to make, which does not matter for naming things.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "uuid/hash_blocks.h"

namespace morvik {

class Md5 {
  public:
    static constexpr std::size_t kDigestSize = 16;
    using Digest = std::array<std::uint8_t, kDigestSize>;

    // Feeds the next bytes of the message; a message may come in pieces of any size.
    void Update(const std::uint8_t* bytes, std::size_t count);
    void Update(std::string_view bytes);
    // The digest of all the bytes fed so far, as if the message ended here; more may follow.
    Digest Finish() const;

  private:
    std::uint32_t m_state[4] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476};
    HashBlocks m_blocks;
};

}  // namespace morvik
