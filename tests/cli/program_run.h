// Runs morvik-cli as a user's shell would: its standard input from a file, its standard output
// and error into files, in a folder of the test's choosing; then hands back the exact bytes.
// One file per system starts the process (program_run_posix.cpp, program_run_windows.cpp);
// program_run.cpp holds what both share.
#pragma once

#include <string>
#include <vector>

namespace morvik::cli::test {

// Where the program's standard output goes.
enum class OutputTarget {
    kFile,        // a file, read back afterwards
    kClosedPipe,  // a pipe whose reading end is already closed: every write fails
    kFullDevice,  // /dev/full (Linux only): every write fails with "no space"
    kWithErrors,  // one file for standard output and standard error, as a terminal shows both
    // A pipe whose reader takes the first line, into `out`, and leaves, as `| head -1` does.
    kFirstLineReader,
};

struct ProgramRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs `program` with `arguments` (UTF-8) in `folder`, `input` as its standard input. With
// kWithErrors, `out` holds both streams as they were written and `err` is empty.
ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, const std::string& input,
                      OutputTarget target = OutputTarget::kFile);

// The whole of a file, as bytes; empty when it cannot be read.
std::string ReadFile(const std::string& path);
// Replaces a file's bytes with `bytes`.
void WriteFile(const std::string& path, const std::string& bytes);

// The path of morvik-cli, from the test's command line.
const std::string& ProgramPath();
// A fresh folder of the tests' own, removed after the tests.
const std::string& TestFolder();

}  // namespace morvik::cli::test
