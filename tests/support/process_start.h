#pragma once

#include <windows.h>

#include <cstdio>

namespace morvik_test {

// Under Wine a new process now and then dies in the loader, before a line of its own code runs,
// and CreateProcess fails with ERROR_INTERNAL_ERROR. That says nothing about the program under
// test, so such a start is tried again; every other failure is returned as it is.
template <typename StartProcess>
BOOL StartProcessPastLoaderFailures(StartProcess startProcess) {
    constexpr int kAttempts = 3;
    for (int attempt = 1;; ++attempt) {
        if (startProcess()) return TRUE;
        const DWORD error = ::GetLastError();
        if (error != ERROR_INTERNAL_ERROR || attempt == kAttempts) {
            ::SetLastError(error);
            return FALSE;
        }
        std::fprintf(stderr, "note: the new process died while loading; starting it again\n");
        ::Sleep(200);
    }
}

}  // namespace morvik_test
