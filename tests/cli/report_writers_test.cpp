/*
 * Checks the texts written for GUIDs that clash or are merely listed: a one-sentence message with
 * its key, workflow command lines, and a SARIF log. Groups go in through AppendGroup and single
 * places through AppendPlace; both append to a string the test owns, so output can be compared
 * exactly. The check given to a writer's constructor settles titles, rules and levels, while the
 * folder and separator settle how paths are shown. A complete SARIF document needs AppendStart
 * before its results and AppendEnd after them.
 */
#include <gtest/gtest.h>

#include <string>

#include "output/clash_report.h"
#include "output/github_commands.h"
#include "output/sarif_log.h"

namespace morvik::cli {
namespace {

// The small values test zero padding: 0x00e5 must come out as 00E5, and the bytes 0x00, 0xb1 as
// 00B1.
const GUID kFirst = {0x0a1b2c3d, 0x00e5, 0x4f60, {0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5}};
const GUID kSecond = {0x11111111, 0x2222, 0x3333, {0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55}};

// The separator is an argument, not a property of the machine running the test, so Windows and
// Linux path rules are both checked on either system.
TEST(PathFromFolder, WritesPathsInsideTheFolderRelativeToIt) {
    struct Case {
        const char* path;
        const char* folder;
        char separator;
        const char* expected;
    };
    // A folder may end in its separator or not. The root "/" is nothing but a separator, so "/a.h"
    // must still give "a.h". With '\\' as separator the result is written with '/', even for a
    // path outside the folder.
    const Case cases[] = {
        {"src/a.h", "/home/me/project", '/', "src/a.h"},
        {"./src/a.h", "/home/me/project", '/', "src/a.h"},
        {"/home/me/project/src/a.h", "/home/me/project", '/', "src/a.h"},
        {"/home/me/project/src/a.h", "/home/me/project/", '/', "src/a.h"},
        // A folder whose name starts with the current one's is outside it.
        {"/home/me/project2/a.h", "/home/me/project", '/', "/home/me/project2/a.h"},
        {"/usr/include/a.h", "/home/me/project", '/', "/usr/include/a.h"},
        {"/a.h", "/", '/', "a.h"},
        {"C:\\work\\src\\a.h", "C:\\work", '\\', "src/a.h"},
        {"src\\a.h", "C:\\work", '\\', "src/a.h"},
        {"D:\\other\\a.h", "C:\\work", '\\', "D:/other/a.h"},
        // On Linux a backslash is a byte of a name.
        {"src\\a.h", "/home/me", '/', "src\\a.h"},
    };
    // The folder is part of the failure text because one path can have two answers: "src\\a.h"
    // becomes "src/a.h" from "C:\\work" but stays as it is from "/home/me".
    for (const Case& c : cases) {
        EXPECT_EQ(PathFromFolder(c.path, c.folder, c.separator), c.expected)
            << c.path << " from " << c.folder;
    }
}

// Builds one GUID bound to two names at two places. The order of the places matters to the SARIF
// test, where the first is the main location and the second a related one.
ReportedGroup DuplicateGroup() {
    ReportedGroup group;
    group.names = {"IID_IWidget", "CLSID_Widget"};
    group.guids = {kFirst};
    // The first path is absolute and lies inside the folder the writers are given, so it must be
    // shortened. The second is already relative and holds a comma, a space, a colon and a percent
    // sign to exercise each format's escaping.
    group.places = {{"/home/me/widgets/src/widget.h", 12, 5, kFirst, "IID_IWidget"},
                    {"src/copy, of: 100%.h", 3, 1, kFirst, "CLSID_Widget"}};
    return group;
}

TEST(ClashMessage, NamesTheGuidAndItsNamesOrTheNameAndItsGuids) {
    EXPECT_EQ(ClashMessage(ClashCheck::kDuplicates, DuplicateGroup()),
              "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5} is bound to 2 names: IID_IWidget, "
              "CLSID_Widget.");
    // The group has no places: the message and the key come from its names and GUIDs alone.
    ReportedGroup conflict;
    conflict.names = {"IID_IWidget"};
    conflict.guids = {kFirst, kSecond};
    EXPECT_EQ(ClashMessage(ClashCheck::kConflicts, conflict),
              "IID_IWidget is bound to 2 GUIDs: {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}, "
              "{11111111-2222-3333-4444-555555555555}.");
    // The key of a conflict is the name as the name rule compares it.
    EXPECT_EQ(ClashKey(ClashCheck::kConflicts, conflict), "iwidget");
    // For duplicates the key is the GUID's registry text. The same text follows "duplicate-guid:"
    // in the SARIF fingerprint below.
    EXPECT_EQ(ClashKey(ClashCheck::kDuplicates, DuplicateGroup()),
              "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}");
}

TEST(GithubCommands, WritesAnErrorAtEachPlaceOfAGroup) {
    std::string out;
    GithubCommands(ClashCheck::kDuplicates, "/home/me/widgets", '/')
        .AppendGroup(out, DuplicateGroup());
    // Both lines carry the same full message, since each place is reported on its own. Commas part
    // the properties and colons delimit the command, so they are escaped in the path, yet they
    // stay plain in the message.
    EXPECT_EQ(out,
              "::error file=src/widget.h,line=12,col=5,title=Duplicate GUID::"
              "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5} is bound to 2 names: IID_IWidget, "
              "CLSID_Widget.\n"
              // ",", ":" and "%" in a property, and "%" in a message, are escaped.
              "::error file=src/copy%2C of%3A 100%25.h,line=3,col=1,title=Duplicate GUID::"
              "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5} is bound to 2 names: IID_IWidget, "
              "CLSID_Widget.\n");
}

TEST(GithubCommands, WritesANoticeForEachPlaceOfAListing) {
    std::string out;
    // With kNone there is no clash to report, so the level is notice and the title is just "GUID".
    const GithubCommands commands(ClashCheck::kNone, "/home/me/widgets", '/');
    commands.AppendPlace(out, {"a.h", 1, 2, kFirst, "IID_A"});
    // A raw line feed in the path would end the command early, so it must become %0A. The empty
    // name must leave no space after the GUID.
    commands.AppendPlace(out, {"b\nc.h", 7, 9, kSecond, ""});
    EXPECT_EQ(out,
              "::notice file=a.h,line=1,col=2,title=GUID::"
              "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5} IID_A\n"
              "::notice file=b%0Ac.h,line=7,col=9,title=GUID::"
              "{11111111-2222-3333-4444-555555555555}\n");
}

TEST(SarifLog, WritesAGroupAsOneResultWithRelatedLocations) {
    SarifLog log(ClashCheck::kDuplicates, "1.2.3", "/home/me/widgets", '/');
    std::string out;
    log.AppendStart(out);
    log.AppendGroup(out, DuplicateGroup());
    log.AppendEnd(out);
    // The comparison is byte for byte, so indentation, key order and the final line feed all
    // count. URI escaping differs from the command format: the comma stays, while the space, colon
    // and percent sign become %20, %3A and %25.
    const std::string expected = R"({
  "$schema": "https://json.schemastore.org/sarif-2.1.0.json",
  "version": "2.1.0",
  "runs": [
    {
      "tool": {
        "driver": {
          "name": "morvik-cli",
          "version": "1.2.3",
          "informationUri": "https://morvik.dev",
          "rules": [
            {
              "id": "duplicate-guid",
              "name": "DuplicateGuid",
              "shortDescription": {"text": "One GUID is bound to several names."},
              "fullDescription": {"text": "A GUID identifies one interface, class, library or project: the same GUID under two names is most often a copied definition that should have had a GUID of its own."},
              "help": {"text": "Give each definition a GUID of its own (morvik-cli new makes one), or, where the names are meant to share it, list the GUID in the allow file (--allow)."},
              "helpUri": "https://morvik.dev",
              "defaultConfiguration": {"level": "error"}
            }
          ]
        }
      },
      "columnKind": "utf16CodeUnits",
      "results": [
        {"ruleId": "duplicate-guid", "ruleIndex": 0, "level": "error", "message": {"text": "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5} is bound to 2 names: IID_IWidget, CLSID_Widget."}, "locations": [{"physicalLocation": {"artifactLocation": {"uri": "src/widget.h"}, "region": {"startLine": 12, "startColumn": 5}}}], "relatedLocations": [{"physicalLocation": {"artifactLocation": {"uri": "src/copy,%20of%3A%20100%25.h"}, "region": {"startLine": 3, "startColumn": 1}}, "id": 1, "message": {"text": "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5} CLSID_Widget."}}], "partialFingerprints": {"guidClashKey/v1": "duplicate-guid:{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}"}}
      ]
    }
  ]
}
)";
    EXPECT_EQ(out, expected);
}

TEST(SarifLog, WritesPlacesOutsideTheFolderAsFileUris) {
    SarifLog log(ClashCheck::kNone, "1.2.3", "/home/me/widgets", '/');
    std::string out;
    // AppendPlace is called without AppendStart, as only fragments are searched for. The path
    // holds one two-byte UTF-8 character, and each byte is escaped by itself, giving %CE%B1.
    log.AppendPlace(out, {"/usr/include/\xce\xb1.h", 4, 1, kFirst, ""});
    EXPECT_NE(out.find("\"ruleId\": \"guid\", \"ruleIndex\": 0, \"level\": \"note\""),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("\"uri\": \"file:///usr/include/%CE%B1.h\""), std::string::npos) << out;
    // Without a name, the full stop follows the GUID directly.
    EXPECT_NE(out.find("\"text\": \"{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}.\""), std::string::npos)
        << out;

    SarifLog windows(ClashCheck::kNone, "1.2.3", "C:\\work", '\\');
    // The writers append, so the first log's text is cleared to let the search see the Windows
    // output alone.
    out.clear();
    windows.AppendPlace(out, {"Z:\\usr\\a b.h", 4, 1, kFirst, ""});
    EXPECT_NE(out.find("\"uri\": \"file:///Z:/usr/a%20b.h\""), std::string::npos) << out;
}

TEST(SarifLog, AnEmptyRunHasAnEmptyListOfResults) {
    SarifLog log(ClashCheck::kConflicts, "1", "/", '/');
    std::string out;
    log.AppendStart(out);
    log.AppendEnd(out);
    EXPECT_NE(out.find("\"id\": \"name-conflict\""), std::string::npos);
    // The expected ending is 26 characters long, so the two numbers must change together. It also
    // proves that the list closes on the same line when no result was written.
    EXPECT_EQ(out.substr(out.size() - 26), "\"results\": []\n    }\n  ]\n}\n");
}

}  // namespace
}  // namespace morvik::cli
