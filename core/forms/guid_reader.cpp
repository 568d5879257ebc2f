#include "forms/guid_reader.h"

#include <cstring>

// Written by hand rather than by collecting the digits into a string for sscanf: one pass over
// the text, no allocation, and pieces of any size. The values split exactly as
// sscanf("%8x%4x%4x%2x%2x%2x%2x%2x%2x%2x%2x") splits the collected digits, with a blank for each
// prefix; tests/core compares the two on many random texts.
//
// The steps of the reading are declared inline and defined here, the one file that calls them, so
// that the compiler makes the reading of a piece one function, its state in registers.
namespace morvik {

namespace {

constexpr std::string_view kDefineGuidMarker = "DEFINE_GUID";
constexpr unsigned kMarkerFound = 1u << (kDefineGuidMarker.size() - 1);

constexpr int kValueWidths[] = {8, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2};
// Where each value ends among the GUID's 32 digits, as the shift of its bits in a 128-bit number.
constexpr int kValueShifts[] = {96, 80, 64, 56, 48, 40, 32, 24, 16, 8, 0};

// What each byte is to the reading: a hex digit's value (1 to 15), or one of these. "0" has a kind
// of its own, as it may begin a prefix, and "/" as it may begin a comment. The bytes that matter
// while no digit is taken are the kinds from kZeroByte on.
enum ByteKind : unsigned char {
    kOtherByte = 16,
    kZeroByte,
    kSlashByte,
    kOpeningBraceByte,
};

// Built at compile time, so that texts read while other files' globals are initialized read right.
struct ByteTables {
    unsigned char kind[256];
    // A hex digit's value, kNotHex for any other byte.
    unsigned char hexValue[256];
    // Bit k set: the byte is "DEFINE_GUID"[k].
    unsigned short markerBits[256];

    static constexpr unsigned char kNotHex = 0xFF;

    constexpr ByteTables() : kind(), hexValue(), markerBits() {
        for (int c = 0; c < 256; ++c) {
            kind[c] = kOtherByte;
            hexValue[c] = kNotHex;
        }
        for (int d = 0; d < 10; ++d) hexValue['0' + d] = static_cast<unsigned char>(d);
        for (int d = 0; d < 6; ++d) {
            hexValue['a' + d] = static_cast<unsigned char>(10 + d);
            hexValue['A' + d] = static_cast<unsigned char>(10 + d);
        }
        for (int c = 0; c < 256; ++c) {
            if (hexValue[c] != kNotHex) kind[c] = hexValue[c];
        }
        kind[int{'0'}] = kZeroByte;
        kind[int{'/'}] = kSlashByte;
        kind[int{'{'}] = kOpeningBraceByte;
        for (std::size_t k = 0; k < kDefineGuidMarker.size(); ++k) {
            markerBits[static_cast<unsigned char>(kDefineGuidMarker[k])] |=
                static_cast<unsigned short>(1u << k);
        }
    }
};

constexpr ByteTables kTables;

unsigned KindOf(char c) {
    return kTables.kind[static_cast<unsigned char>(c)];
}

bool IsX(char c) {
    return c == 'x' || c == 'X';
}

// Reads bytes written as two hex digits at fixed offsets of a text, and remembers whether any of
// the digits read was not one. Called with constant offsets, so that each read compiles to two
// table look-ups.
class HexByteReader {
  public:
    explicit HexByteReader(const char* text) : m_text(text) {}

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

// "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}"
constexpr std::size_t kRegistryTextLength = 38;

// The registry form exactly as Morvik writes it, in either case, maybe with the CR of a CR LF
// line: the commonest text by far, read without the scanner. It holds no "0x", no "//" and no
// "DEFINE_GUID", so the scanner would read it the same.
bool ReadRegistryText(std::string_view text, ScanResult& result) {
    if (text.size() == kRegistryTextLength + 1 && text.back() == '\r') text.remove_suffix(1);
    if (text.size() != kRegistryTextLength || text[0] != '{' || text[9] != '-' || text[14] != '-' ||
        text[19] != '-' || text[24] != '-' || text[37] != '}') {
        return false;
    }
    HexByteReader bytes(text.data());
    // Written where the caller wants it: a GUID built elsewhere and copied costs more here than
    // reading it.
    GUID& guid = result.guid;
    guid.Data1 = bytes.At(1) << 24 | bytes.At(3) << 16 | bytes.At(5) << 8 | bytes.At(7);
    guid.Data2 = static_cast<std::uint16_t>(bytes.At(10) << 8 | bytes.At(12));
    guid.Data3 = static_cast<std::uint16_t>(bytes.At(15) << 8 | bytes.At(17));
    guid.Data4[0] = static_cast<std::uint8_t>(bytes.At(20));
    guid.Data4[1] = static_cast<std::uint8_t>(bytes.At(22));
    for (int k = 2; k < 8; ++k) guid.Data4[k] = static_cast<std::uint8_t>(bytes.At(21 + 2 * k));
    if (!bytes.AllHex()) {
        guid = GUID{};
        return false;
    }
    result.ok = true;
    result.brace = true;
    return true;
}

// "0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5"
constexpr std::ptrdiff_t kValueListLength = 74;
// Where the list's first byte, "0x8a", stands: after "0x0a1b2c3d, 0x00e5, 0x4f60, ".
constexpr int kFirstByteAt = 28;

// Morvik's own value list, read whole from its "0x".
struct ValueList {
    const char* end = nullptr;  // null: the text there is no such list
    // The list's 32 digits, as ValueSplit::TakeAll takes them.
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    // Form 3's "{" before the bytes.
    bool innerBrace = false;
};

// Reads the list at `p` if Morvik wrote it there, hex digits in either case, with or without
// form 3's "{" before the bytes: every value at its full width and ended by the next prefix, so
// the values are those that the reading would take one by one. Not when the last digit is a "0"
// that an "x" follows, or may follow in the next piece: those two are a prefix.
ValueList MatchValueList(const char* p, const char* end) {
    ValueList list;
    const bool innerBrace = end - p > kFirstByteAt && p[kFirstByteAt] == '{';
    const std::ptrdiff_t length = kValueListLength + (innerBrace ? 1 : 0);
    if (end - p < length) return list;
    if (std::memcmp(p, "0x", 2) != 0 || std::memcmp(p + 10, ", 0x", 4) != 0 ||
        std::memcmp(p + 18, ", 0x", 4) != 0 || std::memcmp(p + 26, ", ", 2) != 0) {
        return list;
    }
    HexByteReader bytes(p);
    const std::uint64_t data1 =
        bytes.At(2) << 24 | bytes.At(4) << 16 | bytes.At(6) << 8 | bytes.At(8);
    const std::uint64_t data2 = bytes.At(14) << 8 | bytes.At(16);
    const std::uint64_t data3 = bytes.At(22) << 8 | bytes.At(24);
    std::uint64_t data4 = 0;
    const char* byteAt = p + kFirstByteAt + (innerBrace ? 1 : 0);
    for (int k = 0; k < 8; ++k, byteAt += 6) {
        // "0x8a, " for each byte, the last without its ", ".
        if (std::memcmp(byteAt, "0x", 2) != 0) return list;
        if (k < 7 && std::memcmp(byteAt + 4, ", ", 2) != 0) return list;
        data4 = data4 << 8 | bytes.At(static_cast<int>(byteAt + 2 - p));
    }
    const char* const listEnd = p + length;
    const bool endsInPrefix = listEnd[-1] == '0' && (listEnd == end || IsX(*listEnd));
    if (!bytes.AllHex() || endsInPrefix) return list;
    list.end = listEnd;
    list.high = data1 << 32 | data2 << 16 | data3;
    list.low = data4;
    list.innerBrace = innerBrace;
    return list;
}

// While no digit is taken, digits count for nothing: only a prefix, a brace or a comment can.
const char* SkipUncountedBytes(const char* p, const char* end) {
    while (p < end && KindOf(*p) < kZeroByte) ++p;
    return p;
}

}  // namespace

bool NoLeadBytes(unsigned char) {
    return false;
}

GuidTextScanner::MarkerSearch::MarkerSearch(LeadByteTest isLeadByte)
    : m_isLeadByte(isLeadByte ? isLeadByte : NoLeadBytes),
      m_singleByte(m_isLeadByte == NoLeadBytes) {}

void GuidTextScanner::MarkerSearch::Feed(std::string_view piece) {
    if (m_found) return;
    // Locals, not members, in the loop: the lead-byte test is called through a pointer, which
    // would make the compiler keep every member in memory.
    unsigned match = m_match;
    bool atTrailByte = m_atTrailByte;
    const char* p = piece.data();
    const char* const end = p + piece.size();
    while (p < end) {
        if (match == 0 && m_singleByte) {
            // Every byte starts a character, so the next match can start only at the next "D".
            p = static_cast<const char*>(
                std::memchr(p, kDefineGuidMarker[0], static_cast<std::size_t>(end - p)));
            if (!p) break;
        }
        const unsigned char byte = static_cast<unsigned char>(*p++);
        // A match starts only at a character's first byte, never at the second of two.
        match = ((match << 1) | (atTrailByte ? 0u : 1u)) & kTables.markerBits[byte];
        if (match & kMarkerFound) {
            m_found = true;
            return;
        }
        atTrailByte = !atTrailByte && !m_singleByte && m_isLeadByte(byte);
    }
    m_match = match;
    m_atTrailByte = atTrailByte;
}

void GuidTextScanner::ValueSplit::TakeDigit(unsigned digit) {
    if (m_digits == kValueWidths[m_index]) {
        EndValue();
        if (Complete()) return;
    }
    m_value = m_value << 4 | digit;
    ++m_digits;
}

void GuidTextScanner::ValueSplit::EndValue() {
    if (m_digits == 0) return;
    const int shift = kValueShifts[m_index];
    if (shift >= 64) {
        m_high |= std::uint64_t{m_value} << (shift - 64);
    } else {
        m_low |= std::uint64_t{m_value} << shift;
    }
    m_value = 0;
    m_digits = 0;
    ++m_index;
}

void GuidTextScanner::ValueSplit::TakeAll(std::uint64_t high, std::uint64_t low) {
    m_high = high;
    m_low = low;
    m_value = 0;
    m_digits = 0;
    m_index = kValueCount;
}

GUID GuidTextScanner::ValueSplit::Guid() const {
    GUID guid;
    guid.Data1 = static_cast<std::uint32_t>(m_high >> 32);
    guid.Data2 = static_cast<std::uint16_t>(m_high >> 16);
    guid.Data3 = static_cast<std::uint16_t>(m_high);
    for (int k = 0; k < 8; ++k) guid.Data4[k] = static_cast<std::uint8_t>(m_low >> (56 - 8 * k));
    return guid;
}

void GuidTextScanner::Reading::TakeDigit(unsigned digit) {
    if (Taking()) m_values.TakeDigit(digit);
}

void GuidTextScanner::Reading::TakePrefix() {
    m_prefix = true;
    m_collecting = true;
    m_values.EndValue();
}

void GuidTextScanner::Reading::TakeBrace() {
    m_brace = true;
    m_collecting = true;
}

// `next` follows a "0": with an "x" or "X" the two are a prefix, else the "0" is a digit.
const char* GuidTextScanner::Reading::ReadAfterZero(const char* next) {
    if (!IsX(*next)) {
        TakeDigit(0);
        return next;
    }
    TakePrefix();
    return next + 1;
}

// At a prefix before any value: Morvik's own value list, read whole. Returns its end, or null
// when the text at `p` is no such list.
const char* GuidTextScanner::Reading::ReadValueList(const char* p, const char* end) {
    if (!m_values.NoneBegun()) return nullptr;
    const ValueList list = MatchValueList(p, end);
    if (!list.end) return nullptr;
    TakePrefix();
    if (list.innerBrace) TakeBrace();
    m_values.TakeAll(list.high, list.low);
    return list.end;
}

// `next` follows a "/": with another "/" the two begin a comment, else the "/" is nothing.
const char* GuidTextScanner::Reading::ReadAfterSlash(const char* next) {
    if (*next != '/') return next;
    m_inComment = true;
    return next + 1;
}

// `next` is the first byte of a piece, which decides what the last piece's last byte was.
const char* GuidTextScanner::Reading::ReadAfterPending(const char* next) {
    const Pending pending = m_pending;
    m_pending = Pending::kNothing;
    if (pending == Pending::kZero) return ReadAfterZero(next);
    if (pending == Pending::kSlash) return ReadAfterSlash(next);
    return next;
}

// Reads one byte outside a comment, or two when they make a prefix or begin a comment.
const char* GuidTextScanner::Reading::ReadToken(const char* p, const char* end) {
    const char* const at = p++;
    const unsigned kind = KindOf(*at);
    if (kind < kOtherByte) {
        TakeDigit(kind);
        return p;
    }
    switch (kind) {
        case kZeroByte:
            if (p == end) {
                m_pending = Pending::kZero;
                return p;
            }
            if (const char* listEnd = ReadValueList(at, end)) return listEnd;
            return ReadAfterZero(p);
        case kSlashByte:
            if (p == end) {
                m_pending = Pending::kSlash;
                return p;
            }
            return ReadAfterSlash(p);
        case kOpeningBraceByte:
            TakeBrace();
            return p;
    }
    return p;
}

// Skips to the end of the comment's line; the CR or LF that ends it belongs to it.
const char* GuidTextScanner::Reading::SkipComment(const char* p, const char* end) {
    const std::size_t left = static_cast<std::size_t>(end - p);
    const void* lf = std::memchr(p, '\n', left);
    const std::size_t beforeLf =
        lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - p) : left;
    const void* stop = std::memchr(p, '\r', beforeLf);
    if (!stop) stop = lf;
    if (!stop) return end;
    p = static_cast<const char*>(stop);
    m_inComment = false;
    return p + 1;
}

void GuidTextScanner::Reading::Feed(const char* p, const char* end) {
    // Read on a copy: the compiler keeps the fields of a local in registers, but those of a member
    // in memory, as it may not add stores to the paths that have none.
    Reading reading = *this;
    // An empty piece decides nothing.
    if (p < end) p = reading.ReadAfterPending(p);
    while (p < end && !reading.Settled()) {
        if (reading.m_inComment) {
            p = reading.SkipComment(p, end);
        } else {
            if (!reading.Taking()) p = SkipUncountedBytes(p, end);
            if (p < end) p = reading.ReadToken(p, end);
        }
    }
    *this = reading;
}

ScanResult GuidTextScanner::Reading::Finish() const {
    ValueSplit values = m_values;
    // A "0" at the very end is a digit: no "x" follows it.
    if (m_pending == Pending::kZero && Taking()) values.TakeDigit(0);
    // The end of the text ends the last value, which may be short.
    values.EndValue();
    ScanResult result;
    result.ok = values.Complete();
    if (result.ok) result.guid = values.Guid();
    result.prefix = m_prefix;
    result.brace = m_brace;
    return result;
}

GuidTextScanner::GuidTextScanner(LeadByteTest isLeadByte) : m_marker(isLeadByte) {}

void GuidTextScanner::Feed(std::string_view piece) {
    m_marker.Feed(piece);
    m_reading.Feed(piece.data(), piece.data() + piece.size());
}

ScanResult GuidTextScanner::Finish() const {
    ScanResult result = m_reading.Finish();
    result.marker = m_marker.Found();
    return result;
}

ScanResult ParseGuidText(std::string_view text, LeadByteTest isLeadByte) {
    // One result returned on every path, so that it is built where the caller wants it rather
    // than copied there from pieces just written.
    ScanResult result;
    if (!ReadRegistryText(text, result)) {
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
    // Not after a successful reading: no digit is collected before a prefix or a brace.
    return previous;
}

}  // namespace morvik
