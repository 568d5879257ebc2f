// The list of conventions that the help, the README and the fuzz target's dictionary hold, checked
// against the table they document: a row added, renamed or written otherwise fails here until
// each of them says so. On failure, the lines expected are printed to be pasted in.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "finder/convention_table.h"
#include "finder/guid_finder.h"
#include "forms/guid_forms.h"

namespace morvik {
namespace {

std::string ReadSourceFile(const std::string& relative) {
    std::ifstream file(std::string(MORVIK_SOURCE_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(file) << relative << " cannot be read";
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The list as the documents write it: a row a line, its name in a column of its own.
std::string ConventionList(const std::string& indent) {
    constexpr std::size_t kNameColumn = 32;
    std::string list;
    for (const ConventionRow& row : kConventionRows) {
        std::string line = indent + std::string(row.name);
        line.append(kNameColumn - row.name.size(), ' ');
        list += line + std::string(row.written) + "\n";
    }
    return list;
}

TEST(ConventionListTest, EveryRowSaysHowItIsWrittenAndWhatStartsIt) {
    for (const ConventionRow& row : kConventionRows) {
        SCOPED_TRACE(std::string(row.name));
        EXPECT_FALSE(row.written.empty());
        EXPECT_FALSE(row.trigger.empty());
        EXPECT_LT(row.name.size(), 32u);
    }
}

TEST(ConventionListTest, TheHelpListsTheTable) {
    const std::string list = ConventionList("  ");
    EXPECT_NE(ReadSourceFile("cli/help.txt").find(list), std::string::npos)
        << "cli/help.txt should hold, as one block:\n"
        << list;
}

TEST(ConventionListTest, TheReadmeListsTheTable) {
    const std::string list = ConventionList("    ");
    EXPECT_NE(ReadSourceFile("README.md").find(list), std::string::npos)
        << "README.md should hold, as one block:\n"
        << list;
}

// A dictionary entry: the text in quotes, a quote and a backslash escaped.
std::string DictionaryEntry(std::string_view text) {
    std::string entry = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') entry += '\\';
        entry += c;
    }
    return entry + "\"\n";
}

TEST(ConventionListTest, TheFuzzDictionaryHoldsWhatStartsEachRow) {
    const std::string dictionary = ReadSourceFile("fuzz/finder.dict");
    for (const ConventionRow& row : kConventionRows) {
        EXPECT_NE(dictionary.find(DictionaryEntry(row.trigger)), std::string::npos)
            << "fuzz/finder.dict should hold " << DictionaryEntry(row.trigger);
    }
}

// `text` with every `from` replaced by `to`.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

// What the list says is true: each row's spelling of a source text, its placeholders filled in
// with one GUID, is found and named by that row's NAME. (The rows of other file kinds, written on
// several lines or named by their files, have tests of their own.)
TEST(ConventionListTest, EachSpellingOfSourceTextIsFoundAndNamedAsListed) {
    const std::string values =
        "0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5";
    const std::string braced =
        "{ 0x0a1b2c3d, 0x00e5, 0x4f60, { 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5 } }";
    const std::string plain = "0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5";
    int read = 0;
    for (const ConventionRow& row : kConventionRows) {
        const bool source = HoldsIn(row, FileKind::kSource) || HoldsIn(row, FileKind::kCSharp);
        if (!source || row.written.find("NAME") == std::string_view::npos) continue;
        SCOPED_TRACE(std::string(row.name) + ": " + std::string(row.written));
        std::string text(row.written);
        text = Replaced(text, "{ l, w1, w2, { b1, ..., b8 } }", braced);
        text = Replaced(text, "l, w1, w2, b1, ..., b8", values);
        text = Replaced(text, "new(...)", "new(" + values + ")");
        text = Replaced(text, "{...}", "{" + plain + "}");
        text = Replaced(text, "...", plain);
        text = Replaced(text, "NAME", "Widget");
        const FileKind kind =
            HoldsIn(row, FileKind::kSource) ? FileKind::kSource : FileKind::kCSharp;
        const std::vector<GuidOccurrence> found = FindGuids(text + "\n", kind);
        ASSERT_EQ(found.size(), 1u) << text;
        EXPECT_EQ(FormatRegistryText(found[0].guid), "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}");
        EXPECT_EQ(found[0].name, "Widget") << text;
        ++read;
    }
    EXPECT_GE(read, 18);
}

}  // namespace
}  // namespace morvik
