// The command-line tests take the path of morvik-cli as their first argument.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "program_run.h"

namespace {
std::string g_programPath;
std::string g_testFolder;
}  // namespace

const std::string& morvik::cli::test::ProgramPath() {
    return g_programPath;
}

const std::string& morvik::cli::test::TestFolder() {
    return g_testFolder;
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // InitGoogleTest has already taken its own options out of argc and argv, so a correct call
    // leaves two entries: the test program's name and one path.
    if (argc != 2) {
        std::fprintf(stderr, "usage: cli_tests [gtest options] PATH-OF-MORVIK-CLI\n");
        return 2;
    }
    // Made absolute because each run starts in another folder, against which a relative path would
    // be resolved.
    g_programPath = std::filesystem::absolute(argv[1]).string();
    namespace fs = std::filesystem;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path folder =
        fs::temp_directory_path() / ("morvik-cli-tests-" + std::to_string(stamp));
    fs::create_directories(folder);
    g_testFolder = folder.string();
    const int result = RUN_ALL_TESTS();
    // With an error code, a removal that fails does not throw, and the tests' result stays the
    // exit status.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return result;
}
