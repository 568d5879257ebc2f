// The command line of morvik-cli, parsed into plain data. Options may stand before or after the
// operands; "--" ends the options; "-" is an operand (standard input). Each command has a table
// of the options it takes, so that an option of another command is refused by the table itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "forms/guid_forms.h"
#include "output/output_form.h"

namespace morvik::cli {

enum class Command { kNone, kNew, kRead, kFind, kInspect };

// What `find` reports: every occurrence, or the groups that clash.
enum class FindReport { kOccurrences, kDuplicates, kConflicts };
// How `find` writes it.
enum class FindFormat { kText, kJson, kSarif, kGithub };

struct CommandLine {
    // --help or --version, wherever they stand, win over anything else on the line.
    bool help = false;
    bool version = false;
    // Set when the command line is wrong; then nothing else is to be trusted.
    std::string error;

    Command command = Command::kNone;
    bool formGiven = false;
    OutputForm form = OutputForm::kRegistry;
    std::uint64_t count = 1;
    bool countGiven = false;
    bool timeOrdered = false;
    bool lines = false;
    bool lineBreakGiven = false;
    LineBreak lineBreak = LineBreak::kLf;
    // The hex digits of the forms beyond the dialog's in upper case.
    bool upperCase = false;
    // Written for each GUID in place of FORM, its placeholders filled; empty: none given.
    std::string templateText;
    bool templateGiven = false;
    // Fill the markers of forms 1 to 3: "<<name>>" and "<<class>>", "<<external_name>>".
    std::string symbol;
    std::string externalName;

    // new: name-based GUIDs, one for each --name, in the namespace given.
    std::string nameSpace;
    std::vector<std::string> names;
    bool md5 = false;

    // read
    bool quiet = false;
    bool asDialog = false;

    // inspect
    bool noHeader = false;
    FindReport findReport = FindReport::kOccurrences;
    std::vector<std::string> allowFiles;
    // find --guid and --name: only those GUIDs' or names' places.
    std::vector<GUID> findGuids;
    std::vector<std::string> findNames;
    // find --known: read too, but a clash only there is not reported.
    std::vector<std::string> knownPaths;
    // find --duplicates --macros: every name counts, not only those of the firmest standing.
    bool countMacros = false;
    // find -j: the threads that search, 1 to kMaxFindThreads; 0 when not given (find chooses).
    unsigned findThreads = 0;
    bool json = false;  // find, inspect
    FindFormat findFormat = FindFormat::kText;
    bool findFormatGiven = false;
    // The FILEs or PATHs, as given.
    std::vector<std::string> files;
};

constexpr unsigned kMaxFindThreads = 256;

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What follows the one line of a usage error.
extern const char kHelpHint[];
extern const char kHelp[];

}  // namespace morvik::cli
