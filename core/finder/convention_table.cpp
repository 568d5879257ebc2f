#include "finder/convention_table.h"

#include <algorithm>

#include "finder/byte_classes.h"
#include "finder/byte_scan.h"
#include "finder/integer_literal.h"

namespace morvik {

namespace {

// The looks ahead below decide only from the bytes they may read, and leave the rest to the
// machines: they keep most "{" and "#" from starting one for nothing. A comment or an escaped line
// break may hide what they look for, so either lets the row start.

bool IsBlankOrLineBreak(char c) {
    return c == '\n' || IsBlankByte(static_cast<unsigned char>(c));
}

bool MayHide(const char* p, const char* end) {
    return p == end || *p == '/' || *p == '\\';
}

const char* SkipBlanksAndBreaks(const char* p, const char* end) {
    while (p < end && IsBlankOrLineBreak(*p)) ++p;
    return p;
}

const char* SkipNumber(const char* p, const char* end) {
    while (p < end && (IsIdentifierByte(static_cast<unsigned char>(*p)) || *p == '.')) ++p;
    return p;
}

// Whether `c` is `lower` in either case (a byte other than a letter is only itself).
bool SameLetter(char c, char lower) {
    return (c >= 'A' && c <= 'Z' ? static_cast<char>(c | 0x20) : c) == lower;
}

bool StartsWithFolded(std::string_view text, std::string_view lowerWord) {
    if (text.size() < lowerWord.size()) return false;
    for (std::size_t k = 0; k < lowerWord.size(); ++k) {
        if (!SameLetter(text[k], lowerWord[k])) return false;
    }
    return true;
}

bool IsPunctuatorIn(const RingToken* token, std::string_view punctuators) {
    return token && token->kind == TokenKind::kPunctuator &&
           punctuators.find(token->punctuator) != std::string_view::npos;
}

}  // namespace

bool CallMayFollow(const char* p, const char* end) {
    p = SkipBlanksAndBreaks(p, end);
    return MayHide(p, end) || *p == '(';
}

namespace {

// Eight hex digits and a "-": an unquoted text GUID, as IDL's uuid(...) writes one.
bool StartsTextGuid(const char* p, const char* end) {
    constexpr std::ptrdiff_t kFirstGroup = 8;
    if (end - p <= kFirstGroup) return true;  // beyond what may be read: it may
    for (std::ptrdiff_t k = 0; k < kFirstGroup; ++k) {
        if (DigitValue(p[k]) >= 16) return false;
    }
    return p[kFirstGroup] == '-';
}

}  // namespace

bool FirstArgumentMayBeGuid(const char* p, const char* end) {
    p = SkipBlanksAndBreaks(p, end);
    if (MayHide(p, end)) return true;
    if (*p != '(') return false;
    p = SkipBlanksAndBreaks(p + 1, end);
    if (MayHide(p, end)) return true;
    const char c = *p;
    if (c == '"' || c == '\'' || c == '{' || c == '@' || c == '$' || IsDigitByte(c) ||
        StartsTextGuid(p, end)) {
        return true;
    }
    if (!IsIdentifierByte(static_cast<unsigned char>(c))) return false;
    // An encoding or raw prefix right before a quote (L"...", u8R"(...)"), or a keyword argument.
    p = SkipIdentifierBytes(p, end);
    if (p < end && (*p == '"' || *p == '\'')) return true;
    p = SkipBlanksAndBreaks(p, end);
    return MayHide(p, end) || (*p == '=' && (p + 1 == end || p[1] != '='));
}

// A number and a comma.
bool ValueListMayFollow(const char* p, const char* end) {
    p = SkipBlanksAndBreaks(p, end);
    if (MayHide(p, end)) return true;
    if (!IsDigitByte(*p)) return false;
    p = SkipBlanksAndBreaks(SkipNumber(p, end), end);
    return MayHide(p, end) || *p == ',';
}

// "define NAME", then a number and a comma. Nearly every "#define" line is looked at here, and its
// runs of blanks and name bytes are of any length: each run is passed by finding the first bit
// outside its marks, without a loop whose end the processor cannot foresee.
bool DefineListMayFollow(const char* p, const char* end) {
    constexpr std::string_view kDefine = "define";
    const std::size_t size =
        std::min(static_cast<std::size_t>(end - p), std::size_t{LineMarks::kMaxSize});
    const LineMarks marks = MarkLine(p, size);
    // The first byte from `from` on outside `run`, or size: no mark stands at or past size, and
    // size is under 64, so there is always a bit to find.
    const auto skip = [size](std::uint64_t run, std::size_t from) {
        return std::min(size, LowestSetBit(~run & (~std::uint64_t{0} << from)));
    };
    const auto mayHide = [p, size](std::size_t k) { return MayHide(p + k, p + size); };
    std::size_t k = skip(marks.blanks, 0);
    if (size - k < kDefine.size() + 1 || std::string_view(p + k, kDefine.size()) != kDefine) {
        return false;
    }
    k += kDefine.size();
    const std::size_t name = skip(marks.blanks, k);
    if (name == k) return mayHide(k);
    k = skip(marks.identifiers, name);
    if (k == name) return mayHide(k);
    k = skip(marks.blanks, k);
    if (mayHide(k)) return true;
    if (!IsDigitByte(p[k])) return false;
    // The number's bytes: name bytes and dots.
    do {
        k = skip(marks.identifiers, k);
    } while (k < size && p[k] == '.' && ++k < size);
    k = skip(marks.blanks, k);
    return mayHide(k) || p[k] == ',';
}

const ConventionRow& CallRowOfTable() {
    for (const ConventionRow& row : kConventionRows) {
        if (row.event == StartEvent::kCall) return row;
    }
    return kConventionRows[0];
}

namespace {

// For each byte: kNotNameByte where no list macro's name may hold it, else a bit for each of the
// call row's words (at most seven) that may start with it, in either case.
constexpr unsigned char kNotNameByte = 0x80;

struct CalleeBytes {
    unsigned char of[256];

    constexpr CalleeBytes() : of() {
        for (int c = 0; c < 256; ++c) {
            if (!IsAsciiNameByte(static_cast<char>(c))) of[c] = kNotNameByte;
        }
        for (std::size_t k = 0; k < sizeof kCalleeWords / sizeof kCalleeWords[0]; ++k) {
            const char first = kCalleeWords[k].word[0];
            of[static_cast<unsigned char>(first)] |= static_cast<unsigned char>(1u << k);
            of[static_cast<unsigned char>(first - 'a' + 'A')] |=
                static_cast<unsigned char>(1u << k);
        }
    }
};

constexpr CalleeBytes kCalleeBytes;

}  // namespace

// One pass over the name: its bytes, and where each of the call row's words may start.
CalleeKind ClassifyCallee(std::string_view name) {
    if (name.empty() || name.size() > kMaxCalleeName || IsDigitByte(name[0])) {
        return CalleeKind::kNone;
    }
    for (const CalleeName& known : kCalleeNames) {
        if (name == known.name) return known.kind;
    }
    CalleeKind found = CalleeKind::kNone;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const unsigned char starts = kCalleeBytes.of[static_cast<unsigned char>(name[at])];
        if (starts == 0) continue;
        if (starts & kNotNameByte) return CalleeKind::kNone;
        // OLECREATE says more than GUID: its first argument names the GUID.
        for (std::size_t k = 0; k < sizeof kCalleeWords / sizeof kCalleeWords[0]; ++k) {
            if ((starts & (1u << k)) && kCalleeWords[k].kind > found &&
                StartsWithFolded(name.substr(at), kCalleeWords[k].word)) {
                found = kCalleeWords[k].kind;
            }
        }
    }
    return found;
}

const ConventionRow* NamingRowFor(const TokenRing& ring, bool quoted, FileKind kind,
                                  DeclaredName& name) {
    const RingToken* open = ring.Back(1);
    const RingToken* callee = ring.Back(2);
    const bool inCall = open && open->Is('(') && callee && callee->kind == TokenKind::kIdentifier;
    // What stands before the callee's qualified name: [System.Runtime.InteropServices.Guid(...)]
    // is an attribute, X = Sys.Guid(...) none. Found once a row asks for it.
    unsigned outerAt = 0;
    const RingToken* outer = nullptr;
    for (const ConventionRow& row : kConventionRows) {
        if ((row.quotedOnly && !quoted) || !HoldsIn(row, kind)) {
            continue;
        }
        if (row.event == StartEvent::kGuidString) {
            name = row.nameBefore(ring, row.callee);
            if (!name.name.empty()) return &row;
            continue;
        }
        if (row.event != StartEvent::kGuidInCall || !inCall || row.callee != callee->Text()) {
            continue;
        }
        if (outerAt == 0 && (!row.outerCall.empty() || !row.before.empty())) {
            outerAt = QualifiedNameStart(ring, 2);
            outer = ring.Back(outerAt);
        }
        if (!row.outerCall.empty()) {
            const RingToken* outerCallee = ring.Back(outerAt + 1);
            if (!outer || !outer->Is('(') || !outerCallee || !outerCallee->IsWord(row.outerCall)) {
                continue;
            }
        } else if (!row.before.empty() && !IsPunctuatorIn(outer, row.before)) {
            continue;
        }
        return &row;
    }
    return nullptr;
}

}  // namespace morvik
