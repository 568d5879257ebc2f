/*
 * Takes a run from its arguments to its exit status. The streams are prepared before anything is
 * written, then one handler writes through a single TextOutput. The final flush comes after the
 * handler, because only then is the outcome of the writing known.
 */
#include <cstdio>

#include "commands.h"
#include "system/system.h"

namespace morvik::cli {

int MorvikCli(const std::vector<std::string>& arguments) {
    PrepareStandardStreams();
    // Our own large blocks go straight to the system, without a second copy in stdio.
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    const CommandLine commandLine = ParseCommandLine(arguments);
    const LineBreak lineBreak =
        commandLine.lineBreakGiven ? commandLine.lineBreak : SystemLineBreak();
    TextOutput output(stdout, lineBreak);

    int status = kExitSuccess;
    // Help and version are tested before the error, so they win when a command line sets both.
    if (commandLine.help) {
        output.WriteLines(kHelp);
    } else if (commandLine.version) {
        output.WriteLines("morvik-cli " MORVIK_VERSION "\n");
    } else if (!commandLine.error.empty()) {
        const std::string message = "morvik-cli: " + commandLine.error + "\n" + kHelpHint;
        WriteStandardStream(stderr, message.data(), message.size());
        return kExitUsage;
    } else if (commandLine.command == Command::kNew) {
        status = RunNew(commandLine, output);
    } else if (commandLine.command == Command::kRead) {
        status = RunRead(commandLine, output);
    } else if (commandLine.command == Command::kFind) {
        status = RunFind(commandLine, output);
    } else {
        status = RunInspect(commandLine, output);
    }

    // A failed write replaces the handler's status: even kExitNotFound becomes kExitTrouble.
    if (!output.Flush()) {
        ReportProblem(output, "write error: " + output.FailureReason());
        return kExitTrouble;
    }
    return status;
}

}  // namespace morvik::cli
