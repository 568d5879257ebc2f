#include "morvik_art.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace morvik_icon {
namespace {

// What each pixel belongs to; the colour comes later, from the chosen colour set.
enum class Ink { kNone, kOutline, kTile, kShadow, kBrace, kDigit };

struct Rect {
    int x, y, w, h;
};

// Hex digits centred on the icon, `digitGap` pixels apart within a row and `rowGap` between rows;
// each font pixel is drawn `scale` pixels square.
struct DigitBlock {
    std::vector<std::string> rows;
    int scale;
    int digitGap;
    int rowGap;
};

// One size's design, in whole pixels.
struct Layout {
    int size;
    double cornerRadius;
    Rect leftBrace;  // the right brace is its mirror image
    int stroke;
    DigitBlock digits;
    bool shadow;  // a one-pixel drop shadow under the braces and digits
};

// A 3x5 hex font; each row is three bits, leftmost pixel in the highest bit.
constexpr std::array<std::array<unsigned, 5>, 16> kHexGlyphs = {{
    {7, 5, 5, 5, 7},  // 0
    {2, 6, 2, 2, 7},  // 1
    {7, 1, 7, 4, 7},  // 2
    {7, 1, 7, 1, 7},  // 3
    {5, 5, 7, 1, 1},  // 4
    {7, 4, 7, 1, 7},  // 5
    {7, 4, 7, 5, 7},  // 6
    {7, 1, 1, 2, 2},  // 7
    {7, 5, 7, 5, 7},  // 8
    {7, 5, 7, 1, 7},  // 9
    {7, 5, 7, 5, 5},  // A
    {6, 5, 6, 5, 6},  // B
    {3, 4, 4, 4, 3},  // C
    {6, 5, 5, 5, 6},  // D
    {7, 4, 6, 4, 7},  // E
    {7, 4, 6, 4, 4},  // F
}};

Layout LayoutFor(int size) {
    switch (size) {
        case 16:
            return {16, 3.0, {1, 2, 3, 12}, 1, {{"A9"}, 1, 2, 0}, false};
        case 32:
            return {32, 5.0, {5, 4, 6, 24}, 2, {{"A9", "3F"}, 1, 1, 3}, true};
        case 48:
            return {48, 7.0, {6, 6, 8, 36}, 3, {{"A9", "3F"}, 2, 2, 4}, true};
        default:
            throw std::invalid_argument("the icon is drawn at 16, 32 and 48 pixels");
    }
}

class InkCanvas {
  public:
    explicit InkCanvas(int size) : m_size(size), m_ink(static_cast<std::size_t>(size * size)) {}

    int Size() const { return m_size; }

    Ink Get(int x, int y) const {
        if (x < 0 || y < 0 || x >= m_size || y >= m_size) {
            return Ink::kNone;
        }
        return m_ink[static_cast<std::size_t>(y * m_size + x)];
    }

    void Set(int x, int y, Ink ink) {
        if (x >= 0 && y >= 0 && x < m_size && y < m_size) {
            m_ink[static_cast<std::size_t>(y * m_size + x)] = ink;
        }
    }

    void Fill(Rect r, Ink ink) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                Set(x, y, ink);
            }
        }
    }

  private:
    int m_size;
    std::vector<Ink> m_ink;
};

// A pixel belongs to the tile when its centre lies inside the rounded square filling the canvas.
bool InsideTile(int size, double radius, int x, int y) {
    const double px = x + 0.5;
    const double py = y + 0.5;
    const double cx = px < radius ? radius : (px > size - radius ? size - radius : px);
    const double cy = py < radius ? radius : (py > size - radius ? size - radius : py);
    return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= radius * radius;
}

void DrawTile(InkCanvas& canvas, double radius) {
    const int size = canvas.Size();
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (InsideTile(size, radius, x, y)) {
                canvas.Set(x, y, Ink::kTile);
            }
        }
    }
    // The rim is every tile pixel that touches the outside, found after filling so corners agree.
    std::vector<std::pair<int, int>> rim;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (canvas.Get(x, y) == Ink::kTile &&
                (canvas.Get(x - 1, y) == Ink::kNone || canvas.Get(x + 1, y) == Ink::kNone ||
                 canvas.Get(x, y - 1) == Ink::kNone || canvas.Get(x, y + 1) == Ink::kNone)) {
                rim.emplace_back(x, y);
            }
        }
    }
    for (const auto& [x, y] : rim) {
        canvas.Set(x, y, Ink::kOutline);
    }
}

// A left curly brace in box b, or with `mirrored` its right twin reflected across the icon: a nib
// of `stroke` pixels pointing left at mid-height, a stem just right of it, and arms at top and
// bottom reaching to the box's right edge. The corner pixel where stem meets arm stays empty so the
// brace looks curved rather than square.
void DrawBrace(InkCanvas& canvas, Rect b, int stroke, bool mirrored) {
    const int size = canvas.Size();
    auto plot = [&](int x, int y) { canvas.Set(mirrored ? size - 1 - x : x, y, Ink::kBrace); };
    const int stemX = b.x + stroke;
    const int nibTop = b.y + (b.h - stroke) / 2;
    for (int i = 0; i < stroke; ++i) {
        for (int x = stemX + 1; x < b.x + b.w; ++x) {
            plot(x, b.y + i);
            plot(x, b.y + b.h - 1 - i);
        }
        for (int y = b.y + 1; y < b.y + b.h - 1; ++y) {
            if (y < nibTop - 1 || y > nibTop + stroke) {
                plot(stemX + i, y);
            }
        }
        for (int x = b.x; x < stemX + stroke - 1; ++x) {
            plot(x, nibTop + i);
        }
    }
    // Where stem and nib meet diagonally, one pixel on each side keeps the stroke unbroken.
    for (int x = stemX; x < stemX + stroke - 1; ++x) {
        plot(x, nibTop - 1);
        plot(x, nibTop + stroke);
    }
}

void DrawDigitRow(InkCanvas& canvas, const std::string& text, int top, int scale, int gap) {
    const int count = static_cast<int>(text.size());
    const int width = count * 3 * scale + (count - 1) * gap;
    int left = (canvas.Size() - width) / 2;
    for (char c : text) {
        const int value = c <= '9' ? c - '0' : c - 'A' + 10;
        const auto& glyph = kHexGlyphs[static_cast<std::size_t>(value)];
        for (int gy = 0; gy < 5; ++gy) {
            for (int gx = 0; gx < 3; ++gx) {
                if (glyph[static_cast<std::size_t>(gy)] & (4u >> gx)) {
                    canvas.Fill({left + gx * scale, top + gy * scale, scale, scale}, Ink::kDigit);
                }
            }
        }
        left += 3 * scale + gap;
    }
}

void DrawDigits(InkCanvas& canvas, const DigitBlock& block) {
    const int rows = static_cast<int>(block.rows.size());
    const int height = rows * 5 * block.scale + (rows - 1) * block.rowGap;
    int top = (canvas.Size() - height) / 2;
    for (const std::string& text : block.rows) {
        DrawDigitRow(canvas, text, top, block.scale, block.digitGap);
        top += 5 * block.scale + block.rowGap;
    }
}

void DropShadows(InkCanvas& canvas) {
    const int size = canvas.Size();
    for (int y = size - 1; y > 0; --y) {
        for (int x = size - 1; x > 0; --x) {
            const Ink above = canvas.Get(x - 1, y - 1);
            if (canvas.Get(x, y) == Ink::kTile && (above == Ink::kBrace || above == Ink::kDigit)) {
                canvas.Set(x, y, Ink::kShadow);
            }
        }
    }
}

std::uint8_t Mix(int from, int to, double t) {
    return static_cast<std::uint8_t>(from + (to - from) * t + 0.5);
}

Rgb Colour(Ink ink, int y, int size, Colours colours) {
    if (colours == Colours::kVga) {
        switch (ink) {
            case Ink::kOutline:
            case Ink::kShadow:
                return {0, 0, 128};
            case Ink::kTile:
                return {0, 0, 255};
            case Ink::kBrace:
                return {255, 255, 255};
            case Ink::kDigit:
                return {255, 255, 0};
            case Ink::kNone:
                break;
        }
        return {0, 0, 0};
    }
    const double t = size > 1 ? static_cast<double>(y) / (size - 1) : 0.0;
    switch (ink) {
        case Ink::kOutline:
            return {14, 42, 112};
        case Ink::kShadow:
            return {Mix(26, 18, t), Mix(66, 50, t), Mix(160, 136, t)};
        case Ink::kTile:
            return {Mix(62, 42, t), Mix(116, 90, t), Mix(218, 192, t)};
        case Ink::kBrace:
            return {255, 255, 255};
        case Ink::kDigit:
            return {255, 214, 72};
        case Ink::kNone:
            break;
    }
    return {0, 0, 0};
}

}  // namespace

Image DrawMorvikIcon(int size, Colours colours) {
    const Layout layout = LayoutFor(size);
    InkCanvas canvas(size);
    DrawTile(canvas, layout.cornerRadius);
    DrawBrace(canvas, layout.leftBrace, layout.stroke, false);
    DrawBrace(canvas, layout.leftBrace, layout.stroke, true);
    DrawDigits(canvas, layout.digits);
    if (layout.shadow) {
        DropShadows(canvas);
    }

    Image image(size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const Ink ink = canvas.Get(x, y);
            if (ink != Ink::kNone) {
                image.At(x, y) = Colour(ink, y, size, colours);
                image.opaque[static_cast<std::size_t>(y * size + x)] = true;
            }
        }
    }
    return image;
}

}  // namespace morvik_icon
