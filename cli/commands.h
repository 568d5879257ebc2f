// The commands of morvik-cli. Each returns the exit status (exit_status.h) and says its problems
// with ReportProblem; a failed write is left for the caller to find in the output.
#pragma once

#include <string>
#include <vector>

#include "command_line.h"
#include "exit_status.h"
#include "output/problem_report.h"
#include "output/text_output.h"

namespace morvik::cli {

int RunNew(const CommandLine& commandLine, TextOutput& output);
int RunRead(const CommandLine& commandLine, TextOutput& output);
int RunFind(const CommandLine& commandLine, TextOutput& output);
int RunInspect(const CommandLine& commandLine, TextOutput& output);

// The whole program, given its arguments (UTF-8, without the program's name).
int MorvikCli(const std::vector<std::string>& arguments);

}  // namespace morvik::cli
