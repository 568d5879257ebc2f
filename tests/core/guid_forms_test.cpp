/*
 * Pins the exact text that the GUID writers produce and checks that it can be read back. Tables
 * pair sample GUIDs with hand-written expected strings, and loops compare the whole forms, the
 * registry text, the two value lists and the plain text against them, so a change in fill, case,
 * blank or line end shows up. Where tables would be too small, one test walks through digit counts
 * to check lengths and separator columns, and another sends random GUIDs through ParseGuidText.
 * The samples are constants that the tests copy before changing.
 */
#include "forms/guid_forms.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <random>
#include <string>

#include "forms/guid_reader.h"

namespace morvik {
namespace {

// Data2 and two bytes of Data4 begin with zeros (0x00E5, 0x09, 0x00), so a writer that drops the
// fill gives a shorter text, such as e5 in place of 00e5.
const GUID kExample = {
    0x0A1B2C3D, 0x00E5, 0x4F60, {0x8A, 0x09, 0x00, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5}};
const GUID kZero = {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}};
// Fields with their highest bit set catch a writer that widens through a signed type: the byte
// 0x80 taken as a signed char and widened to int would print as ffffff80 and not as 80.
const GUID kTopBits = {
    0xFFFFFFFF, 0x8000, 0xFFFF, {0x80, 0xFF, 0x81, 0xFE, 0x90, 0xAB, 0xCD, 0xEF}};
// Every field one digit short of its width, so the fill of each shows.
const GUID kNarrow = {0x1234567, 0x123, 0xABC, {0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0xF}};

struct FormCase {
    const char* name;
    GUID guid;
    GuidForm form;
    // Spelled out in full, with CR LF line ends and the blanks before them, since the comparison
    // is of every byte. In forms 1 to 3 the comment line is in upper case while the value list
    // below it is in lower case.
    const char* text;
};

const FormCase kFormCases[] = {
    {"example form 1", kExample, kImplementOleCreateForm,
     "// {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}\r\n"
     "IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, \r\n"
     "0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);"},
    {"example form 2", kExample, kDefineGuidForm,
     "// {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}\r\n"
     "DEFINE_GUID(<<name>>, \r\n"
     "0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);"},
    {"example form 3", kExample, kStaticConstGuidForm,
     "// {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}\r\n"
     "static const GUID <<name>> = \r\n"
     "{0x0a1b2c3d, 0x00e5, 0x4f60, {0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5} };"},
    {"example form 4", kExample, kRegistryForm, "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}"},
    {"zero form 1", kZero, kImplementOleCreateForm,
     "// {00000000-0000-0000-0000-000000000000}\r\n"
     "IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, \r\n"
     "0x00000000, 0x0000, 0x0000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00);"},
    {"zero form 3", kZero, kStaticConstGuidForm,
     "// {00000000-0000-0000-0000-000000000000}\r\n"
     "static const GUID <<name>> = \r\n"
     "{0x00000000, 0x0000, 0x0000, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00} };"},
    {"zero form 4", kZero, kRegistryForm, "{00000000-0000-0000-0000-000000000000}"},
    {"top bits form 2", kTopBits, kDefineGuidForm,
     "// {FFFFFFFF-8000-FFFF-80FF-81FE90ABCDEF}\r\n"
     "DEFINE_GUID(<<name>>, \r\n"
     "0xffffffff, 0x8000, 0xffff, 0x80, 0xff, 0x81, 0xfe, 0x90, 0xab, 0xcd, 0xef);"},
    {"top bits form 4", kTopBits, kRegistryForm, "{FFFFFFFF-8000-FFFF-80FF-81FE90ABCDEF}"},
    {"narrow form 3", kNarrow, kStaticConstGuidForm,
     "// {01234567-0123-0ABC-0102-03040506070F}\r\n"
     "static const GUID <<name>> = \r\n"
     "{0x01234567, 0x0123, 0x0abc, {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x0f} };"},
};

TEST(RenderGuidForm, WritesEachFormByteForByte) {
    for (const FormCase& c : kFormCases) {
        // The case name is printed with a failure, and EXPECT_EQ lets the loop go on, so one run
        // reports each row that differs.
        EXPECT_EQ(RenderGuidForm(c.guid, c.form), c.text) << c.name;
    }
}

struct BlockCase {
    const char* name;
    GUID guid;
    const char* registry;
    const char* valueList;
    // Holds the same eleven values as valueList, with an inner pair of braces round the eight
    // bytes of Data4 and a blank between the two closing braces.
    const char* bracedList;
};

const BlockCase kBlockCases[] = {
    {"example", kExample, "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}",
     "0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5",
     "{0x0a1b2c3d, 0x00e5, 0x4f60, {0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5} }"},
    {"zero", kZero, "{00000000-0000-0000-0000-000000000000}",
     "0x00000000, 0x0000, 0x0000, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00",
     "{0x00000000, 0x0000, 0x0000, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00} }"},
    {"Data1 of 0xE5",
     {0xE5, 0x1, 0x2, {0, 0, 0, 0, 0, 0, 0, 0}},
     "{000000E5-0001-0002-0000-000000000000}",
     "0x000000e5, 0x0001, 0x0002, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00",
     "{0x000000e5, 0x0001, 0x0002, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00} }"},
    {"top bits", kTopBits, "{FFFFFFFF-8000-FFFF-80FF-81FE90ABCDEF}",
     "0xffffffff, 0x8000, 0xffff, 0x80, 0xff, 0x81, 0xfe, 0x90, 0xab, 0xcd, 0xef",
     "{0xffffffff, 0x8000, 0xffff, {0x80, 0xff, 0x81, 0xfe, 0x90, 0xab, 0xcd, 0xef} }"},
};

TEST(GuidTextBlocks, WriteZeroFilledFixedWidthsWithoutSign) {
    for (const BlockCase& c : kBlockCases) {
        EXPECT_EQ(FormatRegistryText(c.guid), c.registry) << c.name;
        EXPECT_EQ(FormatValueList(c.guid), c.valueList) << c.name;
        EXPECT_EQ(FormatBracedValueList(c.guid), c.bracedList) << c.name;
    }
}

// Whatever the values, each field keeps its width, so the texts have fixed lengths and the
// separators stand at fixed columns.
TEST(GuidTextBlocks, KeepTheirLengthForEveryValueWidth) {
    for (int digits = 0; digits <= 8; ++digits) {
        // The value is a run of one bits that many hex digits long: 3 digits give 0xFFFFFFFF >> 20
        // = 0xFFF. Zero digits need their own branch, because shifting a 32-bit value by 32 is
        // undefined.
        const std::uint32_t value = digits == 0 ? 0u : 0xFFFFFFFFu >> (32 - 4 * digits);
        GUID guid = {
            value, static_cast<std::uint16_t>(value), static_cast<std::uint16_t>(value >> 4), {}};
        // The cast keeps the low eight bits, so the bytes are 0x00, then 0x0F, then 0xFF from two
        // digits on. Data3 takes the value shifted by 4 and so lags one digit behind Data2 until
        // both are full.
        for (auto& byte : guid.Data4) byte = static_cast<std::uint8_t>(value);
        const std::string registry = FormatRegistryText(guid);
        const std::string list = FormatValueList(guid);
        // The registry text has 32 digits, 4 dashes and 2 braces, which makes 38. The list has 10
        // characters for Data1, 6 for each of Data2 and Data3, 4 for each of the eight bytes and
        // ten separators of two: 10 + 12 + 32 + 20 = 74. The braces and the blank add 5 more,
        // giving 79.
        EXPECT_EQ(registry.size(), 38u) << registry;
        EXPECT_EQ(list.size(), 74u) << list;
        EXPECT_EQ(FormatBracedValueList(guid).size(), 79u);
        for (std::size_t dash : {9u, 14u, 19u, 24u}) EXPECT_EQ(registry[dash], '-') << registry;
        // The first comma follows the 10 characters of Data1. The next two come 8 columns apart
        // (", 0x0000") and the rest 6 apart (", 0x00").
        for (std::size_t comma : {10u, 18u, 26u, 32u, 38u, 44u, 50u, 56u, 62u, 68u}) {
            EXPECT_EQ(list[comma], ',') << list;
        }
    }
}

struct PlainCase {
    const char* name;
    GUID guid;
    const char* lower;
    const char* upper;
};

const PlainCase kPlainCases[] = {
    {"example", kExample, "0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5",
     "0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5"},
    {"zero", kZero, "00000000-0000-0000-0000-000000000000", "00000000-0000-0000-0000-000000000000"},
    {"top bits", kTopBits, "ffffffff-8000-ffff-80ff-81fe90abcdef",
     "FFFFFFFF-8000-FFFF-80FF-81FE90ABCDEF"},
    {"narrow", kNarrow, "01234567-0123-0abc-0102-03040506070f",
     "01234567-0123-0ABC-0102-03040506070F"},
};

TEST(PlainText, WritesThirtySixCharactersInTheCaseAskedFor) {
    for (const PlainCase& c : kPlainCases) {
        for (const bool upperCase : {false, true}) {
            const std::string expected = upperCase ? c.upper : c.lower;
            // One byte more than the text, to show that nothing is written past it.
            char out[kPlainTextLength + 1];
            std::fill(std::begin(out), std::end(out), '#');
            EXPECT_EQ(WritePlainText(out, c.guid, upperCase), 36u) << c.name;
            // The length is passed explicitly because WritePlainText puts no terminating zero
            // after the text; the check of the last byte below relies on that too.
            EXPECT_EQ(std::string(out, kPlainTextLength), expected) << c.name;
            EXPECT_EQ(out[kPlainTextLength], '#') << c.name;
            EXPECT_EQ(FormatPlainText(c.guid, upperCase), expected) << c.name;
        }
        EXPECT_EQ(FormatPlainText(c.guid), c.lower) << c.name << ": lower case by default";
    }
}

std::string LowerCase(std::string text) {
    // The step through unsigned char is needed because std::tolower is undefined for negative
    // values other than EOF, which a plain char can hold.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

TEST(PlainText, IsTheRegistryTextWithoutBracesAndReadsBack) {
    // A fixed seed gives the same GUIDs on each run, so a failure can be repeated.
    std::mt19937 random(36);
    for (int n = 0; n < 20000; ++n) {
        GUID guid;
        guid.Data1 = static_cast<std::uint32_t>(random());
        guid.Data2 = static_cast<std::uint16_t>(random());
        guid.Data3 = static_cast<std::uint16_t>(random());
        for (auto& byte : guid.Data4) byte = static_cast<std::uint8_t>(random());
        const std::string registry = FormatRegistryText(guid);
        const std::string upper = FormatPlainText(guid, true);
        const std::string lower = FormatPlainText(guid);
        ASSERT_EQ("{" + upper + "}", registry);
        ASSERT_EQ("{" + lower + "}", LowerCase(registry));
        // The braces are put back because the reader does not accept the bare 36 characters.
        // Reading the lower-case text and writing it again must give the upper-case registry text,
        // which shows that no field was lost either way.
        const ScanResult back = ParseGuidText("{" + lower + "}");
        ASSERT_TRUE(back.ok) << lower;
        ASSERT_EQ(FormatRegistryText(back.guid), registry) << lower;
    }
}

TEST(GuidRecord, ComparesEveryField) {
    GUID other = kExample;
    EXPECT_EQ(other, kExample);
    // Flips the lowest bit of the last byte, 0xF5 to 0xF4, so a comparison that stops before the
    // end of Data4 would wrongly call the two equal.
    other.Data4[7] ^= 1;
    EXPECT_NE(other, kExample);
    // Restores the last byte first, so that the next difference lies in Data3 alone: 0x4F60
    // becomes 0xCF60.
    other = kExample;
    other.Data3 ^= 0x8000;
    EXPECT_NE(other, kExample);
}

}  // namespace
}  // namespace morvik
