#pragma once

#include <cstdint>
#include <vector>

namespace morvik_icon {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

inline bool operator==(Rgb a, Rgb b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// A square true-colour picture with a one-bit opacity per pixel; row 0 is the top row.
struct Image {
    explicit Image(int side)
        : size(side),
          pixels(static_cast<std::size_t>(side * side)),
          opaque(static_cast<std::size_t>(side * side), false) {}

    Rgb& At(int x, int y) { return pixels[static_cast<std::size_t>(y * size + x)]; }
    Rgb At(int x, int y) const { return pixels[static_cast<std::size_t>(y * size + x)]; }
    bool IsOpaque(int x, int y) const { return opaque[static_cast<std::size_t>(y * size + x)]; }

    int size;
    std::vector<Rgb> pixels;
    std::vector<bool> opaque;
};

}  // namespace morvik_icon
