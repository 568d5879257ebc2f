// Loaded into morvik-cli with LD_PRELOAD by the find tests, to show what no real file system
// does on demand:
// - MORVIK_SHIM_LISTING_FAILS_AFTER=N: every folder listing fails with EIO once it has handed
//   out N entries (names starting with "." not counted);
// - MORVIK_SHIM_LISTED_COUNT=FILE: at exit, the number of entries handed out by all listings
//   (the same names left out) is written to FILE, to show how much of a tree was walked.
#include <dirent.h>
#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <unordered_map>

namespace {

std::atomic<unsigned long> g_listed{0};
std::mutex g_mutex;

// Entries handed out by each open listing.
std::unordered_map<DIR*, long>& HandedOut() {
    static std::unordered_map<DIR*, long> handedOut;
    return handedOut;
}

long FailsAfter() {
    static const long limit = [] {
        const char* text = std::getenv("MORVIK_SHIM_LISTING_FAILS_AFTER");
        return text ? std::atol(text) : -1;
    }();
    return limit;
}

// Lets the real function hand out the next entry, unless this listing is to fail now.
template <typename Entry>
Entry* Next(DIR* folder, Entry* (*real)(DIR*)) {
    const long limit = FailsAfter();
    if (limit >= 0) {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (HandedOut()[folder] >= limit) {
            errno = EIO;
            return nullptr;
        }
    }
    Entry* const entry = real(folder);
    if (entry && entry->d_name[0] != '.') {
        ++g_listed;
        if (limit >= 0) {
            std::lock_guard<std::mutex> lock(g_mutex);
            ++HandedOut()[folder];
        }
    }
    return entry;
}

struct CountAtExit {
    ~CountAtExit() {
        const char* path = std::getenv("MORVIK_SHIM_LISTED_COUNT");
        if (!path) return;
        if (std::FILE* out = std::fopen(path, "w")) {
            std::fprintf(out, "%lu\n", g_listed.load());
            std::fclose(out);
        }
    }
} g_countAtExit;

}  // namespace

extern "C" {

dirent* readdir(DIR* folder) {
    static const auto real = reinterpret_cast<dirent* (*)(DIR*)>(dlsym(RTLD_NEXT, "readdir"));
    return Next(folder, real);
}

dirent64* readdir64(DIR* folder) {
    static const auto real = reinterpret_cast<dirent64* (*)(DIR*)>(dlsym(RTLD_NEXT, "readdir64"));
    return Next(folder, real);
}

int closedir(DIR* folder) {
    static const auto real = reinterpret_cast<int (*)(DIR*)>(dlsym(RTLD_NEXT, "closedir"));
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        HandedOut().erase(folder);
    }
    return real(folder);
}
}
