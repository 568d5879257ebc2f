// The prefix the tests run in has the faces a Windows desktop has, so Morvik's dialog is laid out
// with Windows' metrics and its caption shows real buttons instead of a fallback font's letters.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <string>

namespace morvik_ui {
namespace {

// The family of the font the mapper picks for a request of `face`. GetTextFace would only echo a
// substituted name back.
std::string MappedFace(const char* face) {
    HDC screen = ::GetDC(nullptr);
    HFONT font = ::CreateFontA(-11, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                               OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                               DEFAULT_PITCH, face);
    HGDIOBJ old = ::SelectObject(screen, font);
    std::string mapped;
    const UINT size = ::GetOutlineTextMetricsA(screen, 0, nullptr);
    if (size >= sizeof(OUTLINETEXTMETRICA)) {
        std::string buffer(size, '\0');
        auto* metrics = reinterpret_cast<OUTLINETEXTMETRICA*>(&buffer[0]);
        if (::GetOutlineTextMetricsA(screen, size, metrics) != 0) {
            mapped = buffer.c_str() + reinterpret_cast<std::size_t>(metrics->otmpFamilyName);
        }
    }
    ::SelectObject(screen, old);
    ::DeleteObject(font);
    ::ReleaseDC(nullptr, screen);
    return mapped;
}

TEST(WineFonts, DialogAndCaptionFacesAreTheWindowsOnes) {
    EXPECT_EQ(MappedFace("MS Shell Dlg"), "Tahoma");
    EXPECT_EQ(MappedFace("Marlett"), "Marlett");
}

}  // namespace
}  // namespace morvik_ui
