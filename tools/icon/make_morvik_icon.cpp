// Writes the application icon, Morvik.ico, to the path given on the command line.

#include <cstdio>
#include <exception>
#include <fstream>
#include <vector>

#include "ico_writer.h"
#include "morvik_art.h"

int main(int argc, char** argv) {
    using namespace morvik_icon;
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_morvik_icon OUTPUT.ico\n");
        return 2;
    }
    try {
        // The order the program's icon group lists: each colour depth in turn, large to small.
        std::vector<IconEntry> entries;
        for (int bitsPerPixel : {4, 8, 24}) {
            for (int size : {48, 32, 16}) {
                const Colours colours = bitsPerPixel == 4 ? Colours::kVga : Colours::kFull;
                entries.push_back({DrawMorvikIcon(size, colours), bitsPerPixel});
            }
        }
        const std::vector<std::uint8_t> bytes = EncodeIco(entries);
        std::ofstream out(argv[1], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "make_morvik_icon: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_morvik_icon: %s\n", error.what());
        return 1;
    }
    return 0;
}
