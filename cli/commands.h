// The commands of morvik-cli. Each returns the exit status; a failed write is left for the
// caller to find in the output.
#pragma once

#include <string>

#include "command_line.h"
#include "output/text_output.h"

namespace morvik::cli {

// The exit statuses, as grep's: 1 is an answer ("nothing found"), 2 is trouble.
constexpr int kExitSuccess = 0;
constexpr int kExitNotFound = 1;  // a text without a GUID; for find, none found or a clash
constexpr int kExitTrouble = 2;   // a file that cannot be read, a write that failed
constexpr int kExitUsage = 2;     // a wrong command line

// Writes "morvik-cli: " and the message on standard error, after what `output` holds so far.
void ReportProblem(TextOutput& output, const std::string& message);

int RunNew(const CommandLine& commandLine, TextOutput& output);
int RunRead(const CommandLine& commandLine, TextOutput& output);
int RunFind(const CommandLine& commandLine, TextOutput& output);
int RunInspect(const CommandLine& commandLine, TextOutput& output);

// The whole program, given its arguments (UTF-8, without the program's name).
int MorvikCli(const std::vector<std::string>& arguments);

}  // namespace morvik::cli
