// SHA-1 and MD5 against their standards' published digests, and against Python's hashlib on
// messages around the 64-byte block edges, fed whole and in pieces.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "uuid/md5.h"
#include "uuid/sha1.h"

namespace morvik {
namespace {

template <std::size_t N>
std::string Hex(const std::array<std::uint8_t, N>& digest) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::uint8_t byte : digest) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

template <typename Hash>
std::string HexOf(std::string_view message) {
    Hash hash;
    hash.Update(message);
    return Hex(hash.Finish());
}

// Feeds the message `pieceSize` bytes at a time, with an empty piece before each.
template <typename Hash>
std::string HexOfPieces(std::string_view message, std::size_t pieceSize) {
    Hash hash;
    for (std::size_t offset = 0; offset < message.size(); offset += pieceSize) {
        hash.Update(nullptr, 0);
        hash.Update(message.substr(offset, pieceSize));
    }
    return Hex(hash.Finish());
}

// The same bytes as test_message() in python_cases.py.
std::string TestMessage(std::size_t length) {
    std::uint32_t state = static_cast<std::uint32_t>(length);
    std::string message(length, '\0');
    for (char& byte : message) {
        state = state * 1103515245u + 12345u;
        byte = static_cast<char>(state >> 24);
    }
    return message;
}

struct PublishedCase {
    std::string_view message;
    const char* digest;
};

// FIPS 180-4's examples (in its companion document of examples).
const PublishedCase kFips180Cases[] = {
    {"abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
    {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
     "84983e441c3bd26ebaae4aa1f95129e5e54670f1"},
};

// RFC 1321's test suite (appendix A.5).
const PublishedCase kRfc1321Cases[] = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
     "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"1234567890123456789012345678901234567890"
     "1234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
};

TEST(Sha1, GivesFips180Digests) {
    for (const PublishedCase& c : kFips180Cases) {
        EXPECT_EQ(HexOf<Sha1>(c.message), c.digest) << c.message;
    }
}

TEST(Md5, GivesRfc1321Digests) {
    for (const PublishedCase& c : kRfc1321Cases) {
        EXPECT_EQ(HexOf<Md5>(c.message), c.digest) << '"' << c.message << '"';
    }
}

TEST(Sha1AndMd5, DigestAMillionAsFedAThousandAtATime) {
    // FIPS 180's long message; its MD5 is the one every MD5 gives for it.
    const std::string thousand(1000, 'a');
    Sha1 sha1;
    Md5 md5;
    for (int i = 0; i < 1000; ++i) {
        sha1.Update(thousand);
        md5.Update(thousand);
    }
    EXPECT_EQ(Hex(sha1.Finish()), "34aa973cd4c4daa4f61eeb2bdbad27316534016f");
    EXPECT_EQ(Hex(md5.Finish()), "7707d6ae4e027c70eea2a935c2296f21");
}

struct HashlibCase {
    std::size_t length;
    const char* sha1;
    const char* md5;
};

const HashlibCase kHashlibCases[] = {
#include "hashlib_cases.inc"
};

TEST(Sha1AndMd5, AgreeWithHashlibAroundTheBlockEdges) {
    for (const HashlibCase& c : kHashlibCases) {
        const std::string message = TestMessage(c.length);
        EXPECT_EQ(HexOf<Sha1>(message), c.sha1) << c.length << " bytes";
        EXPECT_EQ(HexOf<Md5>(message), c.md5) << c.length << " bytes";
    }
}

TEST(Sha1AndMd5, GiveTheSameDigestForAMessageFedInPieces) {
    const std::size_t kPieceSizes[] = {1, 3, 55, 56, 63, 64, 65, 127, 1000};
    for (const HashlibCase& c : kHashlibCases) {
        if (c.length > 5000) continue;  // one byte at a time would be slow for nothing new
        const std::string message = TestMessage(c.length);
        for (std::size_t pieceSize : kPieceSizes) {
            EXPECT_EQ(HexOfPieces<Sha1>(message, pieceSize), c.sha1)
                << c.length << " bytes in pieces of " << pieceSize;
            EXPECT_EQ(HexOfPieces<Md5>(message, pieceSize), c.md5)
                << c.length << " bytes in pieces of " << pieceSize;
        }
    }
}

// The digests of "ab" are hashlib's.
TEST(Sha1AndMd5, FinishLeavesTheHashToBeFedOn) {
    Sha1 sha1;
    Md5 md5;
    sha1.Update("ab");
    md5.Update("ab");
    EXPECT_EQ(Hex(sha1.Finish()), "da23614e02469a0d7c7bd1bdab5c9c474b1904dc");
    EXPECT_EQ(Hex(md5.Finish()), "187ef4436122d1cc2f40dc2b92f0eba0");
    sha1.Update("c");
    md5.Update("c");
    EXPECT_EQ(Hex(sha1.Finish()), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(Hex(md5.Finish()), "900150983cd24fb0d6963f7d28e17f72");
}

}  // namespace
}  // namespace morvik
