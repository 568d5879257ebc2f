/*
 * Runs a program once with fork and execv and collects its exit status and output. The input is
 * written to a file first, the child puts its files or pipe in place of the standard streams, and
 * the parent waits before it reads the files back. The files have fixed names in the given folder,
 * so two runs must not share a folder at the same time.
 */
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "program_run.h"

namespace morvik::cli::test {

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, const std::string& input, OutputTarget target) {
    const std::string inPath = folder + "/.stdin";
    const std::string outPath = folder + "/.stdout";
    const std::string errPath = folder + "/.stderr";
    WriteFile(inPath, input);

    const bool toPipe =
        target == OutputTarget::kClosedPipe || target == OutputTarget::kFirstLineReader;
    int pipeEnds[2] = {-1, -1};
    if (toPipe) {
        if (::pipe(pipeEnds) != 0) throw std::runtime_error("pipe failed");
        // Closed before the fork, so that neither process holds a reading end.
        if (target == OutputTarget::kClosedPipe) ::close(pipeEnds[0]);
    }

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        // The parent must hold the only reading end, or its leaving would not break the pipe.
        if (target == OutputTarget::kFirstLineReader) ::close(pipeEnds[0]);
        const int in = ::open(inPath.c_str(), O_RDONLY);
        const int out =
            toPipe ? pipeEnds[1]
                   : ::open(target == OutputTarget::kFullDevice ? "/dev/full" : outPath.c_str(),
                            O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // dup shares one file position between both streams, so they follow each other in the file
        // instead of overwriting each other.
        const int err = target == OutputTarget::kWithErrors
                            ? ::dup(out)
                            : ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || out < 0 || err < 0) ::_exit(126);
        ::dup2(in, 0);
        ::dup2(out, 1);
        ::dup2(err, 2);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // While the parent held a writing end, its read below would never see the end of an output
    // without a line break.
    if (toPipe) ::close(pipeEnds[1]);
    if (child < 0) throw std::runtime_error("fork failed");

    ProgramRun run;
    if (target == OutputTarget::kFirstLineReader) {
        char c = 0;
        while (c != '\n' && ::read(pipeEnds[0], &c, 1) == 1) run.out += c;
        ::close(pipeEnds[0]);
    }
    int waitStatus = 0;
    ::waitpid(child, &waitStatus, 0);
    // A program ended by a signal gets a status no exit can give, so that no test mistakes it.
    run.status = WIFEXITED(waitStatus) ? WEXITSTATUS(waitStatus) : 1000 + WTERMSIG(waitStatus);
    if (target == OutputTarget::kFile || target == OutputTarget::kWithErrors) {
        run.out = ReadFile(outPath);
    }
    if (target != OutputTarget::kWithErrors) run.err = ReadFile(errPath);
    return run;
}

}  // namespace morvik::cli::test
