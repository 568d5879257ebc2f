// What morvik-cli writes differs by system in two ways: its line breaks, and the separator in the
// paths it joins. The tests write what they expect with "\n" and "/" and make it native here.
#pragma once

#include <string>
#include <vector>

namespace morvik::cli::test {

// A copy in each file that includes this (const gives them internal linkage): the file's tables
// that are made from them at start-up are then made after them, as the file orders them. Inline
// variables are not ordered so under every toolchain (clang for mingw-w64 ran the tables first).
#ifdef _WIN32
const std::string kNative = "\r\n";
const std::string kSeparator = "\\";
#else
const std::string kNative = "\n";
const std::string kSeparator = "/";
#endif

// Lines joined with the system's line break, each ending with one.
inline std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + kNative;
    return text;
}

// A path written with "/", with the system's separator.
inline std::string P(const std::string& path) {
    std::string native = path;
    for (char& c : native) {
        if (c == '/') c = kSeparator[0];
    }
    return native;
}

}  // namespace morvik::cli::test
