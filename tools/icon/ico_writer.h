#pragma once

#include <cstdint>
#include <vector>

#include "image.h"

namespace morvik_icon {

// One picture of an icon file and the colour depth it is stored at: 4 (the VGA palette),
// 8 (the fixed 256-colour palette) or 24 (no palette).
struct IconEntry {
    Image image;
    int bitsPerPixel;
};

// Encodes the pictures, in the given order, as an icon file whose images are device-independent
// bitmaps with an AND mask: the one form that every Windows version and every resource compiler
// reads. Transparent pixels are black in the colour bitmap and set in the mask.
std::vector<std::uint8_t> EncodeIco(const std::vector<IconEntry>& entries);

}  // namespace morvik_icon
