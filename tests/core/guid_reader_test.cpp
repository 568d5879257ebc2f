/*
 * Checks how text is read into a GUID and which form is then selected. ParseGuidText returns a
 * ScanResult with the GUID, whether the reading succeeded, and three hints (marker, prefix,
 * brace), and SelectGuidForm turns these hints and the previous form into the new one. A table
 * fixes the edge cases, and further tests cover rendered texts, double-byte characters and views
 * that end early. GuidTextScanner is fed the same kind of text in pieces, through Feed and a
 * closing Finish, and must find what a reading of the whole would.
 */
#include "forms/guid_reader.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace morvik {
namespace {

// The unnamed namespace keeps this constant local to its source file, so another test source can
// define its own kExample and still be linked into the same program.
const GUID kExample = {
    0x0A1B2C3D, 0x00E5, 0x4F60, {0x8A, 0x09, 0x00, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5}};
const char kExampleRegistry[] = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}";

// Has two uses: in kReadCases it fills the last column of rows that are not ok, where it is not
// compared, and in the SelectGuidForm table it means that the previous form is expected to stay.
const GuidForm kNoChange = static_cast<GuidForm>(0);

struct ReadCase {
    const char* name;
    // A std::string and not a char pointer, because one row holds a zero byte in the middle and
    // has to give its length of 5 explicitly.
    std::string text;
    bool ok;
    GUID guid;  // checked only when ok
    // The three hints are compared for failed readings too: "{" followed by only 30 digits gives
    // no GUID, yet brace must be true.
    bool marker;
    bool prefix;
    bool brace;
    GuidForm previous;  // the form selected before the reading
    GuidForm selected;  // checked only when ok
};

std::string Form1Text() {
    // The rendered text starts with a comment line that holds the GUID in braces. The reader skips
    // it, so in the rows that join this text with a registry text, the brace hint comes from the
    // registry text. Prefix and brace together then select kStaticConstGuidForm.
    return RenderGuidForm(kExample, kImplementOleCreateForm);
}

// The GUID expected from 0x123456789, 0x1 to 0x9. Data1 is full after eight digits, so the 9 goes
// on into Data2, where the comma ends it as 0x0009. Each later value then sits one field further
// on: 0x1 in Data3 and 0x2 to 0x9 in the eight bytes.
const GUID kSpilled = {
    0x12345678, 0x0009, 0x0001, {0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09}};
// Eleven values fill a GUID, one digit each being enough when a separator ends it. The 0xc that
// follows as the twelfth in its row must change nothing.
const GUID kSmallValues = {0x1, 0x2, 0x3, {0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xA, 0xB}};
// The last byte is a single digit, 0x0F. That happens when the text ends after 31 digits, and also
// for "0xf0X5": there the 0 belongs to the prefix "0X", which ends the value begun by f, and the 5
// comes too late to count. With 30 digits the last byte has no digit at all and the reading fails.
const GUID kLastDigitAlone = {
    0x0A1B2C3D, 0x00E5, 0x4F60, {0x8A, 0x09, 0x00, 0xB1, 0xC2, 0xD3, 0xE4, 0x0F}};
// Shares no field with kExample, so in texts that hold two GUIDs the result shows which one was
// read. It has to be the first outside a comment.
const GUID kOther = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};
const char kOtherRegistry[] = "{11111111-2222-3333-4444-555555555555}";

// clang-format off
// Columns: name, text, ok, GUID, marker, prefix, brace, previous form, form selected.
const ReadCase kReadCases[] = {
    {"empty", "", false, {}, false, false, false, kDefineGuidForm, kNoChange},
    {"registry", kExampleRegistry,
     true, kExample, false, false, true, kImplementOleCreateForm, kRegistryForm},
    {"registry lower case", "{0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5}",
     true, kExample, false, false, true, kStaticConstGuidForm, kRegistryForm},
    {"no braces", "0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5",
     false, {}, false, false, false, kImplementOleCreateForm, kNoChange},
    {"30 digits", "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4}",
     false, {}, false, false, true, kImplementOleCreateForm, kNoChange},
    {"31 digits", "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F}",
     true, kLastDigitAlone, false, false, true, kImplementOleCreateForm, kRegistryForm},
    {"36 digits", "{0A1B2C3D00E54F608A0900B1C2D3E4F5FFFF}",
     true, kExample, false, false, true, kImplementOleCreateForm, kRegistryForm},
    {"no closing brace", "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5",
     true, kExample, false, false, true, kDefineGuidForm, kRegistryForm},
    {"text around", "x{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5} cafe",
     true, kExample, false, false, true, kImplementOleCreateForm, kRegistryForm},
    {"DEFINE_GUID line",
     "DEFINE_GUID(IID_X, 0x0a1b2c3d, 0xe5, 0x4f60, 0x8a, 0x9, 0x0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);",
     true, kExample, true, true, false, kRegistryForm, kDefineGuidForm},
    {"upper-case X, no commas", "0X0a1b2c3d 0Xe5 0X4f60 0X8a 0X9 0X0 0Xb1 0Xc2 0Xd3 0Xe4 0Xf5",
     true, kExample, false, true, false, kRegistryForm, kImplementOleCreateForm},
    {"marker without prefix keeps the form", std::string("DEFINE_GUID ") + kExampleRegistry,
     true, kExample, true, false, true, kStaticConstGuidForm, kStaticConstGuidForm},
    {"marker in a comment counts", std::string(kExampleRegistry) + " // DEFINE_GUID",
     true, kExample, true, false, true, kRegistryForm, kRegistryForm},
    {"prefix in a comment does not count", std::string("// 0x1\r\n") + kExampleRegistry,
     true, kExample, false, false, true, kImplementOleCreateForm, kRegistryForm},
    {"comment ended by LF alone", std::string("// {0x1}\n") + kExampleRegistry,
     true, kExample, false, false, true, kImplementOleCreateForm, kRegistryForm},
    {"prefix in a later comment", std::string(kExampleRegistry) + " // 0x1",
     true, kExample, false, false, true, kImplementOleCreateForm, kRegistryForm},
    {"brace in a later comment", "0xa1b2c3d 0xe5 0x4f60 0x8a 0x9 0x0 0xb1 0xc2 0xd3 0xe4 0xf5 //{",
     true, kExample, false, true, false, kRegistryForm, kImplementOleCreateForm},
    {"comment inside the GUID", "{0A1B2C3D-00E5 // 0x99 {\r\n-4F60-8A09-00B1C2D3E4F5}",
     true, kExample, false, false, true, kImplementOleCreateForm, kRegistryForm},
    {"comment to the end of the text", "// {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}",
     false, {}, false, false, false, kImplementOleCreateForm, kNoChange},
    {"blanks do not separate", "{ 1 2 3 4 5 6 7 8 9 a b }",
     false, {}, false, false, true, kImplementOleCreateForm, kNoChange},
    {"long first value spills over", "0x123456789, 0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9",
     true, kSpilled, false, true, false, kRegistryForm, kImplementOleCreateForm},
    {"single slash is an ordinary byte", std::string("/") + kExampleRegistry,
     true, kExample, false, false, true, kDefineGuidForm, kRegistryForm},
    {"twelfth value ignored", "0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xa, 0xb, 0xc",
     true, kSmallValues, false, true, false, kRegistryForm, kImplementOleCreateForm},
    {"trailing 0 is a digit", "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F0",
     true, {0x0A1B2C3D, 0x00E5, 0x4F60, {0x8A, 0x09, 0x00, 0xB1, 0xC2, 0xD3, 0xE4, 0xF0}},
     false, false, true, kImplementOleCreateForm, kRegistryForm},
    {"form 1 then registry", Form1Text() + "\r\n" + kOtherRegistry,
     true, kExample, false, true, true, kImplementOleCreateForm, kStaticConstGuidForm},
    {"registry then form 1", std::string(kOtherRegistry) + "\r\n" + Form1Text(),
     true, kOther, false, true, true, kImplementOleCreateForm, kStaticConstGuidForm},
    // Earlier builds wrote blank-filled value lists; those texts still read back.
    {"blank-filled form 1", "// {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}\r\n"
     "IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, \r\n"
     "0x a1b2c3d, 0x  e5, 0x4f60, 0x8a, 0x 9, 0x 0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);",
     true, kExample, false, true, false, kRegistryForm, kImplementOleCreateForm},
    {"blank-filled form 2", "// {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}\r\n"
     "DEFINE_GUID(<<name>>, \r\n"
     "0x a1b2c3d, 0x  e5, 0x4f60, 0x8a, 0x 9, 0x 0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);",
     true, kExample, true, true, false, kRegistryForm, kDefineGuidForm},
    {"blank-filled form 3", "// {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}\r\n"
     "static const GUID <<name>> = \r\n"
     "{0x a1b2c3d, 0x  e5, 0x4f60, {0x8a, 0x 9, 0x 0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5} };",
     true, kExample, false, true, true, kRegistryForm, kStaticConstGuidForm},
    {"blank-filled zero GUID", "0x       0, 0x   0, 0x   0, 0x 0, 0x 0, 0x 0, 0x 0, 0x 0, 0x 0, 0x 0, 0x 0",
     true, {}, false, true, false, kRegistryForm, kImplementOleCreateForm},
    {"hex letters of names before the start are ignored",
     std::string("static const GUID abcdef = ") + kExampleRegistry,
     true, kExample, false, false, true, kImplementOleCreateForm, kRegistryForm},
    {"bytes 0x80 and above are skipped", std::string("{0A1B2C3D\x80\xff-00E5-4F60-8A09-00B1C2D3E4F5"),
     true, kExample, false, false, true, kImplementOleCreateForm, kRegistryForm},
    {"binary bytes alone", std::string("\x01\x00\x7f\xfe{", 5),
     false, {}, false, false, true, kImplementOleCreateForm, kNoChange},
    {"a lone prefix", "0x",
     false, {}, false, true, false, kImplementOleCreateForm, kNoChange},
    // Morvik's own texts, which the reader takes whole, at the edges of taking them so.
    {"registry with the CR of a CR LF line", std::string(kExampleRegistry) + "\r",
     true, kExample, false, false, true, kImplementOleCreateForm, kRegistryForm},
    {"value list in upper case",
     "0x0A1B2C3D, 0x00E5, 0x4F60, 0x8A, 0x09, 0x00, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5",
     true, kExample, false, true, false, kRegistryForm, kImplementOleCreateForm},
    {"value list whose last 0 an X follows",
     "0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf0X5",
     true, kLastDigitAlone, false, true, false, kRegistryForm, kImplementOleCreateForm},
    {"value list after a value begun",
     "0x1 0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5",
     true, {0x1, 0x0A1B, 0x2C3D, {0x00, 0xE5, 0x4F, 0x60, 0x8A, 0x09, 0x00, 0xB1}},
     false, true, false, kRegistryForm, kImplementOleCreateForm},
    // Shaped like Morvik's own list but not one ("g" is no digit), and a last value begun by a
    // "0" at the very end.
    {"a list that is not Morvik's, then a last 0",
     "0xgggggggg, 0x1111, 0x2222, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa-0",
     true, {0x1111, 0x2222, 0x33, {0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0x00}},
     false, true, false, kRegistryForm, kImplementOleCreateForm},
};
// clang-format on

TEST(ParseGuidText, ReadsTheEdgeCases) {
    for (const ReadCase& c : kReadCases) {
        // No lead-byte test is passed here, so bytes of 0x80 and above are read singly, as the row
        // with \x80\xff inside the GUID expects.
        const ScanResult r = ParseGuidText(c.text);
        EXPECT_EQ(r.ok, c.ok) << c.name;
        EXPECT_EQ(r.marker, c.marker) << c.name;
        EXPECT_EQ(r.prefix, c.prefix) << c.name;
        EXPECT_EQ(r.brace, c.brace) << c.name;
        // The GUID and the selected form mean something only after a successful reading. A row
        // whose ok differs has already been reported above, so going on to the next loses nothing.
        if (!c.ok || !r.ok) continue;
        EXPECT_EQ(FormatRegistryText(r.guid), FormatRegistryText(c.guid)) << c.name;
        EXPECT_EQ(SelectGuidForm(c.previous, r), c.selected) << c.name;
    }
}

TEST(SelectGuidForm, FollowsTheHints) {
    struct Row {
        bool marker, prefix, brace;
        // The prefix decides whether the marker has a say: marker and prefix give kDefineGuidForm
        // with or without a brace, while a marker without a prefix leaves the form as it was.
        // Without a marker, prefix and brace choose between the other three forms.
        GuidForm expected;  // kNoChange: the previous form stays
    };
    const Row rows[] = {
        {true, true, false, kDefineGuidForm},
        {true, true, true, kDefineGuidForm},
        {true, false, false, kNoChange},
        {true, false, true, kNoChange},
        {false, true, false, kImplementOleCreateForm},
        {false, true, true, kStaticConstGuidForm},
        {false, false, true, kRegistryForm},
    };
    for (const Row& row : rows) {
        // Steps through the forms as integers, which relies on their values being consecutive from
        // kFirstGuidForm to kLastGuidForm. Rows that name a form must give it from any starting
        // point, and kNoChange rows must give back the starting point itself.
        for (int previous = kFirstGuidForm; previous <= kLastGuidForm; ++previous) {
            ScanResult r;
            r.ok = true;
            r.marker = row.marker;
            r.prefix = row.prefix;
            r.brace = row.brace;
            const GuidForm expected =
                row.expected == kNoChange ? static_cast<GuidForm>(previous) : row.expected;
            // On failure the hints print as digits: "110 from 2" means marker and prefix without
            // brace, starting from form value 2.
            EXPECT_EQ(SelectGuidForm(static_cast<GuidForm>(previous), r), expected)
                << row.marker << row.prefix << row.brace << " from " << previous;
        }
    }
}

TEST(ParseGuidText, ReadsBackEveryRenderedForm) {
    // The seed is fixed, so the 2,000 GUIDs are the same on each run and a failing text turns up
    // again.
    std::mt19937 random(20261215);
    for (int n = 0; n < 2000; ++n) {
        GUID guid;
        guid.Data1 = static_cast<std::uint32_t>(random());
        guid.Data2 = static_cast<std::uint16_t>(random());
        guid.Data3 = static_cast<std::uint16_t>(random());
        // Small values too, so the blank-filled widths get read back.
        const unsigned mask = n % 3 == 0 ? 0x0F : 0xFF;
        // With the mask 0x0F, which each third GUID gets, the bytes run from 0x00 to 0x0F and so
        // are written with a leading zero. That zero must be read as a digit and not as the start
        // of a "0x".
        for (auto& byte : guid.Data4) byte = static_cast<std::uint8_t>(random() & mask);
        for (int form = kFirstGuidForm; form <= kLastGuidForm; ++form) {
            const std::string text = RenderGuidForm(guid, static_cast<GuidForm>(form));
            const ScanResult r = ParseGuidText(text);
            ASSERT_TRUE(r.ok) << text;
            EXPECT_EQ(FormatRegistryText(r.guid), FormatRegistryText(guid)) << text;
            // A rendered text must lead back to its own form whatever was selected before. This
            // holds because none of the four texts carries the marker without a prefix, the
            // combination that would keep the previous form.
            for (int previous = kFirstGuidForm; previous <= kLastGuidForm; ++previous) {
                EXPECT_EQ(SelectGuidForm(static_cast<GuidForm>(previous), r), form) << text;
            }
        }
    }
}

// Code page 932: lead bytes 0x81-0x9F and 0xE0-0xFC.
bool IsShiftJisLeadByte(unsigned char byte) {
    // The gap from 0xA0 to 0xDF matters: code page 932 has single-byte katakana there, and
    // treating those as lead bytes would swallow the character after them. The 0x83 used in the
    // tests below falls in the first range.
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

TEST(ParseGuidText, StepsOverDoubleByteCharactersWhenSearchingTheMarker) {
    // The byte 0x83 is a literal of its own because D, E and F are hex digits: written together,
    // "\x83DEF" would be one overlong escape. As a lead byte it takes the D with it, which leaves
    // "EFINE_GUID" and no marker.
    const std::string hidden = std::string("\x83") + "DEFINE_GUID(x, " +
                               "0x1, 0x2, 0x3, 0x4, "
                               "0x5, 0x6, 0x7, 0x8, 0x9, 0xa, 0xb);";
    const ScanResult doubleByte = ParseGuidText(hidden, IsShiftJisLeadByte);
    ASSERT_TRUE(doubleByte.ok);
    EXPECT_FALSE(doubleByte.marker);
    // The values after the hidden marker are still read, so only the marker hint is lost. Prefix
    // alone then selects kImplementOleCreateForm, where the single-byte reading of the same text
    // below gives kDefineGuidForm.
    EXPECT_EQ(SelectGuidForm(kRegistryForm, doubleByte), kImplementOleCreateForm);

    const ScanResult singleByte = ParseGuidText(hidden);
    ASSERT_TRUE(singleByte.ok);
    EXPECT_TRUE(singleByte.marker);
    EXPECT_EQ(SelectGuidForm(kRegistryForm, singleByte), kDefineGuidForm);

    // A complete double-byte character before the marker does not hide it.
    const ScanResult whole = ParseGuidText(
        "\x83\x41"
        "DEFINE_GUID 0x1",
        IsShiftJisLeadByte);
    // Here 0x83 pairs with 0x41, and the search goes on exactly at the D. Only the marker is
    // checked, since a single value does not make up a GUID.
    EXPECT_TRUE(whole.marker);
}

TEST(ParseGuidText, StopsAtTheEndWhenTheLastByteIsALeadByte) {
    // The string owns one more byte, "D", that the view of the text leaves out: the reader must
    // not step onto it.
    const std::string storage =
        "DEFINE_GUI\x83"
        "D";
    // The view has 11 of the 12 bytes and ends with the lead byte, whose second half would be the
    // "D" outside it. The last check below shortens the view to 10 bytes, which leaves the marker
    // one letter short.
    const std::string_view text(storage.data(), storage.size() - 1);
    EXPECT_FALSE(ParseGuidText(text, IsShiftJisLeadByte).marker);
    EXPECT_FALSE(ParseGuidText(text).marker);
    EXPECT_FALSE(ParseGuidText(std::string_view(storage.data(), 10)).marker);
}

TEST(ParseGuidText, ReadsOnlyWithinItsTextForCommentsAndPrefixes) {
    // The bytes past the view would complete a prefix or a comment if the reader looked at them.
    const std::string storage = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F0x/";
    const ScanResult r = ParseGuidText(std::string_view(storage.data(), storage.size() - 2));
    ASSERT_TRUE(r.ok);
    EXPECT_FALSE(r.prefix);
    // The view ends in "F0", and with no x in sight the 0 is a digit, giving 0xF0. A reader that
    // looked one byte further would see "0x", set prefix and leave F alone as 0x0F.
    EXPECT_EQ(r.guid.Data4[7], 0xF0);
}

// The four forms of two GUIDs, cut in two at every place and fed a byte at a time, read as the
// whole: also where a cut splits a "0x", a "//", the marker or one of Morvik's own texts.
TEST(GuidTextScanner, ReadsEveryFormCutAnywhere) {
    // The second GUID's lists end in a "0": cut after it, the next piece decides that it is a
    // digit, as no "x" follows.
    const GUID kEndsInZero = {
        0x0A1B2C3D, 0x00E5, 0x4F60, {0x8A, 0x09, 0x00, 0xB1, 0xC2, 0xD3, 0xE4, 0xF0}};
    struct FormHints {
        GuidForm form;
        bool marker, prefix, brace;
    };
    const FormHints kForms[] = {
        {kImplementOleCreateForm, false, true, false},
        {kDefineGuidForm, true, true, false},
        {kStaticConstGuidForm, false, true, true},
        {kRegistryForm, false, false, true},
    };
    for (const GUID& guid : {kExample, kEndsInZero}) {
        for (const FormHints& hints : kForms) {
            const std::string text = RenderGuidForm(guid, hints.form);
            // ASSERT_TRUE returns from the function it stands in, here the lambda. A failed
            // reading therefore skips the remaining checks for that cut only, and the loop goes on
            // to the next.
            auto expectRead = [&](const ScanResult& r, const std::string& how) {
                ASSERT_TRUE(r.ok) << text << ", " << how;
                EXPECT_EQ(FormatRegistryText(r.guid), FormatRegistryText(guid)) << how;
                EXPECT_EQ(r.marker, hints.marker) << text << ", " << how;
                EXPECT_EQ(r.prefix, hints.prefix) << text << ", " << how;
                EXPECT_EQ(r.brace, hints.brace) << text << ", " << how;
            };
            // Both ends are included, so the first cut feeds an empty piece before the text and
            // the last one an empty piece after it. Neither may change the result.
            for (std::size_t cut = 0; cut <= text.size(); ++cut) {
                // A new scanner for each cut, because it carries its state from one Feed to the
                // next. Finish comes after the last piece, when a 0 left waiting for a possible x
                // can be settled as a digit.
                GuidTextScanner scanner;
                scanner.Feed(std::string_view(text).substr(0, cut));
                scanner.Feed(std::string_view(text).substr(cut));
                expectRead(scanner.Finish(), "cut at " + std::to_string(cut));
            }
            GuidTextScanner byBytes;
            // Taking c by reference makes each one-byte view point into text, which outlives the
            // scanner, and not at a copy that ends with the loop step.
            for (const char& c : text) byBytes.Feed(std::string_view(&c, 1));
            expectRead(byBytes.Finish(), "a byte at a time");
        }
    }
}

TEST(ParseGuidText, HandlesALargeText) {
    // The letter g is no hex digit and starts neither a prefix, a comment nor a GUID, so the
    // reader has to pass over 1,048,576 bytes before it comes to the brace.
    std::string text(1 << 20, 'g');
    text += kExampleRegistry;
    const ScanResult r = ParseGuidText(text);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.guid, kExample);
}

}  // namespace
}  // namespace morvik
