#include "finder/convention_table.h"

#include <vector>

#include "finder/byte_classes.h"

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

// Blanks within a line: a "#define" ends at its line's end.
const char* SkipLineBlanks(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    return p;
}

const char* SkipNumber(const char* p, const char* end) {
    while (p < end && (IsIdentifierByte(static_cast<unsigned char>(*p)) || *p == '.')) ++p;
    return p;
}

bool SameLetter(char c, char lowerLetter) {
    return static_cast<char>(c | 0x20) == lowerLetter;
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

// "define NAME", then a number and a comma.
bool DefineListMayFollow(const char* p, const char* end) {
    constexpr std::string_view kDefine = "define";
    p = SkipLineBlanks(p, end);
    if (static_cast<std::size_t>(end - p) < kDefine.size() + 1 ||
        std::string_view(p, kDefine.size()) != kDefine) {
        return false;
    }
    p += kDefine.size();
    const char* const name = SkipLineBlanks(p, end);
    if (name == p) return MayHide(p, end);
    p = name;
    while (p < end && IsIdentifierByte(static_cast<unsigned char>(*p))) ++p;
    if (p == name) return MayHide(p, end);
    p = SkipLineBlanks(p, end);
    if (MayHide(p, end)) return true;
    if (!IsDigitByte(*p)) return false;
    p = SkipLineBlanks(SkipNumber(p, end), end);
    return MayHide(p, end) || *p == ',';
}

// Whether `static` (or firmware's STATIC) stands among the words before a declarator, `back` tokens
// before the ring's last: static const GUID NAME = {, STATIC EFI_GUID mNAME = {.
bool DeclaredStatic(const TokenRing& ring, unsigned back) {
    for (unsigned k = back; k < TokenRing::kCapacity; ++k) {
        const RingToken* token = ring.Back(k);
        if (!token || !token->IsName()) return false;
        if (token->IsWord("static") || token->IsWord("STATIC")) return true;
    }
    return false;
}

// NAME = { ... }, or # define NAME { ... }.
DeclaredName DeclaratorBeforeBrace(const TokenRing& ring) {
    const RingToken* before = ring.Back(1);
    if (before && before->Is('=')) {
        const RingToken* name = ring.Back(2);
        if (!name || !name->IsName()) return {};
        return {name->Text(), {DeclaredStatic(ring, 3), false}};
    }
    if (!before || !before->IsName()) return {};
    const RingToken* define = ring.Back(2);
    const RingToken* hash = ring.Back(3);
    if (!define || !define->IsWord("define") || !hash || !hash->Is('#')) return {};
    return {before->Text(), {false, true}};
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
        if (found == CalleeKind::kOleCreate) continue;
        for (std::size_t k = 0; k < sizeof kCalleeWords / sizeof kCalleeWords[0]; ++k) {
            if ((starts & (1u << k)) && StartsWithFolded(name.substr(at), kCalleeWords[k].word)) {
                found = kCalleeWords[k].kind;
            }
        }
    }
    return found;
}

const ConventionRow* NamingRowFor(const TokenRing& ring, bool quoted) {
    const RingToken* open = ring.Back(1);
    const RingToken* callee = ring.Back(2);
    if (!open || !open->Is('(') || !callee || callee->kind != TokenKind::kIdentifier) {
        return nullptr;
    }
    const std::string_view name = callee->Text();
    const RingToken* outer = ring.Back(3);
    for (const ConventionRow& row : kConventionRows) {
        if (row.event != StartEvent::kGuidInCall || row.callee != name) continue;
        if (row.quotedOnly && !quoted) continue;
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

// The rests from a needle word of the callees that naming rows look back past, gathered once.
std::vector<std::string_view> LookBackRests() {
    std::vector<std::string_view> rests;
    const ConventionRow& call = CallRowOfTable();
    for (const ConventionRow& row : kConventionRows) {
        if (row.event != StartEvent::kGuidInCall) continue;
        if (row.before.empty() && row.outerCall.empty()) continue;
        for (std::size_t at = 0; at < row.callee.size(); ++at) {
            for (std::size_t k = 0; k < call.wordCount; ++k) {
                if (StartsWithFolded(row.callee.substr(at), call.words[k].needle)) {
                    rests.push_back(row.callee.substr(at));
                }
            }
        }
    }
    return rests;
}

}  // namespace

bool NamingLooksBackFrom(std::string_view rest) {
    static const std::vector<std::string_view> rests = LookBackRests();
    for (std::string_view candidate : rests) {
        if (candidate == rest) return true;
    }
    return false;
}

}  // namespace morvik
