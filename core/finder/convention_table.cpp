#include "finder/convention_table.h"

#include <algorithm>
#include <vector>

#include "finder/byte_classes.h"
#include "finder/byte_scan.h"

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

namespace {

// Whether `static` (or firmware's STATIC) stands among the words before a declarator, `back` tokens
// before the ring's last: static const GUID NAME = {, STATIC EFI_GUID mNAME = {.
bool DeclaredStatic(const TokenRing& ring, unsigned back) {
    // static, const, constexpr, a type: a few words at most.
    constexpr unsigned kMostWords = 4;
    for (unsigned k = back; k < back + kMostWords; ++k) {
        const RingToken* token = ring.Back(k);
        if (!token || !token->IsName()) return false;
        if (token->IsWord("static") || token->IsWord("STATIC")) return true;
    }
    return false;
}

bool IsName(const RingToken* token) {
    return token && token->IsName();
}

bool IsWordAt(const TokenRing& ring, unsigned back, std::string_view word) {
    const RingToken* token = ring.Back(back);
    return token && token->IsWord(word);
}

bool IsPunctuatorAt(const TokenRing& ring, unsigned back, char c) {
    const RingToken* token = ring.Back(back);
    return token && token->Is(c);
}

// Words that may stand right before a braced value without declaring a name: return GUID{...}.
bool IsKeywordBeforeValue(std::string_view word) {
    for (std::string_view keyword : {"return", "throw", "case", "else", "do", "new", "co_return",
                                     "co_yield", "sizeof", "typedef"}) {
        if (word == keyword) return true;
    }
    return false;
}

// The declarator of an assignment whose "=" is `back` tokens before the ring's last: NAME = ...,
// and C#'s property initializer NAME { get; } = ....
// Whether the name `back` tokens before the ring's last is an XML attribute's: another
// attribute's value stands before it, or an element's name right after its "<" (maybe with a
// namespace: <wix:Component Id="...">). Code puts no string before a declarator.
bool IsAttributeName(const TokenRing& ring, unsigned back) {
    const RingToken* before = ring.Back(back + 1);
    if (!before) return false;
    if (before->kind == TokenKind::kString) return true;
    if (!before->IsName()) return false;
    if (IsPunctuatorAt(ring, back + 2, '<')) return true;
    return IsPunctuatorAt(ring, back + 2, ':') && IsName(ring.Back(back + 3)) &&
           IsPunctuatorAt(ring, back + 4, '<');
}

std::string_view AssignedName(const TokenRing& ring, unsigned back) {
    if (!IsPunctuatorAt(ring, back, '=')) return {};
    const RingToken* before = ring.Back(back + 1);
    if (IsName(before))
        return IsAttributeName(ring, back + 1) ? std::string_view() : before->Text();
    if (!before || !before->Is('}')) return {};
    for (unsigned k = back + 2; k < TokenRing::kCapacity; ++k) {
        const RingToken* token = ring.Back(k);
        if (!token) return {};
        if (token->Is('{')) {
            const RingToken* name = ring.Back(k + 1);
            return IsName(name) ? name->Text() : std::string_view();
        }
        if (!token->Is(';') && !token->IsName()) return {};
    }
    return {};
}

DeclaredName Assigned(const TokenRing& ring, unsigned back) {
    DeclaredName declared;
    declared.name = AssignedName(ring, back);
    return declared;
}

// How many tokens before the ring's last a literal's own tokens reach: an encoding prefix (L, u,
// U, u8) right before its quote is a token of its own.
unsigned LiteralStart(const TokenRing& ring) {
    const RingToken* literal = ring.Back(0);
    const RingToken* prefix = ring.Back(1);
    if (!prefix || prefix->end != literal->offset || !prefix->IsName()) return 0;
    for (std::string_view word : {"L", "u", "U", "u8"}) {
        if (prefix->Text() == word) return 1;
    }
    return 0;
}

}  // namespace

// NAME = { ... }, # define NAME { ... }, and a brace initializer without "=": TYPE NAME{ ... }.
DeclaredName DeclaratorBeforeBrace(const TokenRing& ring) {
    const RingToken* before = ring.Back(1);
    if (before && before->Is('=')) {
        const RingToken* name = ring.Back(2);
        if (!IsName(name)) return {};
        return {name->Text(), DeclaredKind::kNone, {DeclaredStatic(ring, 3)}};
    }
    if (!IsName(before)) return {};
    if (IsWordAt(ring, 2, "define") && IsPunctuatorAt(ring, 3, '#')) {
        return {before->Text(), DeclaredKind::kNone, {false, NameStanding::kMacro}};
    }
    const RingToken* type = ring.Back(2);
    if (!IsName(type) || IsKeywordBeforeValue(type->Text()) ||
        IsKeywordBeforeValue(before->Text())) {
        return {};
    }
    return {before->Text(), DeclaredKind::kNone, {DeclaredStatic(ring, 2)}};
}

// NAME = new Guid(l, ...), the ring's last token the call's "(".
DeclaredName DeclaratorBeforeCall(const TokenRing& ring) {
    if (IsWordAt(ring, 1, "new")) return Assigned(ring, 2);  // C#'s target-typed new(...)
    if (!IsWordAt(ring, 2, "new")) return {};
    return Assigned(ring, 3);
}

// NAME = "...", NAME { get; } = "...", # define NAME "...", the ring's last token the literal.
DeclaredName DeclaratorBeforeString(const TokenRing& ring) {
    const unsigned before = LiteralStart(ring) + 1;
    const RingToken* name = ring.Back(before);
    if (IsName(name) && IsWordAt(ring, before + 1, "define") &&
        IsPunctuatorAt(ring, before + 2, '#')) {
        return {name->Text(), DeclaredKind::kNone, {false, NameStanding::kMacro}};
    }
    return Assigned(ring, before);
}

// NAME = new Guid("..."), new("..."), Guid.Parse("..."), uuid.UUID("..."), UUID("..."): the
// ring's last token the literal.
DeclaredName DeclaratorBeforeConstructor(const TokenRing& ring) {
    const unsigned open = LiteralStart(ring) + 1;
    if (!IsPunctuatorAt(ring, open, '(')) return {};
    const unsigned callee = open + 1;
    if (IsWordAt(ring, callee, "new")) return Assigned(ring, callee + 1);
    if (IsWordAt(ring, callee, "Guid") && IsWordAt(ring, callee + 1, "new")) {
        return Assigned(ring, callee + 2);
    }
    if (IsWordAt(ring, callee, "UUID")) {
        if (IsPunctuatorAt(ring, callee + 1, '.') && IsWordAt(ring, callee + 2, "uuid")) {
            return Assigned(ring, callee + 3);
        }
        return Assigned(ring, callee + 1);
    }
    if (IsWordAt(ring, callee, "Parse") && IsPunctuatorAt(ring, callee + 1, '.') &&
        IsWordAt(ring, callee + 2, "Guid")) {
        return Assigned(ring, callee + 3);
    }
    return {};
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
    if (name == "DEFINE_OLEGUID") return CalleeKind::kOleGuid;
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
    const RingToken* outer = ring.Back(3);
    for (const ConventionRow& row : kConventionRows) {
        if ((row.quotedOnly && !quoted) || (row.kinds != 0 && !(row.kinds & KindBit(kind)))) {
            continue;
        }
        if (row.event == StartEvent::kGuidString) {
            name = row.nameBefore(ring);
            if (!name.name.empty()) return &row;
            continue;
        }
        if (row.event != StartEvent::kGuidInCall || !inCall || row.callee != callee->Text()) {
            continue;
        }
        if (!row.outerCall.empty()) {
            const RingToken* outerCallee = ring.Back(4);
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

namespace {

// A callee that a naming row looks back past, split at a needle word: the identifier must end
// with `rest`; a row named at once asks for the whole identifier, so `prefix` must stand before it.
struct LookBackCallee {
    std::string_view prefix;
    std::string_view rest;
    bool whole;
};

// Gathered once from the rows.
std::vector<LookBackCallee> LookBackCallees() {
    std::vector<LookBackCallee> callees;
    const ConventionRow& call = CallRowOfTable();
    for (const ConventionRow& row : kConventionRows) {
        const bool atOnce = row.event == StartEvent::kGuidString;
        if (row.callee.empty() || !(atOnce || !row.before.empty() || !row.outerCall.empty())) {
            continue;
        }
        for (std::size_t at = 0; at < row.callee.size(); ++at) {
            for (std::size_t k = 0; k < call.wordCount; ++k) {
                if (StartsWithFolded(row.callee.substr(at), call.words[k].needle)) {
                    callees.push_back({row.callee.substr(0, at), row.callee.substr(at), atOnce});
                }
            }
        }
    }
    return callees;
}

}  // namespace

bool NamingLooksBackFrom(std::string_view rest, const int (&before)[2]) {
    static const std::vector<LookBackCallee> callees = LookBackCallees();
    for (const LookBackCallee& callee : callees) {
        // Most differ in their first byte (a needle's case): told so before a call to compare.
        if (rest.empty() || callee.rest[0] != rest[0] || callee.rest != rest) continue;
        if (!callee.whole) return true;
        // The prefix stands right before the needle, and no identifier byte before it (where the
        // two bytes the lexer keeps show it).
        const std::size_t size = callee.prefix.size();
        if (size > 2) continue;
        bool same = true;
        for (std::size_t k = 0; k < size; ++k) {
            same = same && before[k] == static_cast<unsigned char>(callee.prefix[size - 1 - k]);
        }
        if (size < 2 && before[size] >= 0) {
            same = same && !IsIdentifierByte(static_cast<unsigned char>(before[size]));
        }
        if (same) return true;
    }
    return false;
}

}  // namespace morvik
