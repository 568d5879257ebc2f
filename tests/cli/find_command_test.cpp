// morvik-cli find on a small tree made here: what it walks and passes over, what it prints, the
// clashes it reports and the exit statuses a script relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "native_text.h"
#include "program_run.h"

namespace morvik::cli::test {
namespace {

namespace fs = std::filesystem;

const std::string kUnknown = "{00000000-0000-0000-C000-000000000046}";
const std::string kWrongUnknown = "{00000000-0000-0000-0000-C00000000046}";
const std::string kWidget = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}";
const std::string kGadget = "{11111111-2222-3333-4444-555555555555}";

// A path as a JSON string holds it: "\\" stands for a backslash.
std::string J(const std::string& path) {
    std::string json;
    for (const char c : P(path)) json += c == '\\' ? std::string("\\\\") : std::string(1, c);
    return json;
}

class FindCommandTest : public ::testing::Test {
  protected:
    static std::string Root() { return TestFolder() + "/find"; }

    static void Put(const std::string& path, const std::string& bytes) {
        const fs::path full = fs::u8path(Root() + "/" + path);
        fs::create_directories(full.parent_path());
        WriteFile(full.u8string(), bytes);
    }

    static void SetUpTestSuite() {
        Put("tree/unknwn.h",
            "// {00000000-0000-0000-C000-000000000046}\n"
            "DEFINE_GUID(IID_IUnknown, 0x00000000, 0x0000, 0x0000, 0xc0, 0x00, 0x00, 0x00, 0x00,"
            " 0x00, 0x00, 0x46);\n"
            "MIDL_INTERFACE(\"00000000-0000-0000-C000-000000000046\")\nIUnknown\n{\n};\n");
        Put("tree/ddk/punknown.h",
            "DEFINE_GUID(IID_IUnknown,\r\n    0x00000000, 0x0000, 0x0000, 0x00, 0x00, 0xC0, 0x00,"
            " 0x00, 0x00, 0x00, 0x46);\r\n");
        Put("tree/Widget.cs",
            "[Guid(\"0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5\")]\n"
            "public class Widget { }\n");
        Put("tree/copy.cs",
            "[Guid(\"0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5\")]\n"
            "interface IGadget { }\n");
        Put("tree/notes.txt",
            "no GUID, a hash: 0a1b2c3d00e54f608a0900b1c2d3e4f5aa and "
            "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5X}\n");
        Put("tree/.git/config", "{11111111-2222-3333-4444-555555555555}\n");
        Put("tree/.hidden.h", "{11111111-2222-3333-4444-555555555555}\n");
        Put("tree/image.bin", std::string("\0", 1) + "{11111111-2222-3333-4444-555555555555}\n");
        // Names outside any ANSI code page: a folder and a file.
        Put("tree/\xCE\xB1\xCE\xB2/\xE8\xA1\xA8.reg",
            "[HKEY_CLASSES_ROOT\\CLSID\\{11111111-2222-3333-4444-555555555555}]\n");
        Put("allow.txt",
            "# accepted aliases\n  {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}  # Widget\n");
        Put("allow-name.txt", "IUnknown\n");
#ifndef _WIN32
        // A link that loops back to the tree, and a link to a file that cannot be read.
        fs::create_directory_symlink("..", fs::path(Root() + "/tree/ddk/loop"));
        fs::create_symlink("/proc/self/mem", fs::path(Root() + "/unreadable"));
#endif
    }

    static ProgramRun Find(const std::vector<std::string>& arguments,
                           const std::string& input = "") {
        std::vector<std::string> all = {"find"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        return RunProgram(ProgramPath(), all, Root(), input);
    }
};

const std::vector<std::string> kTreeLines = {
    P("tree/Widget.cs") + ":1:8: " + kWidget + " Widget",
    P("tree/copy.cs") + ":1:8: " + kWidget + " IGadget",
    P("tree/ddk/punknown.h") + ":2:5: " + kWrongUnknown + " IID_IUnknown",
    P("tree/unknwn.h") + ":1:4: " + kUnknown,
    P("tree/unknwn.h") + ":2:27: " + kUnknown + " IID_IUnknown",
    P("tree/unknwn.h") + ":3:17: " + kUnknown + " IUnknown",
    P("tree/\xCE\xB1\xCE\xB2/\xE8\xA1\xA8.reg") + ":1:26: " + kGadget,
};

// Every occurrence, file by file in the order of their names; hidden entries, binary files and
// the looping link passed over; CR LF lines counted as lines.
TEST_F(FindCommandTest, ListsEveryOccurrenceWithItsPlaceAndName) {
    const ProgramRun run = Find({"tree"});
    EXPECT_EQ(run.out, Lines(kTreeLines));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST_F(FindCommandTest, ReadsTheCurrentFolderWithoutAPath) {
    const ProgramRun run = RunProgram(ProgramPath(), {"find"}, Root() + "/tree", "");
    std::vector<std::string> expected;
    for (const std::string& line : kTreeLines) expected.push_back(line.substr(5));  // "tree/"
    EXPECT_EQ(run.out, Lines(expected));
    EXPECT_EQ(run.status, 0);
}

// A file named on the command line is read whatever it holds; standard input is "-".
TEST_F(FindCommandTest, ReadsNamedFilesAndStandardInput) {
    const ProgramRun run = Find({"tree/image.bin", "-", "tree/.hidden.h"}, "x " + kGadget + "\n");
    EXPECT_EQ(run.out, Lines({P("tree/image.bin") + ":1:2: " + kGadget, "-:1:3: " + kGadget,
                              P("tree/.hidden.h") + ":1:1: " + kGadget}));
    EXPECT_EQ(run.status, 0);
}

TEST_F(FindCommandTest, SaysWhenItFoundNothing) {
    const ProgramRun run = Find({"tree/notes.txt"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 1);
}

// What cannot be read is reported, the rest is still read, and the status is 2.
TEST_F(FindCommandTest, ReportsWhatItCannotReadAndGoesOn) {
    const ProgramRun missing = Find({"missing", "tree/copy.cs"});
    EXPECT_EQ(missing.out, Lines({P("tree/copy.cs") + ":1:8: " + kWidget + " IGadget"}));
    EXPECT_EQ(missing.err, "morvik-cli: missing: No such file or directory\n");
    EXPECT_EQ(missing.status, 2);
#ifndef _WIN32
    const ProgramRun unreadable = Find({"unreadable", "tree/copy.cs"});
    EXPECT_EQ(unreadable.out, missing.out);
    EXPECT_EQ(unreadable.err, "morvik-cli: unreadable: Input/output error\n");
    EXPECT_EQ(unreadable.status, 2);
#endif
}

TEST_F(FindCommandTest, ReportsAGuidWithTwoNames) {
    const ProgramRun run = Find({"--duplicates", "tree"});
    EXPECT_EQ(run.out,
              Lines({kWidget + " Widget IGadget", "    " + kTreeLines[0], "    " + kTreeLines[1]}));
    EXPECT_EQ(run.status, 1);
}

// IID_IUnknown and IUnknown are one name: MIDL's prefix is not part of it.
TEST_F(FindCommandTest, ReportsANameWithTwoGuids) {
    const ProgramRun run = Find({"--conflicts", "tree"});
    EXPECT_EQ(run.out,
              Lines({"IID_IUnknown " + kWrongUnknown + " " + kUnknown, "    " + kTreeLines[2],
                     "    " + kTreeLines[4], "    " + kTreeLines[5]}));
    EXPECT_EQ(run.status, 1);
}

// One GUID under 40,000 names, and one name under 40,000 GUIDs: each a single clash, with every
// name (one for each name key: IID_W7 and W7 are one) or GUID once, in the order first met, and
// every place.
TEST_F(FindCommandTest, GroupsOneGuidUnderManyNamesAndOneNameWithManyGuids) {
    constexpr int kCount = 40000;
    const std::string values = "0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);";
    const auto hex8 = [](int value, const char* digits) {
        std::string text(8, '0');
        for (int k = 7; k >= 0; --k, value >>= 4) text[k] = digits[value & 15];
        return text;
    };
    const auto place = [&](const std::string& path, int line, const std::string& text,
                           const std::string& guid, const std::string& name) {
        return "    " + P(path) + ":" + std::to_string(line) + ":" +
               std::to_string(text.find("0x") + 1) + ": " + guid + " " + name;
    };

    std::string names, duplicates = kWidget;
    std::vector<std::string> duplicatePlaces;
    for (int k = 0; k < kCount; ++k) {
        const std::string name = (k % 2 == 0 ? "IID_W" : "W") + std::to_string(k / 2);
        const std::string line = "DEFINE_GUID(" + name + ", 0x0a1b2c3d, " + values;
        names += line + "\n";
        if (k % 2 == 0) duplicates += " " + name;
        duplicatePlaces.push_back(place("many/names.h", k + 1, line, kWidget, name));
    }
    Put("many/names.h", names);
    duplicatePlaces.insert(duplicatePlaces.begin(), duplicates);
    const ProgramRun grouped = Find({"--duplicates", "many/names.h"});
    EXPECT_TRUE(grouped.out == Lines(duplicatePlaces)) << grouped.out.substr(0, 300);
    EXPECT_EQ(grouped.err, "");
    EXPECT_EQ(grouped.status, 1);

    std::string guids, conflicts = "X";  // as first written
    std::vector<std::string> conflictPlaces;
    for (int k = 0; k < kCount; ++k) {
        const std::string name = k % 3 == 0 ? "X" : "IID_X";
        const std::string line =
            "DEFINE_GUID(" + name + ", 0x" + hex8(k / 2, "0123456789abcdef") + ", " + values;
        const std::string guid =
            "{" + hex8(k / 2, "0123456789ABCDEF") + "-00E5-4F60-8A09-00B1C2D3E4F5}";
        guids += line + "\n";
        if (k % 2 == 0) conflicts += " " + guid;
        conflictPlaces.push_back(place("many/guids.h", k + 1, line, guid, name));
    }
    Put("many/guids.h", guids);
    conflictPlaces.insert(conflictPlaces.begin(), conflicts);
    const ProgramRun clashing = Find({"--conflicts", "many/guids.h"});
    EXPECT_TRUE(clashing.out == Lines(conflictPlaces)) << clashing.out.substr(0, 300);
    EXPECT_EQ(clashing.err, "");
    EXPECT_EQ(clashing.status, 1);
}

TEST_F(FindCommandTest, LeavesOutWhatTheAllowListAccepts) {
    const ProgramRun guids = Find({"--duplicates", "--allow", "allow.txt", "tree"});
    EXPECT_EQ(guids.out, "");
    EXPECT_EQ(guids.status, 0);
    const ProgramRun names = Find({"--conflicts", "--allow=allow-name.txt", "tree"});
    EXPECT_EQ(names.out, "");
    EXPECT_EQ(names.status, 0);
    const ProgramRun missing = Find({"--conflicts", "--allow", "nowhere.txt", "tree"});
    EXPECT_EQ(missing.out, "");
    EXPECT_EQ(missing.err, "morvik-cli: nowhere.txt: No such file or directory\n");
    EXPECT_EQ(missing.status, 2);
}

TEST_F(FindCommandTest, WritesJsonLines) {
    const ProgramRun run = Find({"--json", "tree/copy.cs", "tree/unknwn.h"});
    EXPECT_EQ(run.out, Lines({"{\"path\": \"" + J("tree/copy.cs") +
                                  "\", \"line\": 1, \"column\": 8, \"guid\": \"" + kWidget +
                                  "\", \"name\": \"IGadget\", \"convention\": \"text\"}",
                              "{\"path\": \"" + J("tree/unknwn.h") +
                                  "\", \"line\": 1, \"column\": 4, \"guid\": \"" + kUnknown +
                                  "\", \"name\": null, \"convention\": \"text\"}",
                              "{\"path\": \"" + J("tree/unknwn.h") +
                                  "\", \"line\": 2, \"column\": 27, \"guid\": \"" + kUnknown +
                                  "\", \"name\": \"IID_IUnknown\", \"convention\": \"list\"}",
                              "{\"path\": \"" + J("tree/unknwn.h") +
                                  "\", \"line\": 3, \"column\": 17, \"guid\": \"" + kUnknown +
                                  "\", \"name\": \"IUnknown\", \"convention\": \"text\"}"}));
    EXPECT_EQ(run.status, 0);
}

// However many threads search (-j), find writes the same bytes, as text or JSON, says the same
// and ends with the same status as with the default; -j 1 searches on the one thread.
TEST_F(FindCommandTest, WritesTheSameWhateverTheNumberOfThreads) {
    for (const std::string format : {"text", "json"}) {
        const std::vector<std::string> paths = {"--format", format, "tree", "missing"};
        const ProgramRun byDefault = Find(paths);
        // The tree's occurrences, each a line, and the missing path's message.
        if (format == "text") {
            EXPECT_EQ(byDefault.out, Lines(kTreeLines));
        }
        ASSERT_EQ(std::count(byDefault.out.begin(), byDefault.out.end(), '\n'),
                  static_cast<std::ptrdiff_t>(kTreeLines.size()))
            << byDefault.out;
        EXPECT_EQ(byDefault.err, "morvik-cli: missing: No such file or directory\n");
        EXPECT_EQ(byDefault.status, 2);
        for (const std::vector<std::string>& threads :
             {std::vector<std::string>{"-j", "1"}, {"-j2"}, {"--threads", "5"}, {"--threads=1"}}) {
            std::vector<std::string> arguments = threads;
            arguments.insert(arguments.end(), paths.begin(), paths.end());
            const ProgramRun run = Find(arguments);
            EXPECT_EQ(run.out, byDefault.out) << format << " " << threads[0];
            EXPECT_EQ(run.err, byDefault.err) << format << " " << threads[0];
            EXPECT_EQ(run.status, byDefault.status) << format << " " << threads[0];
        }
    }
}

std::string DefineGuid(const std::string& name, const std::string& first) {
    return "DEFINE_GUID(" + name + ", 0x" + first +
           ", 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);\n";
}

// What find reports today, kept as the allow list, lets only a new name or a new GUID fail later.
TEST_F(FindCommandTest, TakesItsOwnReportAsABaseline) {
    Put("baseline/a.h", DefineGuid("IID_A", "0a1b2c3d"));
    Put("baseline/b.h", DefineGuid("IID_B", "0a1b2c3d"));
    Put("baseline/c1.h", DefineGuid("IID_C", "11111111"));
    Put("baseline/c2.h", DefineGuid("C", "22222222"));
    for (const std::string check : {"--duplicates", "--conflicts"}) {
        const ProgramRun today = Find({check, "--lf", "baseline"});
        ASSERT_EQ(today.status, 1) << check;
        Put("allowed" + check + ".txt", today.out);
        const ProgramRun again = Find({check, "--allow", "allowed" + check + ".txt", "baseline"});
        EXPECT_EQ(again.out, "") << check;
        EXPECT_EQ(again.err, "") << check;
        EXPECT_EQ(again.status, 0) << check;
    }

    // A third name for the GUID, a third GUID for the name: the whole group is reported.
    Put("baseline/d.h", DefineGuid("IID_D", "0a1b2c3d"));
    Put("baseline/c3.h", DefineGuid("IID_C", "33333333"));
    ProgramRun run = Find({"--duplicates", "--allow", "allowed--duplicates.txt", "baseline"});
    EXPECT_EQ(run.out.substr(0, run.out.find_first_of("\r\n")),
              "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5} IID_A IID_B IID_D");
    EXPECT_EQ(run.status, 1);
    run = Find({"--conflicts", "--allow", "allowed--conflicts.txt", "baseline"});
    EXPECT_EQ(run.out.substr(0, run.out.find_first_of("\r\n")),
              "IID_C {11111111-00E5-4F60-8A09-00B1C2D3E4F5} {22222222-00E5-4F60-8A09-00B1C2D3E4F5} "
              "{33333333-00E5-4F60-8A09-00B1C2D3E4F5}");
    EXPECT_EQ(run.status, 1);

    // Names that may share a GUID, and lines that match no clash: said, status unchanged.
    Put("together.txt",
        "IID_A=IID_B=IID_D\n# kept\n{44444444-00E5-4F60-8A09-00B1C2D3E4F5} X Y\n"
        "IID_Z=IID_Y\nIID_C\n");
    run = Find({"--duplicates", "--allow", "together.txt", "baseline"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err,
              "morvik-cli: together.txt:3: matches no group\n"
              "morvik-cli: together.txt:4: matches no group\n");
    EXPECT_EQ(run.status, 0);
}

// A clash only among the --known files (a platform's own aliases) is not reported; one that
// reaches the other files is, first met there.
TEST_F(FindCommandTest, ReportsOnlyClashesThatReachBeyondTheKnownPaths) {
    Put("known/platform/unknwn.h",
        DefineGuid("IID_IPlatform", "0a1b2c3d") + DefineGuid("IID_IAlias", "0a1b2c3d"));
    Put("known/mine/widget.h", DefineGuid("IID_IWidget", "11111111"));
    const std::string platform = "known" + kSeparator + "platform";
    const std::string mine = "known" + kSeparator + "mine";
    ProgramRun run = Find({"--duplicates", "--known", platform, mine});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 0);
    run = Find({"--duplicates", mine, platform});
    EXPECT_EQ(run.status, 1);

    Put("known/mine/reuse.h", DefineGuid("IID_IReuse", "0a1b2c3d"));
    run = Find({"--duplicates", "--known", platform, mine});
    EXPECT_EQ(run.out,
              Lines({kWidget + " IID_IReuse IID_IPlatform IID_IAlias",
                     "    " + P("known/mine/reuse.h") + ":1:25: " + kWidget + " IID_IReuse",
                     "    " + P("known/platform/unknwn.h") + ":1:28: " + kWidget + " IID_IPlatform",
                     "    " + P("known/platform/unknwn.h") + ":2:25: " + kWidget + " IID_IAlias"}));
    EXPECT_EQ(run.status, 1);
}

// --guid in any spelling read takes, --name as --conflicts compares names: only those places,
// status 0 when one was listed, 1 when none.
TEST_F(FindCommandTest, ListsOnlyThePlacesOfTheGuidsAndNamesAskedFor) {
    ProgramRun run = Find({"--guid", "0a1b2c3d00e54f608a0900b1c2d3e4f5", "tree"});
    EXPECT_EQ(run.out, Lines({kTreeLines[0], kTreeLines[1]}));
    EXPECT_EQ(run.status, 0);

    run = Find({"--name", "IUnknown", "tree"});
    EXPECT_EQ(run.out, Lines({kTreeLines[2], kTreeLines[4], kTreeLines[5]}));

    // CLSID_IUnknown is another kind than IID_IUnknown, but the same name as IUnknown, which
    // has none.
    run =
        Find({"--guid", "0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5", "--guid",
              "urn:uuid:00000000-0000-0000-c000-000000000046", "--name", "CLSID_IUnknown", "tree"});
    EXPECT_EQ(run.out, Lines({kTreeLines[5]}));
    run = Find({"--name", "iunknown", "--name", "I_UNKNOWN_GUID", "tree"});
    EXPECT_EQ(run.out, Lines({kTreeLines[2], kTreeLines[4], kTreeLines[5]}));

    run = Find({"--conflicts", "--name", "IID_IUnknown", "tree"});
    EXPECT_EQ(run.out,
              Lines({"IID_IUnknown " + kWrongUnknown + " " + kUnknown, "    " + kTreeLines[2],
                     "    " + kTreeLines[4], "    " + kTreeLines[5]}));
    EXPECT_EQ(run.status, 1);

    run = Find({"--guid", kGadget, "--name", "Widget", "tree"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 1);

    run = Find({"--guid", kWidget + " " + kGadget, "tree"});
    EXPECT_EQ(run.err, "morvik-cli: '--guid' needs one GUID: '" + kWidget + " " + kGadget +
                           "'\nTry 'morvik-cli --help'.\n");
    EXPECT_EQ(run.status, 2);
}

// A firmware tree's spellings of one name and COM's kinds, as the finder reads them: a macro and
// the global of its value are one name; IID_W and CLSID_W are two, and G, without a kind, is
// either.
class FindNameRuleTest : public FindCommandTest {
  protected:
    static void SetUpTestSuite() {
        const std::string values =
            "0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);\n";
        const std::string braced =
            "0x00e5, 0x4f60, { 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5 } }";
        Put("rule/foo.h", "#define EFI_FOO_PROTOCOL_GUID \\\n  { 0x0a1b2c3d, " + braced + "\n");
        Put("rule/foo.c", "EFI_GUID gEfiFooProtocolGuid = { 0x0a1b2c3d, " + braced + ";\n");
        Put("rule/kinds.h", "DEFINE_GUID(IID_W, 0x11111111, " + values +
                                "DEFINE_GUID(CLSID_W, 0x11111111, " + values +
                                "DEFINE_GUID(IID_G, 0x22222222, " + values +
                                "DEFINE_GUID(CLSID_G, 0x33333333, " + values);
        Put("rule-more/g.h", "DEFINE_GUID(G, 0x44444444, " + values);
        Put("rule-more/foo2.c", "EFI_GUID EfiFooProtocol = { 0x55555555, " + braced + ";\n");
    }
};

const std::string kFoo = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}";
const std::string kW = "{11111111-00E5-4F60-8A09-00B1C2D3E4F5}";
const std::string kIidG = "{22222222-00E5-4F60-8A09-00B1C2D3E4F5}";
const std::string kClsidG = "{33333333-00E5-4F60-8A09-00B1C2D3E4F5}";
const std::string kG = "{44444444-00E5-4F60-8A09-00B1C2D3E4F5}";
const std::string kFoo2 = "{55555555-00E5-4F60-8A09-00B1C2D3E4F5}";

const std::vector<std::string> kRuleLines = {
    P("rule/foo.c") + ":1:34: " + kFoo + " gEfiFooProtocolGuid",
    P("rule/foo.h") + ":2:5: " + kFoo + " EFI_FOO_PROTOCOL_GUID",
    P("rule/kinds.h") + ":1:20: " + kW + " IID_W",
    P("rule/kinds.h") + ":2:22: " + kW + " CLSID_W",
    P("rule/kinds.h") + ":3:20: " + kIidG + " IID_G",
    P("rule/kinds.h") + ":4:22: " + kClsidG + " CLSID_G",
    P("rule-more/foo2.c") + ":1:29: " + kFoo2 + " EfiFooProtocol",
    P("rule-more/g.h") + ":1:16: " + kG + " G",
};

const std::vector<std::string> kTwoKindsOnW = {kW + " IID_W CLSID_W", "    " + kRuleLines[2],
                                               "    " + kRuleLines[3]};

TEST_F(FindNameRuleTest, ReportsTwoKindsOnOneGuidButNotOneNameSpelledTwice) {
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--duplicates", "rule"},
          std::vector<std::string>{"--duplicates", "--macros", "rule"}}) {
        const ProgramRun run = Find(arguments);
        EXPECT_EQ(run.out, Lines(kTwoKindsOnW)) << arguments[1];
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(run.status, 1);
    }
}

TEST_F(FindNameRuleTest, ReportsAConflictOnlyWhereTheKindsAllowOneName) {
    ProgramRun run = Find({"--conflicts", "rule"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 0);

    run = Find({"--conflicts", "rule", "rule-more"});
    EXPECT_EQ(run.out, Lines({"gEfiFooProtocolGuid " + kFoo + " " + kFoo2, "    " + kRuleLines[0],
                              "    " + kRuleLines[1], "    " + kRuleLines[6],
                              "IID_G " + kIidG + " " + kClsidG + " " + kG, "    " + kRuleLines[4],
                              "    " + kRuleLines[5], "    " + kRuleLines[7]}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 1);
}

TEST_F(FindNameRuleTest, ListsTheNamesAskedForByTheRule) {
    ProgramRun run = Find({"--name", "EFI_FOO_PROTOCOL_GUID", "rule", "rule-more"});
    EXPECT_EQ(run.out, Lines({kRuleLines[0], kRuleLines[1], kRuleLines[6]}));
    EXPECT_EQ(run.status, 0);
    run = Find({"--name", "CLSID_W", "--name", "g", "rule", "rule-more"});
    EXPECT_EQ(run.out, Lines({kRuleLines[3], kRuleLines[4], kRuleLines[5], kRuleLines[7]}));
    EXPECT_EQ(run.status, 0);
    run = Find({"--name", "LIBID_W", "rule"});
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.status, 1);
}

struct AllowedByTheRule {
    std::string check;
    std::string allowText;
    std::vector<std::string> out;
    std::string err;
};

TEST_F(FindNameRuleTest, AllowsNamesByTheRule) {
    const std::vector<std::string> iidG = {"IID_G " + kIidG + " " + kClsidG + " " + kG,
                                           "    " + kRuleLines[4], "    " + kRuleLines[5],
                                           "    " + kRuleLines[7]};
    const AllowedByTheRule cases[] = {
        {"--conflicts", "EfiFooProtocolGuid\n", iidG, ""},
        {"--conflicts", "efi_foo_protocol\nLIBID_G\n", {}, ""},
        {"--duplicates", kW + " W\n", {}, ""},
        {"--duplicates", "IID_W=CLSID_W\n", {}, ""},
        {"--duplicates", "IID_W=LIBID_W\n", kTwoKindsOnW,
         "morvik-cli: allowed.txt:1: matches no group\n"},
        {"--duplicates", kW + " IID_W\n", kTwoKindsOnW, ""},
    };
    for (const AllowedByTheRule& c : cases) {
        Put("allowed.txt", c.allowText);
        const ProgramRun run = Find({c.check, "--allow", "allowed.txt", "rule", "rule-more"});
        EXPECT_EQ(run.out, Lines(c.out)) << c.allowText;
        EXPECT_EQ(run.err, c.err) << c.allowText;
        EXPECT_EQ(run.status, c.out.empty() ? 0 : 1) << c.allowText;
    }
}

TEST_F(FindNameRuleTest, RefusesMacrosWithoutDuplicatesAndANameOfNothing) {
    const std::vector<std::string> wrong[] = {
        {"--macros", "rule"}, {"--conflicts", "--macros", "rule"}, {"--name", "IID_Guid", "rule"}};
    const std::string said[] = {
        "morvik-cli: '--macros' is for '--duplicates'\n",
        "morvik-cli: '--macros' is for '--duplicates'\n",
        "morvik-cli: '--name' needs a NAME of its own, more than a prefix and Guid: 'IID_Guid'\n"};
    for (std::size_t i = 0; i < std::size(said); ++i) {
        const ProgramRun run = Find(wrong[i]);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, said[i] + "Try 'morvik-cli --help'.\n");
        EXPECT_EQ(run.status, 2);
    }
}

// UTF-16 as the byte-order mark says, little or big endian: each code unit of ASCII text.
std::string Utf16(const std::string& ascii, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char c : ascii) {
        bytes += bigEndian ? std::string(1, '\0') + c : std::string(1, c) + '\0';
    }
    return bytes;
}

// A file with a UTF-16 byte-order mark is text (regedit writes .reg files so), read as its UTF-8
// would be; a UTF-8 mark is no part of the first line; UTF-16 without a mark stays binary.
TEST_F(FindCommandTest, ReadsFilesAsTheirByteOrderMarkSays) {
    const std::string reg =
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CLASSES_ROOT\\CLSID\\" +
        kGadget + "]\r\n";
    Put("marks/exported.reg", Utf16(reg, false));
    // "\u00e9 " before the GUID: three bytes in UTF-8, so the GUID is in column 4.
    Put("marks/wide.txt",
        std::string("\xFE\xFF\x00\xE9", 4) + Utf16(" " + kWidget + "\n", true).substr(2));
    Put("marks/utf8.h", "\xEF\xBB\xBF" + kWidget + "\n");
    Put("marks/unmarked.txt", Utf16(kGadget + "\n", false).substr(2));
    const ProgramRun run = Find({"marks"});
    EXPECT_EQ(run.out, Lines({P("marks/exported.reg") + ":3:26: " + kGadget,
                              P("marks/utf8.h") + ":1:1: " + kWidget,
                              P("marks/wide.txt") + ":1:4: " + kWidget}));
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

TEST_F(FindCommandTest, RefusesAWrongCommandLine) {
    const ProgramRun both = Find({"--duplicates", "--conflicts"});
    EXPECT_EQ(
        both.err.rfind("morvik-cli: '--duplicates' and '--conflicts' exclude each other\n", 0), 0u)
        << both.err;
    EXPECT_EQ(both.status, 2);
    const ProgramRun form = Find({"-f", "plain"});
    EXPECT_EQ(form.err.rfind("morvik-cli: '-f' is for 'new' and 'read'\n", 0), 0u) << form.err;
    EXPECT_EQ(form.status, 2);
}

// A firmware package: a .dec, two .inf modules that share a FILE_GUID (a module copied and
// renamed), and an .inf whose BASE_NAME another module has, with a FILE_GUID of its own.
const std::string kFirmwareA = "{33333333-2222-3333-4444-555555555555}";
const std::string kFirmwareC = "{44444444-2222-3333-4444-555555555555}";

void PutFirmwarePackage(void (*put)(const std::string&, const std::string&)) {
    put("fw/WidgetPkg.dec",
        "## @file\n#  The widget package. Don't edit by hand.\n##\n[Defines]\n"
        "  DEC_SPECIFICATION = 0x00010005\n  PACKAGE_NAME = WidgetPkg   # its name\n"
        "  PACKAGE_GUID = 0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5\n\n[Guids]\n"
        "  ## Include/Guid/Widget.h\n"
        "  gWidgetGuid = { 0x11111111, 0x2222, 0x3333, { 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, "
        "0x55, 0x55 }}  # it's the widget's\n");
    put("fw/A/ModuleA.inf",
        "## @file\n#  Module A.\n##\n[Defines]\n  INF_VERSION = 0x00010005\n"
        "  FILE_GUID = 33333333-2222-3333-4444-555555555555\n  BASE_NAME = ModuleA\n\n"
        "[Sources]\n  A.c\n");
    put("fw/B/ModuleB.inf",
        "[Defines]\r\n  BASE_NAME = ModuleB\r\n"
        "  FILE_GUID = 33333333-2222-3333-4444-555555555555\r\n");
    put("fw/C/ModuleA.inf",
        "[Defines]\n  BASE_NAME = ModuleA  # a library instance of A\n"
        "  FILE_GUID = 44444444-2222-3333-4444-555555555555\n");
}

const std::vector<std::string> kFirmwareLines = {
    P("fw/A/ModuleA.inf") + ":6:15: " + kFirmwareA + " ModuleA",
    P("fw/B/ModuleB.inf") + ":3:15: " + kFirmwareA + " ModuleB",
    P("fw/C/ModuleA.inf") + ":3:15: " + kFirmwareC + " ModuleA",
    P("fw/WidgetPkg.dec") + ":7:18: " + kWidget + " WidgetPkg",
    P("fw/WidgetPkg.dec") + ":11:19: " + kGadget + " gWidgetGuid",
};

TEST_F(FindCommandTest, FirmwareModulesAreNamedByTheirDefines) {
    PutFirmwarePackage(Put);
    const ProgramRun all = Find({"fw"});
    EXPECT_EQ(all.out, Lines(kFirmwareLines));
    EXPECT_EQ(all.status, 0);
    // One FILE_GUID in two modules is a copied GUID, whatever their BASE_NAMEs.
    const ProgramRun duplicates = Find({"--duplicates", "fw"});
    EXPECT_EQ(duplicates.out, Lines({kFirmwareA + " ModuleA ModuleB", "    " + kFirmwareLines[0],
                                     "    " + kFirmwareLines[1]}));
    EXPECT_EQ(duplicates.status, 1);
    // A BASE_NAME is its own file's name: library instances share one, with FILE_GUIDs of their
    // own, and that is no conflict.
    const ProgramRun conflicts = Find({"--conflicts", "fw"});
    EXPECT_EQ(conflicts.out, "");
    EXPECT_EQ(conflicts.status, 0);
}

const std::string kAppInSolution = "{55555555-2222-3333-4444-555555555555}";
const std::string kAppProject = "{56565656-2222-3333-4444-555555555555}";
const std::string kLibInSolution = "{66666666-2222-3333-4444-555555555555}";
const std::string kLibProject = "{88888888-2222-3333-4444-555555555555}";
const std::string kDocsFolder = "{77777777-2222-3333-4444-555555555555}";
const std::string kCppType = "{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}";
const std::string kFolderType = "{2150E333-8FDC-42A3-9474-1A3956D46DE8}";

std::string ProjectFile(const std::string& guid) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n"
           "<Project DefaultTargets=\"Build\" "
           "xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\r\n"
           "  <PropertyGroup Label=\"Globals\">\r\n    <ProjectGuid>" +
           guid + "</ProjectGuid>\r\n  </PropertyGroup>\r\n</Project>\r\n";
}

// A solution names the project files it points to, shown by their stems: a GUID the solution and
// the project file disagree on is a conflict. A solution folder (the same one in two solutions,
// under two names) names nothing, so it is no copied GUID.
TEST_F(FindCommandTest, SolutionProjectsAreNamedByTheirProjectFiles) {
    Put("sln/build/App.sln",
        "Project(\"" + kCppType + "\") = \"App\", \"..\\App\\App.vcxproj\", \"" + kAppInSolution +
            "\"\r\nEndProject\r\n"
            "Project(\"" +
            kCppType + "\") = \"Library\", \"..\\Lib\\Lib.vcxproj\", \"" + kLibInSolution +
            "\"\r\nEndProject\r\n" + "Project(\"" + kFolderType + "\") = \"Docs\", \"Docs\", \"" +
            kDocsFolder + "\"\r\nEndProject\r\n");
    Put("sln/build/Other.sln", "Project(\"" + kFolderType + "\") = \"Notes\", \"Notes\", \"" +
                                   kDocsFolder + "\"\r\nEndProject\r\n");
    Put("sln/App/App.vcxproj", ProjectFile(kAppProject));
    Put("sln/Lib/Lib.vcxproj", ProjectFile(kLibProject));
    // Another project of the stem App, in another folder: another name.
    Put("sln/Tools/App.vcxproj", ProjectFile(kWidget));
    const std::vector<std::string> lines = {
        P("sln/App/App.vcxproj") + ":4:18: " + kAppProject + " App",
        P("sln/Lib/Lib.vcxproj") + ":4:18: " + kLibProject + " Lib",
        P("sln/Tools/App.vcxproj") + ":4:18: " + kWidget + " App",
        P("sln/build/App.sln") + ":1:10: " + kCppType,
        P("sln/build/App.sln") + ":1:83: " + kAppInSolution + " App",
        P("sln/build/App.sln") + ":3:10: " + kCppType,
        P("sln/build/App.sln") + ":3:87: " + kLibInSolution + " Lib",
        P("sln/build/App.sln") + ":5:10: " + kFolderType,
        P("sln/build/App.sln") + ":5:70: " + kDocsFolder,
        P("sln/build/Other.sln") + ":1:10: " + kFolderType,
        P("sln/build/Other.sln") + ":1:72: " + kDocsFolder,
    };
    const ProgramRun all = Find({"sln"});
    EXPECT_EQ(all.out, Lines(lines));
    EXPECT_EQ(all.status, 0);
    const ProgramRun conflicts = Find({"--conflicts", "sln"});
    EXPECT_EQ(conflicts.out, Lines({"App " + kAppProject + " " + kAppInSolution, "    " + lines[0],
                                    "    " + lines[4], "Lib " + kLibProject + " " + kLibInSolution,
                                    "    " + lines[1], "    " + lines[6]}));
    EXPECT_EQ(conflicts.status, 1);
    const ProgramRun duplicates = Find({"--duplicates", "sln"});
    EXPECT_EQ(duplicates.out, "");
    EXPECT_EQ(duplicates.status, 0);
}

// A .slnx names a project's Id by the file at its Path, in either order: the project that agrees
// is no conflict.
TEST_F(FindCommandTest, SlnxProjectsAreNamedByTheirProjectFiles) {
    Put("slnx/App.slnx", "<Solution>\n  <Folder Name=\"/Docs/\" Id=\"" + kDocsFolder.substr(1, 36) +
                             "\" />\n"
                             "  <Project Path=\"App/App.vcxproj\" Id=\"" +
                             kAppProject +
                             "\" />\n"
                             "  <Project Id=\"" +
                             kLibInSolution.substr(1, 36) +
                             "\"\n           Path=\"Lib\\Lib.csproj\" />\n"
                             "</Solution>\n");
    Put("slnx/App/App.vcxproj", ProjectFile(kAppProject));
    Put("slnx/Lib/Lib.csproj", ProjectFile(kLibProject));
    const std::vector<std::string> lines = {
        P("slnx/App/App.vcxproj") + ":4:18: " + kAppProject + " App",
        P("slnx/App.slnx") + ":2:29: " + kDocsFolder,
        P("slnx/App.slnx") + ":3:39: " + kAppProject + " App",
        P("slnx/App.slnx") + ":4:16: " + kLibInSolution + " Lib",
        P("slnx/Lib/Lib.csproj") + ":4:18: " + kLibProject + " Lib",
    };
    const ProgramRun all = Find({"slnx"});
    EXPECT_EQ(all.out, Lines(lines));
    const ProgramRun conflicts = Find({"--conflicts", "slnx"});
    EXPECT_EQ(conflicts.out, Lines({"Lib " + kLibInSolution + " " + kLibProject, "    " + lines[3],
                                    "    " + lines[4]}));
    EXPECT_EQ(conflicts.status, 1);
}

// A WiX component's Id names its Guid, either attribute first. The Id is a name within its file:
// installers reuse Ids, so one Id in two files with two GUIDs is no conflict; one component GUID
// under two Ids is a duplicate.
TEST_F(FindCommandTest, WixComponentsAreNamedByTheirIds) {
    Put("wix/Product.wxs",
        "<?xml version=\"1.0\"?>\n<Wix xmlns=\"http://wixtoolset.org/schemas/v4/wxs\">\n"
        "  <!-- the program's files -->\n"
        "  <Component Id=\"MainExe\" Guid=\"" +
            kWidget +
            "\">\n"
            "    <File Source=\"app.exe\" />\n  </Component>\n"
            "  <Component Guid=\"" +
            kWidget +
            "\"\n             Id=\"Readme\" />\n"
            "  <Component Id=\"Auto\" Guid=\"*\" />\n</Wix>\n");
    Put("wix/Other.wxi",
        "<Include>\n  <Component Id=\"MainExe\" Guid=\"" + kGadget + "\" />\n</Include>\n");
    const std::vector<std::string> lines = {
        P("wix/Other.wxi") + ":2:33: " + kGadget + " MainExe",
        P("wix/Product.wxs") + ":4:33: " + kWidget + " MainExe",
        P("wix/Product.wxs") + ":7:20: " + kWidget + " Readme",
    };
    const ProgramRun all = Find({"wix"});
    EXPECT_EQ(all.out, Lines(lines));
    const ProgramRun duplicates = Find({"--duplicates", "wix"});
    EXPECT_EQ(duplicates.out,
              Lines({kWidget + " MainExe Readme", "    " + lines[1], "    " + lines[2]}));
    EXPECT_EQ(duplicates.status, 1);
    const ProgramRun conflicts = Find({"--conflicts", "wix"});
    EXPECT_EQ(conflicts.out, "");
    EXPECT_EQ(conflicts.status, 0);
}

}  // namespace
}  // namespace morvik::cli::test
