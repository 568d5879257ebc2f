/*
 * Computes SHA-1 by lending HashBlocks the five state words and a compression function to call on
 * each full block. Finish pads and closes a copy of the state, then writes it out as bytes.
 */
#include "uuid/sha1.h"

namespace morvik {

namespace {

void CompressSha1Block(std::uint32_t* state, const std::uint8_t* block) {
    std::uint32_t schedule[80];
    for (int t = 0; t < 16; ++t) schedule[t] = LoadBigEndian32(block + 4 * t);
    for (int t = 16; t < 80; ++t) {
        schedule[t] =
            RotateLeft(schedule[t - 3] ^ schedule[t - 8] ^ schedule[t - 14] ^ schedule[t - 16], 1);
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3], e = state[4];
    for (int t = 0; t < 80; ++t) {
        std::uint32_t f, k;
        if (t < 20) {
            // Each bit of b picks the bit of c where it is 1, of d where it is 0.
            f = (b & c) | (~b & d);
            k = 0x5A827999;
        } else if (t < 40) {
            f = b ^ c ^ d;
            k = 0x6ED9EBA1;
        } else if (t < 60) {
            // Each bit takes the value that at least two of b, c and d share.
            f = (b & c) | (b & d) | (c & d);
            k = 0x8F1BBCDC;
        } else {
            f = b ^ c ^ d;
            k = 0xCA62C1D6;
        }
        // Computed before the shifts below, which overwrite a and e; the sum wraps modulo 2^32.
        const std::uint32_t next = RotateLeft(a, 5) + f + e + k + schedule[t];
        e = d;
        d = c;
        c = RotateLeft(b, 30);
        b = a;
        a = next;
    }
    // Adding onto the incoming state chains this block to those before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

}  // namespace

void Sha1::Update(const std::uint8_t* bytes, std::size_t count) {
    m_blocks.Add(bytes, count, m_state, CompressSha1Block);
}

void Sha1::Update(std::string_view bytes) {
    Update(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

Sha1::Digest Sha1::Finish() const {
    std::uint32_t state[5];
    for (int i = 0; i < 5; ++i) state[i] = m_state[i];
    m_blocks.Close(LengthOrder::kBigEndian, state, CompressSha1Block);
    Digest digest;
    for (std::size_t i = 0; i < kDigestSize; ++i) {
        // High byte first: i = 5 takes state[1] >> 16.
        digest[i] = static_cast<std::uint8_t>(state[i / 4] >> (24 - 8 * (i % 4)));
    }
    return digest;
}

}  // namespace morvik
