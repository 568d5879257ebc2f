// Morvik.exe runs on a bare Windows: every DLL it imports is one the system itself provides, and
// none of the compiler's runtime DLLs (libstdc++, libgcc, libwinpthread) is among them. The reader
// of the import directory refuses headers cut short before it reads past them.
//   imports_test <Morvik.exe> [GoogleTest options]
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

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

// A PE file's headers up to its optional header: a DOS header pointing at the PE signature at
// 0x40, a COFF header for x64 with no sections, and an optional header of `optionalSize` bytes
// (as the COFF header says) that starts with `magic` and holds `directoryCount` at its field,
// cut or padded to `fileOptionalBytes` bytes in the file.
std::vector<unsigned char> PeHeaders(std::uint16_t magic, std::uint16_t optionalSize,
                                     std::uint32_t directoryCount, std::size_t fileOptionalBytes) {
    constexpr std::size_t kPe = 0x40;
    constexpr std::size_t kOptional = kPe + 4 + 20;
    std::vector<unsigned char> bytes(kOptional + std::max<std::size_t>(fileOptionalBytes, 112));
    const auto put = [&bytes](std::size_t offset, std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes[offset + i] = static_cast<unsigned char>(value >> 8 * i);
        }
    };
    put(0, 0x5A4D, 2);        // "MZ"
    put(0x3C, kPe, 4);        // where the PE signature is
    put(kPe, 0x00004550, 4);  // "PE\0\0"
    put(kPe + 4, 0x8664, 2);  // x64
    put(kPe + 4 + 16, optionalSize, 2);
    put(kOptional, magic, 2);
    put(kOptional + (magic == 0x20B ? 108 : 92), directoryCount, 4);
    bytes.resize(kOptional + fileOptionalBytes);
    return bytes;
}

struct HeaderCase {
    const char* name;
    std::vector<unsigned char> bytes;
    bool ok;
    const char* error;  // empty when ok
};

// The count of data directories is the optional header's last fixed field: at 108 in PE32+, at
// 92 in PE32. A header too short to hold it is refused before the count is read, whether the
// file ends there or goes on.
const HeaderCase kHeaderCases[] = {
    {"magic only, file ends", PeHeaders(0x20B, 2, 0, 2), false, "optional header cut short"},
    {"magic only, file goes on", PeHeaders(0x20B, 2, 0, 200), false, "optional header cut short"},
    {"PE32+ one byte short of the count", PeHeaders(0x20B, 111, 0, 111), false,
     "optional header cut short"},
    {"PE32 one byte short of the count", PeHeaders(0x10B, 95, 0, 95), false,
     "optional header cut short"},
    {"PE32+ count and no directories", PeHeaders(0x20B, 112, 0, 112), true, ""},
    {"PE32 count and no directories", PeHeaders(0x10B, 96, 0, 96), true, ""},
    {"PE32+ two directories, all zero", PeHeaders(0x20B, 128, 2, 128), true, ""},
    {"PE32+ more directories than the header holds", PeHeaders(0x20B, 128, 3, 200), false,
     "data directories cut short"},
    {"PE32+ count of 2^32 - 1", PeHeaders(0x20B, 128, 0xFFFFFFFF, 200), false,
     "data directories cut short"},
    {"header longer than the file", PeHeaders(0x20B, 240, 0, 120), false,
     "optional header cut short"},
};

TEST(PeHeaderBounds, RefusesHeadersCutShortBeforeReadingPastThem) {
    for (const HeaderCase& c : kHeaderCases) {
        const morvik_bench::ImportedDlls imports = morvik_bench::ReadImportedDllsFromBytes(c.bytes);
        EXPECT_EQ(imports.ok, c.ok) << c.name << ": " << imports.error;
        EXPECT_EQ(imports.error, c.error) << c.name;
        EXPECT_TRUE(imports.names.empty()) << c.name;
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
