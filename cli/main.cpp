// morvik-cli: Morvik's forms and reader on the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "command_line.h"
#include "commands.h"
#include "system.h"
#include "text_output.h"

int main(int argc, char** argv) {
    using namespace morvik::cli;
    PrepareStandardStreams();
    // Our own large blocks go straight to the system, without a second copy in stdio.
    std::setvbuf(stdout, nullptr, _IONBF, 0);

    const CommandLine commandLine =
        ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    const morvik::LineBreak lineBreak =
        commandLine.lineBreakGiven ? commandLine.lineBreak : SystemLineBreak();
    TextOutput output(stdout, lineBreak);

    int status = kExitSuccess;
    if (commandLine.help) {
        output.WriteLines(kHelp);
    } else if (commandLine.version) {
        output.WriteLines("morvik-cli " MORVIK_VERSION "\n");
    } else if (!commandLine.error.empty()) {
        std::fprintf(stderr, "morvik-cli: %s\n%s", commandLine.error.c_str(), kUsage);
        return kExitUsage;
    } else if (commandLine.command == Command::kNew) {
        status = RunNew(commandLine, output);
    } else {
        status = RunRead(commandLine, output, SystemLeadByteTest());
    }

    if (!output.Flush()) {
        ReportProblem("write error: " + output.FailureReason());
        return kExitTrouble;
    }
    return status;
}
