// The handler libstdc++ calls when an exception escapes or a noexcept function throws. Its own
// prints the exception's demangled type to standard error, which a Windows program without a
// console does not have, and links in the whole demangler (about 45 KB of Morvik.exe) to do so.
// Defined here, it replaces the library's, and ends the program as that one does after printing.
// <exception> declares it, so a change of its signature fails the build.
#include <cstdlib>
#include <exception>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
    std::abort();
}

}  // namespace __gnu_cxx
