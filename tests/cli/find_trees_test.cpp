// morvik-cli find over three small trees laid out as real projects lay them out: a firmware
// package, a COM application and a .NET solution. Each tree mixes the conventions its ecosystem
// writes GUIDs in, with the look-alikes that must not clash (a header's macro and the package's
// declaration of one value, a library and a coclass of one name, CsWin32's nested Interface) next
// to the clashes that must be reported.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "native_text.h"
#include "program_run.h"

namespace morvik::cli::test {
namespace {

namespace fs = std::filesystem;

// A place as --duplicates and --conflicts print it under a group's first line.
std::string Under(const std::string& place) {
    return "    " + place;
}

// ASCII text as UTF-16 LE after its byte order mark, as the registry editor exports it.
std::string Utf16WithBom(const std::string& ascii) {
    std::string bytes = "\xFF\xFE";
    for (const char c : ascii) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// One run of find over a tree: its arguments and what the user sees.
struct FindCase {
    std::vector<std::string> arguments;
    std::string out;
    int status;
};

class FindTreesTest : public ::testing::Test {
  protected:
    static std::string Root() { return TestFolder() + "/trees"; }

    static void Put(const std::string& path, const std::string& bytes) {
        const fs::path full = fs::u8path(Root() + "/" + path);
        fs::create_directories(full.parent_path());
        WriteFile(full.u8string(), bytes);
    }

    static void ExpectRuns(const std::vector<FindCase>& cases) {
        for (const FindCase& expected : cases) {
            std::vector<std::string> all = {"find"};
            all.insert(all.end(), expected.arguments.begin(), expected.arguments.end());
            std::string command;
            for (const std::string& argument : all) command += " " + argument;
            SCOPED_TRACE(command);
            const ProgramRun run = RunProgram(ProgramPath(), all, Root(), "");
            EXPECT_EQ(run.out, expected.out);
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.status, expected.status);
        }
    }
};

// The package declares each GUID once in its .dec; headers spell the same values as macros, a
// module's C file spells its own FILE_GUID, a build script spells a protocol's GUID, and modules
// keep private GUIDs of their own. A header macro named after a .dec declaration but holding
// another value is a conflict; a FILE_GUID copied into a second module is a duplicate (the
// module's C spelling of it is no name of its own); so are two C definitions of one value; two
// modules' STATIC mModuleGuid are two names, whatever their values.
TEST_F(FindTreesTest, FirmwarePackage) {
    Put("fw/WidgetPkg/WidgetPkg.dec",
        "[Defines]\n"
        "  DEC_SPECIFICATION = 0x00010005\n"
        "  PACKAGE_NAME      = WidgetPkg\n"
        "  PACKAGE_GUID      = 5E0B2C1A-7D3F-4A61-9B28-C4D5E6F70812\n"
        "  PACKAGE_VERSION   = 1.0\n"
        "\n"
        "[Protocols]\n"
        "  gEfiWidgetProtocolGuid = { 0x3a4b5c6d, 0x1e2f, 0x4a3b, { 0x8c, 0x9d, 0x0e, 0x1f, "
        "0x2a, 0x3b, 0x4c, 0x5d }}\n"
        "\n"
        "[Guids]\n"
        "  gEfiGadgetEventGuid = { 0x7f6e5d4c, 0x3b2a, 0x4918, { 0xa7, 0xb6, 0xc5, 0xd4, 0xe3, "
        "0xf2, 0x01, 0x10 }}\n");
    Put("fw/WidgetPkg/Include/Protocol/Widget.h",
        "#ifndef EFI_WIDGET_PROTOCOL_H_\n"
        "#define EFI_WIDGET_PROTOCOL_H_\n"
        "\n"
        "#define EFI_WIDGET_PROTOCOL_GUID \\\n"
        "  { 0x3a4b5c6d, 0x1e2f, 0x4a3b, { 0x8c, 0x9d, 0x0e, 0x1f, 0x2a, 0x3b, 0x4c, 0x5d } }\n"
        "\n"
        "extern EFI_GUID gEfiWidgetProtocolGuid;\n"
        "\n"
        "#endif\n");
    // The last byte differs from the .dec's gEfiGadgetEventGuid.
    Put("fw/WidgetPkg/Include/Guid/GadgetEvent.h",
        "#define EFI_GADGET_EVENT_GUID \\\n"
        "  { 0x7f6e5d4c, 0x3b2a, 0x4918, { 0xa7, 0xb6, 0xc5, 0xd4, 0xe3, 0xf2, 0x01, 0x11 } }\n"
        "\n"
        "extern EFI_GUID gEfiGadgetEventGuid;\n");
    Put("fw/WidgetPkg/Alpha/Alpha.inf",
        "[Defines]\n"
        "  INF_VERSION = 0x00010005\n"
        "  BASE_NAME   = AlphaDxe\n"
        "  FILE_GUID   = 2B3C4D5E-6F70-4182-93A4-B5C6D7E8F901\n"
        "  MODULE_TYPE = DXE_DRIVER\n"
        "\n"
        "[Protocols]\n"
        "  gEfiWidgetProtocolGuid\n");
    Put("fw/WidgetPkg/Alpha/Alpha.c",
        "STATIC EFI_GUID mModuleGuid = { 0x11223344, 0x5566, 0x4788, { 0x99, 0xaa, 0xbb, 0xcc, "
        "0xdd, 0xee, 0xff, 0x01 } };\n"
        "STATIC EFI_GUID mAlphaFileGuid = { 0x2b3c4d5e, 0x6f70, 0x4182, { 0x93, 0xa4, 0xb5, 0xc6, "
        "0xd7, 0xe8, 0xf9, 0x01 } };\n"
        "EFI_GUID gAlphaTokenGuid = { 0x55667788, 0x5566, 0x4788, { 0x99, 0xaa, 0xbb, 0xcc, "
        "0xdd, 0xee, 0xff, 0x03 } };\n");
    Put("fw/WidgetPkg/Beta/Beta.inf",
        "[Defines]\n"
        "  INF_VERSION = 0x00010005\n"
        "  BASE_NAME   = BetaDxe\n"
        "  FILE_GUID   = 2B3C4D5E-6F70-4182-93A4-B5C6D7E8F901\n"
        "  MODULE_TYPE = DXE_DRIVER\n");
    Put("fw/WidgetPkg/Beta/Beta.c",
        "STATIC EFI_GUID mModuleGuid = { 0x11223344, 0x5566, 0x4788, { 0x99, 0xaa, 0xbb, 0xcc, "
        "0xdd, 0xee, 0xff, 0x02 } };\n"
        "EFI_GUID gBetaTokenGuid = { 0x55667788, 0x5566, 0x4788, { 0x99, 0xaa, 0xbb, 0xcc, "
        "0xdd, 0xee, 0xff, 0x03 } };\n");
    Put("fw/WidgetPkg/Tools/widget.py",
        "import uuid\n"
        "WIDGET_PROTOCOL = uuid.UUID(\"3a4b5c6d-1e2f-4a3b-8c9d-0e1f2a3b4c5d\")\n");

    const std::string alphaFile = "{2B3C4D5E-6F70-4182-93A4-B5C6D7E8F901}";
    const std::string gadgetInHeader = "{7F6E5D4C-3B2A-4918-A7B6-C5D4E3F20111}";
    const std::string gadgetDeclared = "{7F6E5D4C-3B2A-4918-A7B6-C5D4E3F20110}";
    const std::string widget = "{3A4B5C6D-1E2F-4A3B-8C9D-0E1F2A3B4C5D}";
    const std::string token = "{55667788-5566-4788-99AA-BBCCDDEEFF03}";
    const std::vector<std::string> places = {
        P("fw/WidgetPkg/Alpha/Alpha.c") +
            ":1:33: {11223344-5566-4788-99AA-BBCCDDEEFF01} "
            "mModuleGuid",
        P("fw/WidgetPkg/Alpha/Alpha.c") + ":2:36: " + alphaFile + " mAlphaFileGuid",
        P("fw/WidgetPkg/Alpha/Alpha.c") + ":3:30: " + token + " gAlphaTokenGuid",
        P("fw/WidgetPkg/Alpha/Alpha.inf") + ":4:17: " + alphaFile + " AlphaDxe",
        P("fw/WidgetPkg/Beta/Beta.c") +
            ":1:33: {11223344-5566-4788-99AA-BBCCDDEEFF02} "
            "mModuleGuid",
        P("fw/WidgetPkg/Beta/Beta.c") + ":2:29: " + token + " gBetaTokenGuid",
        P("fw/WidgetPkg/Beta/Beta.inf") + ":4:17: " + alphaFile + " BetaDxe",
        P("fw/WidgetPkg/Include/Guid/GadgetEvent.h") + ":2:5: " + gadgetInHeader +
            " EFI_GADGET_EVENT_GUID",
        P("fw/WidgetPkg/Include/Protocol/Widget.h") + ":5:5: " + widget +
            " EFI_WIDGET_PROTOCOL_GUID",
        P("fw/WidgetPkg/Tools/widget.py") + ":2:30: " + widget + " WIDGET_PROTOCOL",
        P("fw/WidgetPkg/WidgetPkg.dec") +
            ":4:23: {5E0B2C1A-7D3F-4A61-9B28-C4D5E6F70812} "
            "WidgetPkg",
        P("fw/WidgetPkg/WidgetPkg.dec") + ":8:30: " + widget + " gEfiWidgetProtocolGuid",
        P("fw/WidgetPkg/WidgetPkg.dec") + ":11:27: " + gadgetDeclared + " gEfiGadgetEventGuid",
    };
    ExpectRuns({
        {{"fw"}, Lines(places), 0},
        {{"--duplicates", "fw"},
         Lines({alphaFile + " AlphaDxe BetaDxe", Under(places[3]), Under(places[6]),
                token + " gAlphaTokenGuid gBetaTokenGuid", Under(places[2]), Under(places[5])}),
         1},
        {{"--conflicts", "fw"},
         Lines({"EFI_GADGET_EVENT_GUID " + gadgetInHeader + " " + gadgetDeclared, Under(places[7]),
                Under(places[12])}),
         1},
    });
}

// A type library and its coclass share a name but are two kinds of thing; a GUID quoted into the
// generated header is read as the code it becomes. The registration script and the exported .reg
// (UTF-16 with a byte order mark) repeat the coclass's GUID without naming it. The solution still
// holds the project's GUID from before the .vcxproj was made afresh: a conflict under the
// project's stem, apart from the IDL's Widgets.
TEST_F(FindTreesTest, ComApplication) {
    Put("com/Widgets/Widgets.idl",
        "import \"oaidl.idl\";\n"
        "\n"
        "[object, uuid(6B1C2D3E-4F50-4162-8374-95A6B7C8D9E0), dual]\n"
        "interface IWidget : IDispatch\n"
        "{\n"
        "    HRESULT Spin([in] long turns);\n"
        "};\n"
        "\n"
        "cpp_quote(\"DEFINE_GUID(CLSID_Extra, 0x7c2d3e4f, 0x5061, 0x4273, 0x94, 0x85, 0xa6, 0xb7, "
        "0xc8, 0xd9, 0xe0, 0xf1);\")\n"
        "\n"
        "[uuid(8D3E4F50-6172-4384-A596-B7C8D9E0F102), version(1.0)]\n"
        "library Widgets\n"
        "{\n"
        "    [uuid(9E4F5061-7283-4495-B6A7-C8D9E0F10213)]\n"
        "    coclass Widgets\n"
        "    {\n"
        "        [default] interface IWidget;\n"
        "    };\n"
        "};\n");
    Put("com/Widgets/Widget.rgs",
        "HKCR\n"
        "{\n"
        "\tNoRemove CLSID\n"
        "\t{\n"
        "\t\tForceRemove {9E4F5061-7283-4495-B6A7-C8D9E0F10213} = s 'Widget'\n"
        "\t\t{\n"
        "\t\t\tInprocServer32 = s '%MODULE%'\n"
        "\t\t\t{\n"
        "\t\t\t\tval ThreadingModel = s 'Apartment'\n"
        "\t\t\t}\n"
        "\t\t}\n"
        "\t}\n"
        "}\n");
    Put("com/Widgets/Widgets.vcxproj",
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
        "<Project DefaultTargets=\"Build\" "
        "xmlns=\"http://schemas.microsoft.com/developer/msbuild/2003\">\n"
        "  <PropertyGroup Label=\"Globals\">\n"
        "    <ProjectGuid>{A05F6172-8394-45A6-C7B8-D9E0F1021324}</ProjectGuid>\n"
        "    <Keyword>Win32Proj</Keyword>\n"
        "  </PropertyGroup>\n"
        "</Project>\n");
    Put("com/App.sln",
        "\r\n"
        "Microsoft Visual Studio Solution File, Format Version 12.00\r\n"
        "# Visual Studio Version 17\r\n"
        "Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"Widgets\", "
        "\"Widgets\\Widgets.vcxproj\", \"{B1607283-94A5-46B7-D8C9-E0F102132435}\"\r\n"
        "EndProject\r\n"
        "Global\r\n"
        "EndGlobal\r\n");
    Put("com/Widget.reg", Utf16WithBom("Windows Registry Editor Version 5.00\r\n"
                                       "\r\n"
                                       "[HKEY_CLASSES_ROOT\\CLSID\\"
                                       "{9E4F5061-7283-4495-B6A7-C8D9E0F10213}]\r\n"
                                       "@=\"Widget\"\r\n"));

    const std::string coclass = "{9E4F5061-7283-4495-B6A7-C8D9E0F10213}";
    const std::string inSolution = "{B1607283-94A5-46B7-D8C9-E0F102132435}";
    const std::string inProject = "{A05F6172-8394-45A6-C7B8-D9E0F1021324}";
    const std::vector<std::string> places = {
        P("com/App.sln") + ":4:10: {8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}",
        P("com/App.sln") + ":4:92: " + inSolution + " Widgets",
        P("com/Widget.reg") + ":3:26: " + coclass,
        P("com/Widgets/Widget.rgs") + ":5:15: " + coclass,
        P("com/Widgets/Widgets.idl") + ":3:15: {6B1C2D3E-4F50-4162-8374-95A6B7C8D9E0} IWidget",
        P("com/Widgets/Widgets.idl") +
            ":9:37: {7C2D3E4F-5061-4273-9485-A6B7C8D9E0F1} "
            "CLSID_Extra",
        P("com/Widgets/Widgets.idl") + ":11:7: {8D3E4F50-6172-4384-A596-B7C8D9E0F102} Widgets",
        P("com/Widgets/Widgets.idl") + ":14:11: " + coclass + " Widgets",
        P("com/Widgets/Widgets.vcxproj") + ":4:18: " + inProject + " Widgets",
    };
    ExpectRuns({
        {{"com"}, Lines(places), 0},
        {{"--duplicates", "com"}, "", 0},
        {{"--conflicts", "com"},
         Lines({"Widgets " + inSolution + " " + inProject, Under(places[1]), Under(places[8])}),
         1},
    });
}

// CsWin32 names every interface's GUID property Guid and its nested COM interface Interface: the
// enclosing struct names both, so two interfaces are no conflict. Two projects made by copying a
// folder keep one <ProjectGuid>: a duplicate, under each project's stem, wherever a solution
// points to them. Solution folders of one name are no projects, and no conflict.
TEST_F(FindTreesTest, DotNetSolution) {
    Put("net/src/Core/Native.cs",
        "namespace Widgets.Native;\n"
        "\n"
        "internal partial struct IWidget\n"
        "{\n"
        "    internal static Guid Guid { get; } = new(0x1d2e3f40, 0x5162, 0x4738, 0x89, 0x9a, "
        "0xab, 0xbc, 0xcd, 0xde, 0xef, 0xf0);\n"
        "\n"
        "    [Guid(\"1D2E3F40-5162-4738-899A-ABBCCDDEEFF0\"), "
        "InterfaceType(ComInterfaceType.InterfaceIsIUnknown), ComImport()]\n"
        "    internal interface Interface { }\n"
        "}\n"
        "\n"
        "internal partial struct IGadget\n"
        "{\n"
        "    internal static Guid Guid { get; } = new(0x2e3f4051, 0x6273, 0x4849, 0x9a, 0xab, "
        "0xbc, 0xcd, 0xde, 0xef, 0xf0, 0x01);\n"
        "\n"
        "    [Guid(\"2E3F4051-6273-4849-9AAB-BCCDDEEFF001\"), "
        "InterfaceType(ComInterfaceType.InterfaceIsIUnknown), ComImport()]\n"
        "    internal interface Interface { }\n"
        "}\n");
    Put("net/src/Core/Ids.cs",
        "public static class Ids\n"
        "{\n"
        "    public const string WidgetClass = \"3F405162-7384-495A-ABBC-CDDEEFF00112\";\n"
        "    public static readonly Guid GadgetClass = "
        "new Guid(\"40516273-8495-4A6B-BCDE-EFF001122334\");\n"
        "}\n");
    Put("net/src/Tools/Interop.vb",
        "<ComImport(), Guid(\"5162738A-96A7-4BCD-8DEF-F00112233445\")>\n"
        "Public Interface IVb\n"
        "End Interface\n");
    const std::string project =
        "<Project Sdk=\"Microsoft.NET.Sdk\">\n"
        "  <PropertyGroup>\n"
        "    <ProjectGuid>{6273849A-A7B8-4CDE-9EF0-011223344556}</ProjectGuid>\n"
        "  </PropertyGroup>\n"
        "</Project>\n";
    Put("net/src/Core/Core.csproj", project);
    Put("net/src/Tools/Tools.csproj", project);
    Put("net/Widgets.sln",
        "Microsoft Visual Studio Solution File, Format Version 12.00\r\n"
        "Project(\"{2150E333-8FDC-42A3-9474-1A3956D46DE8}\") = \"Solution Items\", "
        "\"Solution Items\", \"{738495AB-B8C9-4DEF-A001-122334455667}\"\r\n"
        "EndProject\r\n"
        "Project(\"{9A19103F-16F7-4668-BE54-9A1E7A4F7556}\") = \"Core\", "
        "\"src\\Core\\Core.csproj\", \"{6273849A-A7B8-4CDE-9EF0-011223344556}\"\r\n"
        "EndProject\r\n");
    Put("net/Tools.sln",
        "Microsoft Visual Studio Solution File, Format Version 12.00\r\n"
        "Project(\"{2150E333-8FDC-42A3-9474-1A3956D46DE8}\") = \"Solution Items\", "
        "\"Solution Items\", \"{8495A6BC-C9DA-4EF0-B112-233445566778}\"\r\n"
        "EndProject\r\n");
    Put("net/Widgets.slnx",
        "<Solution>\n"
        "  <Project Path=\"src/Tools/Tools.csproj\" Id=\"6273849a-a7b8-4cde-9ef0-011223344556\" "
        "/>\n"
        "</Solution>\n");
    Put("net/installer/Product.wxs",
        "<Wix xmlns=\"http://wixtoolset.org/schemas/v4/wxs\">\n"
        "  <Package Name=\"Widgets\" UpgradeCode=\"95A6B7CD-DAEB-4F01-8223-344556677889\">\n"
        "    <Component Id=\"WidgetsCore\" Guid=\"A6B7C8DE-EBFC-4012-9334-45566778899A\">\n"
        "      <File Source=\"Widgets.Core.dll\" />\n"
        "    </Component>\n"
        "  </Package>\n"
        "</Wix>\n");

    const std::string folderType = "{2150E333-8FDC-42A3-9474-1A3956D46DE8}";
    const std::string copied = "{6273849A-A7B8-4CDE-9EF0-011223344556}";
    const std::string widget = "{1D2E3F40-5162-4738-899A-ABBCCDDEEFF0}";
    const std::string gadget = "{2E3F4051-6273-4849-9AAB-BCCDDEEFF001}";
    const std::vector<std::string> places = {
        P("net/Tools.sln") + ":2:10: " + folderType,
        P("net/Tools.sln") + ":2:90: {8495A6BC-C9DA-4EF0-B112-233445566778}",
        P("net/Widgets.sln") + ":2:10: " + folderType,
        P("net/Widgets.sln") + ":2:90: {738495AB-B8C9-4DEF-A001-122334455667}",
        P("net/Widgets.sln") + ":4:10: {9A19103F-16F7-4668-BE54-9A1E7A4F7556}",
        P("net/Widgets.sln") + ":4:86: " + copied + " Core",
        P("net/Widgets.slnx") + ":2:46: " + copied + " Tools",
        P("net/installer/Product.wxs") + ":2:40: {95A6B7CD-DAEB-4F01-8223-344556677889}",
        P("net/installer/Product.wxs") +
            ":3:39: {A6B7C8DE-EBFC-4012-9334-45566778899A} "
            "WidgetsCore",
        P("net/src/Core/Core.csproj") + ":3:18: " + copied + " Core",
        P("net/src/Core/Ids.cs") + ":3:40: {3F405162-7384-495A-ABBC-CDDEEFF00112} WidgetClass",
        P("net/src/Core/Ids.cs") + ":4:57: {40516273-8495-4A6B-BCDE-EFF001122334} GadgetClass",
        P("net/src/Core/Native.cs") + ":5:46: " + widget + " IWidget",
        P("net/src/Core/Native.cs") + ":7:12: " + widget + " IWidget",
        P("net/src/Core/Native.cs") + ":13:46: " + gadget + " IGadget",
        P("net/src/Core/Native.cs") + ":15:12: " + gadget + " IGadget",
        P("net/src/Tools/Interop.vb") + ":1:21: {5162738A-96A7-4BCD-8DEF-F00112233445} IVb",
        P("net/src/Tools/Tools.csproj") + ":3:18: " + copied + " Tools",
    };
    ExpectRuns({
        {{"net"}, Lines(places), 0},
        {{"--duplicates", "net"},
         Lines({copied + " Core Tools", Under(places[5]), Under(places[6]), Under(places[9]),
                Under(places[17])}),
         1},
        {{"--conflicts", "net"}, "", 0},
    });
}

}  // namespace
}  // namespace morvik::cli::test
