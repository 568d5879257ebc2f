// Checks that an icon file holds the application's nine images in the order its icon group
// promises (48, 32 and 16 pixels at 16 colours, then at 256, then at 24-bit colour), that every
// directory entry agrees with the bitmap it points at, and that each image has a transparent
// corner and an opaque centre. Prints each problem and exits non-zero if there is any.

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Expected {
    unsigned size;
    unsigned bitsPerPixel;
};

// CheckEntry takes the expected size and depth from here by directory position, so the order of
// the rows is part of the check.
constexpr Expected kOrder[] = {{48, 4}, {32, 4},  {16, 4},  {48, 8}, {32, 8},
                               {16, 8}, {48, 24}, {32, 24}, {16, 24}};
constexpr std::size_t kImageCount = sizeof(kOrder) / sizeof(kOrder[0]);
// The first image must start right after the directory: 6 + 16 * 9 = 150.
constexpr std::size_t kDirEnd = 6 + 16 * kImageCount;

// Collects failures instead of stopping at the first, so that one run reports as much as it can.
// The result depends only on the failure count.
class Checker {
  public:
    explicit Checker(std::vector<std::uint8_t> file) : m_file(std::move(file)) {}

    int Run() {
        if (m_file.size() < kDirEnd) {
            Fail("the file is too short for a directory of nine images");
            return 1;
        }
        Expect(U16(0) == 0, "the directory's reserved word is not 0");
        Expect(U16(2) == 1, "the directory's type is not 1 (icon)");
        Expect(U16(4) == kImageCount, "the directory does not list nine images");
        // Each entry must start where the one before it ended, so the chain from the directory to
        // the end of the file admits neither gaps nor overlaps.
        std::size_t previousEnd = kDirEnd;
        for (std::size_t i = 0; i < kImageCount; ++i) {
            previousEnd = CheckEntry(i, previousEnd);
        }
        Expect(previousEnd == m_file.size(), "the file does not end where the last image ends");
        return m_failures == 0 ? 0 : 1;
    }

  private:
    // Reading past the end gives 0, so the checks can use any offset without a bounds test of
    // their own.
    unsigned U8(std::size_t at) const { return at < m_file.size() ? m_file[at] : 0; }
    // Little-endian: the bytes 30 00 (hex) read as 48.
    unsigned U16(std::size_t at) const { return U8(at) | (U8(at + 1) << 8); }
    std::uint32_t U32(std::size_t at) const {
        return U16(at) | (static_cast<std::uint32_t>(U16(at + 2)) << 16);
    }

    void Fail(const std::string& message) {
        std::printf("%s\n", message.c_str());
        ++m_failures;
    }

    void Expect(bool ok, const std::string& message) {
        if (!ok) {
            Fail(message);
        }
    }

    // Rows are padded to whole 32-bit words: 16 pixels at 1 bit need 2 bytes but take 4, and 48
    // pixels at 1 bit need 6 but take 8.
    static std::size_t RowBytes(unsigned width, unsigned bitsPerPixel) {
        return ((std::size_t{width} * bitsPerPixel + 31) / 32) * 4;
    }

    // Returns where this image ends, so that the next one can be checked to follow it.
    std::size_t CheckEntry(std::size_t index, std::size_t previousEnd) {
        const Expected want = kOrder[index];
        const std::size_t at = 6 + 16 * index;
        const std::string name = "image " + std::to_string(index + 1) + ": ";
        Expect(U8(at) == want.size && U8(at + 1) == want.size,
               name + "size is not " + std::to_string(want.size));
        Expect(U8(at + 2) == (want.bitsPerPixel == 4 ? 16u : 0u), name + "wrong colour count");
        Expect(U8(at + 3) == 0, name + "reserved byte is not 0");
        Expect(U16(at + 4) == 1, name + "planes is not 1");
        Expect(U16(at + 6) == want.bitsPerPixel,
               name + "bit count is not " + std::to_string(want.bitsPerPixel));

        const std::size_t bytes = U32(at + 8);
        const std::size_t offset = U32(at + 12);
        // A palette has 2^bits entries of 4 bytes: 4 << 4 is 64 bytes and 4 << 8 is 1024. At 24
        // bits there is none.
        const std::size_t paletteBytes = want.bitsPerPixel <= 8 ? (4u << want.bitsPerPixel) : 0;
        const std::size_t colourBytes = RowBytes(want.size, want.bitsPerPixel) * want.size;
        const std::size_t maskRow = RowBytes(want.size, 1);
        // Header, palette, colour rows and mask rows. For 16 pixels at 4 bits that is 40 + 64 + 8
        // * 16 + 4 * 16 = 296.
        const std::size_t expectedBytes = 40 + paletteBytes + colourBytes + maskRow * want.size;
        Expect(offset == previousEnd, name + "does not start where the previous one ends");
        Expect(bytes == expectedBytes, name + "byte count " + std::to_string(bytes) + " is not " +
                                           std::to_string(expectedBytes));
        // Without a whole image the header and mask checks would read padding zeros and add
        // misleading failures, so they are skipped. The end returned is the one the directory
        // claims, here and below, which lets the next entry be compared with this entry's own
        // figures.
        if (offset + expectedBytes > m_file.size()) {
            Fail(name + "runs past the end of the file");
            return offset + bytes;
        }

        Expect(U32(offset) == 40, name + "does not start with a 40-byte bitmap header");
        Expect(U32(offset + 4) == want.size, name + "bitmap width disagrees with the directory");
        // The height covers the colour bitmap and the mask stacked on it, so a 48-pixel image says
        // 96.
        Expect(U32(offset + 8) == 2 * want.size, name + "bitmap height is not twice the size");
        Expect(U16(offset + 12) == 1, name + "bitmap planes is not 1");
        Expect(U16(offset + 14) == want.bitsPerPixel, name + "bitmap bit count disagrees");
        Expect(U32(offset + 16) == 0, name + "bitmap is compressed");

        // The mask is stored bottom row first; a set bit is a transparent pixel.
        const std::size_t mask = offset + 40 + paletteBytes + colourBytes;
        // Takes y from the top and flips it to find the stored row. In a 16-pixel image, (0, 0) is
        // the highest bit of the byte at mask + 4 * 15, and the centre (8, 8) is the highest bit
        // of the second byte of the row at mask + 4 * 7.
        auto transparent = [&](unsigned x, unsigned y) {
            const std::size_t row = mask + maskRow * (want.size - 1 - y);
            return (U8(row + x / 8) & (0x80u >> (x % 8))) != 0;
        };
        Expect(transparent(0, 0), name + "top-left corner is not transparent");
        Expect(!transparent(want.size / 2, want.size / 2), name + "centre is not opaque");
        return offset + bytes;
    }

    std::vector<std::uint8_t> m_file;
    int m_failures = 0;
};

}  // namespace

// Exits with 2 for wrong usage, 1 for an unreadable or faulty file and 0 when every check passes.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_ico FILE.ico\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::printf("cannot read %s\n", argv[1]);
        return 1;
    }
    // Stream buffer iterators take the bytes raw, without skipping whitespace. The braces keep
    // this from being parsed as a function declaration.
    std::vector<std::uint8_t> file{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
    return Checker(std::move(file)).Run();
}
