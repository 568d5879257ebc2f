/*
 * Does the platform's part on Windows: binary standard streams, CR LF line ends, the ANSI code
 * page's lead bytes, and random bytes and GUIDs from the system.
 */
#include <windows.h>
// After windows.h, which they need.
#include <bcrypt.h>
#include <fcntl.h>
#include <io.h>
#include <objbase.h>

#include <cstdio>
#include <cstring>

#include "system.h"

namespace morvik::cli {

// NewSystemGuids copies one record over the other byte for byte, so their sizes must agree.
static_assert(sizeof(morvik::GUID) == sizeof(::GUID), "GUID records differ in size");

namespace {

bool IsAnsiLeadByte(unsigned char byte) {
    return ::IsDBCSLeadByte(byte) != FALSE;
}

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
    // Where characters take one byte there are no lead bytes, which spares a system call per byte;
    // if GetCPInfo fails, that call decides.
    if (::GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1) return NoLeadBytes;
    return IsAnsiLeadByte;
}

bool FillSecureRandom(unsigned char* out, std::size_t size) {
    while (size > 0) {
        // The length goes in a 32-bit ULONG, so a larger size is served in chunks of at most 256
        // MiB.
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
        // On failure the GUIDs before index i are already in `out`.
        if (FAILED(::CoCreateGuid(&fresh))) return false;
        std::memcpy(&out[i], &fresh, sizeof fresh);
    }
    return true;
}

}  // namespace morvik::cli
