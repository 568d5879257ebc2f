#include <windows.h>

#include <stdexcept>

#include "program_run.h"

namespace morvik::cli::test {

namespace {

// Under Wine the build hands over Unix paths; Wine sees the Unix root as drive Z:.
std::string WindowsPath(const std::string& path) {
    return !path.empty() && path[0] == '/' ? "Z:" + path : path;
}

// Quotes one argument as the C runtime's parser reads it back.
std::string Quoted(const std::string& argument) {
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, '\\');
    return quoted + "\"";
}

HANDLE OpenInherited(const std::string& path, bool write) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return ::CreateFileA(path.c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A C runtime's stderr in text mode writes "\n" as CR LF; the messages are compared as lines.
std::string WithLf(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        out += text[i];
    }
    return out;
}

}  // namespace

ProgramRun RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& folder, const std::string& input, OutputTarget target) {
    if (target == OutputTarget::kFullDevice) throw std::runtime_error("no full device here");
    const std::string inPath = folder + "\\.stdin";
    const std::string outPath = folder + "\\.stdout";
    const std::string errPath = folder + "\\.stderr";
    WriteFile(inPath, input);

    HANDLE in = OpenInherited(inPath, false);
    HANDLE err = OpenInherited(errPath, true);
    HANDLE out = INVALID_HANDLE_VALUE;
    if (target == OutputTarget::kClosedPipe) {
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        HANDLE reading = nullptr;
        if (!::CreatePipe(&reading, &out, &inherit, 0)) throw std::runtime_error("no pipe");
        ::CloseHandle(reading);
    } else {
        out = OpenInherited(outPath, true);
    }

    const std::string path = WindowsPath(program);
    std::string commandLine = Quoted(path);
    for (const std::string& argument : arguments) commandLine += " " + Quoted(argument);

    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process = {};
    const BOOL started = ::CreateProcessA(path.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0,
                                          nullptr, folder.c_str(), &startup, &process);
    ::CloseHandle(in);
    ::CloseHandle(out);
    ::CloseHandle(err);
    if (!started) throw std::runtime_error("CreateProcess failed for " + path);

    // Far beyond any run here: a hang fails the test instead of stopping the suite.
    if (::WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.hProcess, 999);
        ::WaitForSingleObject(process.hProcess, 10000);
    }
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);

    ProgramRun run;
    run.status = static_cast<int>(exitCode);
    if (target == OutputTarget::kFile) run.out = ReadFile(outPath);
    run.err = WithLf(ReadFile(errPath));
    return run;
}

}  // namespace morvik::cli::test
