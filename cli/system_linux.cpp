/*
 * Does the platform's part on Linux: lines end in LF, no byte counts as a lead byte, and random
 * bytes come from the kernel.
 */
#include <sys/random.h>

#include <cerrno>
#include <csignal>

#include "system.h"

namespace morvik::cli {

void PrepareStandardStreams() {
    // A write to a closed pipe then fails with EPIPE instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
}

LineBreak SystemLineBreak() {
    return LineBreak::kLf;
}

LeadByteTest SystemLeadByteTest() {
    return NoLeadBytes;
}

bool FillSecureRandom(unsigned char* out, std::size_t size) {
    while (size > 0) {
        // getrandom may fill less than asked, so the loop goes on from there.
        const ssize_t got = ::getrandom(out, size, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        out += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool HasSystemGuidGenerator() {
    return false;
}

bool NewSystemGuids(GUID*, std::size_t) {
    return false;
}

}  // namespace morvik::cli
