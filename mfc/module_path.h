// Where the application's names start and end in its executable's path. No platform header: the
// code page's lead bytes come in as a function, so that the split can be checked for any code page.
#pragma once

#include <cstddef>
#include <string_view>

// Tells whether a byte is the lead byte of a double-byte character in the path's code page.
using PathLeadByteTest = bool (*)(unsigned char byte);

struct ModulePathSplit {
    std::size_t nameStart;       // just after the last "\", "/" or ":", or 0
    std::size_t extensionStart;  // the last "." of the file name, or the path's end if it has none
};

// Splits a path of the ANSI code page. Under a double-byte code page the second byte of a
// character may be 0x5C, the byte of "\": each double-byte character is stepped over whole, so
// that no such byte is taken for a separator.
ModulePathSplit SplitModulePath(std::string_view path, PathLeadByteTest isLeadByte);
