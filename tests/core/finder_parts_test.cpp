// The finder's parts whose faults would hide in its results: the wide searches (checked
// against byte-by-byte definitions on random bytes at every alignment and length) and C integer
// literals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "finder/byte_classes.h"
#include "finder/byte_scan.h"
#include "finder/convention_table.h"
#include "finder/flat_queue.h"
#include "finder/guid_text_match.h"
#include "finder/integer_literal.h"
#include "finder/plain_call.h"

namespace morvik {
namespace {

// What the search must stop at, written out: the bytes that open comments and literals, "{", a "#"
// that may begin "# define", and the words of list macros' names (GUID, UUID, OLECREATE,
// PROPERTYKEY, DEVPROPKEY, cpp_quote) in any case.
bool IsEventAt(const char* p) {
    if (*p == '#') return p[1] == 'd' || p[1] == ' ' || p[1] == '\t';
    if (std::string_view("/\"'{").find(*p) != std::string_view::npos) return true;
    for (std::string_view word : {"uid", "ole", "key", "quo"}) {
        bool same = true;
        for (std::size_t k = 0; k < word.size(); ++k) {
            const char c = p[k];
            const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
            same = same && lower == word[k];
        }
        if (same) return true;
    }
    return false;
}

// Random text from few bytes, so that events, words and their near misses are common.
std::string RandomText(std::mt19937& random, std::size_t size) {
    static const char kBytes[] = "/\"'{#(uUiIdDoOlLeEkKyYqQ x\t\n\x80\xff-";
    std::string text(size, ' ');
    for (char& c : text) c = kBytes[random() % (sizeof kBytes - 1)];
    return text;
}

// Calls `check(text, begin, end)` on random texts of up to `maxSize` bytes, from many places in
// each; two bytes past the end may be read (a word is seen through there), and are there.
template <typename Check>
void AtRandomPlaces(unsigned seed, std::size_t maxSize, Check check) {
    std::mt19937 random(seed);
    for (int round = 0; round < 2000; ++round) {
        const std::size_t size = random() % maxSize;
        const std::string text = RandomText(random, size + 2);
        for (std::size_t from = 0; from <= size; from += 1 + random() % 5) {
            SCOPED_TRACE("size " + std::to_string(size) + " from " + std::to_string(from));
            check(text, text.data() + from, text.data() + size);
        }
    }
}

// Every way this processor has, and the one FindCodeEvent takes, against the definition.
TEST(ByteScanTest, FindCodeEventFindsTheFirstEventOrWord) {
    const std::vector<ByteScanWay> ways = ByteScanWaysHere();
    AtRandomPlaces(11, 160, [&](const std::string& text, const char* begin, const char* end) {
        const char* expected = begin;
        while (expected < end && !IsEventAt(expected)) ++expected;
        ASSERT_EQ(FindCodeEvent(begin, end) - text.data(), expected - text.data());
        for (ByteScanWay way : ways) {
            ASSERT_EQ(FindCodeEventBy(way, begin, end) - text.data(), expected - text.data())
                << "way " << static_cast<int>(way);
        }
    });
}

// Each wide way on its own, so that a processor without it shows as a skipped test rather than
// a pass that never ran it.
class WideByteScanTest : public testing::TestWithParam<ByteScanWay> {
  protected:
    void SetUp() override {
        const std::vector<ByteScanWay> ways = ByteScanWaysHere();
        if (std::find(ways.begin(), ways.end(), GetParam()) == ways.end()) {
            GTEST_SKIP() << "this build or this processor cannot search this way";
        }
    }
};

TEST_P(WideByteScanTest, FindsWhatTheBytesFind) {
    const ByteScanWay way = GetParam();
    AtRandomPlaces(13, 400, [way](const std::string&, const char* begin, const char* end) {
        ASSERT_EQ(FindCodeEventBy(way, begin, end),
                  FindCodeEventBy(ByteScanWay::kBytes, begin, end));
    });
}

// Random dashes, dense enough that pairs five bytes apart are common, and text around them;
// `check(begin, end)` from many places of each, with the five bytes past the end there.
template <typename Check>
void OverRandomDashes(unsigned seed, Check check) {
    std::mt19937 random(seed);
    for (int round = 0; round < 1000; ++round) {
        const std::size_t size = random() % 300;
        const unsigned density = 1 + random() % 12;
        std::string text(size + 5, 'x');
        for (char& c : text) {
            if (random() % density == 0) c = '-';
        }
        for (std::size_t from = 0; from <= size; from += 1 + random() % 7) {
            check(text.data() + from, text.data() + size);
        }
    }
}

TEST_P(WideByteScanTest, FindsTheDashPairsTheBytesFind) {
    const ByteScanWay way = GetParam();
    OverRandomDashes(17, [way](const char* begin, const char* end) {
        ASSERT_EQ(FindDashPairBy(way, begin, end), FindDashPairBy(ByteScanWay::kBytes, begin, end));
    });
}

INSTANTIATE_TEST_SUITE_P(Ways, WideByteScanTest,
                         testing::Values(ByteScanWay::kAvx2, ByteScanWay::kAvx512),
                         [](const testing::TestParamInfo<ByteScanWay>& way) {
                             return std::string(way.param == ByteScanWay::kAvx2 ? "Avx2"
                                                                                : "Avx512");
                         });

TEST(ByteScanTest, FindCodeEventOnLongRunsWithoutEvents) {
    const std::string text = std::string(1000, 'x') + "Guid(" + std::string(1000, 'z') + "{";
    for (ByteScanWay way : ByteScanWaysHere()) {
        const char* const end = text.data() + text.size();
        EXPECT_EQ(FindCodeEventBy(way, text.data(), end) - text.data(), 1001);
        EXPECT_EQ(FindCodeEventBy(way, text.data() + 1002, end) - text.data(),
                  static_cast<std::ptrdiff_t>(text.size() - 1));
    }
}

TEST(ByteScanTest, FindDashPairFindsTheFirstDashWithAnotherFiveAfter) {
    OverRandomDashes(19, [](const char* begin, const char* end) {
        const char* expected = begin;
        while (expected < end && !(expected[0] == '-' && expected[5] == '-')) ++expected;
        ASSERT_EQ(FindDashPair(begin, end), expected);
        ASSERT_EQ(FindDashPairBy(ByteScanWay::kBytes, begin, end), expected);
    });
    // A text GUID's dashes, far into a long text of dashes that are not.
    const std::string text = std::string(500, 'x') + "->xxxxxx--xxxxxx-1xxxxxx" +
                             std::string(500, 'x') + "0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5";
    EXPECT_EQ(FindDashPair(text.data(), text.data() + text.size()) - text.data(), 1032);
}

TEST(ByteScanTest, CountLineBreaksCountsAndFindsTheLast) {
    std::mt19937 random(12);
    for (int round = 0; round < 300; ++round) {
        const std::size_t size = random() % 9000;
        std::string text(size, 'x');
        const unsigned density = 1 + random() % 200;
        for (char& c : text) {
            if (random() % density == 0) c = '\n';
        }
        for (int cut = 0; cut < 4; ++cut) {
            const std::size_t from = size == 0 ? 0 : random() % (size + 1);
            std::uint64_t expected = 0;
            const char* expectedLast = nullptr;
            for (std::size_t k = from; k < size; ++k) {
                if (text[k] == '\n') {
                    ++expected;
                    expectedLast = text.data() + k;
                }
            }
            const char* last = text.data();
            EXPECT_EQ(CountLineBreaks(text.data() + from, text.data() + size, last), expected);
            EXPECT_EQ(last, expectedLast) << "size " << size << " from " << from;
        }
    }
}

// The skip over a name stops where the byte-by-byte definition stops: every byte value at every
// place of a run, and every end, across its eight-byte steps and its last bytes.
TEST(ByteClassesTest, SkipIdentifierBytesStopsWhereTheDefinitionStops) {
    constexpr std::size_t kRun = 40;
    for (int byte = 0; byte < 256; ++byte) {
        for (std::size_t at = 0; at < kRun; ++at) {
            std::string text(kRun, 'a');
            text[at] = static_cast<char>(byte);
            for (std::size_t size : {kRun, at + 1, at, std::size_t{7}, std::size_t{17}}) {
                if (size > kRun) continue;
                std::size_t expected = 0;
                while (expected < size &&
                       IsIdentifierByte(static_cast<unsigned char>(text[expected]))) {
                    ++expected;
                }
                const char* const end = SkipIdentifierBytes(text.data(), text.data() + size);
                ASSERT_EQ(static_cast<std::size_t>(end - text.data()), expected)
                    << "byte " << byte << " at " << at << ", " << size << " bytes";
            }
        }
    }
}

struct LiteralCase {
    const char* spelling;
    bool valid;
    std::uint64_t value;
};

// Whether "define NAME", then a number and a comma, may follow, written out a byte at a time: the
// bytes to `end` are all that may be read, and a comment ("/"), an escaped line break ("\\") or
// the end of what may be read may hide the rest.
bool DefineListMayFollowByBytes(const char* p, const char* end) {
    const auto mayHide = [end](const char* at) { return at == end || *at == '/' || *at == '\\'; };
    const auto skipBlanks = [end](const char* at) {
        while (at < end && (*at == ' ' || *at == '\t')) ++at;
        return at;
    };
    const auto skipName = [end](const char* at, bool dots) {
        while (at < end &&
               (IsIdentifierByte(static_cast<unsigned char>(*at)) || (dots && *at == '.'))) {
            ++at;
        }
        return at;
    };
    p = skipBlanks(p);
    if (end - p < 7 || std::string_view(p, 6) != "define") return false;
    p += 6;
    const char* const name = skipBlanks(p);
    if (name == p) return mayHide(p);
    p = skipName(name, false);
    if (p == name) return mayHide(p);
    p = skipBlanks(p);
    if (mayHide(p)) return true;
    if (!IsDigitByte(*p)) return false;
    p = skipBlanks(skipName(p, true));
    return mayHide(p) || *p == ',';
}

// Lines after a "#" made of the pieces a define list's look ahead tells apart, at every length up
// to its window and past it.
TEST(ConventionTableTest, DefineListMayFollowAsItsDefinitionSays) {
    static const char* const kPieces[] = {
        "define", "defin", " ", "\t", "  \t ", "NAME_1",   "x", "0x1F", "12.5e3", "1",   ".", ",",
        "/",      "\\",    "(", "\n", "\r",    "\x80\xff", "_", "L",    " , ",    "Guid"};
    std::mt19937 random(21);
    int lists = 0;
    for (int round = 0; round < 20000; ++round) {
        std::string line = round % 2 == 0 ? "define " : "";
        while (line.size() < 80) line += kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
        for (std::size_t size : {std::size_t{63}, std::size_t{8}, std::size_t{20},
                                 static_cast<std::size_t>(random() % 64)}) {
            const std::string text = line.substr(0, size);
            const bool expected = DefineListMayFollowByBytes(text.data(), text.data() + size);
            lists += expected;
            ASSERT_EQ(DefineListMayFollow(text.data(), text.data() + size), expected)
                << "'" << text << "'";
        }
    }
    // The pieces make both answers often.
    EXPECT_GT(lists, 1000);
}

// The marks of a line, every size up to its most, at every alignment, against the classes.
TEST(ByteScanTest, MarkLineMarksBlanksAndNameBytes) {
    std::mt19937 random(22);
    for (int round = 0; round < 3000; ++round) {
        std::string text(LineMarks::kMaxSize + 8, ' ');
        for (char& c : text) c = " \tx_9Z\x80\xff.,/-"[random() % 13];
        const std::size_t from = random() % 8;
        const std::size_t size = random() % (LineMarks::kMaxSize + 1);
        const LineMarks marks = MarkLine(text.data() + from, size);
        for (std::size_t k = 0; k < 64; ++k) {
            const char c = text[from + k];
            const bool in = k < size;
            ASSERT_EQ((marks.blanks >> k & 1u) != 0, in && (c == ' ' || c == '\t')) << k;
            ASSERT_EQ((marks.identifiers >> k & 1u) != 0,
                      in && IsIdentifierByte(static_cast<unsigned char>(c)))
                << k;
        }
    }
}

TEST(IntegerLiteralTest, Table) {
    const LiteralCase cases[] = {
        {"0", true, 0},
        {"0x0", true, 0},
        {"0xFfL", true, 255},
        {"0X1f", true, 31},
        {"255", true, 255},
        {"0377", true, 255},
        {"0xffffffff", true, 0xFFFFFFFF},
        {"4294967295u", true, 0xFFFFFFFF},
        {"0x100000000", true, kWiderThan32Bits},
        {"0x0000000000000000000000001", true, 1},
        {"99999999999999999999999", true, kWiderThan32Bits},
        {"1u", true, 1},
        {"1U", true, 1},
        {"1l", true, 1},
        {"1LL", true, 1},
        {"1ull", true, 1},
        {"1LLU", true, 1},
        {"1uL", true, 1},
        {"1Lu", true, 1},
        {"1lL", false, 0},
        {"1uu", false, 0},
        {"1lul", false, 0},
        {"0x", false, 0},
        {"08", false, 0},
        {"0x1g", false, 0},
        {"1.0", false, 0},
        {"1e5", false, 0},
        {"", false, 0},
        {"u", false, 0},
        {"0b101", false, 0},
    };
    for (const LiteralCase& c : cases) {
        std::uint64_t value = 12345;
        EXPECT_EQ(ReadIntegerLiteral(c.spelling, value), c.valid) << c.spelling;
        if (c.valid) {
            EXPECT_EQ(value, c.value) << c.spelling;
        }
    }
}

// The 8-4-4-4-12 digits read as their definition says: every byte at every digit's place is
// taken only if it is a hex digit of either case, and then makes that digit's value; and the
// digits of random GUIDs read back as the GUIDs they were written from.
TEST(GuidTextMatchTest, ReadsDigitsAsTheirDefinitionSays) {
    const std::string text = "0a1B2c3D-00e5-4F60-8a09-00b1C2d3E4f5";
    GUID expected = {0x0a1b2c3d, 0x00e5, 0x4f60, {0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5}};
    GUID read = {};
    ASSERT_TRUE(ReadGuidDigits(text.data(), read));
    EXPECT_TRUE(read == expected);
    const auto valueOf = [](int byte) {
        if (byte >= '0' && byte <= '9') return byte - '0';
        if (byte >= 'a' && byte <= 'f') return byte - 'a' + 10;
        if (byte >= 'A' && byte <= 'F') return byte - 'A' + 10;
        return -1;
    };
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '-') continue;
        for (int byte = 0; byte < 256; ++byte) {
            std::string changed = text;
            changed[at] = static_cast<char>(byte);
            const int value = valueOf(byte);
            SCOPED_TRACE("byte " + std::to_string(byte) + " at " + std::to_string(at));
            ASSERT_EQ(ReadGuidDigits(changed.data(), read), value >= 0);
            if (value < 0) continue;
            // The digit's place in the GUID's 16 bytes, most significant fields first.
            const std::size_t digit = at - (at > 8) - (at > 13) - (at > 18) - (at > 23);
            unsigned char bytes[16] = {0x0a, 0x1b, 0x2c, 0x3d, 0x00, 0xe5, 0x4f, 0x60,
                                       0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5};
            unsigned char& target = bytes[digit / 2];
            target = static_cast<unsigned char>(digit % 2 == 0 ? (target & 0x0F) | value << 4
                                                               : (target & 0xF0) | value);
            const GUID want = {static_cast<std::uint32_t>(bytes[0] << 24 | bytes[1] << 16 |
                                                          bytes[2] << 8 | bytes[3]),
                               static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]),
                               static_cast<std::uint16_t>(bytes[6] << 8 | bytes[7]),
                               {bytes[8], bytes[9], bytes[10], bytes[11], bytes[12], bytes[13],
                                bytes[14], bytes[15]}};
            EXPECT_TRUE(read == want);
        }
    }
    for (const std::size_t dash : {8u, 13u, 18u, 23u}) {
        std::string changed = text;
        changed[dash] = '0';
        EXPECT_FALSE(ReadGuidDigits(changed.data(), read)) << dash;
    }
    std::mt19937 random(7);
    for (int k = 0; k < 1000; ++k) {
        GUID guid;
        guid.Data1 = random();
        guid.Data2 = static_cast<std::uint16_t>(random());
        guid.Data3 = static_cast<std::uint16_t>(random());
        for (auto& b : guid.Data4) b = static_cast<unsigned char>(random());
        const std::string registry = FormatRegistryText(guid);
        ASSERT_TRUE(ReadGuidDigits(registry.data() + 1, read));
        EXPECT_TRUE(read == guid) << registry;
    }
}

// A call's arguments after its "(", as the arguments read (names, and numbers marked #) with
// what follows the ")", or "none" where the call is not written plainly and is left to the tokens.
std::string ReadCallOf(const std::string& text) {
    PlainCall call;
    const char* const end = ReadPlainCall(text.data(), text.data() + text.size(), call);
    if (!end) return "none";
    std::string read;
    for (std::size_t k = 0; k < call.count; ++k) {
        const PlainArgument& argument = call.arguments[k];
        read += std::string(argument.number ? "#" : "") + std::string(argument.text);
        // A value read as the bytes went by, which must be the one the literal's reader reads.
        if (argument.hexRead) {
            std::uint64_t value = 0;
            EXPECT_TRUE(ReadIntegerLiteral(argument.text, value)) << argument.text;
            EXPECT_EQ(value, argument.hexValue) << argument.text;
            read += "=" + std::to_string(argument.hexValue);
        }
        read += argument.after == argument.text.data() ? "?" : std::string(1, *argument.after);
    }
    return read + " then [" + std::string(end, text.data() + text.size()) + "]";
}

// The queue against a deque, through random pushes, inserts near the back and pops, across the
// points where it drops the items taken: the same items, in the same order, each time.
TEST(FlatQueueTest, QueuesAsADeque) {
    std::mt19937 random(29);
    FlatQueue<std::string> queue;
    std::deque<std::string> expected;
    for (int step = 0; step < 200000; ++step) {
        const unsigned what = random() % 10;
        if (what < 4 || expected.empty()) {
            const std::string item = std::to_string(step) + std::string(random() % 40, 'x');
            queue.push_back(item);
            expected.push_back(item);
        } else if (what < 5) {
            const std::size_t back = random() % (expected.size() + 1);
            const std::string item = "at " + std::to_string(step);
            queue.insert(queue.end() - static_cast<std::ptrdiff_t>(back), item);
            expected.insert(expected.end() - static_cast<std::ptrdiff_t>(back), item);
        } else if (what < 9) {
            ASSERT_EQ(queue.front(), expected.front());
            queue.pop_front();
            expected.pop_front();
        } else if (random() % 1000 == 0) {
            queue.clear();
            expected.clear();
        }
        ASSERT_EQ(queue.size(), expected.size());
        ASSERT_EQ(queue.empty(), expected.empty());
        if (!expected.empty()) {
            ASSERT_EQ(queue.back(), expected.back());
            const std::size_t k = random() % expected.size();
            ASSERT_EQ(queue[k], expected[k]);
        }
    }
    ASSERT_TRUE(std::equal(queue.begin(), queue.end(), expected.begin(), expected.end()));
}

// Hexadecimal values of every length, in either case, with and without a suffix or a letter after
// them, close to the call's end and far from it: each value read as the bytes go by is the one
// the literal's reader reads, and one is read so exactly when the number is 0x and one to eight
// digits.
TEST(PlainCallTest, HexValuesAsTheLiteralReaderReadsThem) {
    std::mt19937 random(23);
    const std::string digits = "0123456789abcdefABCDEF";
    const std::string after[] = {"", "u", "L", "g", "_", "\x80"};
    for (int round = 0; round < 20000; ++round) {
        std::string number = random() % 2 ? "0x" : "0X";
        const std::size_t count = random() % 11;
        for (std::size_t k = 0; k < count; ++k) number += digits[random() % digits.size()];
        number += after[random() % 6];
        const std::string text = number + (random() % 2 ? ")" : ", 0x1, 0x2, name)");
        PlainCall call;
        ASSERT_NE(ReadPlainCall(text.data(), text.data() + text.size(), call), nullptr) << text;
        const PlainArgument& argument = call.arguments[0];
        ASSERT_EQ(argument.text, number);
        const bool plainHex = count >= 1 && count <= 8 && number.size() == 2 + count;
        ASSERT_EQ(argument.hexRead, plainHex) << number;
        std::uint64_t value = 0;
        if (plainHex) {
            ASSERT_TRUE(ReadIntegerLiteral(number, value));
            ASSERT_EQ(argument.hexValue, value) << number;
        }
    }
}

TEST(PlainCallTest, Table) {
    const std::string longName(kMaxTokenText, 'n');
    std::string sixteen, seventeen;
    for (int k = 0; k < 16; ++k) sixteen += "a,";
    seventeen = sixteen + "a)";
    sixteen.back() = ')';
    const struct {
        std::string text;
        std::string read;
    } kCases[] = {
        {"IID_X, 0x0a1b2c3d, 0x00e5, 7);", "IID_X,#0x0a1b2c3d=169552957,#0x00e5=229,#7) then [;]"},
        {"0XfF,0x0,0xFFFFFFFF)", "#0XfF=255,#0x0=0,#0xFFFFFFFF=4294967295) then []"},
        // Read by the literal's reader: no digit, nine digits, a suffix, a letter.
        {"0x)", "#0x) then []"},
        {"0x, 1)", "#0x,#1) then []"},
        {"0x123456789)", "#0x123456789) then []"},
        {"0x1u, 0x1G)", "#0x1u,#0x1G) then []"},
        {"0, 00x1)", "#0,#00x1) then []"},
        {" \ta ,\tb\t)\n", "a,b) then [\n]"},
        {"a,b)", "a,b) then []"},
        {"\xc3\xa9t\xc3\xa9, 1ul)", "\xc3\xa9t\xc3\xa9,#1ul) then []"},
        {sixteen, "a,a,a,a,a,a,a,a,a,a,a,a,a,a,a,a) then []"},
        {longName + ")", longName + ") then []"},
        // Left to the tokens.
        {")", "none"},
        {"a,,b)", "none"},
        {"a,)", "none"},
        {"a b)", "none"},
        {"a, 1.5)", "none"},
        {"a, 1'000)", "none"},
        {"a, 1e+5)", "none"},
        {"a, -1)", "none"},
        {"a, (1))", "none"},
        {"a, /* b */ 1)", "none"},
        {"a, // b\n1)", "none"},
        {"a,\n1)", "none"},
        {"a,\r\n1)", "none"},
        {"a, \\\n1)", "none"},
        {"a, \"b\")", "none"},
        {"a, R\"(b)\")", "none"},
        {"a, L'b')", "none"},
        {"<<name>>, 1)", "none"},
        {"a, 1", "none"},
        {"a, 1 ", "none"},
        {seventeen, "none"},
        {longName + "n)", "none"},
    };
    for (const auto& c : kCases) EXPECT_EQ(ReadCallOf(c.text), c.read) << c.text;
}

}  // namespace
}  // namespace morvik
