// morvik-cli run as a user runs it: arguments, standard input and files in, and the exact bytes
// of standard output, standard error and the exit status out.
#include "command_line.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "native_text.h"
#include "output/output_form.h"
#include "program_run.h"

namespace morvik::cli::test {
namespace {

const std::string kLf = "\n";
const std::string kCrLf = "\r\n";

const std::string kRegistry = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}";
const std::string kPlain = "0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5";
const std::string kValues =
    "0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5";
const std::string kOtherRegistry = "{11111111-2222-3333-4444-555555555555}";
const std::string kSmallRegistry = "{00000001-0002-0003-0405-060708090A0B}";

std::string Form1(const std::string& lb) {
    return "// " + kRegistry + lb + "IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, " + lb +
           kValues + ");";
}
std::string Form2(const std::string& lb) {
    return "// " + kRegistry + lb + "DEFINE_GUID(<<name>>, " + lb + kValues + ");";
}
std::string Form3(const std::string& lb) {
    return "// " + kRegistry + lb + "static const GUID <<name>> = " + lb +
           "{0x0a1b2c3d, 0x00e5, 0x4f60, {0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5} };";
}
std::string SmallForm1(const std::string& lb) {
    return "// " + kSmallRegistry + lb + "IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, " + lb +
           "0x00000001, 0x0002, 0x0003, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b);";
}

std::string Usage(const std::string& problem) {
    return "morvik-cli: " + problem + "\n" + kHelpHint;
}

std::string WithLineBreaks(const std::string& text, const std::string& lb) {
    std::string out;
    for (const char c : text) out += c == '\n' ? lb : std::string(1, c);
    return out;
}

const std::string kInspectHeader = "GUID\tVARIANT\tVERSION\tTIME\tCLOCK_SEQUENCE\tNODE\n";
const std::string kInspectRow = kRegistry + "\tRFC 9562\t4\t\t\t\n";

// A line longer than the reading buffer (1 MiB), read in pieces: its GUID stands at its end.
const std::string kLongLine = std::string(3 << 20, 'g') + kOtherRegistry;

struct Fixture {
    const char* name;
    std::string bytes;
};

const Fixture kFixtures[] = {
    {"registry.txt", kRegistry},
    {"define.txt", Form2(kCrLf) + kCrLf},
    // Line 2 has no GUID, line 3 ends in CR LF, line 4 (form 1's values) has no LF.
    {"list.txt", kRegistry + "\nnot a guid\n" + kOtherRegistry +
                     "\r\n0x1, 0x2, 0x3, 0x4, 0x5, 0x6, 0x7, 0x8, 0x9, 0xa, 0xb"},
    {"nothing.txt", "no guid here\n"},
    {"empty.txt", ""},
    {"long.txt", kLongLine + "\n" + kRegistry + "\n"},
};

struct CliCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string input;
    std::string out;
    std::string err;
    int status;
};

// clang-format off
const CliCase kCases[] = {
    // Help and version.
    {"help", {"--help"}, "", WithLineBreaks(kHelp, kNative), "", 0},
    {"help after a command", {"read", "-h"}, "", WithLineBreaks(kHelp, kNative), "", 0},
    {"version", {"--version"}, "", "morvik-cli 1.0.0.1" + kNative, "", 0},
    {"-V is the version", {"-V"}, "", "morvik-cli 1.0.0.1" + kNative, "", 0},
    // --help and --version win over a wrong command line wherever they stand.
    {"version before a wrong option", {"--version", "-n", "x"}, "",
     "morvik-cli 1.0.0.1" + kNative, "", 0},
    {"version after a wrong option", {"-n", "x", "--version"}, "",
     "morvik-cli 1.0.0.1" + kNative, "", 0},
    {"help after an unknown command", {"make", "--help"}, "", WithLineBreaks(kHelp, kNative), "",
     0},

    // read --as-dialog: the dialog's reader, one whole text per file, in the form the dialog
    // would check, or in FORM.
    {"registry file, its own form", {"read", "--as-dialog", "registry.txt"}, "", kRegistry + kNative, "", 0},
    {"form 2 text in the dialog's CR LF, its own form", {"read", "--as-dialog", "define.txt", "--lf"}, "",
     Form2(kLf) + kLf, "", 0},
    {"options after the operand", {"read", "--as-dialog", "registry.txt", "-f", "2", "--lf"}, "",
     Form2(kLf) + kLf, "", 0},
    {"options before the operand", {"read", "--as-dialog", "--crlf", "-f", "define", "registry.txt"}, "",
     Form2(kCrLf) + kCrLf, "", 0},
    {"options before the command", {"-f3", "--lf", "read", "--as-dialog", "registry.txt"}, "",
     Form3(kLf) + kLf, "", 0},
    {"long options with values", {"read", "--as-dialog", "--form=olecreate", "--lf", "registry.txt"}, "",
     Form1(kLf) + kLf, "", 0},
    {"form names", {"read", "--as-dialog", "--form", "struct", "--crlf", "registry.txt"}, "",
     Form3(kCrLf) + kCrLf, "", 0},
    {"form 4 by number", {"read", "--as-dialog", "-f", "4", "--lf", "define.txt"}, "", kRegistry + kLf, "", 0},
    {"plain form", {"read", "--as-dialog", "-f", "plain", "--crlf", "registry.txt"}, "", kPlain + kCrLf, "", 0},
    {"the last line break option counts", {"read", "--as-dialog", "--crlf", "--lf", "-f1", "registry.txt"}, "",
     Form1(kLf) + kLf, "", 0},
    {"standard input without FILE", {"read", "--as-dialog", "--lf"}, kRegistry, kRegistry + kLf, "", 0},
    {"standard input as '-'", {"read", "--as-dialog", "-", "-f", "plain", "--lf"}, kRegistry, kPlain + kLf, "",
     0},
    {"empty line between texts of forms 1 to 3",
     {"read", "--as-dialog", "-f", "1", "--lf", "registry.txt", "-", "registry.txt"}, kSmallRegistry,
     Form1(kLf) + kLf + kLf + SmallForm1(kLf) + kLf + kLf + Form1(kLf) + kLf, "", 0},
    {"an empty line where either text takes several lines",
     {"read", "--as-dialog", "--lf", "registry.txt", "define.txt", "registry.txt", "registry.txt"}, "",
     kRegistry + kLf + kLf + Form2(kLf) + kLf + kLf + kRegistry + kLf + kRegistry + kLf, "", 0},
    {"a whole file is one text", {"read", "--as-dialog", "--lf", "list.txt"}, "", Form3(kLf) + kLf, "", 0},
    {"'--' ends the options", {"read", "--as-dialog", "--lf", "--", "-f"}, "", "",
     "morvik-cli: -f: No such file or directory\n", 2},

    // read --lines: one result per readable line, the rest reported.
    {"lines, each in its own form", {"read", "--as-dialog", "--lines", "--lf", "list.txt"}, "",
     kRegistry + kLf + kOtherRegistry + kLf + kLf + SmallForm1(kLf) + kLf,
     "morvik-cli: list.txt:2: no GUID\n", 1},
    {"lines in one form", {"read", "--as-dialog", "list.txt", "--lines", "-f", "plain", "--crlf"}, "",
     kPlain + kCrLf + "11111111-2222-3333-4444-555555555555" + kCrLf +
         "00000001-0002-0003-0405-060708090a0b" + kCrLf,
     "morvik-cli: list.txt:2: no GUID\n", 1},
    {"lines from standard input keep CR LF exact", {"read", "--as-dialog", "--lines", "--crlf"},
     kRegistry + "\r\n" + kOtherRegistry + "\r\n", kRegistry + kCrLf + kOtherRegistry + kCrLf,
     "", 0},
    {"a line longer than the buffer", {"read", "--as-dialog", "--lines", "--lf", "long.txt"}, "",
     kOtherRegistry + kLf + kRegistry + kLf, "", 0},
    {"no lines, no output", {"read", "--as-dialog", "--lines", "empty.txt"}, "", "", "", 0},
    {"standard input's lines named '-'", {"read", "--as-dialog", "--lines", "--lf"}, "x\n" + kRegistry,
     kRegistry + kLf, "morvik-cli: -:1: no GUID\n", 1},

    // Bad input: reported, the rest still done, status 1.
    {"a text without a GUID", {"read", "--as-dialog", "nothing.txt", "registry.txt", "--lf"}, "",
     kRegistry + kLf, "morvik-cli: nothing.txt: no GUID\n", 1},
    {"an empty file", {"read", "--as-dialog", "empty.txt"}, "", "", "morvik-cli: empty.txt: no GUID\n", 1},
    {"a missing file is skipped", {"read", "--as-dialog", "--lf", "missing.txt", "registry.txt"}, "",
     kRegistry + kLf, "morvik-cli: missing.txt: No such file or directory\n", 2},

    // inspect: each argument a text, standard input a text a line, as uuidparse reads them;
    // the hex form where it is the whole text.
    {"inspect the hex form", {"inspect", "--lf", "0a1b2c3d00e54f608a0900b1c2d3e4f5"}, "",
     kInspectHeader + kInspectRow, "", 0},
    {"inspect a hash in a text", {"inspect", "--lf", "--no-header", "sha 0a1b2c3d00e54f608a0900b1c2d3e4f5"},
     "", "", "morvik-cli: sha 0a1b2c3d00e54f608a0900b1c2d3e4f5: no GUID\n", 1},
    {"inspect standard input line by line", {"inspect", "--lf"},
     kRegistry + "\nnot a guid\n\n  \r\n0a1b2c3d00e54f608a0900b1c2d3e4f5\r\n" + kPlain,
     kInspectHeader + kInspectRow + kInspectRow + kInspectRow, "morvik-cli: -:2: no GUID\n", 1},
    {"inspect no lines", {"inspect", "--lf", "--no-header"}, "", "", "", 0},

    // read: the hex form as the whole input, as `new -f hex` writes it, or as a whole line.
    {"read the hex form", {"read", "--lf"}, "0a1b2c3d00e54f608a0900b1c2d3e4f5\n", kRegistry + kLf,
     "", 0},
    {"read hex lines", {"read", "--lf", "--lines"},
     "0a1b2c3d00e54f608a0900b1c2d3e4f5\nsha 0a1b2c3d00e54f608a0900b1c2d3e4f5\n", kRegistry + kLf,
     "morvik-cli: -:2: no GUID\n", 1},

    // new: only what needs no randomness; the GUIDs themselves are checked in new_command_test.
    {"no GUIDs", {"new", "-n", "0"}, "", "", "", 0},

    // A wrong command line: one line and a hint on standard error, status 2, nothing written.
    {"a usage error is one line and a hint", {"new", "--x"}, "", "",
     "morvik-cli: unknown option '--x'\nTry 'morvik-cli --help'.\n", 2},
    {"no command", {}, "", "", Usage("no command: 'new', 'read', 'find' or 'inspect'"), 2},
    {"no command, only options", {"--form=2"}, "", "", Usage("no command: 'new', 'read', 'find' or 'inspect'"), 2},
    {"unknown command", {"make"}, "", "", Usage("unknown command 'make': 'new', 'read', 'find' or 'inspect'"), 2},
    {"unknown option", {"new", "-x"}, "", "", Usage("unknown option '-x'"), 2},
    {"unknown long option", {"read", "--line"}, "", "", Usage("unknown option '--line'"), 2},
    {"unknown FORM", {"read", "-f", "5", "registry.txt"}, "", "",
     Usage("unknown FORM '5' (" + std::string(kFormNames) + ")"), 2},
    {"FORM in capitals", {"new", "--form=PLAIN"}, "", "",
     Usage("unknown FORM 'PLAIN' (" + std::string(kFormNames) + ")"), 2},
    {"option without its value", {"new", "-n"}, "", "", Usage("option '-n' needs a value"), 2},
    {"COUNT not a number", {"new", "-n", "ten"}, "", "",
     Usage("COUNT must be a whole number: 'ten'"), 2},
    {"COUNT negative", {"new", "--count", "-1"}, "", "",
     Usage("COUNT must be a whole number: '-1'"), 2},
    {"COUNT too large", {"new", "-n", "18446744073709551616"}, "", "",
     Usage("COUNT is too large: '18446744073709551616' (at most 18446744073709551615)"), 2},
    {"COUNT far too large", {"new", "-n", "99999999999999999999"}, "", "",
     Usage("COUNT is too large: '99999999999999999999' (at most 18446744073709551615)"), 2},
    {"value given to a flag", {"new", "--lf=yes"}, "", "",
     Usage("option '--lf' takes no value"), 2},
    {"new takes no FILE", {"new", "registry.txt"}, "", "",
     Usage("'new' takes no FILE: 'registry.txt'"), 2},
    {"--lines is for read", {"new", "--lines"}, "", "", Usage("'--lines' is for 'read'"), 2},
    {"-n is for new", {"read", "-n", "2"}, "", "", Usage("'-n' is for 'new'"), 2},
    {"--count is for new, by its own name", {"read", "--count", "2"}, "", "",
     Usage("'--count' is for 'new'"), 2},
    {"the option after the command is checked, not a value", {"-f", "read", "new"}, "", "",
     Usage("unknown FORM 'read' (" + std::string(kFormNames) + ")"), 2},
    {"--time-ordered is for new", {"read", "--time-ordered"}, "", "",
     Usage("'--time-ordered' is for 'new'"), 2},
    {"-f is for new and read", {"find", "-f", "plain"}, "", "",
     Usage("'-f' is for 'new' and 'read'"), 2},
    {"--json is for find and inspect", {"read", "--json"}, "", "",
     Usage("'--json' is for 'find' and 'inspect'"), 2},
    {"--format is for find", {"inspect", "--format", "json"}, "", "",
     Usage("'--format' is for 'find'"), 2},
    {"unknown FORMAT", {"find", "--format", "xml", "."}, "", "",
     Usage("unknown FORMAT 'xml' (text, json, sarif or github)"), 2},
    {"--json and another format", {"find", "--json", "--format", "sarif", "."}, "", "",
     Usage("'--format' asks for another format than an option before it"), 2},
    {"--json and --format json agree", {"find", "--format=json", "--json", "empty.txt"}, "", "",
     "", 1},
    // find -j: a whole number of threads, 1 to 256.
    {"-j not a number", {"find", "-j", "many", "."}, "", "",
     Usage("'-j' needs a whole number from 1 to 256: 'many'"), 2},
    {"-j 0", {"find", "-j", "0", "."}, "", "", Usage("'-j' needs a whole number from 1 to 256: '0'"), 2},
    {"--threads negative", {"find", "--threads", "-1", "."}, "", "",
     Usage("'--threads' needs a whole number from 1 to 256: '-1'"), 2},
    {"--threads above 256", {"find", "--threads=257", "."}, "", "",
     Usage("'--threads' needs a whole number from 1 to 256: '257'"), 2},
    {"-j far above 256", {"find", "-j99999999999999999999", "."}, "", "",
     Usage("'-j' needs a whole number from 1 to 256: '99999999999999999999'"), 2},
    {"--threads empty", {"find", "--threads=", "."}, "", "",
     Usage("'--threads' needs a whole number from 1 to 256: ''"), 2},
    {"-j with a fraction", {"find", "-j", "2.5", "."}, "", "",
     Usage("'-j' needs a whole number from 1 to 256: '2.5'"), 2},
    {"-j is for find", {"new", "-j", "2"}, "", "", Usage("'-j' is for 'find'"), 2},
    {"-j 256 is taken", {"find", "-j", "256", "empty.txt"}, "", "", "", 1},
};
// clang-format on

class CommandLineTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        for (const Fixture& fixture : kFixtures) {
            std::ofstream(TestFolder() + "/" + fixture.name, std::ios::binary) << fixture.bytes;
        }
    }
};

TEST_F(CommandLineTest, WritesExactlyWhatTheTableSays) {
    for (const CliCase& c : kCases) {
        const ProgramRun run = RunProgram(ProgramPath(), c.arguments, TestFolder(), c.input);
        EXPECT_EQ(run.out, c.out) << c.name;
        EXPECT_EQ(run.err, c.err) << c.name;
        EXPECT_EQ(run.status, c.status) << c.name;
    }
}

// Names outside the system's ANSI code page (Windows) reach the file and come back whole in
// messages, as UTF-8 to a file.
TEST_F(CommandLineTest, ReadsFilesWhateverTheirNames) {
    const std::string greek = "\xCE\xB1\xCE\xB2.txt";  // "αβ.txt"
    const std::string japanese = "\xE8\xA1\xA8.txt";   // "表.txt"
    WriteFile(TestFolder() + "/" + greek, kRegistry);
    WriteFile(TestFolder() + "/" + japanese, Form2(kLf));
    const ProgramRun run = RunProgram(
        ProgramPath(), {"read", "--lf", "-f", "plain", greek, japanese, "missing-" + greek},
        TestFolder(), "");
    EXPECT_EQ(run.out, kPlain + kLf + kPlain + kLf);
    EXPECT_EQ(run.err, "morvik-cli: missing-" + greek + ": No such file or directory\n");
    EXPECT_EQ(run.status, 2);
}

// Every message stands after the output written before it: line 2's comes between line 1's GUID
// and line 3's, as a terminal shows both streams.
TEST_F(CommandLineTest, WritesMessagesInTheirPlaceAmongTheResults) {
    const ProgramRun run =
        RunProgram(ProgramPath(), {"read", "--lines", "--lf"}, TestFolder(),
                   kRegistry + "\nnot a guid\n" + kOtherRegistry + "\n", OutputTarget::kWithErrors);
    EXPECT_EQ(run.out,
              kRegistry + kLf + "morvik-cli: -:2: no GUID" + kNative + kOtherRegistry + kLf);
    EXPECT_EQ(run.status, 1);
}

// A reader that has gone ends the program at once and silently, whatever the command, as it ends
// `yes | head -1`: on Linux by SIGPIPE, on Windows with status 2.
TEST_F(CommandLineTest, EndsSilentlyWhenTheReaderHasGone) {
#ifdef _WIN32
    const int closedPipe = 2;
#else
    const int closedPipe = 1000 + 13;  // SIGPIPE
#endif
    const std::vector<std::string> commands[] = {
        {"new", "-n", "100000"},
        {"read", "--lines", "long.txt"},
        {"find", "."},
        {"--help"},
    };
    for (const auto& arguments : commands) {
        const ProgramRun run =
            RunProgram(ProgramPath(), arguments, TestFolder(), "", OutputTarget::kClosedPipe);
        EXPECT_EQ(run.status, closedPipe) << arguments[0];
        EXPECT_EQ(run.err, "") << arguments[0];
    }
}

// The same when the reader takes a line and leaves (`| head -1`), as it does while the program
// still writes: the line it took is whole, and nothing is said.
TEST_F(CommandLineTest, EndsSilentlyWhenTheReaderLeavesAfterOneLine) {
#ifdef _WIN32
    const int closedPipe = 2;
#else
    const int closedPipe = 1000 + 13;  // SIGPIPE
#endif
    const ProgramRun run = RunProgram(ProgramPath(), {"new", "-n", "1000000"}, TestFolder(), "",
                                      OutputTarget::kFirstLineReader);
    EXPECT_EQ(run.out.size(), kRegistry.size() + kNative.size()) << run.out;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, closedPipe);
}

#ifndef _WIN32
// A write that fails for any other reason is trouble: a message and status 2.
TEST_F(CommandLineTest, ReportsAFailedWrite) {
    for (const auto& arguments :
         {std::vector<std::string>{"new"}, std::vector<std::string>{"read", "registry.txt"},
          std::vector<std::string>{"find", "registry.txt"}}) {
        const ProgramRun full =
            RunProgram(ProgramPath(), arguments, TestFolder(), "", OutputTarget::kFullDevice);
        EXPECT_EQ(full.status, 2) << arguments[0];
        EXPECT_EQ(full.err, "morvik-cli: write error: No space left on device\n") << arguments[0];
    }
}
#endif

}  // namespace
}  // namespace morvik::cli::test
