/*
 * Builds two fixed colour tables in memory and maps an arbitrary colour to its closest entry in a
 * given table.
 */
#include "palettes.h"

namespace morvik_icon {

std::vector<Rgb> VgaPalette() {
    return {
        {0, 0, 0},       {128, 0, 0},   {0, 128, 0},   {128, 128, 0},
        {0, 0, 128},     {128, 0, 128}, {0, 128, 128}, {192, 192, 192},
        {128, 128, 128}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
        {0, 0, 255},     {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
    };
}

// The parts add up to 16 + 216 + 24 = 256 entries, so each index fits a byte. Cube step (r, g, b)
// lands at 16 + 36r + 6g + b, which puts pure red at 196 as well as at 9.
std::vector<Rgb> FixedPalette256() {
    std::vector<Rgb> palette = VgaPalette();
    for (int r = 0; r < 6; ++r) {
        for (int g = 0; g < 6; ++g) {
            for (int b = 0; b < 6; ++b) {
                palette.push_back({static_cast<std::uint8_t>(r * 51),
                                   static_cast<std::uint8_t>(g * 51),
                                   static_cast<std::uint8_t>(b * 51)});
            }
        }
    }
    // Greys the cube lacks: 8, 18, ..., 238.
    for (int step = 0; step < 24; ++step) {
        const auto level = static_cast<std::uint8_t>(8 + step * 10);
        palette.push_back({level, level, level});
    }
    return palette;
}

std::uint8_t NearestIndex(const std::vector<Rgb>& palette, Rgb colour) {
    std::size_t best = 0;
    long bestDistance = -1;
    for (std::size_t i = 0; i < palette.size(); ++i) {
        const long dr = long{colour.r} - palette[i].r;
        const long dg = long{colour.g} - palette[i].g;
        const long db = long{colour.b} - palette[i].b;
        const long distance = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        // The strict comparison keeps the first of equal entries, so pure red in FixedPalette256
        // yields 9, not 196.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    // The palette must hold at most 256 entries for the index to fit; an empty one yields 0.
    return static_cast<std::uint8_t>(best);
}

}  // namespace morvik_icon
