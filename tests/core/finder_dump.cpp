// Prints what the GUID finder finds in each file named (standard input without one), one line per
// occurrence: file, offset, line, column, convention, the GUID as 8-4-4-4-12 lower-case digits, and
// the name. With --piece N the finder is fed N bytes at a time. Written for finder_judge.py, which
// checks the lines against Python's own reading of the same texts.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "finder/guid_finder.h"
#include "forms/guid_forms.h"

namespace {

bool Dump(const char* label, std::FILE* in, std::size_t pieceSize) {
    std::vector<char> piece(pieceSize);
    std::vector<morvik::GuidOccurrence> found;
    morvik::GuidFinder finder;
    std::size_t got;
    while ((got = std::fread(piece.data(), 1, piece.size(), in)) > 0) {
        finder.Feed(std::string_view(piece.data(), got), found);
    }
    finder.Finish(found);
    for (const morvik::GuidOccurrence& o : found) {
        std::string digits = morvik::FormatRegistryText(o.guid).substr(1, 36);
        for (char& c : digits) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        std::printf(
            "%s\t%llu\t%llu\t%llu\t%s\t%s\t%s\n", label, static_cast<unsigned long long>(o.offset),
            static_cast<unsigned long long>(o.line), static_cast<unsigned long long>(o.column),
            morvik::GuidConventionName(o.convention), digits.c_str(), o.name.c_str());
    }
    return std::ferror(in) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t pieceSize = 64 * 1024;
    int first = 1;
    if (argc > 2 && std::strcmp(argv[1], "--piece") == 0) {
        pieceSize = static_cast<std::size_t>(std::strtoul(argv[2], nullptr, 10));
        if (pieceSize == 0) pieceSize = 1;
        first = 3;
    }
    bool ok = true;
    if (first == argc) return Dump("-", stdin, pieceSize) ? 0 : 1;
    for (int k = first; k < argc; ++k) {
        std::FILE* in = std::fopen(argv[k], "rb");
        if (!in) {
            std::fprintf(stderr, "finder_dump: cannot open %s\n", argv[k]);
            ok = false;
            continue;
        }
        ok = Dump(argv[k], in, pieceSize) && ok;
        std::fclose(in);
    }
    return ok ? 0 : 1;
}
