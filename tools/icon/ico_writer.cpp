/*
 * Turns pictures into the bytes of an icon file: a directory header, one directory entry per
 * picture, then the bitmaps in the same order. EncodeIco first has EncodeImage build each bitmap,
 * because the directory in front must state sizes and offsets that are known only afterwards. The
 * output is built in memory by appending, low byte first, so the order of the Put calls is the
 * file layout. Unsupported sizes and depths throw before any bytes are returned.
 */
#include "ico_writer.h"

#include <stdexcept>

#include "palettes.h"

namespace morvik_icon {
namespace {

constexpr std::size_t kIconDirSize = 6;
constexpr std::size_t kIconDirEntrySize = 16;
constexpr std::size_t kBitmapInfoHeaderSize = 40;

// The cast keeps the low eight bits, so the caller has to make sure that a larger value is not cut
// short.
void PutU8(std::vector<std::uint8_t>& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
}

// Low byte first, whatever the host's byte order: 0x0128 is written as 28 01.
void PutU16(std::vector<std::uint8_t>& out, unsigned value) {
    PutU8(out, value & 0xFF);
    PutU8(out, (value >> 8) & 0xFF);
}

void PutU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFF);
    PutU16(out, value >> 16);
}

// Bitmap rows are padded to whole 32-bit words.
std::size_t RowBytes(int width, int bitsPerPixel) {
    return ((static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32) *
           4;
}

// Also serves as the check of the depth: EncodeImage calls it first, so its later code has to deal
// with 4, 8 and 24 only.
std::vector<Rgb> PaletteFor(int bitsPerPixel) {
    switch (bitsPerPixel) {
        case 4:
            return VgaPalette();
        case 8:
            return FixedPalette256();
        case 24:
            return {};
        default:
            throw std::invalid_argument("icon images are stored at 4, 8 or 24 bits per pixel");
    }
}

std::vector<std::uint8_t> EncodeImage(const IconEntry& entry) {
    const Image& image = entry.image;
    const int size = image.size;
    const int bpp = entry.bitsPerPixel;
    const std::vector<Rgb> palette = PaletteFor(bpp);
    const std::size_t colourRow = RowBytes(size, bpp);
    const std::size_t maskRow = RowBytes(size, 1);
    // Counts both bitmaps but neither header nor palette. For 48 pixels at 4 bits it is (24 + 8) *
    // 48 = 1536.
    const std::size_t bitsSize = (colourRow + maskRow) * static_cast<std::size_t>(size);

    std::vector<std::uint8_t> out;
    PutU32(out, kBitmapInfoHeaderSize);
    PutU32(out, static_cast<std::uint32_t>(size));
    PutU32(out, static_cast<std::uint32_t>(size * 2));  // the colour bitmap and the mask, stacked
    PutU16(out, 1);                                     // planes
    PutU16(out, static_cast<unsigned>(bpp));
    PutU32(out, 0);  // uncompressed
    PutU32(out, static_cast<std::uint32_t>(bitsSize));
    PutU32(out, 0);  // horizontal resolution: unspecified
    PutU32(out, 0);  // vertical resolution: unspecified
    PutU32(out, 0);  // every palette entry is used
    PutU32(out, 0);  // every palette entry is important
    // Palette entries are stored blue, green, red and then a zero byte, not in the order of Rgb.
    for (const Rgb& colour : palette) {
        PutU8(out, colour.b);
        PutU8(out, colour.g);
        PutU8(out, colour.r);
        PutU8(out, 0);
    }

    for (int y = size - 1; y >= 0; --y) {  // bitmaps store the bottom row first
        // The zero fill supplies the row padding and the value of transparent pixels, which are
        // skipped below. In a palette image they get index 0, so they come out black only if that
        // entry is black.
        std::vector<std::uint8_t> row(colourRow, 0);
        for (int x = 0; x < size; ++x) {
            if (!image.IsOpaque(x, y)) {
                continue;
            }
            const Rgb colour = image.At(x, y);
            const auto column = static_cast<std::size_t>(x);
            if (bpp == 24) {
                row[column * 3] = colour.b;
                row[column * 3 + 1] = colour.g;
                row[column * 3 + 2] = colour.r;
            } else if (bpp == 8) {
                row[column] = NearestIndex(palette, colour);
            } else {
                const std::uint8_t index = NearestIndex(palette, colour);
                // Two pixels share a byte, the left one in the high half: indices 9 and 12 give
                // 0x90 | 0x0C = 0x9C. The index must fit in four bits or it would spill into its
                // neighbour.
                row[column / 2] |= static_cast<std::uint8_t>(x % 2 == 0 ? index << 4 : index);
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }

    // The mask has its own row width and follows all the colour rows, also bottom row first.
    for (int y = size - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(maskRow, 0);
        for (int x = 0; x < size; ++x) {
            if (!image.IsOpaque(x, y)) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x80 >> 2 = 0x20 in byte 1.
                row[static_cast<std::size_t>(x / 8)] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

}  // namespace

std::vector<std::uint8_t> EncodeIco(const std::vector<IconEntry>& entries) {
    std::vector<std::vector<std::uint8_t>> images;
    for (const IconEntry& entry : entries) {
        // The directory stores width and height in one byte each, which sets the upper limit.
        if (entry.image.size < 1 || entry.image.size > 255) {
            throw std::invalid_argument("icon images here are 1 to 255 pixels square");
        }
        images.push_back(EncodeImage(entry));
    }

    std::vector<std::uint8_t> out;
    PutU16(out, 0);  // reserved
    PutU16(out, 1);  // resource type: icon
    PutU16(out, static_cast<unsigned>(entries.size()));
    // Offsets count from the start of the file, so the first bitmap follows the whole directory.
    // With nine entries that is 150; if the first bitmap takes 1640 bytes, the second starts at
    // 1790.
    std::size_t offset = kIconDirSize + kIconDirEntrySize * entries.size();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const IconEntry& entry = entries[i];
        PutU8(out, static_cast<unsigned>(entry.image.size));
        PutU8(out, static_cast<unsigned>(entry.image.size));
        PutU8(out, entry.bitsPerPixel == 4 ? 16 : 0);  // 0 means "256 or more colours"
        PutU8(out, 0);                                 // reserved
        PutU16(out, 1);                                // planes
        PutU16(out, static_cast<unsigned>(entry.bitsPerPixel));
        PutU32(out, static_cast<std::uint32_t>(images[i].size()));
        PutU32(out, static_cast<std::uint32_t>(offset));
        offset += images[i].size();
    }
    // No padding goes between bitmaps, and the order must stay that of the entries, or the offsets
    // written above would point elsewhere.
    for (const auto& image : images) {
        out.insert(out.end(), image.begin(), image.end());
    }
    return out;
}

}  // namespace morvik_icon
