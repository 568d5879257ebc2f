// The encodings find reads a file in, told by its first bytes: a UTF-16 byte-order mark (little
// or big endian) makes the file UTF-16, converted to UTF-8 as it is read; a UTF-8 one is passed
// over; anything else is read as the bytes stand. The finder then sees UTF-8 or bytes, and its
// lines and columns are those of that text.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace morvik::cli {

enum class TextEncoding { kBytes, kUtf8WithMark, kUtf16Le, kUtf16Be };

// The encoding the start of a file says, and how many bytes its mark takes. `start` holds the
// file's first bytes (at least 3, where the file has them).
TextEncoding EncodingOf(std::string_view start, std::size_t& markSize);

// Turns UTF-16 handed over in pieces of any size into UTF-8, exactly as it would the whole. A
// lone surrogate becomes U+FFFD, as does an odd last byte.
class Utf16Decoder {
  public:
    explicit Utf16Decoder(bool bigEndian) : m_bigEndian(bigEndian) {}

    // Appends the UTF-8 of what `piece` completes to `out`.
    void Feed(std::string_view piece, std::string& out);
    // The text ends: appends what is left.
    void Finish(std::string& out);

  private:
    void Unit(unsigned unit, std::string& out);

    bool m_bigEndian;
    int m_pendingByte = -1;  // the first byte of a unit whose second is still to come
    unsigned m_highSurrogate = 0;
};

}  // namespace morvik::cli
