#include "guid_reader.h"

#include <cstring>

// Written by hand rather than by collecting the digits into a string for sscanf: one pass over
// the text, no allocation, and pieces of any size. The values split exactly as
// sscanf("%8x%4x%4x%2x%2x%2x%2x%2x%2x%2x%2x") splits the collected digits, with a blank for each
// prefix; tests/core compares the two on many random texts.
namespace morvik {

namespace {

constexpr std::string_view kDefineGuidMarker = "DEFINE_GUID";
constexpr unsigned kMarkerFound = 1u << (kDefineGuidMarker.size() - 1);

// What each byte is to the scanner: a hex digit's value (0 to 15), or one of these.
// "0" has a class of its own: it may begin a prefix.
enum ByteClass : unsigned char {
    kOrdinaryByte = 16,
    kZeroByte,
    kSlashByte,
    kOpeningBraceByte,
};

struct Tables {
    unsigned char byteClass[256];
    // A hex digit's value, 0xFF for any other byte.
    unsigned char hexValue[256];
    // Bit k set: the byte is "DEFINE_GUID"[k].
    unsigned short markerBits[256];

    constexpr Tables() : byteClass(), hexValue(), markerBits() {
        for (int c = 0; c < 256; ++c) byteClass[c] = kOrdinaryByte;
        for (int d = 0; d < 10; ++d) byteClass['0' + d] = static_cast<unsigned char>(d);
        for (int d = 0; d < 6; ++d) {
            byteClass['a' + d] = static_cast<unsigned char>(10 + d);
            byteClass['A' + d] = static_cast<unsigned char>(10 + d);
        }
        for (int c = 0; c < 256; ++c) {
            hexValue[c] = byteClass[c] < kOrdinaryByte ? byteClass[c] : 0xFF;
        }
        byteClass[int{'0'}] = kZeroByte;
        byteClass[int{'/'}] = kSlashByte;
        byteClass[int{'{'}] = kOpeningBraceByte;
        for (std::size_t k = 0; k < kDefineGuidMarker.size(); ++k) {
            markerBits[static_cast<unsigned char>(kDefineGuidMarker[k])] |=
                static_cast<unsigned short>(1u << k);
        }
    }
};

// Built at compile time, so that texts read while other files' globals are initialized read right.
constexpr Tables kTables;

constexpr int kValueWidths[] = {8, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2};

// Reads bytes written as two hex digits at fixed offsets of a text, and remembers whether any of
// the digits read was not one.
class HexPairs {
  public:
    explicit HexPairs(const char* text) : m_text(text) {}

    // The byte written by the two digits at `at`.
    unsigned At(int at) {
        const unsigned high = kTables.hexValue[static_cast<unsigned char>(m_text[at])];
        const unsigned low = kTables.hexValue[static_cast<unsigned char>(m_text[at + 1])];
        m_notHex |= high | low;
        return high << 4 | low;
    }

    bool AllHex() const { return m_notHex <= 0xF; }

  private:
    const char* m_text;
    unsigned m_notHex = 0;
};

// The registry form exactly as it is written ("{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}", either
// case), maybe with the CR of a CR LF line: the commonest text by far, read without the general
// scan. It holds no "0x", no "//" and no "DEFINE_GUID", so the general scan reads it the same.
bool ReadPlainRegistryText(std::string_view text, ScanResult& result) {
    if (text.size() == 39 && text[38] == '\r') text.remove_suffix(1);
    if (text.size() != 38 || text[0] != '{' || text[37] != '}' || text[9] != '-' ||
        text[14] != '-' || text[19] != '-' || text[24] != '-') {
        return false;
    }
    const char* const p = text.data();
    HexPairs pairs(p);  // every offset is a constant, so it all unrolls
    GUID& guid = result.guid;
    guid.Data1 = pairs.At(1) << 24 | pairs.At(3) << 16 | pairs.At(5) << 8 | pairs.At(7);
    guid.Data2 = static_cast<std::uint16_t>(pairs.At(10) << 8 | pairs.At(12));
    guid.Data3 = static_cast<std::uint16_t>(pairs.At(15) << 8 | pairs.At(17));
    guid.Data4[0] = static_cast<std::uint8_t>(pairs.At(20));
    guid.Data4[1] = static_cast<std::uint8_t>(pairs.At(22));
    for (int k = 0; k < 6; ++k) guid.Data4[2 + k] = static_cast<std::uint8_t>(pairs.At(25 + 2 * k));
    if (!pairs.AllHex()) {
        guid = GUID{};
        return false;
    }
    result.ok = true;
    result.brace = true;
    return true;
}

// Morvik's own value list from its "0x" on: "0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, ..., 0xf5", with
// a "{" before the bytes in form 3, hex digits in either case. Read in one step, as the general
// scan would read it: every value has its full width and ends at the next prefix. Returns the end
// of the list, or null when the text is anything else or the general scan would read it otherwise.
const char* ReadValueList(const char* p, const char* end, std::uint32_t (&result)[11],
                          bool& innerBrace) {
    constexpr std::ptrdiff_t kLength = 74;
    if (end - p < kLength) return nullptr;
    std::uint32_t values[11];
    HexPairs pairs(p);
    auto textAt = [p](int at, const char* text) { return std::memcmp(p + at, text, 4) == 0; };
    if (p[0] != '0' || p[1] != 'x' || !textAt(10, ", 0x") || !textAt(18, ", 0x") || p[26] != ',' ||
        p[27] != ' ') {
        return nullptr;
    }
    values[0] = pairs.At(2) << 24 | pairs.At(4) << 16 | pairs.At(6) << 8 | pairs.At(8);
    values[1] = pairs.At(14) << 8 | pairs.At(16);
    values[2] = pairs.At(22) << 8 | pairs.At(24);
    int at = 28;  // where the "0x" of the first byte stands
    innerBrace = p[at] == '{';
    if (innerBrace) {
        if (end - p < kLength + 1) return nullptr;
        ++at;
    }
    for (int k = 0; k < 8; ++k) {
        if (k > 0) {
            if (p[at] != ',' || p[at + 1] != ' ') return nullptr;
            at += 2;
        }
        if (p[at] != '0' || p[at + 1] != 'x') return nullptr;
        values[3 + k] = pairs.At(at + 2);
        at += 4;
    }
    const char* const listEnd = p + at;
    // A last "0" that an "x" follows, here or maybe in the next piece, is a prefix, not a digit.
    if (listEnd[-1] == '0' && (listEnd == end || (*listEnd | 0x20) == 'x')) return nullptr;
    if (!pairs.AllHex()) return nullptr;
    std::memcpy(result, values, sizeof values);
    return listEnd;
}

// A plain search for "DEFINE_GUID", from the rare "_" within it.
bool ContainsMarker(std::string_view text) {
    const std::size_t underscore = kDefineGuidMarker.find('_');
    const std::size_t after = kDefineGuidMarker.size() - underscore;
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* from = begin + underscore; from < end;) {
        const char* found =
            static_cast<const char*>(std::memchr(from, '_', static_cast<std::size_t>(end - from)));
        if (!found || static_cast<std::size_t>(end - found) < after) return false;
        if (std::memcmp(found - underscore, kDefineGuidMarker.data(), kDefineGuidMarker.size()) ==
            0) {
            return true;
        }
        from = found + 1;
    }
    return false;
}

}  // namespace

bool NoLeadBytes(unsigned char) {
    return false;
}

GuidTextScanner::GuidTextScanner(LeadByteTest isLeadByte)
    : m_isLeadByte(isLeadByte ? isLeadByte : NoLeadBytes),
      m_singleByte(m_isLeadByte == NoLeadBytes) {}

void GuidTextScanner::FindMarkerByCharacters(std::string_view piece) {
    unsigned match = m_markerMatch;
    bool atTrailByte = m_atTrailByte;
    for (const char c : piece) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // A match starts only at a character's first byte, never at the second of two.
        match = ((match << 1) | (atTrailByte ? 0u : 1u)) & kTables.markerBits[byte];
        if (match & kMarkerFound) {
            m_result.marker = true;
            return;
        }
        atTrailByte = !atTrailByte && !m_singleByte && m_isLeadByte(byte);
    }
    m_markerMatch = match;
    m_atTrailByte = atTrailByte;
}

void GuidTextScanner::FindMarker(std::string_view piece) {
    if (m_result.marker) return;
    if (!m_singleByte) {
        FindMarkerByCharacters(piece);
        return;
    }
    // Every byte starts a character: a match that began in earlier pieces ends within the first
    // bytes of this one, the rest is a plain search, and the last bytes may begin the next match.
    const std::size_t edge = kDefineGuidMarker.size() - 1;
    if (piece.size() <= edge) {
        FindMarkerByCharacters(piece);
        return;
    }
    if (m_markerMatch != 0) {
        FindMarkerByCharacters(piece.substr(0, edge));
        if (m_result.marker) return;
    }
    if (ContainsMarker(piece)) {
        m_result.marker = true;
        return;
    }
    // A match that the next piece may complete starts with a "D" among the last bytes.
    m_markerMatch = 0;
    const std::string_view tail = piece.substr(piece.size() - edge);
    const std::size_t firstD = tail.find(kDefineGuidMarker[0]);
    if (firstD != std::string_view::npos) FindMarkerByCharacters(tail.substr(firstD));
}

void GuidTextScanner::Feed(std::string_view piece) {
    FindMarker(piece);

    const char* p = piece.data();
    const char* const end = p + piece.size();
    bool inComment = m_inComment;
    bool collecting = m_collecting;
    int index = m_valueIndex;
    int digits = m_valueDigits;
    int width = index < kValueCount ? kValueWidths[index] : 0;
    std::uint32_t value = index < kValueCount ? m_values[index] : 0;
    std::uint32_t values[kValueCount];
    std::memcpy(values, m_values, sizeof values);
    // Digits are taken until the eleventh value is complete; the rest are ignored, as scanf
    // ignores the rest of its input.
    bool taking = collecting && index < kValueCount;

    auto endValue = [&] {
        values[index] = value;
        value = 0;
        digits = 0;
        if (++index < kValueCount) {
            width = kValueWidths[index];
        } else {
            taking = false;
        }
    };
    auto takeDigit = [&](unsigned digit) {
        if (digits == width) {
            endValue();
            if (!taking) return;
        }
        value = value << 4 | digit;
        ++digits;
    };
    // A prefix ends the value being read, as the blank that stood for it ends a scanf conversion.
    auto takePrefix = [&] {
        m_result.prefix = true;
        collecting = true;
        if (index < kValueCount) {
            if (digits > 0) endValue();
            taking = index < kValueCount;
        }
    };
    auto skipComment = [&] {
        // The CR or LF that ends a comment belongs to it.
        const std::size_t left = static_cast<std::size_t>(end - p);
        const void* lf = std::memchr(p, '\n', left);
        const std::size_t beforeLf =
            lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - p) : left;
        const void* stop = std::memchr(p, '\r', beforeLf);
        if (!stop) stop = lf;
        inComment = stop == nullptr;
        p = inComment ? end : static_cast<const char*>(stop) + 1;
    };

    // What the last piece left undecided: its last byte and this one's first may be one token.
    // An empty piece decides nothing.
    if (p < end) {
        if (m_afterZero) {
            if ((*p | 0x20) == 'x') {
                ++p;
                takePrefix();
            } else if (taking) {
                takeDigit(0);
            }
        } else if (m_afterSlash && *p == '/') {
            ++p;
            inComment = true;
        }
        m_afterZero = m_afterSlash = false;
    }
    if (inComment && p < end) skipComment();

    while (p < end) {
        if (!taking) {
            // With every value read and both hints seen, the rest of the text can change nothing.
            if (index == kValueCount && m_result.prefix && m_result.brace) break;
            // Digits count for nothing now: only a prefix, a brace or a comment can.
            while (p < end && kTables.byteClass[static_cast<unsigned char>(*p)] < kZeroByte) ++p;
            if (p == end) break;
        }
        const unsigned char c = static_cast<unsigned char>(*p++);
        const unsigned byteClass = kTables.byteClass[c];
        if (byteClass < kOrdinaryByte) {
            if (taking) takeDigit(byteClass);
            continue;
        }
        switch (byteClass) {
            case kZeroByte:
                if (p == end) {
                    m_afterZero = true;
                } else if ((*p | 0x20) == 'x') {
                    const char* listEnd = nullptr;
                    bool innerBrace = false;
                    if (index == 0 && digits == 0) {
                        listEnd = ReadValueList(p - 1, end, values, innerBrace);
                    }
                    if (listEnd) {
                        // All eleven values at once, each complete.
                        p = listEnd;
                        m_result.prefix = collecting = true;
                        m_result.brace = m_result.brace || innerBrace;
                        index = kValueCount;
                        digits = 0;
                        value = 0;
                        taking = false;
                    } else {
                        ++p;
                        takePrefix();
                    }
                } else if (taking) {
                    takeDigit(0);
                }
                break;
            case kSlashByte:
                if (p == end) {
                    m_afterSlash = true;
                } else if (*p == '/') {
                    ++p;
                    skipComment();
                }
                break;
            case kOpeningBraceByte:
                m_result.brace = true;
                collecting = true;
                taking = index < kValueCount;
                break;
            default:
                break;
        }
    }

    if (index < kValueCount) values[index] = value;
    m_inComment = inComment;
    m_collecting = collecting;
    m_valueIndex = index;
    m_valueDigits = digits;
    std::memcpy(m_values, values, sizeof values);
}

ScanResult GuidTextScanner::Finish() const {
    ScanResult result = m_result;
    int index = m_valueIndex;
    int digits = m_valueDigits;
    std::uint32_t values[kValueCount];
    std::memcpy(values, m_values, sizeof values);
    // A "0" at the very end is a digit: no "x" follows it.
    if (m_afterZero && m_collecting && index < kValueCount) {
        if (digits == kValueWidths[index]) {
            digits = 0;
            ++index;
        }
        if (index < kValueCount) {
            values[index] = digits == 0 ? 0 : values[index] << 4;
            ++digits;
        }
    }
    result.ok = index == kValueCount || (index == kValueCount - 1 && digits > 0);
    if (!result.ok) return result;

    result.guid.Data1 = values[0];
    result.guid.Data2 = static_cast<std::uint16_t>(values[1]);
    result.guid.Data3 = static_cast<std::uint16_t>(values[2]);
    for (int k = 0; k < 8; ++k) result.guid.Data4[k] = static_cast<std::uint8_t>(values[3 + k]);
    return result;
}

ScanResult ParseGuidText(std::string_view text, LeadByteTest isLeadByte) {
    // One result returned on every path, so that it is built where the caller wants it rather
    // than copied there from pieces just written.
    ScanResult result;
    if (!ReadPlainRegistryText(text, result)) {
        GuidTextScanner scanner(isLeadByte);
        scanner.Feed(text);
        result = scanner.Finish();
    }
    return result;
}

bool SameReading(const ScanResult& a, const ScanResult& b) {
    return a.ok == b.ok && a.marker == b.marker && a.prefix == b.prefix && a.brace == b.brace &&
           (!a.ok || a.guid == b.guid);
}

GuidForm SelectGuidForm(GuidForm previous, const ScanResult& reading) {
    if (reading.marker) return reading.prefix ? kDefineGuidForm : previous;
    if (reading.prefix) return reading.brace ? kStaticConstGuidForm : kImplementOleCreateForm;
    if (reading.brace) return kRegistryForm;
    return previous;  // cannot happen after a successful reading: nothing is collected before
                      // either
}

}  // namespace morvik
