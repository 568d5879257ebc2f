#include "command_line.h"

#include <string_view>

namespace morvik::cli {

const char kUsage[] =
    "Usage: morvik-cli new  [-n COUNT] [-f FORM] [--time-ordered] [--crlf | --lf]\n"
    "       morvik-cli read [-f FORM] [--lines] [--crlf | --lf] [FILE ...]\n"
    "Try 'morvik-cli --help' for more.\n";

const char kHelp[] =
    "Usage: morvik-cli new  [-n COUNT] [-f FORM] [--time-ordered] [--crlf | --lf]\n"
    "       morvik-cli read [-f FORM] [--lines] [--crlf | --lf] [FILE ...]\n"
    "\n"
    "Writes GUIDs as source text, and reads GUIDs back out of source text, as Morvik does.\n"
    "\n"
    "new   writes COUNT (default 1) fresh GUIDs in FORM (default registry).\n"
    "read  reads each FILE (standard input when there is none, or for '-') as one text and\n"
    "      writes the GUID in it in FORM, by default in the form Morvik would check for it.\n"
    "\n"
    "  -n, --count COUNT   how many GUIDs 'new' writes\n"
    "  -f, --form FORM     1 or olecreate, 2 or define, 3 or struct, 4 or registry, or plain\n"
    "                      (the 36-character text without braces, lower case)\n"
    "      --time-ordered  version-7 GUIDs: Unix milliseconds first, then random bits;\n"
    "                      each one greater than the one before\n"
    "      --lines         'read' reads every line as a text of its own\n"
    "      --crlf, --lf    line breaks to write (the last one given counts); the default is\n"
    "                      the system's\n"
    "  -h, --help          this help\n"
    "      --version       the version\n"
    "\n"
    "Each text ends with a line break; an empty line stands between two texts when either is\n"
    "of forms 1 to 3.\n"
    "Exit status: 0 when all went well, 1 when a text had no GUID or a file or a write\n"
    "failed (the rest is still done), 2 for a wrong command line.\n";

namespace {

enum class Option { kCount, kForm, kTimeOrdered, kLines, kCrLf, kLf, kHelp, kVersion };

struct OptionEntry {
    char shortName;  // 0: none
    const char* longName;
    bool takesValue;
    Option option;
};

const OptionEntry kOptions[] = {
    {'n', "count", true, Option::kCount},
    {'f', "form", true, Option::kForm},
    {0, "time-ordered", false, Option::kTimeOrdered},
    {0, "lines", false, Option::kLines},
    {0, "crlf", false, Option::kCrLf},
    {0, "lf", false, Option::kLf},
    {'h', "help", false, Option::kHelp},
    {0, "version", false, Option::kVersion},
};

const OptionEntry* LongOption(std::string_view name) {
    for (const OptionEntry& entry : kOptions) {
        if (name == entry.longName) return &entry;
    }
    return nullptr;
}

const OptionEntry* ShortOption(char name) {
    for (const OptionEntry& entry : kOptions) {
        if (entry.shortName != 0 && name == entry.shortName) return &entry;
    }
    return nullptr;
}

bool ParseCount(std::string_view text, std::uint64_t& count) {
    if (text.empty()) return false;
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        const unsigned digit = static_cast<unsigned>(c - '0');
        if (value > (UINT64_MAX - digit) / 10) return false;
        value = value * 10 + digit;
    }
    count = value;
    return true;
}

// Options given for the other command.
struct CommandOnlyUse {
    bool count = false;
    bool timeOrdered = false;
    bool lines = false;
};

void ApplyOption(const OptionEntry& entry, std::string_view value, CommandLine& result,
                 CommandOnlyUse& used) {
    switch (entry.option) {
        case Option::kCount:
            used.count = true;
            if (!ParseCount(value, result.count)) {
                result.error = "COUNT must be a whole number: '" + std::string(value) + "'";
            }
            break;
        case Option::kForm:
            if (const auto form = FormNamed(value)) {
                result.form = *form;
                result.formGiven = true;
            } else {
                result.error = "unknown FORM '" + std::string(value) +
                               "' (1, olecreate, 2, define, 3, struct, 4, registry or plain)";
            }
            break;
        case Option::kTimeOrdered:
            used.timeOrdered = result.timeOrdered = true;
            break;
        case Option::kLines:
            used.lines = result.lines = true;
            break;
        case Option::kCrLf:
        case Option::kLf:
            result.lineBreakGiven = true;
            result.lineBreak = entry.option == Option::kCrLf ? LineBreak::kCrLf : LineBreak::kLf;
            break;
        case Option::kHelp:
            result.help = true;
            break;
        case Option::kVersion:
            result.version = true;
            break;
    }
}

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    CommandOnlyUse used;
    std::vector<std::string> operands;
    bool optionsEnded = false;

    for (std::size_t i = 0; i < arguments.size() && result.error.empty(); ++i) {
        const std::string& argument = arguments[i];
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }

        const OptionEntry* entry = nullptr;
        std::string shownName;
        std::string_view value;
        bool valueAttached = false;
        if (argument[1] == '-') {
            const std::size_t equals = argument.find('=');
            const std::string name =
                argument.substr(2, equals == std::string::npos ? equals : equals - 2);
            entry = LongOption(name);
            shownName = "--" + name;
            if (equals != std::string::npos) {
                value = std::string_view(argument).substr(equals + 1);
                valueAttached = true;
            }
        } else {
            entry = ShortOption(argument[1]);
            shownName = argument.substr(0, 2);
            if (argument.size() > 2) {
                value = std::string_view(argument).substr(2);
                valueAttached = true;
            }
        }
        if (!entry) {
            result.error = "unknown option '" + argument + "'";
            break;
        }
        if (entry->takesValue && !valueAttached) {
            if (i + 1 == arguments.size()) {
                result.error = "option '" + shownName + "' needs a value";
                break;
            }
            value = arguments[++i];
        } else if (!entry->takesValue && valueAttached) {
            result.error = "option '" + shownName + "' takes no value";
            break;
        }
        ApplyOption(*entry, value, result, used);
    }
    if (result.help || result.version || !result.error.empty()) return result;

    if (operands.empty()) {
        result.error = "no command: 'new' or 'read'";
        return result;
    }
    if (operands[0] == "new") {
        result.command = Command::kNew;
        if (operands.size() > 1) result.error = "'new' takes no FILE: '" + operands[1] + "'";
        if (used.lines) result.error = "'--lines' is for 'read'";
    } else if (operands[0] == "read") {
        result.command = Command::kRead;
        result.files.assign(operands.begin() + 1, operands.end());
        if (used.count) result.error = "'-n' is for 'new'";
        if (used.timeOrdered) result.error = "'--time-ordered' is for 'new'";
    } else {
        result.error = "unknown command '" + operands[0] + "': 'new' or 'read'";
    }
    return result;
}

}  // namespace morvik::cli
