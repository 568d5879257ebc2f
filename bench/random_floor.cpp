// The floor of `morvik-cli new`'s speed on Linux: fetches the same random bytes from the same
// source (getrandom) in the same block size, and does nothing else with them.
// Usage: random_floor TOTAL_BYTES BLOCK_BYTES
#include <sys/random.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: random_floor TOTAL_BYTES BLOCK_BYTES\n");
        return 2;
    }
    unsigned long long left = std::strtoull(argv[1], nullptr, 10);
    const std::size_t block = std::strtoull(argv[2], nullptr, 10);
    std::vector<unsigned char> buffer(block);
    unsigned checksum = 0;  // so that no compiler may drop the bytes
    while (left > 0) {
        std::size_t want = left < block ? static_cast<std::size_t>(left) : block;
        for (unsigned char* out = buffer.data(); want > 0;) {
            const ssize_t got = ::getrandom(out, want, 0);
            if (got < 0) {
                if (errno == EINTR) continue;
                std::perror("getrandom");
                return 1;
            }
            out += got;
            want -= static_cast<std::size_t>(got);
            left -= static_cast<unsigned long long>(got);
        }
        checksum += buffer[0];
    }
    return checksum == 0xFFFFFFFFu ? 3 : 0;
}
