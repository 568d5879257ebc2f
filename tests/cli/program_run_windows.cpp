/*
 * Runs a program once with CreateProcessW and collects its exit code and output. The standard
 * streams are inheritable handles to files in the given folder or to a pipe; the parent closes its
 * own copies after the start, takes the first line from the pipe if asked to, waits, and reads the
 * files back. Paths and arguments come as UTF-8 and are turned into UTF-16 on the way. The files'
 * names are fixed, so runs in one folder must follow one another.
 */
#include <windows.h>

#include <stdexcept>

#include "process_start.h"
#include "program_run.h"

namespace morvik::cli::test {

namespace {

// Under Wine the build hands over Unix paths; Wine sees the Unix root as drive Z:.
std::string WindowsPath(const std::string& path) {
    // "/build/morvik-cli" becomes "Z:/build/morvik-cli"; a path that does not start with "/" stays
    // as it is.
    return !path.empty() && path[0] == '/' ? "Z:" + path : path;
}

std::wstring Utf16(const std::string& utf8) {
    // MultiByteToWideChar reports a length of 0 as an error, so an empty text is answered here.
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    // The first call only measures the text in UTF-16 units, the second fills the string made to
    // that size.
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, &wide[0], length);
    return wide;
}

// Quotes one argument as the C runtime's parser reads it back.
std::wstring Quoted(const std::wstring& argument) {
    // The quotes are put on every argument, so that an empty one, or one with spaces, arrives as
    // one argument.
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote. There each is doubled and one more escapes
        // the quote: a\"b has one backslash and becomes a\\\"b. Before any other character they
        // are written as counted.
        quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(2 * backslashes, L'\\');
    return quoted + L"\"";
}

// The child can use a handle only if it is inheritable, hence the TRUE. Writing empties a file
// left by an earlier run; reading needs the file to exist.
HANDLE OpenInherited(const std::string& path, bool write) {
    SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(Utf16(path).c_str(), write ? GENERIC_WRITE : GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                         write ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A C runtime's stderr in text mode writes "\n" as CR LF; the messages are compared as lines.
std::string WithLf(std::string text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Drops a CR only directly before an LF; a lone one stays in the text and shows in the
        // comparison.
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
    HANDLE err = INVALID_HANDLE_VALUE;
    HANDLE out = INVALID_HANDLE_VALUE;
    HANDLE reading = nullptr;
    if (target == OutputTarget::kClosedPipe || target == OutputTarget::kFirstLineReader) {
        SECURITY_ATTRIBUTES inherit = {sizeof inherit, nullptr, TRUE};
        if (!::CreatePipe(&reading, &out, &inherit, 0)) throw std::runtime_error("no pipe");
        // Ours alone: while the program held the reading end too, the pipe would never break.
        ::SetHandleInformation(reading, HANDLE_FLAG_INHERIT, 0);
        if (target == OutputTarget::kClosedPipe) {
            ::CloseHandle(reading);
            // A null handle tells the code after the start that there is no pipe to read.
            reading = nullptr;
        }
    } else {
        out = OpenInherited(outPath, true);
    }
    // The duplicate shares the file position with the output handle, so the two streams do not
    // overwrite each other.
    if (target == OutputTarget::kWithErrors) {
        ::DuplicateHandle(::GetCurrentProcess(), out, ::GetCurrentProcess(), &err, 0, TRUE,
                          DUPLICATE_SAME_ACCESS);
    } else {
        err = OpenInherited(errPath, true);
    }

    const std::wstring path = Utf16(WindowsPath(program));
    // The program's path leads the command line because the child takes the first entry as its own
    // name.
    std::wstring commandLine = Quoted(path);
    for (const std::string& argument : arguments) commandLine += L" " + Quoted(Utf16(argument));

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process = {};
    const std::wstring workingFolder = Utf16(folder);
    const BOOL started = morvik_test::StartProcessPastLoaderFailures([&] {
        // CreateProcessW may write into the command line, so it gets the string's own buffer, not
        // a constant one.
        return ::CreateProcessW(path.c_str(), &commandLine[0], nullptr, nullptr, TRUE, 0, nullptr,
                                workingFolder.c_str(), &startup, &process);
    });
    ::CloseHandle(in);
    ::CloseHandle(out);
    ::CloseHandle(err);
    ProgramRun run;
    if (reading) {
        char c = 0;
        DWORD got = 0;
        // Reads single bytes, up to and including the first line break. The parent's writing
        // handles are closed by now, so if the program ends without a line break, ReadFile fails
        // and the loop ends.
        while (started && c != '\n' && ::ReadFile(reading, &c, 1, &got, nullptr) && got == 1) {
            run.out += c;
        }
        ::CloseHandle(reading);
    }
    // Thrown only here, after the stream handles are closed, so a failed start does not leave them
    // open.
    if (!started) throw std::runtime_error("CreateProcess failed for " + program);

    // Far beyond any run here: a hang fails the test instead of stopping the suite.
    if (::WaitForSingleObject(process.hProcess, 120000) != WAIT_OBJECT_0) {
        ::TerminateProcess(process.hProcess, 999);
        ::WaitForSingleObject(process.hProcess, 10000);
    }
    DWORD exitCode = 0;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);

    run.status = static_cast<int>(exitCode);
    if (target == OutputTarget::kFile || target == OutputTarget::kWithErrors) {
        run.out = ReadFile(outPath);
    }
    // Only the error text has its line breaks changed; the output is handed back byte for byte.
    if (target != OutputTarget::kWithErrors) run.err = WithLf(ReadFile(errPath));
    return run;
}

}  // namespace morvik::cli::test
