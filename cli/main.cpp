// morvik-cli: Morvik's forms and reader on the command line.
#include <string>
#include <vector>

#include "commands.h"
#include "system/system.h"

#ifdef _WIN32
// The wide entry point: file names and texts outside the ANSI code page arrive whole.
int wmain(int argc, wchar_t** argv) {
    return morvik::cli::MorvikCli(morvik::cli::Utf8Arguments(argc, argv));
}
#else
int main(int argc, char** argv) {
    return morvik::cli::MorvikCli(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
