// The conventions that hold only in files of some kinds: a firmware [Defines] section, a project
// file's <ProjectGuid>, a .slnx's projects and WiX elements; and the same texts read as source,
// where they name nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "finder/file_kind.h"
#include "finder/guid_finder.h"
#include "forms/guid_forms.h"

namespace morvik {
namespace {

// One GUID expected in a case's text. Rows stand in the order of the text, since Check compares
// them with the finder's results index by index, and a GUID that nothing names needs a row too,
// with an empty name.
struct ExpectedName {
    std::uint64_t line;
    const char* guid;  // the registry form
    const char* name;
    NameSource source;
    // True where the name is expected to hold within its own file only, as for BASE_NAME,
    // PLATFORM_NAME and a WiX Id; PACKAGE_NAME and the names under [Guids] are expected with
    // false.
    bool fileLocal;
};

// A text, the kind it is read as and the complete list of what the finder must report. Some cases
// read a convention's text as kSource and expect the same GUID without a name, so a convention
// that leaks out of its kind fails.
struct KindCase {
    const char* title;
    FileKind kind;
    std::string text;
    std::vector<ExpectedName> expected;
};

// Also the source expected for a GUID that nothing names.
constexpr NameSource kWritten = NameSource::kWritten;
// Goes with an empty name in the table, because those cases give the finder a text and a kind but
// no path to take the name from.
constexpr NameSource kThisFile = NameSource::kThisFile;
// The name is then the path exactly as the text has it: src\Lib\Lib.csproj keeps its backslashes.
constexpr NameSource kPath = NameSource::kPathInText;

// Compared with what FormatRegistryText returns, so it needs braces and upper-case digits however
// a case's text spells the GUID. The fields 00E5, 09 and 00 start with zeros, so that a dropped
// zero shows.
const char kA[] = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}";
const char kB[] = "{11111111-2222-3333-4444-555555555555}";
const char kC[] = "{22222222-2222-3333-4444-555555555555}";

const std::string kInfHeader =
    "## @file\n"
    "#  The widget's driver: \"quoted\" and [bracketed] words in comments.\n"
    "#  Copyright (c) 2024, Widget Works. All rights reserved.<BR>\n"
    "##\n";

// clang-format off
const std::vector<KindCase> kCases = {
    {".inf: BASE_NAME after FILE_GUID names it, in its file only", FileKind::kFirmware,
     kInfHeader + "\n[Defines]\n  INF_VERSION = 0x00010005\n"
     "  FILE_GUID   = 0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5\n"
     "  MODULE_TYPE = DXE_DRIVER\n  BASE_NAME   = WidgetDxe\n\n[Sources]\n  Widget.c\n",
     {{8, kA, "WidgetDxe", kWritten, true}}},
    {".inf: BASE_NAME before FILE_GUID, CR LF lines, comments after the values",
     FileKind::kFirmware,
     "[Defines]\r\n  BASE_NAME = WidgetLib # a library instance\r\n"
     "  FILE_GUID = 0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5 # its own\r\n",
     {{3, kA, "WidgetLib", kWritten, true}}},
    {".dec: PACKAGE_NAME names PACKAGE_GUID; the [Guids] lines keep their names among comments",
     FileKind::kFirmware,
     "## @file\n# Don't edit.\n##\n[Defines]\n  PACKAGE_NAME = WidgetPkg\n"
     "  PACKAGE_GUID = 0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5\n\n[Guids]\n"
     "  ## Include/Guid/Widget.h\n"
     "  gWidgetGuid = { 0x11111111, 0x2222, 0x3333, { 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55 }}  # it's ours\n"
     "[Protocols]\n  # the widget's protocol\n"
     "  gWidgetProtocolGuid = { 0x22222222, 0x2222, 0x3333, { 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55 }}\n",
     {{6, kA, "WidgetPkg", kWritten, false},
      {10, kB, "gWidgetGuid", kWritten, false},
      {13, kC, "gWidgetProtocolGuid", kWritten, false}}},
    {".dsc: PLATFORM_NAME names PLATFORM_GUID, in its file only (variants share a name)",
     FileKind::kFirmware,
     "[Defines]\n  PLATFORM_GUID = 0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5\n  DEFINE X = 1\n"
     "  PLATFORM_NAME = WidgetBoard\n",
     {{2, kA, "WidgetBoard", kWritten, true}}},
    {"\"#\" comments hold no C: a \"/*\", quotes, a list commented out; a \"#\" in a string is none",
     FileKind::kFirmware,
     "## @file\n# Builds Widget/*.c from the module's \"sources\n[Defines]\n"
     "  BASE_NAME = WidgetDxe\n  FILE_GUID = 0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5\n[Guids]\n"
     "#  gOldGuid = { 0x22222222, 0x2222, 0x3333, { 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55 }}\n"
     "  gWidgetGuid = { 0x11111111, 0x2222, 0x3333, { 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55 }} #was {22222222-2222-3333-4444-555555555555}\n"
     "[PcdsFixedAtBuild]\n  gWidget.PcdTitle|L\"#1 */\"|VOID*|0x1\n"
     "#/*\n  gLateGuid = { 0x22222222, 0x2222, 0x3333, { 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55 }}\n",
     {{5, kA, "WidgetDxe", kWritten, true},
      {8, kB, "gWidgetGuid", kWritten, false},
      {8, kC, "", kWritten, false},
      {12, kC, "gLateGuid", kWritten, false}}},
    {"a [Defines] that is not the first section names nothing", FileKind::kFirmware,
     "[Sources]\n  a.c\n[Defines]\n  BASE_NAME = Late\n  FILE_GUID = 0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5\n",
     {{5, kA, "", kWritten, false}}},
    {"keys after [Defines] ended, and a name that is not the whole value, name nothing",
     FileKind::kFirmware,
     "[Defines]\n  BASE_NAME = Widget-Dxe\n  FILE_GUID = 0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5\n"
     "[Defines.X64]\n  PACKAGE_NAME = Later\n  PACKAGE_GUID = 11111111-2222-3333-4444-555555555555\n",
     {{3, kA, "", kWritten, false}, {6, kB, "", kWritten, false}}},
    {"a [Defines] section in a source file names nothing", FileKind::kSource,
     "[Defines]\n  BASE_NAME = WidgetDxe\n  FILE_GUID = 0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5\n",
     {{3, kA, "", kWritten, false}}},
    {"project file: <ProjectGuid> is named by the file", FileKind::kProject,
     "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
     "<Project DefaultTargets=\"Build\" xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
     "  <PropertyGroup Label=\"Globals\" Condition=\"'$(Configuration)'=='Debug'\">\n"
     "    <ProjectTypeGuids>{11111111-2222-3333-4444-555555555555}</ProjectTypeGuids>\n"
     "    <ProjectGuid>{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}</ProjectGuid>\n"
     "  </PropertyGroup>\n</Project>\n",
     {{4, kB, "", kWritten, false}, {5, kA, "", kThisFile, false}}},
    {"<ProjectGuid> in a source file names nothing", FileKind::kSource,
     "<ProjectGuid>{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}</ProjectGuid>\n",
     {{1, kA, "", kWritten, false}}},
    {".slnx: a project's Id is named by its Path, in either order; a folder names nothing",
     FileKind::kSolutionXml,
     "<Solution>\n  <Folder Name=\"/Docs/\" Id=\"22222222-2222-3333-4444-555555555555\" />\n"
     "  <Project Path=\"src/Widget/Widget.vcxproj\" Id=\"{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}\" />\n"
     "  <Project Id=\"11111111-2222-3333-4444-555555555555\"\n           Path=\"src\\Lib\\Lib.csproj\">\n"
     "    <Platform Project=\"x64\" />\n  </Project>\n</Solution>\n",
     {{2, kC, "", kWritten, false},
      {3, kA, "src/Widget/Widget.vcxproj", kPath, false},
      {4, kB, "src\\Lib\\Lib.csproj", kPath, false}}},
    {"WiX: an element's Id names its Guid, in either order, within the file", FileKind::kWix,
     "<?xml version=\"1.0\"?>\n<wix:Wix xmlns:wix=\"http://wixtoolset.org/schemas/v4/wxs\">\n"
     "  <!-- the program's files -->\n"
     "  <wix:Component Id=\"MainExe\" Guid=\"{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}\">\n"
     "    <File Source=\"app.exe\" KeyPath=\"yes\" />\n  </wix:Component>\n"
     "  <Component Guid=\"11111111-2222-3333-4444-555555555555\"\n             Id=\"Readme\" />\n"
     "  <Component Id=\"Auto\" Guid=\"*\" />\n"
     "  <Component Id=\"Loose\">22222222-2222-3333-4444-555555555555</Component>\n</wix:Wix>\n",
     {{4, kA, "MainExe", kWritten, true},
      {7, kB, "Readme", kWritten, true},
      {10, kC, "", kWritten, false}}},
    {"WiX attributes in a source file name nothing", FileKind::kSource,
     "<Component Id=\"MainExe\" Guid=\"{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}\" />\n",
     {{1, kA, "", kWritten, false}}},
};
// clang-format on

std::string Describe(const std::vector<GuidOccurrence>& found) {
    // Writes a line for each occurrence, such as 8 {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}
    // 'WidgetDxe', then the name source as its enum number and "local" if the name is file-local.
    // Failure messages use it, but the C# test also compares its result with a literal, so a
    // change of format has to be made there too.
    std::string all;
    for (const GuidOccurrence& o : found) {
        all += std::to_string(o.line) + " " + FormatRegistryText(o.guid) + " '" + o.name + "' " +
               std::to_string(static_cast<int>(o.nameSource)) + (o.fileLocal ? " local" : "") +
               "\n";
    }
    return all;
}

// Compares what the finder reported with a case's rows, for both the whole texts and those fed in
// pieces.
void Check(const KindCase& c, const std::vector<GuidOccurrence>& found) {
    // Stops before the loop can index past the end of the expected rows. A fatal assertion returns
    // from this function only, so the caller still goes on to its next case.
    ASSERT_EQ(found.size(), c.expected.size()) << Describe(found);
    for (std::size_t k = 0; k < found.size(); ++k) {
        const ExpectedName& e = c.expected[k];
        SCOPED_TRACE(Describe({found[k]}));
        EXPECT_EQ(found[k].line, e.line);
        EXPECT_EQ(FormatRegistryText(found[k].guid), e.guid);
        EXPECT_EQ(found[k].name, e.name);
        EXPECT_EQ(found[k].nameSource, e.source);
        EXPECT_EQ(found[k].fileLocal, e.fileLocal);
        // No text in the table declares an interface or class ID in a way that gives a kind, so
        // one value serves every row; a case that expects another kind would need a field for it.
        EXPECT_EQ(found[k].kind, DeclaredKind::kNone);
    }
}

TEST(FileKindConventionsTest, NamesByKind) {
    for (const KindCase& c : kCases) {
        SCOPED_TRACE(c.title);
        Check(c, FindGuids(c.text, c.kind));
    }
}

// Each text in pieces of a few sizes, one finder reading one text after another: the kind holds
// for one text only, and pieces change nothing.
TEST(FileKindConventionsTest, PiecesAndTextsAfterOneAnother) {
    // Shared by all sizes and cases on purpose: a section, comment or kind left over from one text
    // would spoil the names in the next.
    GuidFinder finder;
    // Size 1 cuts inside every token and between CR and LF, the sizes after it move the cuts
    // about, and 4096 is longer than any text here, so each then arrives in one piece.
    for (const std::size_t size : {1u, 2u, 3u, 7u, 64u, 4096u}) {
        for (const KindCase& c : kCases) {
            SCOPED_TRACE(std::string(c.title) + ", pieces of " + std::to_string(size));
            std::vector<GuidOccurrence> found;
            // Needed again before every text, because the finder goes back to reading plain source
            // once a text is finished.
            finder.SetFileKind(c.kind);
            // The last piece may be shorter: substr stops at the end of the text.
            for (std::size_t at = 0; at < c.text.size(); at += size) {
                finder.Feed(std::string_view(c.text).substr(at, size), found);
            }
            finder.Finish(found);
            Check(c, found);
        }
    }
}

// In C#, a name that says nothing of its own stands for the type around it: CsWin32's structs
// name their IID by a property Guid and a nested interface Interface; target-typed new(...) with
// eleven values is a GUID. In a source file of another kind, new(...) is no list macro.
TEST(FileKindConventionsTest, CSharpNamesOfNothingStandForTheirType) {
    const std::string values =
        "0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5";
    const std::string text =
        "namespace Win32 {\n"                              // 1
        "  internal partial struct IWidget : IComIID {\n"  // 2
        "    static Guid Guid { get; } = new(" +
        values +
        ");\n"                                                                 // 3
        "    [Guid(\"0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5\"), ComImport()]\n"  // 4
        "    internal interface Interface { }\n"                               // 5
        "    static readonly Guid IID_Guid = new Guid(\"" +
        std::string(kB) +
        "\");\n"  // 6
        "  }\n"   // 7
        "  class Other where T : class { const string Guid = \"" +
        std::string(kC) +
        "\"; }\n"  // 8
        "  static readonly Guid Loose = new(" +
        values +
        ");\n"  // 9
        "}\n"   // 10
        "class After { }\nstatic Guid Guid = new Guid(\"" +
        std::string(kC) + "\");\n";  // 11-12
    const struct {
        std::uint64_t line;
        const char* guid;
        const char* name;
        DeclaredKind kind;
    } expected[] = {
        {3, kA, "IWidget", DeclaredKind::kNone}, {4, kA, "IWidget", DeclaredKind::kIid},
        {6, kB, "IWidget", DeclaredKind::kNone}, {8, kC, "Other", DeclaredKind::kNone},
        {9, kA, "Loose", DeclaredKind::kNone},   {12, kC, "Guid", DeclaredKind::kNone},
    };
    // A new finder for each size, unlike the test above, so a failure here comes from the pieces
    // and not from an earlier text.
    for (const std::size_t size : {1u, 5u, 4096u}) {
        GuidFinder finder;
        std::vector<GuidOccurrence> found;
        finder.SetFileKind(FileKind::kCSharp);
        for (std::size_t at = 0; at < text.size(); at += size) {
            finder.Feed(std::string_view(text).substr(at, size), found);
        }
        finder.Finish(found);
        ASSERT_EQ(found.size(), sizeof expected / sizeof expected[0]) << Describe(found);
        for (std::size_t k = 0; k < found.size(); ++k) {
            SCOPED_TRACE(Describe({found[k]}));
            EXPECT_EQ(found[k].line, expected[k].line);
            EXPECT_EQ(FormatRegistryText(found[k].guid), expected[k].guid);
            EXPECT_EQ(found[k].name, expected[k].name);
            EXPECT_EQ(found[k].kind, expected[k].kind);
        }
    }
    // Read as source of no kind: nothing encloses, and new(...) is no GUID.
    const std::vector<GuidOccurrence> asSource = FindGuids(text);
    EXPECT_EQ(Describe(asSource), "4 " + std::string(kA) + " 'Interface' 0\n6 " + kB +
                                      " 'IID_Guid' 0\n8 " + kC + " 'Guid' 0\n12 " + kC +
                                      " 'Guid' 0\n");
}

// The rows pin the edges of the match: case does not matter (WidgetPkg.DEC), the extension must be
// whole (notes.projx is no .proj), it needs a stem before it (.inf alone is source) and it must
// belong to the last part of the path (x.inf/readme is source). Whatever matches nothing is read
// as source, and so is App.sln.
TEST(FileKindConventionsTest, KindOfAFileName) {
    const struct {
        const char* path;
        FileKind kind;
    } cases[] = {
        {"pkg/Widget.inf", FileKind::kFirmware},
        {"WidgetPkg.DEC", FileKind::kFirmware},
        {"a\\b\\Board.dsc", FileKind::kFirmware},
        {"Board.fdf", FileKind::kFirmware},
        {"App.vcxproj", FileKind::kProject},
        {"src/Widget.CS", FileKind::kCSharp},
        {"App.csproj", FileKind::kProject},
        {"Installer.wixproj", FileKind::kProject},
        {"build.proj", FileKind::kProject},
        {"App.slnx", FileKind::kSolutionXml},
        {"Product.wxs", FileKind::kWix},
        {"Include.WXI", FileKind::kWix},
        {"App.sln", FileKind::kSource},
        {"widget.h", FileKind::kSource},
        {"inf", FileKind::kSource},
        {".inf", FileKind::kSource},
        {"x.inf/readme", FileKind::kSource},
        {"notes.projx", FileKind::kSource},
        {"-", FileKind::kSource},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(FileKindOf(c.path), c.kind);
    }
}

// Told the file's path, the finder reads by the path's kind and finishes the names that are files
// as it gives each occurrence its place: the stem shown, the path resolved the name's scope. The
// next text, told nothing, keeps its names as written.
TEST(FileKindConventionsTest, ATextToldItsPathIsNamedByItsFiles) {
    // One finder and one result list serve three texts. Feed and Finish append, so the indexes
    // below run on: 0 is from the project file, 1 and 2 from the solution, 3 from the text without
    // a path.
    GuidFinder finder;
    std::vector<GuidOccurrence> found;
    // Sets the kind as well as the path, so no SetFileKind is needed; like the kind, it has to
    // come before the text's first piece.
    finder.SetFile("tree/App/App.vcxproj");
    finder.Feed("<Project>\n  <PropertyGroup>\n    <ProjectGuid>" + std::string(kA) +
                    "</ProjectGuid>\n",
                found);
    finder.Finish(found);
    // The solution names the project by a path relative to its own folder: tree joined with
    // App\App.vcxproj gives the project file's own path.
    finder.SetFile("tree/All.sln");
    finder.Feed("Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"App\", "
                "\"App\\App.vcxproj\", \"" +
                    std::string(kA) + "\"\nEndProject\n",
                found);
    finder.Finish(found);
    // No SetFile before this one: had the path or kind of an earlier text lasted past Finish, this
    // GUID would get a name.
    finder.Feed("<ProjectGuid>" + std::string(kB) + "</ProjectGuid>", found);
    finder.Finish(found);
    ASSERT_EQ(found.size(), 4u);
#ifdef _WIN32
    // SetFile was given forward slashes, yet on Windows the scope is expected with the platform's
    // separator.
    const std::string project = "tree\\App\\App.vcxproj";
#else
    const std::string project = "tree/App/App.vcxproj";
#endif
    EXPECT_EQ(found[0].name, "App");
    // Equal to the scope of found[2], though one comes from the project file's own path and the
    // other from the solution's reference to it. Name and scope together show that both GUIDs
    // belong to one project.
    EXPECT_EQ(found[0].nameScope, project);
    EXPECT_EQ(found[1].name, "");  // the project type names nothing
    EXPECT_EQ(found[2].name, "App");
    EXPECT_EQ(found[2].nameScope, project);
    EXPECT_EQ(found[3].name, "");  // a source text: <ProjectGuid> names nothing there
    EXPECT_EQ(found[3].nameScope, "");
}

}  // namespace
}  // namespace morvik
