// morvik-cli new: the GUIDs themselves, checked on large samples: their form, the RFC 9562
// version and variant bits, that none repeats, and the order of time-ordered ones.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

#include "forms/guid_forms.h"
#include "forms/guid_reader.h"
#include "program_run.h"

namespace morvik::cli::test {
namespace {

// Large enough that a repeated GUID or a slip in the order has many chances to show.
constexpr int kSample = 100000;

// Splits at "\n" alone and leaves it out: "a\nb\n" gives "a" and "b", with start at 4, the text's
// size. A "\r" would stay in its line, so the runs read with this ask for --lf. An unfinished last
// line fails the expectation and is not returned.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t lf; (lf = text.find('\n', start)) != std::string::npos; start = lf + 1) {
        lines.push_back(text.substr(start, lf - start));
    }
    EXPECT_EQ(start, text.size()) << "the text ends with its line break";
    return lines;
}

bool IsLowerHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
}

// "0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5"
bool IsPlainText(const std::string& text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The groups of 8, 4, 4, 4 and 12 digits put the dashes at 8, 13, 18 and 23. A dash
        // anywhere else fails as a digit, and so does an upper-case letter.
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? text[i] != '-' : !IsLowerHex(text[i])) return false;
    }
    return true;
}

// The first digit of the third group: 8 digits, a dash, 4 digits and a dash come before it. The
// text must be known to have that length, which is why callers ask IsPlainText first.
char VersionDigit(const std::string& plain) {
    return plain[14];
}

// The variant is the top two bits of this digit, 1 and 0. The two bits below are free, so binary
// 1000 to 1011 are valid: 8, 9, a and b.
bool HasRfcVariant(const std::string& plain) {
    return plain[19] == '8' || plain[19] == '9' || plain[19] == 'a' || plain[19] == 'b';
}

// A version-7 GUID begins with a 48-bit count of milliseconds, which is 12 hex digits: 8 before
// the first dash and 4 after it. "0a1b2c3d-00e5-..." is read as 0x0a1b2c3d00e5.
std::uint64_t UnixMilliseconds(const std::string& plain) {
    return std::stoull(plain.substr(0, 8) + plain.substr(9, 4), nullptr, 16);
}

// The system clock, not the steady one, because the GUIDs' times count from the Unix epoch and are
// compared with this value.
std::uint64_t UnixMillisecondsNow() {
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                          std::chrono::system_clock::now().time_since_epoch())
                                          .count());
}

TEST(NewCommand, WritesVersion4GuidsThatNeverRepeat) {
    const ProgramRun run =
        RunProgram(ProgramPath(), {"new", "-n", std::to_string(kSample), "-f", "plain", "--lf"},
                   TestFolder(), "");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kSample));
    std::set<std::string> distinct;
    int bad = 0;
    for (const std::string& line : lines) {
        // The order of the checks matters: IsPlainText ends the condition for a short line before
        // the digits at 14 and 19 are looked up.
        if (!IsPlainText(line) || VersionDigit(line) != '4' || !HasRfcVariant(line)) {
            // Reports the first four bad lines and only counts the rest, so that an error in every
            // line does not print 100000 messages.
            if (++bad < 5) ADD_FAILURE() << "not an RFC 9562 version-4 text: " << line;
        }
        distinct.insert(line);
    }
    EXPECT_EQ(bad, 0);
    // The set keeps one copy of equal lines, so any repeat makes it smaller than the list.
    EXPECT_EQ(distinct.size(), lines.size());
}

TEST(NewCommand, WritesTimeOrderedGuidsInStrictlyIncreasingOrder) {
    // Read before the program starts and again after it ends, so each GUID's time must lie between
    // the two, both ends included.
    const std::uint64_t before = UnixMillisecondsNow();
    const ProgramRun run =
        RunProgram(ProgramPath(),
                   {"new", "--time-ordered", "-f", "plain", "-n", std::to_string(kSample), "--lf"},
                   TestFolder(), "");
    const std::uint64_t after = UnixMillisecondsNow();
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kSample));
    int bad = 0;
    // Each line is compared with its neighbour only. As the comparison is strict, that puts the
    // whole sample in order and rules out repeats too; the first line has no neighbour to compare
    // with.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        // Fixed-width lower-case hex: the text's order is the number's order.
        const bool ok = IsPlainText(line) && VersionDigit(line) == '7' && HasRfcVariant(line) &&
                        (i == 0 || lines[i - 1] < line) && UnixMilliseconds(line) >= before &&
                        UnixMilliseconds(line) <= after;
        // The count goes up only for a line that failed, since && stops at a good one. Again four
        // messages at most.
        if (!ok && ++bad < 5) {
            ADD_FAILURE() << "line " << i + 1 << ": " << line << " after "
                          << (i > 0 ? lines[i - 1] : "") << ", run between " << before << " and "
                          << after;
        }
    }
    EXPECT_EQ(bad, 0);
    // So many in so short a time: many share a millisecond, which the order must survive.
    EXPECT_LT(UnixMilliseconds(lines.back()) - UnixMilliseconds(lines.front()),
              static_cast<std::uint64_t>(kSample));
}

// Every form's texts read back, each as one text, in the form they were written in.
TEST(NewCommand, WritesEachFormAsTheDialogDoes) {
    for (int form = kFirstGuidForm; form <= kLastGuidForm; ++form) {
        for (const bool timeOrdered : {false, true}) {
            // --crlf fixes the line breaks on every system, so that the separators below can be
            // written out as they are.
            std::vector<std::string> arguments = {"new",   "-n", "50", "-f", std::to_string(form),
                                                  "--crlf"};
            if (timeOrdered) arguments.push_back("--time-ordered");
            const ProgramRun run = RunProgram(ProgramPath(), arguments, TestFolder(), "");
            ASSERT_EQ(run.status, 0) << run.err;
            // Each text ends with a line break, and an empty line stands between two of forms 1 to
            // 3: with one more line break, each text is followed by its separator.
            const std::string separator = form == kRegistryForm ? "\r\n" : "\r\n\r\n";
            // Two GUIDs in form 1 come as A, CR LF, CR LF, B, CR LF. The added CR LF completes the
            // separator after B, and the loop finds both texts without a special case for the
            // last.
            const std::string out = run.out + (form == kRegistryForm ? "" : "\r\n");
            std::size_t start = 0;
            int texts = 0;
            for (std::size_t end; (end = out.find(separator, start)) != std::string::npos;
                 start = end + separator.size(), ++texts) {
                const std::string text = out.substr(start, end - start);
                const ScanResult reading = ParseGuidText(text);
                ASSERT_TRUE(reading.ok) << text;
                // Reading alone would also accept a GUID written in some other form. Rendering
                // what was read in the form asked for, and comparing every character, shows that
                // the form is right too.
                EXPECT_EQ(text, RenderGuidForm(reading.guid, static_cast<GuidForm>(form)));
            }
            EXPECT_EQ(texts, 50) << "form " << form;
            // Nothing may be left over behind the last separator.
            EXPECT_EQ(start, out.size()) << "form " << form;
        }
    }
}

TEST(NewCommand, WritesOneRegistryGuidByDefault) {
    const ProgramRun run = RunProgram(ProgramPath(), {"new"}, TestFolder(), "");
    ASSERT_EQ(run.status, 0);
#ifdef _WIN32
    const std::string lineBreak = "\r\n";
#else
    const std::string lineBreak = "\n";
#endif
    // 36 digits and dashes plus two braces make 38. The size is asserted first because substr(38)
    // throws on a shorter text.
    ASSERT_EQ(run.out.size(), 38 + lineBreak.size()) << run.out;
    EXPECT_EQ(run.out.substr(38), lineBreak);
    const ScanResult reading = ParseGuidText(run.out.substr(0, 38));
    ASSERT_TRUE(reading.ok);
    EXPECT_EQ(run.out.substr(0, 38), FormatRegistryText(reading.guid));
    // Data3 is the third group as a 16-bit number, with the version in its top four bits: 0x4f60
    // >> 12 is 4.
    EXPECT_EQ(reading.guid.Data3 >> 12, 4) << "version 4";
}

// RFC 9562's own examples, and what a wrong namespace or a COUNT beside --name says.
TEST(NewCommand, WritesNameBasedGuids) {
    struct Case {
        std::vector<std::string> arguments;
        std::string out;
        // Only the start of the error output is compared, so more text may follow it. Where this
        // is empty, the error output is not checked at all.
        std::string errStart;
        int status;
    };
    // A name-based GUID depends on nothing but namespace and name. So the third case, which spells
    // out the @dns namespace as a GUID and gives the name twice, expects the first case's GUID two
    // times, in upper case.
    const Case cases[] = {
        {{"--namespace", "@dns", "--name", "www.example.com"},
         "2ed6657d-e927-568b-95e1-2665a8aea6a2\n",
         "",
         0},
        {{"--namespace", "@dns", "--name", "www.example.com", "--md5"},
         "5df41881-3aed-3515-88a7-2f4a814cf09e\n",
         "",
         0},
        {{"--namespace", "6ba7b810-9dad-11d1-80b4-00c04fd430c8", "--name", "www.example.com",
          "--name", "www.example.com", "--upper"},
         "2ED6657D-E927-568B-95E1-2665A8AEA6A2\n2ED6657D-E927-568B-95E1-2665A8AEA6A2\n",
         "",
         0},
        {{"--namespace", "@web", "--name", "x"},
         "",
         "morvik-cli: NS must be @dns, @url, @oid, @x500 or one GUID: '@web'\n",
         2},
        {{"--namespace", "@dns", "--name", "x", "-n", "2"},
         "",
         "morvik-cli: '-n' does not apply to '--name'\n",
         2},
        {{"--name", "x"}, "", "morvik-cli: '--name' needs a '--namespace'\n", 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"new", "-f", "plain", "--lf"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun run = RunProgram(ProgramPath(), arguments, TestFolder(), "");
        // The second argument serves as the case's label in a failure, so each case needs at least
        // two.
        EXPECT_EQ(run.out, c.out) << c.arguments[1];
        EXPECT_EQ(run.err.substr(0, c.errStart.size()), c.errStart) << c.arguments[1];
        EXPECT_EQ(run.status, c.status) << c.arguments[1];
    }
}

// --symbol and --external-name fill the markers of fresh GUIDs' forms; a template is written
// as it stands around the GUID. Several GUIDs under one --symbol are numbered from 1, so that
// each has a name of its own.
TEST(NewCommand, FillsNamesAndTemplates) {
    const ProgramRun named =
        RunProgram(ProgramPath(), {"new", "-f", "define", "--lf", "--symbol", "IID_IWidget"},
                   TestFolder(), "");
    ASSERT_EQ(named.status, 0);
    // The GUID is a fresh one, so it is read back from the output, and the expected text is then
    // built around it.
    const ScanResult reading = ParseGuidText(named.out);
    ASSERT_TRUE(reading.ok);
    std::string expected = RenderGuidForm(reading.guid, kDefineGuidForm) + "\r\n";
    // 8 is the length of the marker. If the form had no marker, find would give npos and replace
    // would throw, which fails the test.
    expected.replace(expected.find("<<name>>"), 8, "IID_IWidget");
    // The expected text is put together with CR LF, while the run was asked for --lf. Each pass
    // shortens one pair, until none is left.
    for (std::size_t at; (at = expected.find("\r\n")) != std::string::npos;) {
        expected.replace(at, 2, "\n");
    }
    EXPECT_EQ(named.out, expected);

    const ProgramRun efi = RunProgram(
        ProgramPath(),
        {"new", "-n", "2", "--lf", "--template", "EFI_GUID %s = %b;", "--symbol", "gWidgetGuid"},
        TestFolder(), "");
    ASSERT_EQ(efi.status, 0);
    const std::vector<std::string> lines = Lines(efi.out);
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The reader finds the GUID inside the template's other text. The whole line is then
        // rebuilt from it, with i + 1 as the number: "EFI_GUID gWidgetGuid1 = " begins the first
        // line.
        const ScanResult guid = ParseGuidText(lines[i]);
        ASSERT_TRUE(guid.ok);
        EXPECT_EQ(lines[i], "EFI_GUID gWidgetGuid" + std::to_string(i + 1) + " = " +
                                FormatBracedValueList(guid.guid) + ";");
    }
}

}  // namespace
}  // namespace morvik::cli::test
