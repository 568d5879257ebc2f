// Morvik.exe runs on a bare Windows: every DLL it imports is one the system itself provides, and
// none of the compiler's runtime DLLs (libstdc++, libgcc, libwinpthread) is among them.
//   imports_test <Morvik.exe> [GoogleTest options]
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

#include "pe_imports.h"

namespace {

std::string g_exePath;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
    return text.compare(0, prefix.size(), prefix) == 0;
}

// DLLs of the system that Morvik may use: the Win32 libraries and the C runtime of the system.
const char* const kSystemDlls[] = {
    "kernel32.dll", "user32.dll",   "gdi32.dll",   "comctl32.dll", "ole32.dll",
    "oleaut32.dll", "advapi32.dll", "shell32.dll", "msvcrt.dll",   "ucrtbase.dll",
};
// The system's universal C runtime is also reached through its API sets.
const char kCrtApiSetPrefix[] = "api-ms-win-crt-";

bool IsSystemDll(const std::string& name) {
    const std::string lower = Lower(name);
    return std::find(std::begin(kSystemDlls), std::end(kSystemDlls), lower) !=
               std::end(kSystemDlls) ||
           (StartsWith(lower, kCrtApiSetPrefix) && lower.size() > 4 &&
            lower.compare(lower.size() - 4, 4, ".dll") == 0);
}

// Names a linker gives the compiler's runtime DLLs when it is not linked statically.
const char* const kCompilerRuntimePrefixes[] = {"libstdc++", "libgcc", "libwinpthread"};

TEST(MorvikImports, ReadsTheImportDirectory) {
    const morvik_bench::ImportedDlls imports = morvik_bench::ReadImportedDlls(g_exePath);
    ASSERT_TRUE(imports.ok) << imports.error;
    std::vector<std::string> lower;
    for (const std::string& name : imports.names) {
        lower.push_back(Lower(name));
    }
    // Every Win32 program imports kernel32; Morvik's window needs user32.
    EXPECT_NE(std::find(lower.begin(), lower.end(), "kernel32.dll"), lower.end());
    EXPECT_NE(std::find(lower.begin(), lower.end(), "user32.dll"), lower.end());
}

TEST(MorvikImports, ImportsOnlySystemDlls) {
    const morvik_bench::ImportedDlls imports = morvik_bench::ReadImportedDlls(g_exePath);
    ASSERT_TRUE(imports.ok) << imports.error;
    for (const std::string& name : imports.names) {
        EXPECT_TRUE(IsSystemDll(name)) << name << " is not a system DLL";
        for (const char* runtime : kCompilerRuntimePrefixes) {
            EXPECT_FALSE(StartsWith(Lower(name), runtime)) << name;
        }
    }
}

TEST(MorvikImports, AllowListTellsSystemDllsFromOthers) {
    struct Case {
        const char* name;
        bool system;
    };
    const Case kCases[] = {
        {"KERNEL32.dll", true},         {"api-ms-win-crt-stdio-l1-1-0.dll", true},
        {"libstdc++-6.dll", false},     {"libgcc_s_seh-1.dll", false},
        {"libwinpthread-1.dll", false}, {"api-ms-win-crt-", false},
        {"morvik_extras.dll", false},
    };
    for (const Case& c : kCases) {
        EXPECT_EQ(IsSystemDll(c.name), c.system) << c.name;
    }
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: imports_test <Morvik.exe>\n");
        return 2;
    }
    g_exePath = argv[1];
    return RUN_ALL_TESTS();
}
