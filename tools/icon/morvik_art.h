#pragma once

#include "image.h"

namespace morvik_icon {

// How many colours the picture may use: the full set, or only flat VGA colours so that the
// sixteen-colour images come out clean instead of as a nearest-colour mush of the full design.
enum class Colours { kFull, kVga };

// Draws the application icon at 16, 32 or 48 pixels: a rounded blue tile carrying a pair of white
// curly braces around a few hex digits (bars at 16 pixels, where digits cannot be read), the way a
// GUID is written. Each size has its own pixel-aligned layout rather than a scaled copy.
Image DrawMorvikIcon(int size, Colours colours);

}  // namespace morvik_icon
