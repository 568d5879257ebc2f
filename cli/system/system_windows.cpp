#include <windows.h>
// After windows.h, which they need.
#include <bcrypt.h>
#include <fcntl.h>
#include <io.h>
#include <objbase.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "system/system.h"

namespace morvik::cli {

static_assert(sizeof(morvik::GUID) == sizeof(::GUID), "GUID records differ in size");

namespace {

bool IsAnsiLeadByte(unsigned char byte) {
    return ::IsDBCSLeadByte(byte) != FALSE;
}

std::wstring Utf16(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    const int length = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, &wide[0], length);
    return wide;
}

std::string Utf8(const wchar_t* wide) {
    const int length = ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string utf8(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide, -1, &utf8[0], length, nullptr, nullptr);
    utf8.pop_back();  // the terminating NUL
    return utf8;
}

// The length of the longest start of `text` that ends with a whole UTF-8 sequence: a sequence cut
// by the end of one write is finished by the next.
std::size_t WholeSequences(std::string_view text) {
    std::size_t end = text.size();
    for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const unsigned char byte = static_cast<unsigned char>(text[text.size() - back]);
        if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (length > back) end = text.size() - back;
        break;
    }
    return end;
}

// Whether a failed write to `handle` says that the reader of a pipe has gone (`| more` closed,
// `| head -1` done): then the program ends at once and silently, as a closed pipe ends it on
// Linux. Windows says so with ERROR_NO_DATA or ERROR_BROKEN_PIPE; the C runtime may have turned
// that into EPIPE or EINVAL, and under Wine a Unix pipe whose reader has gone gives EBADF. Those
// errors mean the same only on a pipe: on a file or a device they stay failures to report.
bool ReaderHasGone(HANDLE handle, DWORD lastError, int error) {
    if (lastError == ERROR_NO_DATA || lastError == ERROR_BROKEN_PIPE) return true;
    const bool pipeError = error == EPIPE || error == EINVAL || error == EBADF;
    return pipeError && ::GetFileType(handle) == FILE_TYPE_PIPE;
}

// What a console write left of a cut sequence, for each of the two streams.
std::string g_pendingConsoleBytes[2];

}  // namespace

void PrepareStandardStreams() {
    // Text mode would write "\n" as CR LF and read CR LF as "\n": bytes must pass unchanged.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
}

LineBreak SystemLineBreak() {
    return LineBreak::kCrLf;
}

LeadByteTest SystemLeadByteTest() {
    CPINFO info = {};
    if (::GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1) return NoLeadBytes;
    return IsAnsiLeadByte;
}

bool FillSecureRandom(unsigned char* out, std::size_t size) {
    while (size > 0) {
        const ULONG chunk = size > 0x10000000 ? 0x10000000 : static_cast<ULONG>(size);
        if (!BCRYPT_SUCCESS(
                ::BCryptGenRandom(nullptr, out, chunk, BCRYPT_USE_SYSTEM_PREFERRED_RNG))) {
            return false;
        }
        out += chunk;
        size -= chunk;
    }
    return true;
}

bool HasSystemGuidGenerator() {
    return true;
}

bool NewSystemGuids(GUID* out, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        ::GUID fresh;
        if (FAILED(::CoCreateGuid(&fresh))) return false;
        std::memcpy(&out[i], &fresh, sizeof fresh);
    }
    return true;
}

int OpenForReading(const std::string& name) {
    return ::_wopen(Utf16(name).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

long ReadSome(int descriptor, char* out, std::size_t size) {
    const unsigned chunk = size > 0x40000000 ? 0x40000000u : static_cast<unsigned>(size);
    return ::_read(descriptor, out, chunk);
}

void CloseFile(int descriptor) {
    ::_close(descriptor);
}

bool WriteStandardStream(std::FILE* stream, const char* data, std::size_t size) {
    const bool isError = stream == stderr;
    const HANDLE handle = ::GetStdHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
    DWORD mode = 0;
    if (handle == INVALID_HANDLE_VALUE || !::GetConsoleMode(handle, &mode)) {
        errno = 0;
        if (std::fwrite(data, 1, size, stream) == size && std::fflush(stream) == 0) return true;
        const DWORD lastError = ::GetLastError();
        const int error = errno;
        if (ReaderHasGone(handle, lastError, error)) std::_Exit(2);
        return false;
    }
    std::string& pending = g_pendingConsoleBytes[isError ? 1 : 0];
    pending.append(data, size);
    const std::size_t whole = WholeSequences(pending);
    const std::wstring wide = Utf16(std::string_view(pending).substr(0, whole));
    pending.erase(0, whole);
    DWORD written = 0;
    return wide.empty() || (::WriteConsoleW(handle, wide.data(), static_cast<DWORD>(wide.size()),
                                            &written, nullptr) &&
                            written == wide.size());
}

std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(Utf8(argv[i]));
    return arguments;
}

}  // namespace morvik::cli

namespace morvik::cli {

std::string PathText(const std::filesystem::path& path) {
    std::filesystem::path preferred = path;
    preferred.make_preferred();
    return preferred.u8string();
}

std::filesystem::path PathFromText(const std::string& text) {
    return std::filesystem::u8path(text);
}

}  // namespace morvik::cli
