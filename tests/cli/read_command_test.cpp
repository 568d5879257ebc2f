// morvik-cli read, strict: every GUID written in a text in any convention, each once, and never
// one that is not written there.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "program_run.h"

namespace morvik::cli::test {
namespace {

const std::string kLf = "\n";
const std::string kRegistry = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}";
const std::string kPlain = "0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5";
const std::string kUpperPlain = "0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5";
const std::string kOther = "{11111111-2222-3333-4444-555555555555}";
const std::string kHex = "0a1b2c3d00e54f608a0900b1c2d3e4f5";
const std::string kValues =
    "0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5";
const std::string kNoGuid = "morvik-cli: -: no GUID\n";

struct ReadCase {
    const char* name;
    std::string input;
    std::string out;  // "" with status 1 and kNoGuid: no GUID
};

// One text on standard input, read with `read -f registry --lf`.
const ReadCase kTakes[] = {
    {"plain, lower case", kPlain + "\n", kRegistry},
    {"plain, upper case", kUpperPlain, kRegistry},
    {"registry form", kRegistry, kRegistry},
    {"urn", "urn:uuid:" + kPlain, kRegistry},
    {"MIDL_INTERFACE", "MIDL_INTERFACE(\"" + kUpperPlain + "\")\nIWidget : public IUnknown",
     kRegistry},
    {"DECLSPEC_UUID", "class DECLSPEC_UUID(\"" + kPlain + "\") Widget;", kRegistry},
    {"__declspec(uuid)", "struct __declspec(uuid(\"" + kPlain + "\")) IWidget;", kRegistry},
    {"IDL", "[\n  object,\n  uuid(" + kPlain + "),\n]\ninterface IWidget : IUnknown", kRegistry},
    {"C#", "[Guid(\"" + kPlain + "\")]\npublic class Widget {}", kRegistry},
    {"DEFINE_GUID with short values",
     "DEFINE_GUID(IID_IWidget, 0xa1b2c3d, 0xe5, 0x4f60, 0x8a, 0x9, 0x0, 0xb1, 0xc2, 0xd3, 0xe4, "
     "0xf5);",
     kRegistry},
    {"a brace initializer",
     "const GUID g = {0x0a1b2c3d, 0xe5, 0x4f60, {0x8a, 9, 0, 0xb1, 0xc2, "
     "0xd3, 0xe4, 0xf5}};",
     kRegistry},
    // The hex form counts where it is the whole text, as `new -f hex` writes it.
    {"hex form, the whole text", kHex + "\n", kRegistry},
    {"hex form in upper case, blanks around it", " \t0A1B2C3D00E54F608A0900B1C2D3E4F5 \r\n",
     kRegistry},
    {"several GUIDs, each once, in order", kOther + " " + kRegistry + " " + kPlain + "\n" + kOther,
     kOther + "\n" + kRegistry},
    // Refused: what holds no GUID, however many hex digits it has.
    {"hex letters of names after a brace", "{ EnumDefaultFace, CAFE, BEEF; } 0x1 0x2", ""},
    {"a phone number", "Call me {at} 555-1234-5678 or 0800 1234 5678 9012 3456", ""},
    {"seven digits first", "{0A1B2C3-00E5-4F60-8A09-00B1C2D3E4F5}", ""},
    {"thirteen digits last", "0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5a", ""},
    {"a value too wide",
     "DEFINE_GUID(X, 0x10a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, "
     "0xf5);",
     ""},
    {"a byte table",
     "static const BYTE table[] = {0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, "
     "0xb1, 0xc2, 0xd3, 0xe4, 0xf5, 0x00};",
     ""},
    {"an empty text", "", ""},
    // 32 hex digits within other text are what a hash looks like.
    {"hex form after a word", "commit " + kHex, ""},
    {"hex form before a word", kHex + " HEAD", ""},
    {"two hex forms", kHex + "\n" + kHex, ""},
    {"31 hex digits", kHex.substr(1), ""},
    {"33 hex digits", kHex + "0", ""},
    {"a letter beyond f", "0a1b2c3d00e54f608a0900b1c2d3e4fg", ""},
};

TEST(ReadCommand, TakesEveryConventionAndRefusesWhatHoldsNoGuid) {
    for (const ReadCase& c : kTakes) {
        const ProgramRun run =
            RunProgram(ProgramPath(), {"read", "-f", "registry", "--lf"}, TestFolder(), c.input);
        if (c.out.empty()) {
            EXPECT_EQ(run.out, "") << c.name;
            EXPECT_EQ(run.err, kNoGuid) << c.name;
            EXPECT_EQ(run.status, 1) << c.name;
        } else {
            EXPECT_EQ(run.out, c.out + kLf) << c.name;
            EXPECT_EQ(run.err, "") << c.name;
            EXPECT_EQ(run.status, 0) << c.name;
        }
    }
}

// Every form morvik-cli writes reads back to its GUID, and only to it.
TEST(ReadCommand, ReadsBackEveryFormItWrites) {
    for (const std::string form : {"1", "2", "3", "4", "plain", "urn", "hex", "idl", "csharp"}) {
        for (const bool upper : {false, true}) {
            std::vector<std::string> write = {"read", "-f", form, "--lf"};
            if (upper) write.push_back("--upper");
            const ProgramRun written = RunProgram(ProgramPath(), write, TestFolder(), kRegistry);
            ASSERT_EQ(written.status, 0) << form << written.err;
            const ProgramRun back =
                RunProgram(ProgramPath(), {"read", "--lf"}, TestFolder(), written.out);
            EXPECT_EQ(back.out, kRegistry + kLf) << form << ": " << written.out;
            EXPECT_EQ(back.status, 0) << form;
        }
    }
}

// The name a text binds its GUID to goes into forms 1 to 3; --symbol stands in where there is
// none; --external-name is written as the C string IMPLEMENT_OLECREATE takes.
TEST(ReadCommand, WritesTheNamesItFinds) {
    const ProgramRun named =
        RunProgram(ProgramPath(), {"read", "-f", "define", "--lf", "--symbol", "IID_Other"},
                   TestFolder(), "MIDL_INTERFACE(\"" + kUpperPlain + "\")\nIWidget : IUnknown\n");
    EXPECT_EQ(named.out, "// " + kRegistry + "\nDEFINE_GUID(IWidget, \n" + kValues + ");\n");
    const ProgramRun symbol = RunProgram(ProgramPath(),
                                         {"read", "-f", "olecreate", "--lf", "--symbol", "CWidget",
                                          "--external-name", "Widget.\"1\""},
                                         TestFolder(), kRegistry);
    EXPECT_EQ(symbol.out, "// " + kRegistry +
                              "\nIMPLEMENT_OLECREATE(CWidget, \"Widget.\\\"1\\\"\", \n" + kValues +
                              ");\n");
    // A solution's project is named by the stem of the project file it points to.
    const ProgramRun project =
        RunProgram(ProgramPath(), {"read", "-f", "define", "--lf"}, TestFolder(),
                   "Project(\"{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\") = \"Widget App\", "
                   "\"src\\Widget\\Widget.vcxproj\", \"" +
                       kRegistry + "\"\r\nEndProject\r\n");
    EXPECT_EQ(project.out,
              "// {8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}\nDEFINE_GUID(<<name>>, \n"
              "0x8bc9ceb8, 0x8b4a, 0x11d0, 0x8d, 0x11, 0x00, 0xa0, 0xc9, 0x1b, 0xc9, "
              "0x42);\n\n// " +
                  kRegistry + "\nDEFINE_GUID(Widget, \n" + kValues + ");\n");
    const ProgramRun markers =
        RunProgram(ProgramPath(), {"read", "-f", "struct", "--lf"}, TestFolder(), kRegistry);
    EXPECT_EQ(markers.out, "// " + kRegistry + "\nstatic const GUID <<name>> = \n{" +
                               "0x0a1b2c3d, 0x00e5, 0x4f60, {0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, "
                               "0xe4, 0xf5} };\n");
}

// Each name the text binds a GUID to keeps its definition in forms 1 to 3 and in templates that
// write the name: IID_A and IID_B share a value, IID_A stands twice, the GUID stands once more
// without a name, and another GUID stands only without one. The forms without names write each
// GUID once.
TEST(ReadCommand, WritesEveryNameOfAGuidOnceInTheFormsWithNames) {
    const std::string header = "DEFINE_GUID(IID_A, " + kValues + ");\n" + "DEFINE_GUID(IID_B, " +
                               kValues + ");\n" + kOther + "\n" + "DEFINE_GUID(IID_A, " + kValues +
                               ");\n" + kRegistry + "\n";
    const std::string otherValues =
        "0x11111111, 0x2222, 0x3333, 0x44, 0x44, 0x55, 0x55, 0x55, 0x55, 0x55, 0x55";
    const ProgramRun define =
        RunProgram(ProgramPath(), {"read", "-f", "define", "--lf"}, TestFolder(), header);
    EXPECT_EQ(define.out, "// " + kRegistry + "\nDEFINE_GUID(IID_A, \n" + kValues + ");\n\n" +
                              "// " + kRegistry + "\nDEFINE_GUID(IID_B, \n" + kValues + ");\n\n" +
                              "// " + kOther + "\nDEFINE_GUID(<<name>>, \n" + otherValues + ");\n");
    EXPECT_EQ(define.status, 0);
    const ProgramRun names =
        RunProgram(ProgramPath(), {"read", "--template", "%s %r", "--symbol", "X", "--lf"},
                   TestFolder(), header);
    EXPECT_EQ(names.out, "IID_A " + kRegistry + "\nIID_B " + kRegistry + "\nX " + kOther + "\n");
    const ProgramRun registry =
        RunProgram(ProgramPath(), {"read", "-f", "registry", "--lf"}, TestFolder(), header);
    EXPECT_EQ(registry.out, kRegistry + "\n" + kOther + "\n");
    const ProgramRun unnamedTemplate =
        RunProgram(ProgramPath(), {"read", "--template", "%d", "--lf"}, TestFolder(), header);
    EXPECT_EQ(unnamedTemplate.out, kPlain + "\n11111111-2222-3333-4444-555555555555\n");
}

TEST(ReadCommand, ReadsLinesPassingOverBlankOnes) {
    const std::string input =
        kPlain + "\n\n  \t\r\nnothing here\n" + kOther + "\n" + kHex + "\r\ncommit " + kHex + "\n";
    const ProgramRun run =
        RunProgram(ProgramPath(), {"read", "--lines", "--lf"}, TestFolder(), input);
    EXPECT_EQ(run.out, kRegistry + kLf + kOther + kLf + kRegistry + kLf);
    EXPECT_EQ(run.err, "morvik-cli: -:4: no GUID\nmorvik-cli: -:7: no GUID\n");
    EXPECT_EQ(run.status, 1);
    const ProgramRun quiet =
        RunProgram(ProgramPath(), {"read", "--lines", "--lf", "-q"}, TestFolder(), input);
    EXPECT_EQ(quiet.out, run.out);
    EXPECT_EQ(quiet.err, "");
    EXPECT_EQ(quiet.status, 1);
}

// A text exported as UTF-16 (the registry editor's .reg files, PowerShell's redirections) is read
// as the text it holds, its lines numbered as they stand; a UTF-8 mark changes nothing.
TEST(ReadCommand, ReadsUtf16TextsAsTheTextTheyHold) {
    auto utf16 = [](const std::string& ascii, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (const char c : ascii) {
            bytes += bigEndian ? std::string{'\0', c} : std::string{c, '\0'};
        }
        return bytes;
    };
    const std::string text =
        "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CLASSES_ROOT\\CLSID\\" + kRegistry +
        "]\r\n@=\"Widget\"\r\n";
    for (const bool bigEndian : {false, true}) {
        SCOPED_TRACE(bigEndian ? "big endian" : "little endian");
        const ProgramRun whole = RunProgram(ProgramPath(), {"read", "-f", "plain", "--lf"},
                                            TestFolder(), utf16(text, bigEndian));
        EXPECT_EQ(whole.out, kPlain + kLf);
        EXPECT_EQ(whole.status, 0);
        const ProgramRun lines =
            RunProgram(ProgramPath(), {"read", "--lines", "-f", "plain", "--lf"}, TestFolder(),
                       utf16(text, bigEndian));
        EXPECT_EQ(lines.out, kPlain + kLf);
        EXPECT_EQ(lines.err, "morvik-cli: -:1: no GUID\nmorvik-cli: -:4: no GUID\n");
        EXPECT_EQ(lines.status, 1);
    }
    const ProgramRun marked = RunProgram(ProgramPath(), {"read", "-f", "plain", "--lf"},
                                         TestFolder(), "\xEF\xBB\xBF" + kPlain + "\r\n");
    EXPECT_EQ(marked.out, kPlain + kLf);
}

// Lines longer than the 1 MiB read buffer, read in pieces: a line is blank only when all of it
// is, whatever its last piece holds.
TEST(ReadCommand, ReadsLinesLongerThanItsBufferWhateverTheirLastPieceHolds) {
    const std::string blanks(3 << 19, ' ');  // 1.5 MiB
    struct LongLineCase {
        const char* name;
        std::string line;
        std::string out;
        std::string err;
        int status;
    };
    const LongLineCase cases[] = {
        {"GUID first, blank after", kPlain + blanks, kRegistry + kLf, "", 0},
        {"GUID last", blanks + kOther, kOther + kLf, "", 0},
        {"GUIDs at both ends", kPlain + blanks + blanks + kOther, kRegistry + kLf + kOther + kLf,
         "", 0},
        {"blank throughout", blanks + blanks, "", "", 0},
        {"words, blank after", "words" + blanks, "", "morvik-cli: -:2: no GUID\n", 1},
    };
    for (const LongLineCase& c : cases) {
        const std::string input = kOther + "\n" + c.line + "\n";
        const ProgramRun run =
            RunProgram(ProgramPath(), {"read", "--lines", "--lf"}, TestFolder(), input);
        EXPECT_EQ(run.out, kOther + kLf + c.out) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.status, c.status) << c.name;
    }
}

#ifndef _WIN32
TEST(ReadCommand, FindsNoGuidInAProgram) {
    const ProgramRun run = RunProgram(ProgramPath(), {"read", "/bin/ls"}, TestFolder(), "");
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "morvik-cli: /bin/ls: no GUID\n");
    EXPECT_EQ(run.status, 1);
}
#endif

TEST(ReadCommand, FillsATemplate) {
    const ProgramRun run =
        RunProgram(ProgramPath(), {"read", "--lf", "--template", "%d %D %n %N %r %s 100%% {%l} %b"},
                   TestFolder(), "DEFINE_GUID(IID_IWidget, " + kValues + ");");
    EXPECT_EQ(run.out, kPlain + " " + kUpperPlain +
                           " 0a1b2c3d00e54f608a0900b1c2d3e4f5 "
                           "0A1B2C3D00E54F608A0900B1C2D3E4F5 " +
                           kRegistry + " IID_IWidget 100% {" + kValues +
                           "} {0x0a1b2c3d, 0x00e5, 0x4f60, "
                           "{0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5} }\n");
    const ProgramRun bad =
        RunProgram(ProgramPath(), {"read", "--template", "%x"}, TestFolder(), kRegistry);
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.err.rfind("morvik-cli: unknown placeholder '%x' in '--template'", 0), 0u)
        << bad.err;
}

// What templates make of a GUID reads back to it wherever it holds a convention read knows.
TEST(ReadCommand, ReadsBackWhatTemplatesWrite) {
    const char* const templates[] = {
        "var id = new Guid(\"%d\");",
        "<Guid(\"%D\")> Public Class Widget",
        "INSERT INTO t VALUES ('%d');",
        "EFI_GUID %s = %b;",
        "DEFINE_GUID(%s, %l);",
        "%r",
        "IMPLEMENT_OLECREATE(CWidget, \"W\", %l)",
        "[uuid(%D)] coclass Widget {}",
    };
    for (const char* text : templates) {
        const ProgramRun written =
            RunProgram(ProgramPath(), {"read", "--lf", "--symbol", "gWidget", "--template", text},
                       TestFolder(), kRegistry);
        ASSERT_EQ(written.status, 0) << text << written.err;
        const ProgramRun back =
            RunProgram(ProgramPath(), {"read", "--lf"}, TestFolder(), written.out);
        EXPECT_EQ(back.out, kRegistry + kLf) << text << " wrote " << written.out;
    }
}

}  // namespace
}  // namespace morvik::cli::test
