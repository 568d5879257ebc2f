// The UI test driver: ui_tests [GoogleTest options] <path of Morvik.exe>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "morvik_process.h"

namespace morvik_ui {
namespace {

std::string g_morvikExePath;

// Under Wine the build hands over a Unix path; Wine sees the Unix root as drive Z:.
std::string WindowsPath(std::string path) {
    if (!path.empty() && path[0] == '/') {
        path = "Z:" + path;
    }
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
    return path;
}

}  // namespace

const std::string& MorvikExePath() {
    return g_morvikExePath;
}

}  // namespace morvik_ui

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui_tests [GoogleTest options] <path of Morvik.exe>\n");
        return 2;
    }
    morvik_ui::g_morvikExePath = morvik_ui::WindowsPath(argv[1]);
    return RUN_ALL_TESTS();
}
