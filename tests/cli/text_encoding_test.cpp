/*
 * Checks how the first bytes of a text select its encoding, and how UTF-16 in either byte order
 * becomes UTF-8. The decoder appends to the caller's string on each Feed, and Finish must follow
 * the last piece to settle an odd byte or a high surrogate still waiting. Decoding in one piece is
 * the reference for decoding in several.
 */
#include "text_encoding.h"

#include <gtest/gtest.h>

#include <string>

namespace morvik::cli {
namespace {

std::string Decode(std::string_view bytes, bool bigEndian) {
    Utf16Decoder decoder(bigEndian);
    std::string out;
    decoder.Feed(bytes, out);
    decoder.Finish(out);
    return out;
}

TEST(EncodingOf, TellsTheByteOrderMarks) {
    struct Case {
        std::string_view start;
        TextEncoding encoding;
        std::size_t markSize;
    };
    // A mark cut short, such as EF BB or a lone FF, is no mark: the text counts as plain bytes and
    // the mark size is 0.
    const Case cases[] = {
        {"\xFF\xFE{\0", TextEncoding::kUtf16Le, 2},
        {"\xFE\xFF\0{", TextEncoding::kUtf16Be, 2},
        {"\xEF\xBB\xBF{", TextEncoding::kUtf8WithMark, 3},
        {"\xEF\xBB", TextEncoding::kBytes, 0},
        {"{0A1B", TextEncoding::kBytes, 0},
        {"", TextEncoding::kBytes, 0},
        {"\xFF", TextEncoding::kBytes, 0},
    };
    for (const Case& c : cases) {
        // No case expects 99, so a call that leaves the size unset fails, even where 0 is wanted.
        std::size_t markSize = 99;
        EXPECT_EQ(EncodingOf(c.start, markSize), c.encoding);
        EXPECT_EQ(markSize, c.markSize);
    }
}

TEST(Utf16Decoder, WritesUtf8AndReplacesWhatIsNoCharacter) {
    using namespace std::string_literals;
    struct Case {
        std::string littleEndian;
        std::string utf8;
    };
    // The s suffix keeps the zero bytes inside the literals. The pair D83D DE00 gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600. EF BF BD is U+FFFD, the replacement character.
    const Case cases[] = {
        {"{\0A\0}\0\r\0\n\0"s, "{A}\r\n"},
        {"\xE9\0"s, "\xC3\xA9"},                    // U+00E9
        {"\x68\x88"s, "\xE8\xA1\xA8"},              // U+8868
        {"\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},  // U+1F600, a surrogate pair
        {"\x3D\xD8\x41\0"s,
         "\xEF\xBF\xBD"  // a high surrogate alone,
         "A"},           // then what follows it
        {"\x00\xDE\x41\0"s,
         "\xEF\xBF\xBD"
         "A"},                              // a low surrogate alone
        {"A\0\x3D\xD8"s, "A\xEF\xBF\xBD"},  // a high surrogate at the end
        {"A\0B"s, "A\xEF\xBF\xBD"},         // an odd last byte
        {""s, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Decode(c.littleEndian, false), c.utf8);
        std::string bigEndian = c.littleEndian;
        for (std::size_t i = 0; i + 1 < bigEndian.size(); i += 2) {
            std::swap(bigEndian[i], bigEndian[i + 1]);
        }
        // The swap leaves an odd last byte in place, and the one case with such a byte is checked
        // as little-endian only.
        if (bigEndian.size() % 2 == 0) {
            EXPECT_EQ(Decode(bigEndian, true), c.utf8);
        }
    }
}

TEST(Utf16Decoder, ReadsPiecesExactlyAsTheWhole) {
    using namespace std::string_literals;
    const std::string text = "D\0E\0F\0\x3D\xD8\x00\xDE\xE9\0\x3D\xD8\x41\0\x68\x88"s;
    const std::string whole = Decode(text, false);
    // Tries every pair of cuts in the 18 bytes, empty pieces included, so cuts fall inside code
    // units and between the halves of the surrogate pair.
    for (std::size_t first = 0; first <= text.size(); ++first) {
        for (std::size_t second = first; second <= text.size(); ++second) {
            Utf16Decoder decoder(false);
            std::string out;
            decoder.Feed(std::string_view(text).substr(0, first), out);
            decoder.Feed(std::string_view(text).substr(first, second - first), out);
            decoder.Feed(std::string_view(text).substr(second), out);
            decoder.Finish(out);
            ASSERT_EQ(out, whole) << first << ", " << second;
        }
    }
}

}  // namespace
}  // namespace morvik::cli
