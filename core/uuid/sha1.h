// SHA-1 (FIPS 180-4), the hash of RFC 9562's name-based GUIDs of version 5. Not for security:
// SHA-1 collisions can be made, which does not matter for naming things.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "uuid/hash_blocks.h"

namespace morvik {

class Sha1 {
  public:
    static constexpr std::size_t kDigestSize = 20;
    using Digest = std::array<std::uint8_t, kDigestSize>;

    // Feeds the next bytes of the message; a message may come in pieces of any size.
    void Update(const std::uint8_t* bytes, std::size_t count);
    void Update(std::string_view bytes);
    // The digest of all the bytes fed so far, as if the message ended here; more may follow.
    Digest Finish() const;

  private:
    std::uint32_t m_state[5] = {0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
    HashBlocks m_blocks;
};

}  // namespace morvik
