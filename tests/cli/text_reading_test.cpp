#include "text_reading.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "strict_reading.h"
#include "text_source.h"

namespace morvik::cli {
namespace {

// Hands out a text in reads of random sizes, as a pipe may.
class PipeLikeSource {
  public:
    PipeLikeSource(std::string text, unsigned seed) : m_text(std::move(text)), m_random(seed) {}
    std::size_t Read(char* out, std::size_t size) {
        const std::size_t left = m_text.size() - m_at;
        const std::size_t count =
            std::min({size, left, static_cast<std::size_t>(1 + m_random() % 40)});
        std::copy_n(m_text.data() + m_at, count, out);
        m_at += count;
        return count;
    }

  private:
    std::string m_text;
    std::size_t m_at = 0;
    std::mt19937 m_random;
};

struct Reading {
    std::uint64_t line;
    ScanResult result;
};

std::vector<std::string> SplitAtLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1) {
        lines.push_back(text.substr(start, lf - start));
    }
    if (start < text.size()) lines.push_back(text.substr(start));
    return lines;
}

const std::string kRegistry = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}";

// Lines shorter and longer than a buffer of 16 bytes, split anywhere by the reads: each line
// reads as ParseGuidText reads it alone, in order, with its number.
TEST(ReadLines, ReadsEveryLineAsItsOwnTextWhateverItsLength) {
    const std::vector<std::string> texts = {
        kRegistry + "\n" + kRegistry +
            "\r\n\n// {x}\nDEFINE_GUID 0x1 0x2 0x3 0x4 0x5 0x6 "
            "0x7 0x8 0x9 0xa 0xb\n",
        std::string(40, 'g') + "/\n/0\nx0x1,2,3,4,5,6,7,8,9,a,b,c\n{" + std::string(33, '1'),
        "0\n\n\n" + std::string(100, 'D') + "EFINE_GUID" + kRegistry,
        "",
        "\n",
    };
    for (std::size_t bufferSize : {16u, 17u, 64u, 4096u}) {
        for (unsigned seed = 0; seed < 20; ++seed) {
            for (const std::string& text : texts) {
                PipeLikeSource source(text, seed);
                std::vector<char> buffer(bufferSize);
                std::vector<Reading> readings;
                ReadLines(source, NoLeadBytes, buffer,
                          [&](std::uint64_t line, const ScanResult& r) {
                              readings.push_back({line, r});
                              return true;
                          });
                const std::vector<std::string> lines = SplitAtLf(text);
                ASSERT_EQ(readings.size(), lines.size()) << text;
                for (std::size_t i = 0; i < lines.size(); ++i) {
                    EXPECT_EQ(readings[i].line, i + 1);
                    EXPECT_TRUE(SameReading(readings[i].result, ParseGuidText(lines[i])))
                        << "line " << i + 1 << " \"" << lines[i] << "\", buffer " << bufferSize;
                }
            }
        }
    }
}

// A line longer than the buffer is blank only when every piece of it is; its GUIDs are found
// wherever they stand in it.
TEST(ReadLines, TellsABlankLineByAllOfItsPieces) {
    struct BlankCase {
        std::string text;
        std::vector<bool> blank;
        std::vector<std::size_t> guids;
    };
    const std::string blanks(50, ' ');
    const BlankCase cases[] = {
        {kRegistry + blanks + "\n", {false}, {1}},
        {blanks + kRegistry + "\n" + blanks, {false, true}, {1, 0}},
        {blanks + blanks + "\n\t\r\n", {true, true}, {0, 0}},
        {"x" + blanks + "\n" + kRegistry, {false, false}, {0, 1}},
    };
    for (const BlankCase& c : cases) {
        PipeLikeSource source(c.text, 5);
        std::vector<char> buffer(16);
        StrictTextReader reader;
        std::vector<bool> blank;
        std::vector<std::size_t> guids;
        ReadLines(source, reader, buffer,
                  [&](std::uint64_t, bool lineBlank, const std::vector<NamedGuid>& found) {
                      blank.push_back(lineBlank);
                      guids.push_back(found.size());
                      return true;
                  });
        EXPECT_EQ(blank, c.blank) << c.text;
        EXPECT_EQ(guids, c.guids) << c.text;
    }
}

TEST(ReadLines, StopsWhenAskedTo) {
    PipeLikeSource source(kRegistry + "\n" + kRegistry + "\n" + kRegistry + "\n", 1);
    std::vector<char> buffer(64);
    int calls = 0;
    ReadLines(source, NoLeadBytes, buffer,
              [&](std::uint64_t, const ScanResult&) { return ++calls < 2; });
    EXPECT_EQ(calls, 2);
}

TEST(ReadWholeText, ReadsTheStreamAsOneText) {
    const std::string text = "// 0x1\r\n" + std::string(100, ' ') + kRegistry + "\nDEFINE_GUID";
    PipeLikeSource source(text, 3);
    std::vector<char> buffer(8);
    DialogTextReader reader(NoLeadBytes);
    EXPECT_TRUE(SameReading(ReadWholeText(source, reader, buffer), ParseGuidText(text)));
    EXPECT_TRUE(ParseGuidText(text).marker);
}

// Everything a source hands on, read in pieces of the sizes a reader asks for.
template <typename Source>
std::string DrainText(Source& source, std::size_t size) {
    std::string text;
    std::vector<char> buffer(size);
    while (const std::size_t got = source.Read(buffer.data(), buffer.size())) {
        text.append(buffer.data(), got);
    }
    return text;
}

// UTF-16 after a byte-order mark is handed on as UTF-8 whatever the pieces it comes in and the
// sizes asked for; a UTF-8 mark and any other bytes stand as they are, a lone 0xFF or 0xFE too.
TEST(TextSource, HandsOnUtf16AsUtf8AndOtherBytesAsTheyStand) {
    const struct {
        const char* name;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-16 LE",
         std::string("\xFF\xFE{\0"
                     "1\0\r\0\n\0\xB1\x03\x3D\xD8\x00\xDE",
                     16),
         "{1\r\n\xCE\xB1\xF0\x9F\x98\x80"},
        {"UTF-16 BE",
         std::string("\xFE\xFF\0{\0"
                     "1\0\n",
                     8),
         "{1\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + kRegistry, "\xEF\xBB\xBF" + kRegistry},
        {"bytes", kRegistry, kRegistry},
        {"a lone 0xFF", "\xFF", "\xFF"},
        {"0xFE and no second", "\xFE" + kRegistry, "\xFE" + kRegistry},
        {"nothing", "", ""},
    };
    for (const auto& c : cases) {
        for (const unsigned seed : {1u, 2u, 3u}) {
            for (const std::size_t size : {1u, 3u, 64u}) {
                SCOPED_TRACE(std::string(c.name) + ", reads of " + std::to_string(size));
                PipeLikeSource pipe(c.bytes, seed);
                TextSource<PipeLikeSource> source(pipe);
                EXPECT_EQ(DrainText(source, size), c.text);
            }
        }
    }
}

}  // namespace
}  // namespace morvik::cli
