// What morvik-cli takes from the operating system. One file per system implements it
// (system_linux.cpp, system_windows.cpp); everything else is the same on both.
#pragma once

#include <cstddef>

#include "guid_forms.h"
#include "guid_reader.h"

namespace morvik::cli {

// Standard input and output carry bytes exactly: binary mode on Windows; on Linux a closed pipe
// becomes a failed write (reported) instead of a signal that ends the program unseen.
void PrepareStandardStreams();

// The line break the system's text files use: CR LF on Windows, LF on Linux.
LineBreak SystemLineBreak();

// The lead bytes of the system's code page, as the dialog reads with them.
LeadByteTest SystemLeadByteTest();

// Fills `out` with `size` bytes from the system's secure random generator; false on failure.
bool FillSecureRandom(unsigned char* out, std::size_t size);

// The most GUIDs NewSystemGuids makes in one call.
constexpr std::size_t kSystemGuidBatch = 4096;

// `count` (at most kSystemGuidBatch) fresh GUIDs from the system's source, as the dialog makes
// them: CoCreateGuid on Windows; on Linux version-4 GUIDs from getrandom, 16 bytes each, taken in
// one block. False on failure.
bool NewSystemGuids(GUID* out, std::size_t count);

}  // namespace morvik::cli
