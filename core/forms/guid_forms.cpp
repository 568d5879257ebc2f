#include "forms/guid_forms.h"

#include <cstring>

#include "forms/hex_sse2.h"

// Written by hand rather than with snprintf: the forms are fixed-width hexadecimal, and a
// format string costs far more than the digits (tests/core compares every form with snprintf).
namespace morvik {

namespace {

// Each byte's two hex digits, so that a byte is written in one step. Built at compile time, so
// that forms written while other files' globals are initialized come out right.
struct ByteHexDigits {
    char upper[256][2];
    char lower[256][2];

    constexpr ByteHexDigits() : upper(), lower() {
        const char kUpper[] = "0123456789ABCDEF";
        const char kLower[] = "0123456789abcdef";
        for (int byte = 0; byte < 256; ++byte) {
            upper[byte][0] = kUpper[byte >> 4];
            upper[byte][1] = kUpper[byte & 0xF];
            lower[byte][0] = kLower[byte >> 4];
            lower[byte][1] = kLower[byte & 0xF];
        }
    }
};

constexpr ByteHexDigits kByteHexDigits;

using PairTable = const char (*)[2];

// Writes the low `byteCount` bytes of `value`, most significant first; returns the end.
char* WriteHex(char* out, std::uint32_t value, int byteCount, PairTable pairs) {
    for (int i = byteCount - 1; i >= 0; --i) {
        std::memcpy(out + 2 * i, pairs[value & 0xFF], 2);
        value >>= 8;
    }
    return out + 2 * byteCount;
}

char* WriteText(char* out, const char* text, std::size_t length) {
    std::memcpy(out, text, length);
    return out + length;
}

template <std::size_t N>
char* WriteText(char* out, const char (&text)[N]) {
    return WriteText(out, text, N - 1);
}

char* WriteLineBreak(char* out, LineBreak lineBreak) {
    if (lineBreak == LineBreak::kCrLf) *out++ = '\r';
    *out++ = '\n';
    return out;
}

// The 32 hex digits of the GUID's bytes, in text order.
void WriteHexDigits(char* out, const GUID& guid, bool upperCase) {
#ifdef MORVIK_HEX_SSE2
    // All 32 digits at once (new writes millions).
    static_assert(sizeof(GUID) == 16, "a GUID is its 16 bytes");
    const __m128i value =
        hex_sse2::SwapFieldBytes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&guid)));
    // Each nibble plus '0', plus the distance to 'a' or 'A' where it is above 9; the high and
    // low nibbles then interleaved.
    const __m128i nibble = _mm_set1_epi8(0x0F);
    const __m128i high = _mm_and_si128(_mm_srli_epi16(value, 4), nibble);
    const __m128i low = _mm_and_si128(value, nibble);
    const __m128i letterGap = _mm_set1_epi8(static_cast<char>((upperCase ? 'A' : 'a') - '0' - 10));
    const auto digits = [&](__m128i n) {
        const __m128i isLetter = _mm_cmpgt_epi8(n, _mm_set1_epi8(9));
        return _mm_add_epi8(_mm_add_epi8(n, _mm_set1_epi8('0')),
                            _mm_and_si128(isLetter, letterGap));
    };
    const __m128i highDigits = digits(high);
    const __m128i lowDigits = digits(low);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_unpacklo_epi8(highDigits, lowDigits));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16),
                     _mm_unpackhi_epi8(highDigits, lowDigits));
#else
    const PairTable pairs = upperCase ? kByteHexDigits.upper : kByteHexDigits.lower;
    char* digits = WriteHex(out, guid.Data1, 4, pairs);
    digits = WriteHex(digits, guid.Data2, 2, pairs);
    digits = WriteHex(digits, guid.Data3, 2, pairs);
    for (int k = 0; k < 8; ++k) digits = WriteHex(digits, guid.Data4[k], 1, pairs);
#endif
}

// "0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5", in upper case or lower.
char* WriteDashedText(char* out, const GUID& guid, bool upperCase) {
    char digits[32];
    WriteHexDigits(digits, guid, upperCase);
    std::memcpy(out, digits, 8);
    out[8] = '-';
    std::memcpy(out + 9, digits + 8, 4);
    out[13] = '-';
    std::memcpy(out + 14, digits + 12, 4);
    out[18] = '-';
    std::memcpy(out + 19, digits + 16, 4);
    out[23] = '-';
    std::memcpy(out + 24, digits + 20, 12);
    return out + 36;
}

// "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}"
char* WriteRegistryText(char* out, const GUID& guid) {
    *out++ = '{';
    out = WriteDashedText(out, guid, true);
    *out++ = '}';
    return out;
}

// "0x0a1b2c3d, 0x00e5, 0x4f60, ", `byteOpening`, then the eight bytes "0x8a, ..., 0xf5".
char* WriteValues(char* out, const GUID& guid, const char* byteOpening,
                  std::size_t byteOpeningLength) {
    out = WriteText(out, "0x");
    out = WriteHex(out, guid.Data1, 4, kByteHexDigits.lower);
    out = WriteText(out, ", 0x");
    out = WriteHex(out, guid.Data2, 2, kByteHexDigits.lower);
    out = WriteText(out, ", 0x");
    out = WriteHex(out, guid.Data3, 2, kByteHexDigits.lower);
    out = WriteText(out, ", ");
    out = WriteText(out, byteOpening, byteOpeningLength);
    for (int k = 0; k < 8; ++k) {
        if (k > 0) out = WriteText(out, ", ");
        out = WriteText(out, "0x");
        out = WriteHex(out, guid.Data4[k], 1, kByteHexDigits.lower);
    }
    return out;
}

// "0x0a1b2c3d, 0x00e5, ..., 0xf5"
char* WriteValueList(char* out, const GUID& guid) {
    return WriteValues(out, guid, "", 0);
}

// "{0x0a1b2c3d, 0x00e5, 0x4f60, {0x8a, ..., 0xf5} }"
char* WriteBracedValueList(char* out, const GUID& guid) {
    *out++ = '{';
    out = WriteValues(out, guid, "{", 1);
    return WriteText(out, "} }");
}

// The first two lines of forms 1 to 3: the registry form as a comment, then `firstLine`.
template <std::size_t N>
char* WriteSourceOpening(char* out, const GUID& guid, const char (&firstLine)[N],
                         LineBreak lineBreak) {
    out = WriteText(out, "// ");
    out = WriteRegistryText(out, guid);
    out = WriteLineBreak(out, lineBreak);
    out = WriteText(out, firstLine);
    return WriteLineBreak(out, lineBreak);
}

std::string TextOf(const char* begin, const char* end) {
    return std::string(begin, static_cast<std::size_t>(end - begin));
}

}  // namespace

bool operator==(const GUID& a, const GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

std::string FormatRegistryText(const GUID& guid) {
    char text[kMaxGuidFormLength];
    return TextOf(text, WriteRegistryText(text, guid));
}

std::size_t WritePlainText(char* out, const GUID& guid, bool upperCase) {
    return static_cast<std::size_t>(WriteDashedText(out, guid, upperCase) - out);
}

std::string FormatPlainText(const GUID& guid, bool upperCase) {
    char text[kPlainTextLength];
    return std::string(text, WritePlainText(text, guid, upperCase));
}

std::string FormatValueList(const GUID& guid) {
    char text[kMaxGuidFormLength];
    return TextOf(text, WriteValueList(text, guid));
}

std::string FormatBracedValueList(const GUID& guid) {
    char text[kMaxGuidFormLength];
    return TextOf(text, WriteBracedValueList(text, guid));
}

std::size_t WriteGuidForm(char* out, const GUID& guid, GuidForm form, LineBreak lineBreak) {
    char* const begin = out;
    switch (form) {
        case kImplementOleCreateForm:
            out = WriteSourceOpening(
                out, guid, "IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, ", lineBreak);
            out = WriteValueList(out, guid);
            out = WriteText(out, ");");
            break;
        case kDefineGuidForm:
            out = WriteSourceOpening(out, guid, "DEFINE_GUID(<<name>>, ", lineBreak);
            out = WriteValueList(out, guid);
            out = WriteText(out, ");");
            break;
        case kStaticConstGuidForm:
            out = WriteSourceOpening(out, guid, "static const GUID <<name>> = ", lineBreak);
            out = WriteBracedValueList(out, guid);
            out = WriteText(out, ";");
            break;
        case kRegistryForm:
        default:  // a value that is no form still gets a GUID text
            out = WriteRegistryText(out, guid);
            break;
    }
    return static_cast<std::size_t>(out - begin);
}

std::string RenderGuidForm(const GUID& guid, GuidForm form) {
    char text[kMaxGuidFormLength];
    return std::string(text, WriteGuidForm(text, guid, form));
}

}  // namespace morvik
