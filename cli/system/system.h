// What morvik-cli takes from the operating system. One file per system implements it
// (system_linux.cpp, system_windows.cpp); everything else is the same on both. Text that crosses
// this line (arguments, file names, messages) is UTF-8 on both systems.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

#include "forms/guid_forms.h"
#include "forms/guid_reader.h"

namespace morvik::cli {

// Standard input and output carry bytes exactly (binary mode on Windows), and a closed pipe on
// standard output ends the program silently: SIGPIPE on Linux, status 2 on Windows.
void PrepareStandardStreams();

// The line break the system's text files use: CR LF on Windows, LF on Linux.
LineBreak SystemLineBreak();

// The lead bytes of the system's code page, as the dialog reads with them.
LeadByteTest SystemLeadByteTest();

// Fills `out` with `size` bytes from the system's secure random generator; false on failure.
bool FillSecureRandom(unsigned char* out, std::size_t size);

// True where the system has the GUID generator the dialog uses (CoCreateGuid, on Windows); `new`
// then takes its GUIDs from there. Elsewhere it makes RFC 9562 version-4 GUIDs from
// FillSecureRandom's bytes (getrandom, on Linux).
bool HasSystemGuidGenerator();

// `count` fresh GUIDs from the system's generator; false on failure or where there is none.
bool NewSystemGuids(GUID* out, std::size_t count);

// A file opened for reading, by its UTF-8 name: a descriptor of the C runtime, or -1 with errno
// set. Windows opens it by its UTF-16 name, so that any name works, not only the ANSI code
// page's.
int OpenForReading(const std::string& name);
// Reads what is there, up to `size` bytes, without waiting for more once some have come (a pipe
// or a terminal hands over what it has): 0 at the end, -1 with errno set on a failure.
long ReadSome(int descriptor, char* out, std::size_t size);
void CloseFile(int descriptor);
constexpr int kStandardInput = 0;

// Writes UTF-8 bytes to standard output or standard error: as they are to a file or a pipe, in
// the console's own characters to a console (Windows). False when the write failed, with errno
// set where the system says why.
bool WriteStandardStream(std::FILE* stream, const char* data, std::size_t size);

}  // namespace morvik::cli

#ifdef _WIN32
#include <vector>

namespace morvik::cli {
// The arguments of wmain (without the program's name), as UTF-8.
std::vector<std::string> Utf8Arguments(int argc, wchar_t** argv);
}  // namespace morvik::cli
#endif

#include <filesystem>

namespace morvik::cli {
// A path as morvik-cli writes it and takes it: on Windows UTF-8 with "\" between names, on Linux
// the bytes the system holds, with "/".
std::string PathText(const std::filesystem::path& path);
std::filesystem::path PathFromText(const std::string& text);
}  // namespace morvik::cli
