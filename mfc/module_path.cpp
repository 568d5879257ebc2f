/*
 * Finds both split points in one forward pass, because a double-byte character can only be
 * recognised from its lead byte.
 */
#include "module_path.h"

ModulePathSplit SplitModulePath(std::string_view path, PathLeadByteTest isLeadByte) {
    std::size_t nameStart = 0;
    std::size_t dot = std::string_view::npos;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const char c = path[i];
        if (isLeadByte(static_cast<unsigned char>(c)) && i + 1 < path.size()) {
            ++i;  // the character's second byte, whatever it is
        } else if (c == '\\' || c == '/' || c == ':') {
            nameStart = i + 1;
            // That dot belonged to a directory: C:\a.b\tool gives nameStart 7 and extensionStart
            // 11, the path's end.
            dot = std::string_view::npos;
        } else if (c == '.') {
            dot = i;
        }
    }
    return {nameStart, dot == std::string_view::npos ? path.size() : dot};
}
