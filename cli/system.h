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

// True where the system has the GUID generator the dialog uses (CoCreateGuid, on Windows); `new`
// then takes its GUIDs from there. Elsewhere it makes RFC 9562 version-4 GUIDs from
// FillSecureRandom's bytes (getrandom, on Linux).
bool HasSystemGuidGenerator();

// `count` fresh GUIDs from the system's generator; false on failure or where there is none.
bool NewSystemGuids(GUID* out, std::size_t count);

}  // namespace morvik::cli
