/*
 * Answers morvik-cli's system calls with POSIX and Linux ones, passing bytes through unchanged and
 * starting random and input reads again when a signal interrupts them.
 */
#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "system/system.h"

namespace morvik::cli {

void PrepareStandardStreams() {
    // A reader that has gone (`| head -1`) ends the program at once and silently, as it ends
    // the standard tools; a shell may have left the signal ignored.
    std::signal(SIGPIPE, SIG_DFL);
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
        // getrandom may give fewer bytes than asked, so the loop goes on behind those already
        // filled: 300 wanted and 256 got leaves 44.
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

int OpenForReading(const std::string& name) {
    // O_CLOEXEC closes the descriptor when the process runs another program.
    return ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
}

long ReadSome(int descriptor, char* out, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(descriptor, out, size);
        // A short count goes back at once, so a line from a pipe does not wait for a full buffer.
        if (got >= 0 || errno != EINTR) return static_cast<long>(got);
    }
}

void CloseFile(int descriptor) {
    ::close(descriptor);
}

bool WriteStandardStream(std::FILE* stream, const char* data, std::size_t size) {
    errno = 0;
    // Without the flush, a write error could stay hidden in the stream's buffer until a later
    // call.
    return std::fwrite(data, 1, size, stream) == size && std::fflush(stream) == 0;
}

}  // namespace morvik::cli

namespace morvik::cli {

std::string PathText(const std::filesystem::path& path) {
    return path.string();
}

std::filesystem::path PathFromText(const std::string& text) {
    return std::filesystem::path(text);
}

}  // namespace morvik::cli
