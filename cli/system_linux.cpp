#include <sys/random.h>

#include <cerrno>
#include <csignal>

#include "rfc9562.h"
#include "system.h"

namespace morvik::cli {

void PrepareStandardStreams() {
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

bool NewSystemGuids(GUID* out, std::size_t count) {
    unsigned char random[16 * kSystemGuidBatch];
    if (count > kSystemGuidBatch || !FillSecureRandom(random, 16 * count)) return false;
    for (std::size_t i = 0; i < count; ++i) out[i] = Version4Guid(&random[16 * i]);
    return true;
}

}  // namespace morvik::cli
