// The command line of morvik-cli, parsed into plain data. Options may stand before or after the
// operands; "--" ends the options; "-" is an operand (standard input). Each command has a table
// of the options it takes, so that an option of another command is refused by the table itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "guid_forms.h"
#include "output_form.h"

namespace morvik::cli {

enum class Command { kNone, kNew, kRead };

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
    bool timeOrdered = false;
    bool lines = false;
    bool lineBreakGiven = false;
    LineBreak lineBreak = LineBreak::kLf;
    // The FILEs, as given.
    std::vector<std::string> files;
};

CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

extern const char kUsage[];
extern const char kHelp[];

}  // namespace morvik::cli
