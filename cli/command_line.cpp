/*
 * Turns the argument list of morvik-cli into a CommandLine by means of tables: a row for an option
 * says how it is spelled and what it sets, and a row for a command lists the options it takes. The
 * arguments are walked twice. The first pass finds the command, since its table decides which
 * options the second pass accepts; the second applies the options in order and gathers the
 * operands. Problems travel as message strings, empty meaning success, and the first one is kept.
 * Rules that involve several options wait until the walk is over, because options may come in any
 * order.
 */
#include "command_line.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "names/name_rule.h"
#include "output/guid_template.h"
#include "strict_reading.h"

namespace morvik::cli {

namespace {

// Sets what an option says; returns what is wrong with its value, or nothing. `shown` is the
// option as the user wrote it ("-n" or "--count"), for the message.
using ApplyOption = std::string (*)(CommandLine& result, std::string_view value,
                                    const std::string& shown);

// A row has either `flag` or `apply`. ParseCommandLine tests `flag` first and calls `apply`
// without a null check, so a row with neither would crash when its option is used.
struct OptionRow {
    char shortName;  // 0: none
    const char* longName;
    bool takesValue;
    ApplyOption apply;  // null for a flag
    // The flag the option sets, where it is one.
    bool CommandLine::*flag = nullptr;
};

std::string Quoted(std::string_view text) {
    return "'" + std::string(text) + "'";
}

// What a whole number's decimal digits say, read up to `most`.
enum class WholeNumber { kRead, kNotANumber, kAboveMost };

// Checks the characters first, so signs, spaces and an empty text are kNotANumber, while leading
// zeros pass. `number` holds the result only on kRead: it is untouched on kNotANumber and holds a
// partial value on kAboveMost. `most` must be at least 9, or `most - digit` below could wrap
// around.
WholeNumber ReadWholeNumber(std::string_view value, std::uint64_t most, std::uint64_t& number) {
    if (value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos) {
        return WholeNumber::kNotANumber;
    }
    number = 0;
    for (const char c : value) {
        const unsigned digit = static_cast<unsigned>(c - '0');
        // Tests before multiplying, so that nothing overflows even when `most` is UINT64_MAX. With
        // `most` 256, "256" reaches 25 and then digit 6: (256 - 6) / 10 is 25, not exceeded,
        // giving 256. For "257" the limit is (256 - 7) / 10 = 24, and 25 is above it.
        if (number > (most - digit) / 10) return WholeNumber::kAboveMost;
        number = number * 10 + digit;
    }
    return WholeNumber::kRead;
}

// Zero is accepted here. `countGiven` is kept beside the number because an explicit 1 looks like
// the default, and CheckCombination has to tell them apart.
std::string ApplyCount(CommandLine& result, std::string_view value, const std::string&) {
    std::uint64_t count = 0;
    switch (ReadWholeNumber(value, UINT64_MAX, count)) {
        case WholeNumber::kNotANumber:
            return "COUNT must be a whole number: " + Quoted(value);
        case WholeNumber::kAboveMost:
            return "COUNT is too large: " + Quoted(value) + " (at most " +
                   std::to_string(UINT64_MAX) + ")";
        case WholeNumber::kRead:
            break;
    }
    result.count = count;
    result.countGiven = true;
    return {};
}

// `formGiven` lets CheckCombination refuse a form beside a template even when the form named is
// the default one.
std::string ApplyForm(CommandLine& result, std::string_view value, const std::string&) {
    const auto form = FormNamed(value);
    if (!form) {
        return "unknown FORM " + Quoted(value) + " (" + kFormNames + ")";
    }
    result.form = *form;
    result.formGiven = true;
    return {};
}

// Unlike the report options, --crlf and --lf may both be given: the later one wins.
std::string ApplyCrLf(CommandLine& result, std::string_view, const std::string&) {
    result.lineBreakGiven = true;
    result.lineBreak = LineBreak::kCrLf;
    return {};
}

std::string ApplyLf(CommandLine& result, std::string_view, const std::string&) {
    result.lineBreakGiven = true;
    result.lineBreak = LineBreak::kLf;
    return {};
}

// kOccurrences is the default and so doubles as "none chosen yet". Repeating the same report is
// therefore allowed, and a different one after it is refused.
std::string ApplyReport(CommandLine& result, FindReport report) {
    if (result.findReport != FindReport::kOccurrences && result.findReport != report) {
        return "'--duplicates' and '--conflicts' exclude each other";
    }
    result.findReport = report;
    return {};
}

std::string ApplyDuplicates(CommandLine& result, std::string_view, const std::string&) {
    return ApplyReport(result, FindReport::kDuplicates);
}

std::string ApplyConflicts(CommandLine& result, std::string_view, const std::string&) {
    return ApplyReport(result, FindReport::kConflicts);
}

// --json is --format json: the two may stand together only when they agree.
std::string SetFindFormat(CommandLine& result, FindFormat format, const std::string& shown) {
    // `findFormatGiven` is needed because kText is the default: without it, --format text followed
    // by --json would pass as a first choice instead of a clash.
    if (result.findFormatGiven && result.findFormat != format) {
        return Quoted(shown) + " asks for another format than an option before it";
    }
    result.findFormat = format;
    result.findFormatGiven = true;
    return {};
}

// Names are compared exactly, so "JSON" is unknown. A name added here belongs in the message below
// too.
std::string ApplyFormat(CommandLine& result, std::string_view value, const std::string& shown) {
    const std::pair<std::string_view, FindFormat> formats[] = {{"text", FindFormat::kText},
                                                               {"json", FindFormat::kJson},
                                                               {"sarif", FindFormat::kSarif},
                                                               {"github", FindFormat::kGithub}};
    for (const auto& [name, format] : formats) {
        if (value == name) return SetFindFormat(result, format, shown);
    }
    return "unknown FORMAT " + Quoted(value) + " (text, json, sarif or github)";
}

// Sets `json` as well as the format because the option is shared: `inspect` takes --json but has
// no --format.
std::string ApplyJson(CommandLine& result, std::string_view, const std::string& shown) {
    result.json = true;
    return SetFindFormat(result, FindFormat::kJson, shown);
}

// The value may be read as several GUIDs as long as they are all equal; none, or two different
// ones, is an error. The GUID is copied into the result while the local reader still exists.
// Repeating the option adds to the list.
std::string ApplyGuid(CommandLine& result, std::string_view value, const std::string& shown) {
    StrictTextReader reader;
    const std::vector<NamedGuid>& guids = reader.Whole(value);
    const bool one = !guids.empty() && std::all_of(guids.begin(), guids.end(), [&](const auto& g) {
        return g.guid == guids.front().guid;
    });
    if (!one) return Quoted(shown) + " needs one GUID: " + Quoted(value);
    result.findGuids.push_back(guids.front().guid);
    return {};
}

std::string ApplyFindName(CommandLine& result, std::string_view value, const std::string& shown) {
    if (value.empty()) return Quoted(shown) + " needs a NAME";
    // A name whose key under the name rule is empty has nothing left to compare by, so it is
    // refused here instead of being searched for.
    if (NameRuleKey(value).empty()) {
        return Quoted(shown) +
               " needs a NAME of its own, more than a prefix and Guid: " + Quoted(value);
    }
    result.findNames.emplace_back(value);
    return {};
}

std::string ApplyKnown(CommandLine& result, std::string_view value, const std::string& shown) {
    if (value.empty()) return Quoted(shown) + " needs a PATH";
    result.knownPaths.emplace_back(value);
    return {};
}

std::string ApplyAllow(CommandLine& result, std::string_view value, const std::string&) {
    result.allowFiles.emplace_back(value);
    return {};
}

std::string ApplyThreads(CommandLine& result, std::string_view value, const std::string& shown) {
    std::uint64_t threads = 0;
    // The test for zero is separate because ReadWholeNumber has no lower limit. Zero must not get
    // through: in `findThreads` it means that the option was not given.
    if (ReadWholeNumber(value, kMaxFindThreads, threads) != WholeNumber::kRead || threads < 1) {
        return Quoted(shown) + " needs a whole number from 1 to " +
               std::to_string(kMaxFindThreads) + ": " + Quoted(value);
    }
    result.findThreads = static_cast<unsigned>(threads);
    return {};
}

// The template is stored before it is checked. That is harmless, since a message from
// CheckTemplate ends up in `error`, and then the other fields are not to be used.
std::string ApplyTemplate(CommandLine& result, std::string_view value, const std::string&) {
    result.templateText = std::string(value);
    result.templateGiven = true;
    return CheckTemplate(value);
}

std::string ApplySymbol(CommandLine& result, std::string_view value, const std::string& shown) {
    if (value.empty()) return Quoted(shown) + " needs a NAME";
    result.symbol = std::string(value);
    return {};
}

std::string ApplyExternalName(CommandLine& result, std::string_view value,
                              const std::string& shown) {
    if (value.empty()) return Quoted(shown) + " needs a NAME";
    result.externalName = std::string(value);
    return {};
}

std::string ApplyNamespace(CommandLine& result, std::string_view value, const std::string&) {
    result.nameSpace = std::string(value);
    return {};
}

// Adds to the list, so each --name on the line counts, in the order given; --namespace instead
// keeps the last value.
std::string ApplyName(CommandLine& result, std::string_view value, const std::string&) {
    result.names.emplace_back(value);
    return {};
}

const OptionRow kCount = {'n', "count", true, ApplyCount};
const OptionRow kForm = {'f', "form", true, ApplyForm};
const OptionRow kTimeOrdered = {0, "time-ordered", false, nullptr, &CommandLine::timeOrdered};
const OptionRow kLines = {0, "lines", false, nullptr, &CommandLine::lines};
const OptionRow kCrLf = {0, "crlf", false, ApplyCrLf};
const OptionRow kLf = {0, "lf", false, ApplyLf};
const OptionRow kDuplicates = {0, "duplicates", false, ApplyDuplicates};
const OptionRow kConflicts = {0, "conflicts", false, ApplyConflicts};
const OptionRow kAllow = {0, "allow", true, ApplyAllow};
const OptionRow kJson = {0, "json", false, ApplyJson};
const OptionRow kFormat = {0, "format", true, ApplyFormat};
const OptionRow kGuid = {0, "guid", true, ApplyGuid};
const OptionRow kKnown = {0, "known", true, ApplyKnown};
// Spelled like kName but filling `findNames`. The two can coexist because no command lists both.
// Rows that share a spelling must agree on `takesValue`, since FindCommand looks options up before
// it knows the command.
const OptionRow kFindName = {0, "name", true, ApplyFindName};
const OptionRow kMacros = {0, "macros", false, nullptr, &CommandLine::countMacros};
const OptionRow kThreads = {'j', "threads", true, ApplyThreads};
const OptionRow kUpper = {0, "upper", false, nullptr, &CommandLine::upperCase};
const OptionRow kTemplate = {0, "template", true, ApplyTemplate};
const OptionRow kSymbol = {0, "symbol", true, ApplySymbol};
const OptionRow kExternalName = {0, "external-name", true, ApplyExternalName};
const OptionRow kNamespace = {0, "namespace", true, ApplyNamespace};
const OptionRow kName = {0, "name", true, ApplyName};
const OptionRow kMd5 = {0, "md5", false, nullptr, &CommandLine::md5};
const OptionRow kQuiet = {'q', "quiet", false, nullptr, &CommandLine::quiet};
const OptionRow kAsDialog = {0, "as-dialog", false, nullptr, &CommandLine::asDialog};
const OptionRow kNoHeader = {0, "no-header", false, nullptr, &CommandLine::noHeader};
const OptionRow kHelpOption = {'h', "help", false, nullptr, &CommandLine::help};
const OptionRow kVersion = {'V', "version", false, nullptr, &CommandLine::version};

struct CommandRow {
    const char* name;
    Command command;
    std::vector<const OptionRow*> options;
    // When false, an operand after the command's name is an error.
    bool takesFiles;
};

// The order of the rows shows in messages: CommandsTaking names commands in this order, so --json
// given to `new` is reported as being for 'find' and 'inspect'.
const CommandRow kCommands[] = {
    {"new",
     Command::kNew,
     {&kCount, &kForm, &kTimeOrdered, &kNamespace, &kName, &kMd5, &kUpper, &kTemplate, &kSymbol,
      &kExternalName, &kCrLf, &kLf, &kHelpOption, &kVersion},
     false},
    {"read",
     Command::kRead,
     {&kForm, &kLines, &kQuiet, &kAsDialog, &kUpper, &kTemplate, &kSymbol, &kExternalName, &kCrLf,
      &kLf, &kHelpOption, &kVersion},
     true},
    {"find",
     Command::kFind,
     {&kDuplicates, &kConflicts, &kMacros, &kAllow, &kKnown, &kGuid, &kFindName, &kJson, &kFormat,
      &kThreads, &kCrLf, &kLf, &kHelpOption, &kVersion},
     true},
    {"inspect",
     Command::kInspect,
     {&kJson, &kNoHeader, &kCrLf, &kLf, &kHelpOption, &kVersion},
     true},
};

// What may stand before the command: the options every command takes.
const std::vector<const OptionRow*> kGlobalOptions = {&kHelpOption, &kVersion};

// Written by hand, so a command added to kCommands has to be added here too.
const std::string kCommandNames = "'new', 'read', 'find' or 'inspect'";

// An argument that stands for an option: "-x...", "--name[=value]", but not "-" or "--".
struct OptionWord {
    std::string name;   // "n" or "count"
    std::string shown;  // "-n" or "--count"
    bool isLong = false;
    // Tells "--count=", which attaches an empty value, from "--count", which takes the next
    // argument as its value.
    bool valueAttached = false;
    // Points into the argument it was read from, which must outlive this word.
    std::string_view value;
};

// A lone "-" is too short to match and "--" is excluded, but "-5" does count as an option.
bool IsOption(const std::string& argument) {
    return argument.size() >= 2 && argument[0] == '-' && argument != "--";
}

// Needs an argument that passed IsOption, since it reads the second character unchecked.
OptionWord ReadOptionWord(const std::string& argument) {
    OptionWord word;
    if (argument[1] == '-') {
        const std::size_t equals = argument.find('=');
        word.isLong = true;
        // For "--count=5" the "=" is at index 7, so the name is the 5 characters from index 2,
        // "count", and the value is "5". Without "=", npos as the length takes the rest of the
        // argument.
        word.name = argument.substr(2, equals == std::string::npos ? equals : equals - 2);
        word.shown = "--" + word.name;
        if (equals != std::string::npos) {
            word.value = std::string_view(argument).substr(equals + 1);
            word.valueAttached = true;
        }
    } else {
        // A short option is one letter, and what follows is its value: "-n5" gives "5", and "-n=5"
        // gives "=5". Flags cannot be bundled: "-qh" is read as -q with the value "h" and refused.
        word.name = argument.substr(1, 1);
        word.shown = argument.substr(0, 2);
        if (argument.size() > 2) {
            word.value = std::string_view(argument).substr(2);
            word.valueAttached = true;
        }
    }
    return word;
}

// Long names must match in full, with no abbreviations, and "--n" does not find the row of "-n".
const OptionRow* FindOption(const std::vector<const OptionRow*>& table, const OptionWord& word) {
    for (const OptionRow* row : table) {
        if (word.isLong ? word.name == row->longName
                        : row->shortName != 0 && word.name[0] == row->shortName) {
            return row;
        }
    }
    return nullptr;
}

// The option named by `word` in any command's table.
const OptionRow* FindAnyOption(const OptionWord& word) {
    for (const CommandRow& command : kCommands) {
        if (const OptionRow* row = FindOption(command.options, word)) return row;
    }
    return nullptr;
}

// "'new'", "'new' and 'read'", "'new', 'read' and 'find'": the commands that take `word`.
std::string CommandsTaking(const OptionWord& word) {
    std::vector<std::string> names;
    for (const CommandRow& command : kCommands) {
        if (FindOption(command.options, word)) names.push_back(Quoted(command.name));
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With three names the second is preceded by ", " and the third by " and "; with two, the
        // second gets " and " at once.
        if (i > 0) text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

// The command is the first operand; finding it needs to know which options take a value.
const CommandRow* FindCommand(const std::vector<std::string>& arguments, std::string& name) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            if (i + 1 < arguments.size()) name = arguments[i + 1];
            break;
        }
        if (!IsOption(argument)) {
            name = argument;
            break;
        }
        const OptionWord word = ReadOptionWord(argument);
        const OptionRow* row = FindAnyOption(word);
        // In "-n 5 new" the 5 belongs to -n and must be skipped, or it would be taken for the
        // command. With "-n5" there is nothing to skip.
        if (row && row->takesValue && !word.valueAttached) ++i;
    }
    for (const CommandRow& command : kCommands) {
        if (name == command.name) return &command;
    }
    return nullptr;
}

// What the options of one command say together.
std::string CheckCombination(const CommandLine& result) {
    // Passes on an error found earlier, so the caller can assign the return value to `error`
    // without losing it.
    if (!result.error.empty()) return result.error;
    const bool nameBased = !result.names.empty() || !result.nameSpace.empty() || result.md5;
    if (result.command == Command::kNew && nameBased) {
        if (result.names.empty()) return "'--namespace' needs at least one '--name'";
        if (result.nameSpace.empty()) return "'--name' needs a '--namespace'";
        if (result.timeOrdered) return "'--time-ordered' and '--name' exclude each other";
        if (result.countGiven) return "'-n' does not apply to '--name'";
    }
    if (result.templateGiven && result.formGiven) {
        return "'--template' and '-f' exclude each other";
    }
    // Checked here and not when --macros is read, because --duplicates may come after it.
    if (result.command == Command::kFind && result.countMacros &&
        result.findReport != FindReport::kDuplicates) {
        return "'--macros' is for '--duplicates'";
    }
    if (result.command == Command::kRead && result.asDialog && result.templateGiven) {
        return "'--template' is not for '--as-dialog'";
    }
    return {};
}

}  // namespace

// A const array at namespace scope is private to its source file by default; the extern
// declaration in command_line.h is what makes this one visible to others.
const char kHelpHint[] = "Try 'morvik-cli --help'.\n";

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    std::string commandName;
    const CommandRow* command = FindCommand(arguments, commandName);
    // Without a known command, just the global options are accepted; others are still recognised
    // below so that their values can be stepped over.
    const std::vector<const OptionRow*>& table = command ? command->options : kGlobalOptions;

    std::vector<std::string> operands;
    bool optionsEnded = false;
    auto fail = [&result](std::string message) {
        // Keeps the first problem and lets the loop go on, so that a --help further along is still
        // seen.
        if (result.error.empty()) result.error = std::move(message);
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (optionsEnded || !IsOption(argument)) {
            operands.push_back(argument);
            continue;
        }
        const OptionWord word = ReadOptionWord(argument);
        const OptionRow* row = FindOption(table, word);
        if (!row) {
            const OptionRow* other = FindAnyOption(word);
            if (!other) {
                fail("unknown option " + Quoted(argument));
            } else if (command) {
                fail(Quoted(word.shown) + " is for " + CommandsTaking(word));
            } else if (other->takesValue && !word.valueAttached) {
                // In "-n 5 foo" this steps over the 5, so that the message names 'foo' as the
                // unknown command.
                ++i;  // the missing or unknown command is what gets reported
            }
            continue;
        }
        std::string_view value = word.value;
        if (row->takesValue && !word.valueAttached) {
            if (i + 1 == arguments.size()) {
                fail("option " + Quoted(word.shown) + " needs a value");
                continue;
            }
            // The next argument is taken whatever it looks like: in "--name --help" the text
            // "--help" is the name and no help is asked for.
            value = arguments[++i];
        } else if (!row->takesValue && word.valueAttached) {
            fail("option " + Quoted(word.shown) + " takes no value");
            continue;
        }
        if (row->flag) {
            result.*(row->flag) = true;
            continue;
        }
        const std::string problem = row->apply(result, value, word.shown);
        if (!problem.empty()) fail(problem);
    }
    // Comes before the error check so that help or version overrides mistakes elsewhere on the
    // line. `command` stays kNone and `files` empty, even if a command was named.
    if (result.help || result.version) {
        result.error.clear();
        return result;
    }
    if (!result.error.empty()) return result;

    if (!command) {
        result.error = operands.empty()
                           ? "no command: " + kCommandNames
                           : "unknown command " + Quoted(operands[0]) + ": " + kCommandNames;
        return result;
    }
    result.command = command->command;
    // The first operand is the command itself. It is there because both passes skip the same
    // option values once the line has no error, so a command found by FindCommand is also the
    // first operand here.
    operands.erase(operands.begin());
    if (!command->takesFiles && !operands.empty()) {
        result.error = Quoted(command->name) + " takes no FILE: " + Quoted(operands[0]);
    }
    result.files = std::move(operands);
    result.error = CheckCombination(result);
    return result;
}

}  // namespace morvik::cli
