// The application's names cut from its executable's path: the name between the last separator
// and the extension, by characters of the path's code page, not by bytes.
#include "module_path.h"

#include <gtest/gtest.h>

#include <string>

namespace {

bool NoLeadBytes(unsigned char) {
    return false;
}

// Code page 932 (Japanese): the lead bytes of its double-byte characters.
bool IsCodePage932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

struct SplitCase {
    const char* name;
    std::string path;
    PathLeadByteTest isLeadByte;
    std::string appName;          // from nameStart to extensionStart
    std::string beforeExtension;  // up to extensionStart, where the help file's ".HLP" goes
};

// In code page 932, 0x95 0x5C is one character, whose second byte is that of "\"; so is
// 0x83 0x5C, and 0x83 0x74 and 0x83 0x67 are two more.
const SplitCase kSplitCases[] = {
    {"plain", "C:\\Program Files\\Morvik\\Morvik.exe", NoLeadBytes, "Morvik",
     "C:\\Program Files\\Morvik\\Morvik"},
    {"no folder", "Morvik.exe", NoLeadBytes, "Morvik", "Morvik"},
    {"no extension", "C:\\tools\\Morvik", NoLeadBytes, "Morvik", "C:\\tools\\Morvik"},
    {"dot in a folder only", "C:\\my.tools\\Morvik", NoLeadBytes, "Morvik", "C:\\my.tools\\Morvik"},
    {"last dot of several", "C:\\tools\\Morvik.1.exe", NoLeadBytes, "Morvik.1",
     "C:\\tools\\Morvik.1"},
    {"forward slashes", "D:/Tools/Morvik/Morvik.exe", NoLeadBytes, "Morvik",
     "D:/Tools/Morvik/Morvik"},
    {"drive only", "A:Morvik.exe", NoLeadBytes, "Morvik", "A:Morvik"},
    {"name that is all extension", "C:\\tools\\.exe", NoLeadBytes, "", "C:\\tools\\"},
    {"double-byte name", "C:\\tools\\\x95\x5C.exe", IsCodePage932LeadByte, "\x95\x5C",
     "C:\\tools\\\x95\x5C"},
    {"double-byte name of three characters", "C:\\tools\\\x83\x5C\x83\x74\x83\x67.exe",
     IsCodePage932LeadByte, "\x83\x5C\x83\x74\x83\x67", "C:\\tools\\\x83\x5C\x83\x74\x83\x67"},
    {"double-byte folder", "C:\\\x95\x5C\\Morvik.exe", IsCodePage932LeadByte, "Morvik",
     "C:\\\x95\x5C\\Morvik"},
    {"double-byte name without extension", "C:\\\x95\x5C", IsCodePage932LeadByte, "\x95\x5C",
     "C:\\\x95\x5C"},
    {"lead byte cut off at the end", "C:\\tools\\Morvik\x95", IsCodePage932LeadByte, "Morvik\x95",
     "C:\\tools\\Morvik\x95"},
    {"the same bytes in a single-byte code page", "C:\\tools\\\x95\x5C.exe", NoLeadBytes, "",
     "C:\\tools\\\x95\\"},
};

TEST(SplitModulePath, CutsTheNameByCharacters) {
    for (const SplitCase& c : kSplitCases) {
        const ModulePathSplit split = SplitModulePath(c.path, c.isLeadByte);
        ASSERT_LE(split.nameStart, split.extensionStart) << c.name;
        ASSERT_LE(split.extensionStart, c.path.size()) << c.name;
        EXPECT_EQ(c.path.substr(split.nameStart, split.extensionStart - split.nameStart), c.appName)
            << c.name;
        EXPECT_EQ(c.path.substr(0, split.extensionStart), c.beforeExtension) << c.name;
    }
}

}  // namespace
