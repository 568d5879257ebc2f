// libFuzzer target for the GUID finder.
//
// Input layout: the first byte seeds the sizes of the pieces the text is fed in, and says the kind
// of file the text is read as (file_kind.h: below 0x80 source); the remaining bytes are the text.
//
// Checks, each aborting on failure:
// - the occurrences come in the order of their offsets, none twice, each with the line and column
//   that its offset has in the text;
// - a text GUID's bytes stand at its offset: 8-4-4-4-12 hex digits, in braces when it starts with
//   one, writing its GUID, with no letter, digit, "_" or "-" on either side;
// - every text GUID the text holds is reported (found here byte by byte, the plain way);
// - a list's first value starts at its offset and writes its first field;
// - a name is no longer than a token keeps, and stands in the text as written;
// - the text fed in pieces, each in an allocation of its own size, is read exactly as the whole;
//   so is the text handed as one last piece, in an allocation of its size and the padding only.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "finder/guid_finder.h"
#include "forms/guid_forms.h"
#include "fuzz_check.h"

namespace {

using morvik::GuidConvention;
using morvik::GuidOccurrence;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool Joins(std::string_view text, std::ptrdiff_t at) {
    if (at < 0 || at >= static_cast<std::ptrdiff_t>(text.size())) return false;
    const char c = text[static_cast<std::size_t>(at)];
    return HexValue(c) >= 0 || (c >= 'g' && c <= 'z') || (c >= 'G' && c <= 'Z') || c == '_' ||
           c == '-';
}

// Whether 36 bytes at `at` are 8-4-4-4-12 hex digits; if so, the GUID they write.
bool ReadDigits(std::string_view text, std::size_t at, morvik::GUID& guid) {
    if (at + 36 > text.size()) return false;
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    int digits = 0;
    for (std::size_t k = 0; k < 36; ++k) {
        const char c = text[at + k];
        if (k == 8 || k == 13 || k == 18 || k == 23) {
            if (c != '-') return false;
            continue;
        }
        const int value = HexValue(c);
        if (value < 0) return false;
        if (digits < 16) {
            high = high << 4 | static_cast<unsigned>(value);
        } else {
            low = low << 4 | static_cast<unsigned>(value);
        }
        ++digits;
    }
    guid.Data1 = static_cast<std::uint32_t>(high >> 32);
    guid.Data2 = static_cast<std::uint16_t>(high >> 16);
    guid.Data3 = static_cast<std::uint16_t>(high);
    for (int k = 0; k < 8; ++k) guid.Data4[k] = static_cast<std::uint8_t>(low >> (56 - 8 * k));
    return true;
}

struct PlainText {
    std::size_t offset;
    morvik::GUID guid;
};

// Every text GUID, by the definition: no letter, digit, "_" or "-" on either side of the 36;
// braced where braces stand on both sides (they are then those sides), else plain.
std::vector<PlainText> TextGuidsByDefinition(std::string_view text) {
    std::vector<PlainText> found;
    for (std::size_t at = 0; at + 36 <= text.size(); ++at) {
        morvik::GUID guid;
        if (!ReadDigits(text, at, guid)) continue;
        const std::ptrdiff_t before = static_cast<std::ptrdiff_t>(at) - 1;
        const std::ptrdiff_t after = static_cast<std::ptrdiff_t>(at) + 36;
        const bool braceBefore = before >= 0 && text[static_cast<std::size_t>(before)] == '{';
        const bool braceAfter = after < static_cast<std::ptrdiff_t>(text.size()) &&
                                text[static_cast<std::size_t>(after)] == '}';
        if (braceBefore && braceAfter) {
            found.push_back({at - 1, guid});
        } else if (!Joins(text, before) && !Joins(text, after)) {
            found.push_back({at, guid});
        }
    }
    return found;
}

void CheckPosition(std::string_view text, const GuidOccurrence& o) {
    FUZZ_CHECK(o.offset < text.size());
    std::uint64_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t k = 0; k < o.offset; ++k) {
        if (text[k] == '\n') {
            ++line;
            lineStart = k + 1;
        }
    }
    FUZZ_CHECK(o.line == line);
    FUZZ_CHECK(o.column == o.offset - lineStart + 1);
}

void CheckText(std::string_view text, const GuidOccurrence& o) {
    const std::size_t at = static_cast<std::size_t>(o.offset);
    const bool braced = text[at] == '{';
    morvik::GUID guid;
    FUZZ_CHECK(ReadDigits(text, at + (braced ? 1 : 0), guid));
    FUZZ_CHECK(guid == o.guid);
    const std::size_t length = braced ? 38 : 36;
    if (braced) {
        FUZZ_CHECK(text[at + 37] == '}');
    } else {
        FUZZ_CHECK(!Joins(text, static_cast<std::ptrdiff_t>(at) - 1));
        FUZZ_CHECK(!Joins(text, static_cast<std::ptrdiff_t>(at + length)));
    }
}

void CheckList(std::string_view text, const GuidOccurrence& o) {
    std::string_view value = text.substr(static_cast<std::size_t>(o.offset));
    FUZZ_CHECK(!value.empty() && value[0] >= '0' && value[0] <= '9');
    // The first field, read as C reads the literal's digits.
    unsigned base = 10;
    if (value.size() > 1 && value[0] == '0' && (value[1] == 'x' || value[1] == 'X')) {
        base = 16;
        value.remove_prefix(2);
    } else if (value[0] == '0') {
        base = 8;
    }
    std::uint64_t field = 0;
    for (char c : value) {
        const int digit = HexValue(c);
        if (digit < 0 || static_cast<unsigned>(digit) >= base) break;
        field = field * base + static_cast<unsigned>(digit);
        if (field > 0xFFFFFFFF) break;
    }
    FUZZ_CHECK(field == o.guid.Data1);
    if (o.convention == GuidConvention::kOle) {
        const std::uint8_t ole[8] = {0xC0, 0, 0, 0, 0, 0, 0, 0x46};
        FUZZ_CHECK(std::memcmp(o.guid.Data4, ole, 8) == 0);
    }
}

void CheckFound(std::string_view text, const std::vector<GuidOccurrence>& found) {
    const std::vector<PlainText> expectedTexts = TextGuidsByDefinition(text);
    std::size_t texts = 0;
    for (std::size_t k = 0; k < found.size(); ++k) {
        const GuidOccurrence& o = found[k];
        if (k > 0) FUZZ_CHECK(found[k - 1].offset < o.offset);
        CheckPosition(text, o);
        if (o.convention == GuidConvention::kText) {
            CheckText(text, o);
            FUZZ_CHECK(texts < expectedTexts.size());
            FUZZ_CHECK(expectedTexts[texts].offset == o.offset);
            FUZZ_CHECK(expectedTexts[texts].guid == o.guid);
            ++texts;
        } else {
            CheckList(text, o);
        }
        FUZZ_CHECK(o.name.size() <= 255);
        if (!o.name.empty()) FUZZ_CHECK(text.find(o.name) != std::string_view::npos);
    }
    FUZZ_CHECK(texts == expectedTexts.size());
}

bool SameOccurrences(const std::vector<GuidOccurrence>& a, const std::vector<GuidOccurrence>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        if (a[k].guid != b[k].guid || a[k].convention != b[k].convention ||
            a[k].offset != b[k].offset || a[k].line != b[k].line || a[k].column != b[k].column ||
            a[k].name != b[k].name || a[k].nameSource != b[k].nameSource ||
            a[k].fileLocal != b[k].fileLocal) {
            return false;
        }
    }
    return true;
}

std::vector<GuidOccurrence> FindInPieces(std::string_view text, unsigned seed,
                                         morvik::FileKind kind) {
    std::vector<GuidOccurrence> found;
    morvik::GuidFinder finder;
    finder.SetFileKind(kind);
    std::size_t at = 0;
    for (std::size_t n = 0; at < text.size(); ++n) {
        const unsigned char cue = static_cast<unsigned char>(text[(n * 13 + seed) % text.size()]);
        // Mostly small pieces, an empty one now and then, and some larger than the finder looks
        // ahead.
        std::size_t want = (cue & 0x80) != 0 ? 1 + (cue + seed + n) % 200 : (cue + seed + n) % 9;
        if (want == 0 && n % 2 == 1) want = 1;
        const std::size_t length = std::min<std::size_t>(want, text.size() - at);
        const std::unique_ptr<char[]> piece(new char[length > 0 ? length : 1]);
        std::memcpy(piece.get(), text.data() + at, length);
        finder.Feed(std::string_view(piece.get(), length), found);
        at += length;
    }
    finder.Finish(found);
    return found;
}

// The whole text as one last piece, its padding (which the finder may overwrite) filled with hex
// digits that would run on any GUID or value at the text's end.
std::vector<GuidOccurrence> FindAsLastPiece(std::string_view text, morvik::FileKind kind) {
    std::vector<GuidOccurrence> found;
    morvik::GuidFinder finder;
    finder.SetFileKind(kind);
    const std::unique_ptr<char[]> buffer(new char[text.size() + morvik::kFeedLastPadding]);
    std::memcpy(buffer.get(), text.data(), text.size());
    std::memset(buffer.get() + text.size(), 'f', morvik::kFeedLastPadding);
    finder.FeedLast(buffer.get(), text.size(), found);
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned seed = data[0];
    // The text in an allocation of exactly its size, so that AddressSanitizer sees a read past it.
    const std::size_t textSize = size - 1;
    const std::unique_ptr<char[]> bytes(new char[textSize > 0 ? textSize : 1]);
    std::memcpy(bytes.get(), data + 1, textSize);
    const std::string_view text(bytes.get(), textSize);

    // ASCII seeds (those of the corpus's source texts) read as source; the others as one of the
    // kinds whose rows start at the text's start.
    constexpr unsigned kOtherKinds = 5;  // firmware, project, .slnx, WiX, C#
    const auto kind = seed < 0x80 ? morvik::FileKind::kSource
                                  : static_cast<morvik::FileKind>(1 + (seed - 0x80) % kOtherKinds);
    const std::vector<GuidOccurrence> whole = morvik::FindGuids(text, kind);
    CheckFound(text, whole);
    FUZZ_CHECK(SameOccurrences(FindInPieces(text, seed, kind), whole));
    FUZZ_CHECK(SameOccurrences(FindAsLastPiece(text, kind), whole));
    return 0;
}
