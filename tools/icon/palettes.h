#pragma once

#include <cstdint>
#include <vector>

#include "image.h"

namespace morvik_icon {

// The sixteen colours every display adapter since VGA shows without dithering, in their usual
// order.
std::vector<Rgb> VgaPalette();

// A fixed 256-colour palette: the sixteen VGA colours, the 6x6x6 colour cube and a 24-step grey
// ramp. Fixed rather than optimised so that the icon's colours never depend on the picture.
std::vector<Rgb> FixedPalette256();

// The index of the palette entry closest to the colour, weighting the channels as the eye does.
std::uint8_t NearestIndex(const std::vector<Rgb>& palette, Rgb colour);

}  // namespace morvik_icon
