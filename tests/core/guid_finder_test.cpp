/*
 * Checks that the finder reports the right GUIDs in source text, with the place, the notation and
 * the declared name of each. Tables pair a text with the occurrences expected in it, and
 * CheckFound compares the two, working out places anew through Locate. The same tables are then
 * joined into one text, cut into pieces of many sizes or handed over as a last piece, and must
 * give what reading the text in one go gives. Further tests drive a GuidFinder by hand: Feed
 * appends finished occurrences to the caller's vector, and Finish or FeedLast releases the rest
 * and ends the text.
 */
#include "finder/guid_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "forms/guid_forms.h"
#include "forms/guid_reader.h"

namespace morvik {
namespace {

// The GUID of the documented examples, in the ways the cases write it.
const GUID kExample = {
    0x0A1B2C3D, 0x00E5, 0x4F60, {0x8A, 0x09, 0x00, 0xB1, 0xC2, 0xD3, 0xE4, 0xF5}};
// The registry form stays a char array because Expected::guid is a const char*, to which a
// std::string does not convert. Where a table joins it to another literal it has to write
// std::string(kA), as two arrays cannot be added. It is 38 bytes long: the 36 of the plain form
// and two braces.
const char kA[] = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}";
// These strings are built at start-up in the order they stand here, and the tables further down
// copy from them. Moving one below something that uses it would read a string that is not yet
// constructed.
const std::string kAPlain = "0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5";
const std::string kAQuoted = "\"" + kAPlain + "\"";
// Eleven values: one of 32 bits, two of 16 and eight single bytes. The text group 8a09 becomes
// 0x8a, 0x09, and 00b1c2d3e4f5 becomes the last six values. This flat list counts inside a known
// macro call or a #define, while an initializer in braces needs the nested shape of kABraced.
const std::string kAList =
    "0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5";
const std::string kABraced =
    "{0x0a1b2c3d, 0x00e5, 0x4f60, {0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5}}";
const char kB[] = "{11111111-2222-3333-4444-555555555555}";
const std::string kBPlain = "11111111-2222-3333-4444-555555555555";
// In the lexer cases this list stands where it must not be seen, inside a comment or a literal, so
// a misread literal shows up as an extra occurrence with a GUID unlike kA.
const std::string kBList =
    "0x11111111, 0x2222, 0x3333, 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55";
// DEFINE_OLEGUID writes just the first three fields. The other eight bytes, C0 00 00 00 00 00 00
// 46, are fixed by the convention, so the values 0x00000000, 0, 0 must come out as this GUID.
const char kUnknown[] = "{00000000-0000-0000-C000-000000000046}";
// A solution file's project type (C++).
const char kCppProject[] = "{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}";

// Short names for the tables. kText is the form with dashes, braced or not; kList is eleven
// values, flat or with an inner brace; kOle is three values whose last eight bytes are implied.
constexpr GuidConvention kText = GuidConvention::kText;
constexpr GuidConvention kList = GuidConvention::kList;
constexpr GuidConvention kOle = GuidConvention::kOle;

// An occurrence expected at the `nth` (from 0) place where `anchor` stands in the case's text.
struct Expected {
    // For a text GUID the anchor starts at the opening brace if both braces are there, otherwise
    // at the first digit. For a list it starts at the first value, not at the macro's name or the
    // outer brace.
    std::string anchor;
    // Counts places where the anchor stands, not occurrences found. With three calls of which the
    // middle one is no GUID macro, the third list has nth 2 although it is the second occurrence.
    int nth;
    GuidConvention convention;
    const char* guid;  // the registry form
    // Empty when the GUID is to be found but nothing around it names it, which is different from
    // the GUID not being found at all.
    const char* name;
};

// The expected occurrences are listed in the order the finder hands them over, which is by offset:
// CheckFound compares them index by index. An empty list says that nothing in the text may be
// reported. The title appears in failure messages through SCOPED_TRACE.
struct FinderCase {
    const char* title;
    std::string text;
    std::vector<Expected> expected;
};

// Line, column and offset of the nth `anchor` in `text`, counted here independently of the finder.
struct Where {
    std::uint64_t offset = 0;
    std::uint64_t line = 1;
    std::uint64_t column = 1;
};

Where Locate(const std::string& text, const std::string& anchor, int nth) {
    std::size_t at = text.find(anchor);
    // The check for npos inside the loop matters: npos + 1 wraps to 0, and the search would start
    // over from the beginning and report a wrong place instead of a missing anchor.
    for (int k = 0; k < nth && at != std::string::npos; ++k) at = text.find(anchor, at + 1);
    EXPECT_NE(at, std::string::npos) << "anchor " << anchor;
    // A missing anchor is a mistake in the table itself. It has been recorded as a failure by now,
    // and the default place lets the remaining checks run.
    if (at == std::string::npos) return {};
    Where where;
    where.offset = at;
    // Holds the offset just after the last line feed before the anchor, or 0 on the first line, so
    // that the column is a distance in bytes plus one.
    std::size_t lineStart = 0;
    for (std::size_t k = 0; k < at; ++k) {
        if (text[k] == '\n') {
            ++where.line;
            lineStart = k + 1;
        }
    }
    where.column = at - lineStart + 1;
    return where;
}

// Gives one occurrence as text, for messages and for comparing whole results. A plain GUID after
// "id " begins with 1:4 @3, followed by the convention's name, the registry form and the name in
// quotes, which are empty if there is none. ExpectSame relies on it, so a field left out here is
// not compared there.
std::string Describe(const GuidOccurrence& o) {
    return std::to_string(o.line) + ":" + std::to_string(o.column) + " @" +
           std::to_string(o.offset) + " " + GuidConventionName(o.convention) + " " +
           FormatRegistryText(o.guid) + " '" + o.name + "'";
}

// One line for each occurrence, in the order of the vector, so that two results of different
// length or order also differ as text.
std::string Describe(const std::vector<GuidOccurrence>& found) {
    std::string all;
    for (const GuidOccurrence& o : found) all += Describe(o) + "\n";
    return all;
}

// Compares one case's occurrences with its table entry. The place is computed from the anchor, so
// a case can be reworded without counting columns again.
void CheckFound(const FinderCase& c, const std::vector<GuidOccurrence>& found) {
    SCOPED_TRACE(c.title);
    // The count has to be fatal, since the loop below indexes c.expected by the same k. ASSERT_EQ
    // returns from this function alone, so the tests that loop over a table still go on to the
    // next case.
    ASSERT_EQ(found.size(), c.expected.size()) << Describe(found);
    for (std::size_t k = 0; k < found.size(); ++k) {
        const Expected& e = c.expected[k];
        const Where where = Locate(c.text, e.anchor, e.nth);
        SCOPED_TRACE(Describe(found[k]));
        EXPECT_EQ(found[k].offset, where.offset);
        EXPECT_EQ(found[k].line, where.line);
        EXPECT_EQ(found[k].column, where.column);
        EXPECT_EQ(found[k].convention, e.convention);
        // The GUID is compared in its registry form, so a failure shows two readable texts. The
        // expected text must therefore have upper-case digits and braces, even where the case
        // writes the GUID in lower case or as numbers.
        EXPECT_EQ(FormatRegistryText(found[k].guid), e.guid);
        EXPECT_EQ(found[k].name, e.name);
    }
}

// Builds a call from a name and the values as they are to be written. The first value starts at 12
// + name length + 2, which is offset 19 for IID_X. Some cases pass more than a name to put further
// arguments before the values: "X, 5" gives DEFINE_GUID(X, 5, 0x0a1b2c3d, ...).
std::string DefineGuid(const std::string& name, const std::string& values) {
    return "DEFINE_GUID(" + name + ", " + values + ");";
}

// clang-format off
const std::vector<FinderCase> kTextCases = {
    {"a brace stands between the digits and an underscore", std::string("_") + kA,
     {{kA, 0, kText, kA, ""}}},
    {"a brace stands between the digits and a letter", std::string("L") + kA + "x",
     {{kA, 0, kText, kA, ""}}},
    {"registry form", kA, {{kA, 0, kText, kA, ""}}},
    {"plain, lower case, in a sentence", "id " + kAPlain + ".", {{kAPlain, 0, kText, kA, ""}}},
    {"urn", "urn:uuid:" + kAPlain, {{kAPlain, 0, kText, kA, ""}}},
    {"C# string", "var g = new Guid(" + kAQuoted + ");", {{kAPlain, 0, kText, kA, "g"}}},
    {"XML element", std::string("<ProjectGuid>") + kA + "</ProjectGuid>", {{kA, 0, kText, kA, ""}}},
    {"JSON", "{\"id\": " + kAQuoted + "}", {{kAPlain, 0, kText, kA, ""}}},
    {".reg key", std::string("[HKEY_CLASSES_ROOT\\CLSID\\") + kA + "\\InprocServer32]",
     {{kA, 0, kText, kA, ""}}},
    {".rgs", std::string("ForceRemove ") + kA + " = s 'Widget'", {{kA, 0, kText, kA, ""}}},
    {"in a comment", std::string("// ") + kA + "\n/* " + kB + " */",
     {{kA, 0, kText, kA, ""}, {kB, 0, kText, kB, ""}}},
    {"brace before, none after: the text starts at its digit", "{" + kAPlain + " ",
     {{kAPlain, 0, kText, kA, ""}}},
    {"brace after, none before", "(" + kAPlain + "}", {{kAPlain, 0, kText, kA, ""}}},
    {"at the very end of the text", "x = " + kAPlain, {{kAPlain, 0, kText, kA, ""}}},
    {"two texts touching through braces", std::string(kA) + kB,
     {{kA, 0, kText, kA, ""}, {kB, 0, kText, kB, ""}}},
    {"upper and mixed case digits", "0A1B2C3D-00e5-4F60-8a09-00B1c2D3e4F5;",
     {{"0A1B", 0, kText, kA, ""}}},
    {"line and column after CR LF", "a\r\nb\r\n  " + kAPlain, {{kAPlain, 0, kText, kA, ""}}},
};

// Near misses, each expected to yield nothing. A text GUID is spoilt by a letter, digit, dash or
// underscore touching it, or by a group of the wrong size. A list is spoilt by a value count other
// than eleven or by a value too large for its field: 0x10a1b2c3d needs 33 bits, 0x100e5 needs 17
// and 0x1f5 needs 9. Expressions, signs and floats are no values, and a list inside a comment or
// string is not code, although a text GUID there would count.
const std::vector<FinderCase> kDecoyCases = {
    {"sha1", "commit da39a3ee5e6b4b0d3255bfef95601890afd80709", {}},
    {"13-digit last group", kAPlain + "a", {}},
    {"longer hex run before", "a" + kAPlain, {}},
    {"glued to a letter", "x" + kAPlain, {}},
    {"dash before", "-" + kAPlain, {}},
    {"dash after", kAPlain + "-", {}},
    {"underscore after", kAPlain + "_", {}},
    {"groups of other sizes", "0a1b2c3d-00e5-4f60-8a0900-b1c2d3e4f5", {}},
    {"a byte that is no hex digit", "0a1b2c3g-00e5-4f60-8a09-00b1c2d3e4f5", {}},
    {"a 32-digit run", "0a1b2c3d00e54f608a0900b1c2d3e4f5", {}},
    {"commented-out DEFINE_GUID", "// " + DefineGuid("IID_X", kAList), {}},
    {"DEFINE_GUID in a block comment", "/* " + DefineGuid("IID_X", kAList) + " */", {}},
    {"DEFINE_GUID in a comment that starts /*/", "/*/ " + DefineGuid("IID_X", kAList) + " */", {}},
    {"DEFINE_GUID in a string", "\"" + DefineGuid("IID_X", kAList) + "\"", {}},
    {"first value too wide", DefineGuid("X", "0x10a1b2c3d, 0xe5, 0x4f60, 0x8a, 0x9, 0x0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5"), {}},
    {"second value too wide", DefineGuid("X", "0xa1b2c3d, 0x100e5, 0x4f60, 0x8a, 0x9, 0x0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5"), {}},
    {"a byte too wide", DefineGuid("X", "0xa1b2c3d, 0xe5, 0x4f60, 0x8a, 0x9, 0x0, 0xb1, 0xc2, 0xd3, 0xe4, 0x1f5"), {}},
    {"ten values", DefineGuid("X", "0xa1b2c3d, 0xe5, 0x4f60, 0x8a, 0x9, 0x0, 0xb1, 0xc2, 0xd3, 0xe4"), {}},
    {"twelve values", DefineGuid("X", kAList + ", 0x1"), {}},
    {"a number before the values", DefineGuid("X, 5", kAList), {}},
    {"an expression before the values", DefineGuid("X, (5)", kAList), {}},
    {"the values not last", "DEFINE_GUID(" + kAList + ", X);", {}},
    {"a negative value", DefineGuid("X", "-0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5"), {}},
    {"a value that is an expression", DefineGuid("X", "0x0a1b2c3d + 1, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5"), {}},
    {"a suffix C has not", DefineGuid("X", "0x0a1b2c3dlL, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5"), {}},
    {"a float", DefineGuid("X", "1.5, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5"), {}},
    {"old blank-filled values", DefineGuid("X", "0xa1b2c3d, 0x  e5, 0x4f60, 0x8a, 0x 9, 0x 0, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5"), {}},
    {"eleven values in a macro whose name says nothing", "SET_BYTES(x, " + kAList + ");", {}},
    {"a GUID macro with a twelfth value", "DEFINE_GUID_KEY(PKEY_X, " + kAList + ", 2);", {}},
    {"a byte table", "static const BYTE kTable[] = {" + kAList + "};", {}},
    {"a flat list of eleven in braces", "static const GUID X = {" + kAList + "};", {}},
    {"two values before the inner brace",
     "static const GUID X = {0x0a1b2c3d, 0x00e5, {0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5}};", {}},
    {"seven inner values",
     "static const GUID X = {0x0a1b2c3d, 0x00e5, 0x4f60, {0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4}};", {}},
    {"nine inner values",
     "static const GUID X = {0x0a1b2c3d, 0x00e5, 0x4f60, {0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5, 0x1}};", {}},
    {"a brace list with a byte too wide",
     "static const GUID X = {0x0a1b2c3d, 0x00e5, 0x4f60, {0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0x1f5}};", {}},
    {"#define with twelve values", "#define X_GUID " + kAList + ", 0x1\n", {}},
    {"#define of a function-like macro", "#define X_GUID(a) " + kAList + "\n", {}},
    {"#define whose list goes on after the line", "#define X_GUID 0x0a1b2c3d, 0x00e5\n0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5\n", {}},
    {"#define not at the start of its line", "x #define X_GUID " + kAList + "\n", {}},
};

// Lists that count, mixed with a few variants that must not. Width is judged by value, not by
// digits, so 0x00A1B2C3D with nine digits still fits 32 bits. Decimal and octal are read as C
// reads them: 169552957 is 0x0a1b2c3d, 047540 is 0x4f60 and 0261 is 0xb1. A property key needs a
// twelfth value and gives no name. In the table of initializers, substr(0, 28) is exactly the
// first three values with their commas, so the inner brace lands before 0x44.
const std::vector<FinderCase> kListCases = {
    {"DEFINE_GUID", DefineGuid("IID_IWidget", kAList), {{"0x0a1b2c3d", 0, kList, kA, "IID_IWidget"}}},
    {"DEFINE_GUID as the headers write it",
     "DEFINE_GUID(IID_IDsDriver,\t0x0A1B2C3Dl, 0x00E5, 0x4F60, 0x8A, 0x09, 0x00, 0xB1, 0xC2,0xD3,0xE4,0xF5);",
     {{"0x0A1B2C3Dl", 0, kList, kA, "IID_IDsDriver"}}},
    {"DEFINE_GUID over lines, its name on a line of its own",
     "DEFINE_GUID(\n    IID_IWidget,\n    0x0a1b2c3d, 0x00e5, 0x4f60,\n    0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);",
     {{"0x0a1b2c3d", 0, kList, kA, "IID_IWidget"}}},
    {"a leading zero more than the field's digits",
     DefineGuid("X", "0x00A1B2C3D, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5"),
     {{"0x00A1B2C3D", 0, kList, "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}", "X"}}},
    {"decimal and octal values",
     DefineGuid("IID_X", "169552957, 229, 047540, 138, 9, 0, 0261, 194, 211, 228, 245"),
     {{"169552957", 0, kList, kA, "IID_X"}}},
    {"suffixes in any case and order",
     DefineGuid("IID_X", "0x0a1b2c3dUL, 0x00e5u, 0x4f60lu, 0x8aLLU, 0x09ull, 0x00uLL, 0xb1L, 0xc2ll, 0xd3U, 0xe4Lu, 0xf5lU"),
     {{"0x0a1b2c3dUL", 0, kList, kA, "IID_X"}}},
    {"comments between the values",
     "DEFINE_GUID(IID_X, 0x0a1b2c3d, /* w1 */ 0x00e5, // w2 next\n 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);",
     {{"0x0a1b2c3d", 0, kList, kA, "IID_X"}}},
    {"a text GUID in a comment between the values comes after the list",
     "DEFINE_GUID(IID_X, 0x0a1b2c3d, /* " + std::string(kB) + " */ 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);",
     {{"0x0a1b2c3d", 0, kList, kA, "IID_X"}, {kB, 0, kText, kB, ""}}},
    {"right after an empty comment", "/**/" + DefineGuid("IID_X", kAList) + "/***/",
     {{"0x0a1b2c3d", 0, kList, kA, "IID_X"}}},
    {"__CRT_UUID_DECL", "__CRT_UUID_DECL(IWidget, " + kAList + ")", {{"0x0a1b2c3d", 0, kList, kA, "IWidget"}}},
    {"OUR_GUID_ENTRY", "OUR_GUID_ENTRY(MEDIATYPE_Widget,\n" + kAList + ")", {{"0x0a1b2c3d", 0, kList, kA, "MEDIATYPE_Widget"}}},
    {"MIDL_DEFINE_GUID: the last name before the values",
     "MIDL_DEFINE_GUID(IID, IID_IWidget, " + kAList + ");", {{"0x0a1b2c3d", 0, kList, kA, "IID_IWidget"}}},
    {"a lower-case macro name", "define_guid(widget_id, " + kAList + ");", {{"0x0a1b2c3d", 0, kList, kA, "widget_id"}}},
    {"IMPLEMENT_OLECREATE: its first argument",
     "IMPLEMENT_OLECREATE(CWidgetDoc, \"Widget.Document\", " + kAList + ")", {{"0x0a1b2c3d", 0, kList, kA, "CWidgetDoc"}}},
    {"IMPLEMENT_OLECREATE_FLAGS: its first argument",
     "IMPLEMENT_OLECREATE_FLAGS(CWidgetDoc, \"Widget.Document\", afxRegApartmentThreading, " + kAList + ")",
     {{"0x0a1b2c3d", 0, kList, kA, "CWidgetDoc"}}},
    {"markers name nothing", "IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, " + kAList + ");\nDEFINE_GUID(<<name>>, " + kBList + ");",
     {{"0x0a1b2c3d", 0, kList, kA, ""}, {"0x11111111", 0, kList, kB, ""}}},
    {"a string before the values names nothing", "GUID_ENTRY(\"widget\", " + kAList + ")", {{"0x0a1b2c3d", 0, kList, kA, ""}}},
    {"C#'s Guid constructor: the declarator", "static readonly Guid Id = new Guid(" + kAList + ");", {{"0x0a1b2c3d", 0, kList, kA, "Id"}}},
    {"a property key names nothing: keys share a GUID", "DEFINE_PROPERTYKEY(PKEY_X, " + kAList + ", 2);\nDEFINE_DEVPROPKEY(DEVPKEY_X, " + kAList + ", 3);",
     {{"0x0a1b2c3d", 0, kList, kA, ""}, {"0x0a1b2c3d", 1, kList, kA, ""}}},
    {"a property key with eleven values is none", "DEFINE_PROPERTYKEY(PKEY_X, " + kAList + ");", {}},
    {"a list macro's call inside another call", "FOO(DEFINE_GUID(IID_X, " + kAList + "));", {{"0x0a1b2c3d", 0, kList, kA, "IID_X"}}},
    {"a name of a list macro's length and needle that is none, between two calls",
     "DEFINE_GUID(IID_X, " + kAList + ");\nFLUID_XXXXX(IID_Y, " + kAList + ");\nDEFINE_GUID(IID_Z, " + kAList + ");",
     {{"0x0a1b2c3d", 0, kList, kA, "IID_X"}, {"0x0a1b2c3d", 2, kList, kA, "IID_Z"}}},
    {"DEFINE_OLEGUID", "DEFINE_OLEGUID(IID_IUnknown, 0x00000000, 0, 0);", {{"0x00000000", 0, kOle, kUnknown, "IID_IUnknown"}}},
    {"DEFINE_OLEGUID with a value too wide", "DEFINE_OLEGUID(IID_X, 0x00000000, 0x10000, 0);", {}},
    {"DEFINE_OLEGUID with four values", "DEFINE_OLEGUID(IID_X, 0x00000000, 0, 0, 0);", {}},
    {"static const GUID", "static const GUID CLSID_Widget = " + kABraced + ";", {{"0x0a1b2c3d", 0, kList, kA, "CLSID_Widget"}}},
    {"EFI_GUID over lines",
     "EFI_GUID gEfiWidgetGuid =\n  { 0x0a1b2c3d, 0x00e5, 0x4f60,\n    { 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5 }\n  };",
     {{"0x0a1b2c3d", 0, kList, kA, "gEfiWidgetGuid"}}},
    {"an assignment", "gWidgetGuid = " + kABraced + ";", {{"0x0a1b2c3d", 0, kList, kA, "gWidgetGuid"}}},
    {"a comment between the name and the brace", "const GUID X = /* the widget */ " + kABraced + ";",
     {{"0x0a1b2c3d", 0, kList, kA, "X"}}},
    {"trailing commas inside both braces",
     "const GUID X = {0x0a1b2c3d, 0x00e5, 0x4f60, {0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5,},};",
     {{"0x0a1b2c3d", 0, kList, kA, "X"}}},
    {"initializers in a table name nothing", "const GUID kAll[] = {\n  " + kABraced + ",\n  {" + kBList.substr(0, 28) + "{" + kBList.substr(28) + "}}\n};",
     {{"0x0a1b2c3d", 0, kList, kA, ""}, {"0x11111111", 0, kList, kB, ""}}},
    {"#define of the values", "#define WIDGET_GUID " + kAList + "\n", {{"0x0a1b2c3d", 0, kList, kA, "WIDGET_GUID"}}},
    {"#define of the values, lines joined, at the end of the text",
     "#  define WIDGET_GUID \\\n  0x0a1b2c3d, 0x00e5, 0x4f60, \\\r\n  0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5",
     {{"0x0a1b2c3d", 0, kList, kA, "WIDGET_GUID"}}},
    {"#define of an initializer", "#define WIDGET_GUID \\\n  " + kABraced + "\n", {{"0x0a1b2c3d", 0, kList, kA, "WIDGET_GUID"}}},
    // The escaped line breaks join the "#" to the line before: it starts no line, and no list.
    {"a #define after an escaped line break is none",
     "x = f(a);  \\\n#define WIDGET_GUID 0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, "
     "0xc2, 0xd3, 0xe4, 0xf5\ny(b);  \\\r\n#define WIDGET_GUID 0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, "
     "0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5\n",
     {}},
    {"a list and its text comment, CR LF", std::string("// ") + kA + "\r\n" + DefineGuid("IID_X", kAList) + "\r\n",
     {{kA, 0, kText, kA, ""}, {"0x0a1b2c3d", 0, kList, kA, "IID_X"}}},
};

// Here the GUID is nearly beside the point and the name is what is tested. It may stand after the
// GUID, as the type that follows an attribute, or before it, as the target of an assignment or a
// #define. Tuples, members, comparisons and keyword arguments give an empty name, though a
// declarator outside the call still counts. A project line in a solution names the GUID by the
// project file's path. In one brace case substr(1) drops the opening brace that the text before it
// already wrote.
const std::vector<FinderCase> kNameCases = {
    {"MIDL_INTERFACE", "MIDL_INTERFACE(" + kAQuoted + ")\n    IWidget : public IUnknown\n{",
     {{kAPlain, 0, kText, kA, "IWidget"}}},
    {"MIDL_INTERFACE at the end of the text", "MIDL_INTERFACE(" + kAQuoted + ") IWidget",
     {{kAPlain, 0, kText, kA, "IWidget"}}},
    {"struct DECLSPEC_UUID", "struct DECLSPEC_UUID(" + kAQuoted + ") IWidget;", {{kAPlain, 0, kText, kA, "IWidget"}}},
    {"class DECLSPEC_UUID with a macro after it",
     "class DECLSPEC_UUID(" + kAQuoted + ") DECLSPEC_NOVTABLE CWidget : public IWidget",
     {{kAPlain, 0, kText, kA, "CWidget"}}},
    {"typedef DECLSPEC_UUID enum", "typedef DECLSPEC_UUID (" + kAQuoted + ")\n  enum WidgetKind {",
     {{kAPlain, 0, kText, kA, "WidgetKind"}}},
    {"__declspec(uuid)", "struct __declspec(uuid(" + kAQuoted + ")) IWidget;", {{kAPlain, 0, kText, kA, "IWidget"}}},
    {"__declspec(uuid) before the keyword", "__declspec(uuid(" + kAQuoted + ")) interface IWidget;",
     {{kAPlain, 0, kText, kA, "IWidget"}}},
    {"__declspec(uuid) and __declspec(novtable), final",
     "class __declspec(uuid(" + kAQuoted + ")) __declspec(novtable) CWidget final : public IWidget {",
     {{kAPlain, 0, kText, kA, "CWidget"}}},
    {"DEFINE_GUIDSTRUCT", "DEFINE_GUIDSTRUCT(" + kAQuoted + ", KSPROPSETID_Widget);",
     {{kAPlain, 0, kText, kA, "KSPROPSETID_Widget"}}},
    {"IDL interface, unquoted uuid",
     "[\n    object,\n    uuid(" + kAPlain + "),\n    pointer_default(unique)\n]\ninterface IWidget : IUnknown\n{",
     {{kAPlain, 0, kText, kA, "IWidget"}}},
    {"IDL coclass, quoted uuid", "[ uuid(" + kAQuoted + "), helpstring(\"Widget\") ] coclass Widget {",
     {{kAPlain, 0, kText, kA, "Widget"}}},
    {"IDL library and dispinterface",
     "[uuid(" + kAPlain + "), version(1.0)] library WidgetLib {\n  [uuid(" + kBPlain + ")] dispinterface DWidget {",
     {{kAPlain, 0, kText, kA, "WidgetLib"}, {kBPlain, 0, kText, kB, "DWidget"}}},
    {"C# class with stacked attributes and modifiers",
     "[ComVisible(true)]\n[Guid(" + kAQuoted + ")]\n[ClassInterface(ClassInterfaceType.None)]\npublic sealed partial class Widget : IWidget",
     {{kAPlain, 0, kText, kA, "Widget"}}},
    {"C# interface, attributes in one list",
     "[ComImport, Guid(" + kAQuoted + "), InterfaceType(ComInterfaceType.InterfaceIsIUnknown)]\ninternal interface IWidget",
     {{kAPlain, 0, kText, kA, "IWidget"}}},
    {"C# struct, qualified attribute",
     "[System.Runtime.InteropServices.Guid(" + kAQuoted + ")] public struct WidgetData",
     {{kAPlain, 0, kText, kA, "WidgetData"}}},
    {"C# enum, GuidAttribute", "[GuidAttribute(" + kAQuoted + ")] enum WidgetKind", {{kAPlain, 0, kText, kA, "WidgetKind"}}},
    {"C# assembly attribute names nothing", "[assembly: Guid(" + kAQuoted + ")]\npublic class Widget", {{kAPlain, 0, kText, kA, ""}}},
    {"C# attribute on a method names nothing", "[Guid(" + kAQuoted + ")] public void Run()", {{kAPlain, 0, kText, kA, ""}}},
    {"uuid outside an attribute list names nothing", "#define WIDGET_UUID uuid(" + kAPlain + ")\nclass Widget;",
     {{kAPlain, 0, kText, kA, ""}}},
    {"solution project: the project's GUID gets its file's path, its type nothing",
     "Project(\"" + std::string(kCppProject) + "\") = \"Widget\", \"Widget\\Widget.vcxproj\", \"" + kA + "\"\nEndProject",
     {{kCppProject, 0, kText, kCppProject, ""}, {kA, 0, kText, kA, "Widget\\Widget.vcxproj"}}},
    {"solution folder: no project, no name",
     std::string("Project(\"{2150E333-8FDC-42A3-9474-1A3956D46DE8}\") = \"Docs\", \"Docs\", \"") + kA + "\"\nEndProject",
     {{"{2150", 0, kText, "{2150E333-8FDC-42A3-9474-1A3956D46DE8}", ""}, {kA, 0, kText, kA, ""}}},
    {"a string that is more than the GUID names nothing", "MIDL_INTERFACE(\"" + kAPlain + " \") IWidget",
     {{kAPlain, 0, kText, kA, ""}}},
    {"string assignments", "const string WidgetId = " + kAQuoted + ";\nstatic LPCWSTR Other = L\"" + kB + "\";",
     {{kAPlain, 0, kText, kA, "WidgetId"}, {kB, 0, kText, kB, "Other"}}},
    {"a string macro", "#define WIDGET_CLSID_TEXT L\"" + std::string(kA) + "\"\n", {{kA, 0, kText, kA, "WIDGET_CLSID_TEXT"}}},
    {"C#'s property initializer", "public static Guid Widget { get; } = new(" + kAQuoted + ");", {{kAPlain, 0, kText, kA, "Widget"}}},
    {"constructors and parsers", "X = Guid.Parse(" + kAQuoted + ");\nY = uuid.UUID('" + kBPlain + "')\nZ = UUID('" + kAPlain + "')",
     {{kAPlain, 0, kText, kA, "X"}, {kBPlain, 0, kText, kB, "Y"}, {kAPlain, 1, kText, kA, "Z"}}},
    {"qualified constructors and parsers",
     "X = new System.Guid(" + kAQuoted + ");\nY = System.Guid.Parse(" + kAQuoted + ");\nZ = global::System.Guid.Parse(" + kAQuoted + ");",
     {{kAPlain, 0, kText, kA, "X"}, {kAPlain, 1, kText, kA, "Y"}, {kAPlain, 2, kText, kA, "Z"}}},
    {"a typed declaration is named by its name, not its type",
     "WIDGET_ID: str = " + kAQuoted + "\nGADGET_ID: str = " + kAQuoted + "\nexport const X: string = " + kAQuoted +
     ";\nconst W: &str = " + kAQuoted + ";\nvar V uuid.UUID = uuid.MustParse(" + kAQuoted + ")\nPublic Const VbId As String = " + kAQuoted,
     {{kAPlain, 0, kText, kA, "WIDGET_ID"}, {kAPlain, 1, kText, kA, "GADGET_ID"}, {kAPlain, 2, kText, kA, "X"},
      {kAPlain, 3, kText, kA, "W"}, {kAPlain, 4, kText, kA, "V"}, {kAPlain, 5, kText, kA, "VbId"}}},
    {"a label, a case and an access section are no typed declaration",
     "case 1: id = " + kAQuoted + ";\npublic: static const char* kId = " + kAQuoted + ";\nretry:\n    other = " + kAQuoted + ";",
     {{kAPlain, 0, kText, kA, "id"}, {kAPlain, 1, kText, kA, "kId"}, {kAPlain, 2, kText, kA, "other"}}},
    {"a tuple's targets name nothing: a call's results, as Go and Python assign them",
     "x.ID, err = Parse(" + kAQuoted + ")\nfirst, second = split(" + kAQuoted + ")\nid, ok := lookup(" + kAQuoted + ")",
     {{kAPlain, 0, kText, kA, ""}, {kAPlain, 1, kText, kA, ""}, {kAPlain, 2, kText, kA, ""}}},
    {"a keyword argument names nothing; the declarator of the call does",
     "A = uuid.UUID(hex=" + kAQuoted + ")\nB = uuid.UUID(hex=" + kAQuoted + ")\nregister(clsid=" + kAQuoted +
     ")\nregister(name, clsid=" + kAQuoted + ")\nLPCWSTR one = L\"x\", two = L" + kAQuoted + ";",
     {{kAPlain, 0, kText, kA, "A"}, {kAPlain, 1, kText, kA, "B"}, {kAPlain, 2, kText, kA, ""},
      {kAPlain, 3, kText, kA, ""}, {kAPlain, 4, kText, kA, "two"}}},
    {"an assignment to a member names nothing",
     "self.widget_id = " + kAQuoted + "\nthis.Gadget = " + kAQuoted + ";\np->id = " + kAQuoted + ";\nobj.Id = Guid.Parse(" + kAQuoted + ");",
     {{kAPlain, 0, kText, kA, ""}, {kAPlain, 1, kText, kA, ""}, {kAPlain, 2, kText, kA, ""}, {kAPlain, 3, kText, kA, ""}}},
    {"Rust's uuid!, Go's uuid.MustParse, Java's UUID.fromString",
     "const N: Uuid = uuid!(" + kAQuoted + ");\nvar G = uuid.MustParse(" + kAQuoted + ")\nstatic final UUID J = UUID.fromString(" + kAQuoted + ");",
     {{kAPlain, 0, kText, kA, "N"}, {kAPlain, 1, kText, kA, "G"}, {kAPlain, 2, kText, kA, "J"}}},
    {"any callee with the GUID as its only argument, whatever its name holds",
     "A_ParseText = ParseText(" + kAQuoted + ")\nA_toUuid = toUuid(" + kAQuoted + ")\nA_ParseUUID = ParseUUID(" + kAQuoted +
     ")\nA_GuidFromString = GuidFromString(" + kAQuoted + ")\nA_UuidParse = lib.UuidParse(L" + kAQuoted +
     ")\nhr = CLSIDFromString(L" + kAQuoted + ", &clsid);",
     {{kAPlain, 0, kText, kA, "A_ParseText"}, {kAPlain, 1, kText, kA, "A_toUuid"}, {kAPlain, 2, kText, kA, "A_ParseUUID"},
      {kAPlain, 3, kText, kA, "A_GuidFromString"}, {kAPlain, 4, kText, kA, "A_UuidParse"}, {kAPlain, 5, kText, kA, ""}}},
    {"comparisons name nothing", "if (id == " + kAQuoted + " || other != " + kAQuoted + ") {}",
     {{kAPlain, 0, kText, kA, ""}, {kAPlain, 1, kText, kA, ""}}},
    {"brace initializers without =", "static constexpr GUID Widget{" + kABraced.substr(1) + ";\nwinrt::guid Other" + kABraced + ";\nreturn GUID" + kABraced + ";",
     {{"0x0a1b2c3d", 0, kList, kA, "Widget"}, {"0x0a1b2c3d", 1, kList, kA, "Other"}, {"0x0a1b2c3d", 2, kList, kA, ""}}},
    {"cpp_quote: its string is code",
     "cpp_quote(\"DEFINE_GUID(IID_IQuoted, " + kAList + ");\")\ncpp_quote(\"struct __declspec(uuid(\\\"" + kBPlain + "\\\")) IQuotedStruct;\")",
     {{"0x0a1b2c3d", 0, kList, kA, "IID_IQuoted"}, {kBPlain, 0, kText, kB, "IQuotedStruct"}}},
    {"VB's Guid attribute", "<ComImport(), Guid(" + kAQuoted + ")> _\nPublic Interface IVbWidget\nEnd Interface\n<Guid(" + kAQuoted + ")>\nPublic NotInheritable Class VbWidget",
     {{kAPlain, 0, kText, kA, "IVbWidget"}, {kAPlain, 1, kText, kA, "VbWidget"}}},
};
// What the lexer must read as C, C++ and C# do, each beside a list that stands outside a comment
// or literal only when the literal is read right.
const std::vector<FinderCase> kLexerCases = {
    {"a C++14 digit separator opens no character literal",
     "int n = 1'000; /*\n" + DefineGuid("IID_Old", kBList) + "\n*/\n" + DefineGuid("IID_Live", kAList),
     {{"0x0a1b2c3d", 0, kList, kA, "IID_Live"}}},
    {"digit separators in a hexadecimal number",
     "m = 0x1234'5678; /*\n" + DefineGuid("IID_Old", kBList) + "\n*/\n" + DefineGuid("IID_Live", kAList),
     {{"0x0a1b2c3d", 0, kList, kA, "IID_Live"}}},
    {"a character literal after a prefix is still one", "c = L'x'; /* " + DefineGuid("IID_Old", kBList) + " */ " + DefineGuid("IID_Live", kAList),
     {{"0x0a1b2c3d", 0, kList, kA, "IID_Live"}}},
    {"a raw string holding a comment's start hides no code",
     "const char* s = R\"(\n/* )\";\n" + DefineGuid("IID_Live", kAList) + "\n// */\n",
     {{"0x0a1b2c3d", 0, kList, kA, "IID_Live"}}},
    {"a raw string holds a list and a text, a delimiter and a prefix",
     "auto t = u8R\"x(\n" + DefineGuid("IID_InString", kBList) + " )\" " + kA + "\n)x\";\n" +
         DefineGuid("IID_Live", kAList),
     {{kA, 0, kText, kA, ""}, {"0x0a1b2c3d", 0, kList, kA, "IID_Live"}}},
    {"a raw string holding a quote", "p = LR\"(\")\"; " + DefineGuid("IID_Live", kAList) + " // " + DefineGuid("IID_Old", kBList),
     {{"0x0a1b2c3d", 0, kList, kA, "IID_Live"}}},
    {"a raw string names the GUID it holds", "MIDL_INTERFACE(R\"(" + kAPlain + ")\") IWidget;",
     {{kAPlain, 0, kText, kA, "IWidget"}}},
    {"a C# verbatim string ending in a backslash",
     "var p = @\"C:\\dir\\\"; /*\n" + DefineGuid("IID_Old", kBList) + "\n*/\n" + DefineGuid("IID_Live", kAList),
     {{"0x0a1b2c3d", 0, kList, kA, "IID_Live"}}},
    {"a C# verbatim string over lines, quotes doubled",
     "var s = $@\"one \"\"two\"\"\n" + DefineGuid("IID_InString", kBList) + "\n\";\n" + DefineGuid("IID_Live", kAList),
     {{"0x0a1b2c3d", 0, kList, kA, "IID_Live"}}},
    {"a C# verbatim string names the GUID it holds", "[Guid(@\"" + kAPlain + "\")] class Widget",
     {{kAPlain, 0, kText, kA, "Widget"}}},
    {"a C# raw string over lines",
     "var s = \"\"\"\n    " + DefineGuid("IID_InString", kBList) + "\n    \"\" \" \"\"\"; // " + kB + "\n" +
         DefineGuid("IID_Live", kAList),
     {{kB, 0, kText, kB, ""}, {"0x0a1b2c3d", 0, kList, kA, "IID_Live"}}},
    {"a C# raw string of four quotes", "var s = \"\"\"\"a \"\"\" b\"\"\"\"; /* " + DefineGuid("IID_Old", kBList) + " */ " + DefineGuid("IID_Live", kAList),
     {{"0x0a1b2c3d", 0, kList, kA, "IID_Live"}}},
};
// clang-format on

TEST(GuidFinderTest, TextGuids) {
    // FindGuids takes the text in one call. That result is the reference against which later tests
    // hold the readings in pieces.
    for (const FinderCase& c : kTextCases) CheckFound(c, FindGuids(c.text));
}

TEST(GuidFinderTest, DecoysAreNoGuids) {
    // With nothing expected, the whole check is that the count is zero; if it is not, the message
    // lists what was wrongly found.
    for (const FinderCase& c : kDecoyCases) CheckFound(c, FindGuids(c.text));
}

TEST(GuidFinderTest, ValueLists) {
    for (const FinderCase& c : kListCases) CheckFound(c, FindGuids(c.text));
}

TEST(GuidFinderTest, Names) {
    for (const FinderCase& c : kNameCases) CheckFound(c, FindGuids(c.text));
}

TEST(GuidFinderTest, LiteralsAndNumbersAsTheLanguagesReadThem) {
    for (const FinderCase& c : kLexerCases) CheckFound(c, FindGuids(c.text));
}

TEST(GuidFinderTest, LineAndColumnCountBytesAndCarriageReturns) {
    // Written out rather than located: the columns count a tab and a CR as one byte each.
    const std::string text = "\r\n\tx\r\n\t" + kAPlain + "\r\n" + DefineGuid("X", kBList);
    // The text holds a plain GUID on its third line and a macro call on its fourth, so that both
    // conventions are checked for how they count.
    const std::vector<GuidOccurrence> found = FindGuids(text);
    ASSERT_EQ(found.size(), 2u) << Describe(found);
    EXPECT_EQ(found[0].line, 3u);
    EXPECT_EQ(found[0].column, 2u);
    EXPECT_EQ(found[0].offset, 7u);
    // The list starts 15 bytes into its line, after "DEFINE_GUID(" with 12 bytes, "X" with one and
    // ", " with two. Hence column 16, and offset 7 + 36 for the GUID + 2 for the line break + 15,
    // which is 60.
    EXPECT_EQ(found[1].line, 4u);
    EXPECT_EQ(found[1].column, 16u);
    EXPECT_EQ(found[1].offset, 7u + 36 + 2 + 15);
}

// A single line of more than a million bytes checks that places stay right far from the last line
// break. The space is needed, since a GUID glued to a letter is none. It takes offset 1 << 20, the
// GUID starts one byte later, and the column is one more than that offset: (1 << 20) + 2.
TEST(GuidFinderTest, LongLine) {
    const std::string text = std::string(1 << 20, 'x') + " " + kAPlain;
    const std::vector<GuidOccurrence> found = FindGuids(text);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].line, 1u);
    EXPECT_EQ(found[0].column, (1u << 20) + 2);
}

// Forms 1 to 3: a comment line with the registry text, then the list, which starts here.
struct FormExpectation {
    GuidForm form;
    std::uint64_t listLine;
    // The column of the first value, not of what opens the list: a form whose values start in
    // column 2 has one byte before them on that line.
    std::uint64_t listColumn;
};

// Writes GUIDs in this project's own output forms and reads them back, so the writer and the
// finder have to agree. A change to the layout of a form shows here as a moved line or column.
TEST(GuidFinderTest, MorviksOwnForms) {
    // Besides the example come the extremes, all bits clear and all bits set, and a GUID whose
    // fields have leading zeros, such as 0x123 in a 16-bit field. The GUID of zeros must be
    // reported like the others.
    const GUID guids[] = {
        kExample,
        {0, 0, 0, {0, 0, 0, 0, 0, 0, 0, 0}},
        {0xFFFFFFFF, 0xFFFF, 0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {0x1234567, 0x123, 0xABC, {0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0xF}},
    };
    const FormExpectation forms[] = {
        {kImplementOleCreateForm, 3, 1},
        {kDefineGuidForm, 3, 1},
        {kStaticConstGuidForm, 3, 2},
    };
    for (const GUID& guid : guids) {
        const std::string registry = FormatRegistryText(guid);
        for (const FormExpectation& form : forms) {
            // The expected line and column are the same for both line breaks, as a carriage return
            // belongs to the end of the line before and moves nothing on the next one.
            for (LineBreak lineBreak : {LineBreak::kCrLf, LineBreak::kLf}) {
                char text[kMaxGuidFormLength];
                // The string takes just the bytes that WriteGuidForm reports as written, so the
                // buffer needs no terminator and its unused rest is not scanned.
                const std::string rendered(text, WriteGuidForm(text, guid, form.form, lineBreak));
                SCOPED_TRACE(rendered);
                const std::vector<GuidOccurrence> found = FindGuids(rendered);
                ASSERT_EQ(found.size(), 2u) << Describe(found);
                // The comment line's registry text, then the list.
                EXPECT_EQ(found[0].convention, kText);
                EXPECT_EQ(found[0].guid, guid);
                EXPECT_EQ(found[0].line, 1u);
                // The comment line opens with "// ", three bytes, so the registry text starts at
                // offset 3 and column 4.
                EXPECT_EQ(found[0].column, 4u);
                EXPECT_EQ(found[0].offset, 3u);
                EXPECT_EQ(found[1].convention, kList);
                EXPECT_EQ(found[1].guid, guid);
                EXPECT_EQ(found[1].line, form.listLine);
                EXPECT_EQ(found[1].column, form.listColumn);
                // Ties the offset to the text itself: the two bytes it points at must begin the
                // first hexadecimal value. Line and column alone would not show a wrong offset.
                EXPECT_EQ(rendered.substr(static_cast<std::size_t>(found[1].offset), 2), "0x");
                EXPECT_EQ(found[1].name, "");
            }
        }
        // The registry form stands alone, with no comment line before it, and so gives a single
        // occurrence at the very start.
        const std::vector<GuidOccurrence> found = FindGuids(RenderGuidForm(guid, kRegistryForm));
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].guid, guid);
        EXPECT_EQ(found[0].column, 1u);
    }
}

// The tests that join the cases or cut them into pieces go through this array. A new table has to
// be added here as well as to a test of its own, or it is checked in one reading only.
const std::vector<FinderCase>* const kAllTables[] = {&kTextCases, &kDecoyCases, &kListCases,
                                                     &kNameCases, &kLexerCases};
// The first line break ends a line comment or a #define that closes its case without one. The
// semicolon ends a statement left open, and the second break puts the next case at the start of a
// line. Without the first, a #define at the end of its text would run on into the case after it.
const std::string kCaseSeparator = "\n;\n";

// Everything in the tables as one text, each case on lines of its own.
std::string AllCases() {
    std::string all;
    for (const auto* table : kAllTables) {
        for (const FinderCase& c : *table) all += c.text + kCaseSeparator;
    }
    return all;
}

// Feeds the text in pieces whose sizes are taken from the list in turn, starting over when it is
// used up. The list must not be empty, because its length is a divisor, and must hold a size above
// zero, because otherwise the loop makes no progress.
std::vector<GuidOccurrence> FindInPieces(const std::string& text,
                                         const std::vector<std::size_t>& sizes) {
    std::vector<GuidOccurrence> found;
    GuidFinder finder;
    std::size_t at = 0;
    for (std::size_t k = 0; at < text.size(); ++k) {
        // The last piece is cut to what is left, so a size larger than the text simply means one
        // piece.
        const std::size_t size = std::min(sizes[k % sizes.size()], text.size() - at);
        // Each piece in a buffer of its own, so that nothing can read on into the next.
        const std::string piece = text.substr(at, size);
        finder.Feed(piece, found);
        at += size;
    }
    // The finder may still hold back something at the end of the text, such as a GUID whose last
    // digit was the last byte fed. Finish has to come before the result is read.
    finder.Finish(found);
    return found;
}

// Compares two results by their descriptions, so a mismatch prints both lists in full. What counts
// as the same is what Describe writes: place, convention, GUID and name.
void ExpectSame(const std::vector<GuidOccurrence>& a, const std::vector<GuidOccurrence>& b) {
    EXPECT_EQ(Describe(a), Describe(b));
}

// Each case's occurrences, where the case stands in the whole: its lines come after those of the
// cases before it, and it starts a line, so that columns stay as they are.
TEST(GuidFinderTest, TheTablesAsOneText) {
    std::vector<GuidOccurrence> expected;
    std::uint64_t offset = 0;
    std::uint64_t line = 0;
    for (const auto* table : kAllTables) {
        for (const FinderCase& c : *table) {
            for (const Expected& e : c.expected) {
                const Where where = Locate(c.text, e.anchor, e.nth);
                GuidOccurrence occurrence;
                occurrence.convention = e.convention;
                // The table holds registry text while an occurrence holds a GUID, so the text is
                // parsed first. The check on ok catches a mistyped entry in a table.
                const ScanResult registry = ParseGuidText(e.guid);
                EXPECT_TRUE(registry.ok) << e.guid;
                occurrence.guid = registry.guid;
                occurrence.offset = offset + where.offset;
                occurrence.line = line + where.line;
                occurrence.column = where.column;
                occurrence.name = e.name;
                expected.push_back(occurrence);
            }
            // The separator is included before counting, as its three bytes and two line breaks
            // also move what follows. This must come after the case's own occurrences are placed.
            const std::string text = c.text + kCaseSeparator;
            offset += text.size();
            line += static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
        }
    }
    // Since the cases now stand in one text, a state that outlives its case, such as an open list
    // or a name not yet used, would show up as a wrong occurrence in a later one.
    EXPECT_EQ(Describe(FindGuids(AllCases())), Describe(expected));
}

TEST(GuidFinderTest, PiecesOfEverySizeReadAsTheWhole) {
    for (const auto* table : kAllTables) {
        for (const FinderCase& c : *table) {
            SCOPED_TRACE(c.title);
            const std::vector<GuidOccurrence> whole = FindGuids(c.text);
            // Size 1 splits the text between all its bytes, and larger sizes put the cuts at other
            // places within tokens. The last size is the text's own length, a single piece.
            for (std::size_t size = 1; size <= c.text.size(); ++size) {
                ExpectSame(FindInPieces(c.text, {size}), whole);
            }
        }
    }
}

TEST(GuidFinderTest, AllCasesInPiecesOfEverySize) {
    const std::string all = AllCases();
    const std::vector<GuidOccurrence> whole = FindGuids(all);
    // Cuts now also fall across the borders between cases, and a piece can hold several of them.
    // The check is fatal, so the first size that fails ends the test instead of being followed by
    // thousands of long messages.
    for (std::size_t size = 1; size <= all.size(); ++size) {
        const std::vector<GuidOccurrence> pieces = FindInPieces(all, {size});
        ASSERT_EQ(Describe(pieces), Describe(whole)) << "pieces of " << size;
    }
    // A fixed seed makes the rounds the same in each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        std::vector<std::size_t> sizes(97);
        // Sizes run from 1 to 300. Mixing them within one reading covers a long piece after a
        // short one, which equal sizes do not.
        for (std::size_t& size : sizes) size = 1 + random() % 300;
        ExpectSame(FindInPieces(all, sizes), whole);
    }
}

// The last piece read where it stands, in a buffer whose bytes after it are hex digits: were they
// read as the text's, a GUID at its end would run on into them, and a list's last value too.
std::vector<GuidOccurrence> FindWithLastPiece(const std::string& text, std::size_t fedFirst,
                                              FileKind kind = FileKind::kSource) {
    std::vector<GuidOccurrence> found;
    GuidFinder finder;
    finder.SetFileKind(kind);
    // With nothing to feed first, Feed is not called at all, so FeedLast is also tried as the sole
    // call on a fresh finder.
    if (fedFirst != 0) finder.Feed(std::string_view(text).substr(0, fedFirst), found);
    std::string last = text.substr(fedFirst) + std::string(kFeedLastPadding, 'f');
    // The length leaves out the padding: the bytes after the text are there to be reachable, not
    // to be part of it. No Finish follows, as FeedLast ends the text itself.
    finder.FeedLast(last.data(), text.size() - fedFirst, found);
    return found;
}

TEST(GuidFinderTest, ALastPieceReadsAsTheRest) {
    for (const auto* table : kAllTables) {
        for (const FinderCase& c : *table) {
            SCOPED_TRACE(c.title);
            const std::vector<GuidOccurrence> whole = FindGuids(c.text);
            ExpectSame(FindWithLastPiece(c.text, 0), whole);
            // A cut in the middle mostly falls inside a construct, so the last piece has to go on
            // from the state that Feed left.
            ExpectSame(FindWithLastPiece(c.text, c.text.size() / 2), whole);
        }
    }
    const std::string all = AllCases();
    ExpectSame(FindWithLastPiece(all, 0), FindGuids(all));
    // The joined text must stay longer than these 1000 bytes, since substr throws when it is asked
    // to start beyond the end.
    ExpectSame(FindWithLastPiece(all, 1000), FindGuids(all));
    // In a firmware file the GUID takes its name from another line: BASE_NAME gives Driver, and
    // the remark after "#" is not part of it. The file kind must be set for this reading.
    const std::string firmware =
        "[Defines]\n  BASE_NAME = Driver # the driver\n  FILE_GUID = " + std::string(kAPlain) +
        "\n";
    const std::vector<GuidOccurrence> declared = FindGuids(firmware, FileKind::kFirmware);
    ASSERT_EQ(declared.size(), 1u);
    EXPECT_EQ(declared[0].name, "Driver");
    ExpectSame(FindWithLastPiece(firmware, 0, FileKind::kFirmware), declared);

    // The same finder reads the next text afresh.
    std::vector<GuidOccurrence> found;
    GuidFinder finder;
    // The first text ends inside a block comment that is left open. If that state carried over,
    // the list in the second text would be taken for a comment and not found.
    std::string first = "x\n/* " + std::string(kB) + std::string(kFeedLastPadding, 'f');
    finder.FeedLast(first.data(), first.size() - kFeedLastPadding, found);
    std::string second = DefineGuid("IID_X", kAList) + std::string(kFeedLastPadding, 'f');
    finder.FeedLast(second.data(), second.size() - kFeedLastPadding, found);
    ASSERT_EQ(found.size(), 2u) << Describe(found);
    EXPECT_EQ(found[0].line, 2u);
    EXPECT_EQ(found[1].convention, kList);
    EXPECT_EQ(found[1].line, 1u);
    EXPECT_EQ(found[1].name, "IID_X");
}

TEST(GuidFinderTest, EmptyPiecesChangeNothing) {
    const std::string text = DefineGuid("IID_X", kAList);
    std::vector<GuidOccurrence> found;
    GuidFinder finder;
    for (char c : text) {
        // A default string_view has a null data pointer as well as length 0, so Feed has to accept
        // both, between any two bytes of a token.
        finder.Feed(std::string_view(), found);
        // The view points at the loop's own copy of the byte, which is gone in the next round. The
        // finder must have copied whatever it still needs by the time Feed returns.
        finder.Feed(std::string_view(&c, 1), found);
    }
    finder.Finish(found);
    ExpectSame(found, FindGuids(text));
}

TEST(GuidFinderTest, FeedHandsOverWhatIsComplete) {
    std::vector<GuidOccurrence> found;
    GuidFinder finder;
    // The line break shows that the GUID has ended, and the run of blanks gives the finder enough
    // text to settle that nothing there names it. The occurrence must then come out of Feed
    // without waiting for Finish.
    finder.Feed(std::string(kA) + "\n" + std::string(1000, ' '), found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(FormatRegistryText(found[0].guid), kA);
    finder.Finish(found);
    // Finish must not hand over again what Feed has already given.
    EXPECT_EQ(found.size(), 1u);
}

// Whatever stretch a text GUID stands in, the finder holds back only a bounded number of
// occurrences: a tree scan keeps bounded memory on a text of any size.
TEST(GuidFinderTest, HoldsBackABoundedNumberOfOccurrences) {
    // Each prefix puts the GUIDs in a different state: plain text, comments, a string, a macro
    // call, initializer or #define still being read, and declarations whose name has not come yet.
    // The unfinished ones are the hard cases, because an occurrence inside them has to wait for a
    // list that starts before it.
    const std::string prefixes[] = {
        "",
        "/* ",
        "// ",
        "\"",
        "DEFINE_GUID(IID_X, 0x0a1b2c3d, /* ",
        "{0x0a1b2c3d, // ",
        "#define X_GUID 0x0a1b2c3d, \"",
        "MIDL_INTERFACE(" + kAQuoted + ") /* ",
        "[uuid(" + kAPlain + "), /* ",
    };
    constexpr int kGuids = 20000;
    constexpr std::size_t kPiece = 1000;
    const std::string repeated = std::string(kB) + " ";
    for (const std::string& prefix : prefixes) {
        SCOPED_TRACE(prefix);
        std::string text = prefix;
        for (int k = 0; k < kGuids; ++k) text += repeated;
        std::vector<GuidOccurrence> found;
        GuidFinder finder;
        std::size_t fed = 0;
        while (fed < text.size()) {
            const std::size_t size = std::min(kPiece, text.size() - fed);
            finder.Feed(std::string_view(text).substr(fed, size), found);
            fed += size;
            // The number of GUIDs fed in full so far, at 39 bytes each with the blank. The first
            // piece of 1000 bytes is longer than any of the prefixes, so the subtraction does not
            // wrap below zero.
            const std::size_t complete = (fed - prefix.size()) / repeated.size();
            // At most 300 may be waiting, however much has been fed. The 300 is added on the left
            // because subtracting it from a small unsigned count would wrap.
            ASSERT_GE(found.size() + 300, complete) << "after " << fed << " bytes";
        }
        finder.Finish(found);
        // At least, not exactly: the last two prefixes hold a GUID of their own, which makes one
        // more.
        EXPECT_GE(found.size(), static_cast<std::size_t>(kGuids));
    }
}

// While a convention reads, the starts of the lines it spans are kept so that its occurrence
// gets its line when it is released: a list over many lines fed in small pieces is placed right,
// and one spread over more lines than are kept is given up (its memory would grow with them).
TEST(GuidFinderTest, ListsOverManyLines) {
    const auto listOver = [](int lines) {
        std::string text = "\n\nDEFINE_GUID(IID_X,\n  0x0a1b2c3d, /*";
        for (int k = 0; k < lines; ++k) text += " a comment line\n";
        return text + "*/ 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);\n" + kA +
               "\n";
    };
    const std::string text = listOver(5000);
    std::vector<GuidOccurrence> found;
    GuidFinder finder;
    // Pieces of seven bytes are shorter than the 16-byte comment lines, so the start of the list
    // is long past when its last value arrives and its place can be released.
    for (std::size_t at = 0; at < text.size(); at += 7) {
        finder.Feed(std::string_view(text).substr(at, 7), found);
    }
    finder.Finish(found);
    ASSERT_EQ(found.size(), 2u) << Describe(found);
    const Where list = Locate(text, "0x0a1b2c3d", 0);
    const Where after = Locate(text, kA, 0);
    EXPECT_EQ(found[0].line, list.line);
    EXPECT_EQ(found[0].column, list.column);
    EXPECT_EQ(found[0].name, "IID_X");
    EXPECT_EQ(found[1].line, after.line);
    EXPECT_EQ(found[1].column, after.column);
    EXPECT_EQ(after.line, 5005u);

    // With 70000 lines the list is dropped, but reading goes on: the GUID after it is still found,
    // and its line, 4 + 70000 + 1, shows that the counting did not suffer.
    const std::vector<GuidOccurrence> tooLong = FindGuids(listOver(70000));
    ASSERT_EQ(tooLong.size(), 1u) << Describe(tooLong);
    EXPECT_EQ(tooLong[0].convention, kText);
    EXPECT_EQ(tooLong[0].line, 70005u);
}

TEST(GuidFinderTest, FinishStartsANewText) {
    std::vector<GuidOccurrence> found;
    GuidFinder finder;
    // Ends inside an open comment, which the next text must not inherit.
    finder.Feed("x\n/* " + std::string(kB), found);
    finder.Finish(found);
    finder.Feed(DefineGuid("IID_X", kAList), found);
    finder.Finish(found);
    ASSERT_EQ(found.size(), 2u) << Describe(found);
    EXPECT_EQ(found[0].line, 2u);
    EXPECT_EQ(found[1].convention, kList);
    EXPECT_EQ(found[1].line, 1u);
    // The offset starts from 0 again: 12 bytes of "DEFINE_GUID(", five of the name and two of the
    // comma and blank.
    EXPECT_EQ(found[1].offset, 19u);
}

// What a declaration says of the name it gives: the kind of GUID its keyword declares, static
// (a name of its file only), how firmly it binds its GUID (a macro's name, a definition's, a
// firmware file's declaration).
struct DeclarationCase {
    std::string text;
    const char* name;
    DeclaredKind kind;
    bool fileLocal;
    // Not compared itself; it selects the default standing below.
    bool macro;
    FileKind fileKind = FileKind::kSource;
    // This default reads macro, which works because members are initialized in the order they are
    // declared; standing has to stay after it. A firmware case must give its standing outright,
    // since macro being false would make it a definition.
    NameStanding standing = macro ? NameStanding::kMacro : NameStanding::kDefinition;
};

TEST(GuidFinderTest, WhatDeclarationsSayOfNames) {
    const std::string attribute = "[\n  uuid(" + kAPlain + "),\n  helpstring(\"x\")\n]\n";
    const std::string csharp = "[Guid(\"" + kAPlain + "\")]\n";
    // In IDL the keyword after the attribute list decides the kind, and in C# interface and class
    // do, while a struct has none. MIDL_INTERFACE gives none either. Static makes a name local in
    // either case of letters and across a line break, and so does a firmware file's BASE_NAME.
    const DeclarationCase cases[] = {
        {"const GUID X = " + kABraced + ";", "X", DeclaredKind::kNone, false, false},
        {"static const GUID X = " + kABraced + ";", "X", DeclaredKind::kNone, true, false},
        {"STATIC EFI_GUID mX = " + kABraced + ";", "mX", DeclaredKind::kNone, true, false},
        {"static\nconst GUID X = " + kABraced + ";", "X", DeclaredKind::kNone, true, false},
        {"int y; const GUID X = " + kABraced + ";", "X", DeclaredKind::kNone, false, false},
        {"#define X_GUID " + kABraced + "\n", "X_GUID", DeclaredKind::kNone, false, true},
        {"#define X_GUID " + kAList + "\n", "X_GUID", DeclaredKind::kNone, false, true},
        {DefineGuid("IID_X", kAList), "IID_X", DeclaredKind::kNone, false, false},
        {attribute + "interface IX : IUnknown {}", "IX", DeclaredKind::kIid, false, false},
        {attribute + "coclass X {}", "X", DeclaredKind::kClsid, false, false},
        {attribute + "library XLib {}", "XLib", DeclaredKind::kLibid, false, false},
        {attribute + "dispinterface DX {}", "DX", DeclaredKind::kDiid, false, false},
        {csharp + "public interface IX {}", "IX", DeclaredKind::kIid, false, false},
        {csharp + "public sealed class X {}", "X", DeclaredKind::kClsid, false, false},
        {csharp + "public struct X {}", "X", DeclaredKind::kNone, false, false},
        {"MIDL_INTERFACE(\"" + kAPlain + "\") IX : public IUnknown {};", "IX", DeclaredKind::kNone,
         false, false},
        {"[Guids]\n  gX = " + kABraced + "\n", "gX", DeclaredKind::kNone, false, false,
         FileKind::kFirmware, NameStanding::kDeclaration},
        {"[Defines]\n  BASE_NAME = XDxe\n  FILE_GUID = " + kAPlain + "\n", "XDxe",
         DeclaredKind::kNone, true, false, FileKind::kFirmware, NameStanding::kDeclaration},
    };
    for (const DeclarationCase& c : cases) {
        SCOPED_TRACE(c.text);
        // The file kind is passed along because the firmware cases get their names from section
        // and key lines, which source text does not have.
        const std::vector<GuidOccurrence> found = FindGuids(c.text, c.fileKind);
        ASSERT_EQ(found.size(), 1u);
        EXPECT_EQ(found[0].name, c.name);
        EXPECT_EQ(found[0].kind, c.kind);
        EXPECT_EQ(found[0].fileLocal, c.fileLocal);
        EXPECT_EQ(found[0].standing, c.standing);
    }
}

}  // namespace
}  // namespace morvik
