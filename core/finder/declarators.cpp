#include "finder/declarators.h"

namespace morvik {

namespace {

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

// Whether the tokens at `back` and `back` + 1 are the two colons of a "::".
bool IsScopeColons(const TokenRing& ring, unsigned back) {
    const RingToken* second = ring.Back(back);
    const RingToken* first = ring.Back(back + 1);
    return second && first && second->Is(':') && first->Is(':') && first->end == second->offset;
}

// Whether the token at `back` is either colon of a "::".
bool IsHalfOfScopeColons(const TokenRing& ring, unsigned back) {
    return IsScopeColons(ring, back) || (back > 0 && IsScopeColons(ring, back - 1));
}

// A ":" at `back` that is no half of a "::".
bool IsLoneColon(const TokenRing& ring, unsigned back) {
    return IsPunctuatorAt(ring, back, ':') && !IsHalfOfScopeColons(ring, back);
}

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

// Words that may stand right before a braced value without declaring a name: return GUID{...}.
bool IsKeywordBeforeValue(std::string_view word) {
    return IsOneOf(word, {"return", "throw", "case", "else", "do", "new", "co_return", "co_yield",
                          "sizeof", "typedef"});
}

// Whether the name at `back` is an XML attribute's: another attribute's value stands before it,
// or an element's name right after its "<" (maybe with a namespace: <wix:Component Id="...">).
// Code puts no string before a declarator.
bool IsAttributeName(const TokenRing& ring, unsigned back) {
    const RingToken* before = ring.Back(back + 1);
    if (!before) return false;
    if (before->kind == TokenKind::kString) return true;
    if (!before->IsName()) return false;
    if (IsPunctuatorAt(ring, back + 2, '<')) return true;
    return IsPunctuatorAt(ring, back + 2, ':') && IsName(ring.Back(back + 3)) &&
           IsPunctuatorAt(ring, back + 4, '<');
}

// Whether the name at `back`, before an "=", is one of several that name nothing by it: a keyword
// argument of a call (a "(" right before it, or a "," inside a call's parentheses, f(a, NAME =
// ...), where a "(" is left open since the statement's start), or one of a tuple's targets (a ","
// with no
// "=" before it since the statement's start: a, NAME = f(...), as Go and Python assign a call's
// results). A declarator list (T a = x, NAME = y;) is neither.
bool IsAmongSeveral(const TokenRing& ring, unsigned back) {
    if (IsPunctuatorAt(ring, back + 1, '(')) return true;
    if (!IsPunctuatorAt(ring, back + 1, ',')) return false;
    int depth = 0;
    for (unsigned k = back + 2; k < TokenRing::kCapacity; ++k) {
        const RingToken* token = ring.Back(k);
        if (!token || token->Is(';') || token->Is('{') || token->Is('}')) return true;
        if (token->Is('=')) return false;
        if (token->Is(')')) ++depth;
        if (token->Is('(') && depth-- == 0) return true;
        // Go and Python end a statement with its line.
        if (token->lineStart) return depth <= 0;
    }
    return false;
}

// Whether the name at `back` is a member's, assigned to (a.b = ..., this.x = ..., p->x = ...):
// an assignment to a member defines nothing.
bool IsMemberAssigned(const TokenRing& ring, unsigned back) {
    const RingToken* before = ring.Back(back + 1);
    if (!before) return false;
    if (before->Is('.')) return true;
    const RingToken* arrow = ring.Back(back + 2);
    return before->Is('>') && arrow && arrow->Is('-') && arrow->end == before->offset;
}

// Bytes of a type's spelling beyond its names: a::b, a.b, &str, *T, T[], List<T>, T?, A | B.
bool IsTypePunctuator(const RingToken& token) {
    if (token.kind != TokenKind::kPunctuator) return false;
    return std::string_view(".&*[]<>?|").find(token.punctuator) != std::string_view::npos;
}

// Words before a ":" that make it no typed declarator: a C++ label of a switch or an access
// section (case X: y = ...; public: T y = ...).
bool IsLabelWord(std::string_view word) {
    return IsOneOf(word, {"case", "default", "public", "private", "protected", "internal"});
}

// NAME: TYPE =, var NAME TYPE =, NAME As TYPE =: the type's tokens end at `back`, right before the
// "=". Empty where the tokens are no typed declarator (C's TYPE NAME = among them).
std::string_view TypedDeclaratorName(const TokenRing& ring, unsigned back) {
    // A type's spelling takes a few tokens: std::option<&'a str> is already long.
    constexpr unsigned kMostTypeTokens = 10;
    for (unsigned k = back; k < back + kMostTypeTokens; ++k) {
        const RingToken* token = ring.Back(k);
        if (!token) return {};
        const bool typeSeen = k > back;
        if (typeSeen && IsLoneColon(ring, k)) {
            // A label's statement goes on after its line ends; a type stands on the name's line.
            const RingToken* name = ring.Back(k + 1);
            const RingToken* after = ring.Back(k - 1);
            if (!IsName(name) || IsLabelWord(name->Text()) || after->lineStart ||
                IsWordAt(ring, k + 2, "case")) {
                return {};
            }
            return name->Text();
        }
        if (typeSeen && token->IsWord("As")) {
            const RingToken* name = ring.Back(k + 1);
            return IsName(name) ? name->Text() : std::string_view();
        }
        // var NAME TYPE: at least one token of the type between the name and the "=".
        if (k > back + 1 && token->IsWord("var") && IsName(ring.Back(k - 1))) {
            return ring.Back(k - 1)->Text();
        }
        if (!token->IsName() && !IsTypePunctuator(*token) && !IsHalfOfScopeColons(ring, k)) {
            return {};
        }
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
    return IsOneOf(prefix->Text(), {"L", "u", "U", "u8"}) ? 1 : 0;
}

// The position of the "(" of the call whose only argument so far is the literal, the ring's last
// token; a keyword argument (f(hex="...")) counts as the literal. 0 when no "(" stands there.
unsigned CallOpen(const TokenRing& ring) {
    unsigned open = LiteralStart(ring) + 1;
    if (IsPunctuatorAt(ring, open, '=') && IsName(ring.Back(open + 1)) &&
        IsPunctuatorAt(ring, open + 2, '(')) {
        open += 2;
    }
    return IsPunctuatorAt(ring, open, '(') ? open : 0;
}

// The declarator of NAME = [new] CALLEE(...), the callee's qualified name ending at `callee`.
DeclaredName AssignedCall(const TokenRing& ring, unsigned callee) {
    const unsigned start = QualifiedNameStart(ring, callee);
    return Assigned(ring, IsWordAt(ring, start, "new") ? start + 1 : start);
}

}  // namespace

unsigned QualifiedNameStart(const TokenRing& ring, unsigned back) {
    if (!IsName(ring.Back(back))) return back;
    unsigned k = back + 1;
    for (;;) {
        if (IsPunctuatorAt(ring, k, '.') && IsName(ring.Back(k + 1))) {
            k += 2;
        } else if (IsScopeColons(ring, k) && IsName(ring.Back(k + 2))) {
            k += 3;
        } else {
            break;
        }
    }
    // ::a names a of the global scope.
    return IsScopeColons(ring, k) ? k + 2 : k;
}

std::string_view AssignedName(const TokenRing& ring, unsigned back) {
    if (!IsPunctuatorAt(ring, back, '=')) return {};
    const std::string_view typed = TypedDeclaratorName(ring, back + 1);
    if (!typed.empty()) return typed;
    const RingToken* before = ring.Back(back + 1);
    if (IsName(before)) {
        if (IsAttributeName(ring, back + 1) || IsAmongSeveral(ring, back + 1) ||
            IsMemberAssigned(ring, back + 1)) {
            return {};
        }
        return before->Text();
    }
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

DeclaredName DeclaratorBeforeBrace(const TokenRing& ring, std::string_view /*callee*/) {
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

DeclaredName DeclaratorBeforeCall(const TokenRing& ring, std::string_view /*callee*/) {
    if (IsWordAt(ring, 1, "new")) return Assigned(ring, 2);  // C#'s target-typed new(...)
    // Nearly every call is a macro's, DEFINE_GUID(...), with no new and no qualifier before it.
    const RingToken* before = ring.Back(2);
    if (!before || !(before->IsName() || before->Is('.') || before->Is(':'))) return {};
    const unsigned start = QualifiedNameStart(ring, 1);
    if (!IsWordAt(ring, start, "new")) return {};
    return Assigned(ring, start + 1);
}

DeclaredName DeclaratorBeforeString(const TokenRing& ring, std::string_view /*callee*/) {
    const unsigned before = LiteralStart(ring) + 1;
    const RingToken* name = ring.Back(before);
    if (IsName(name) && IsWordAt(ring, before + 1, "define") &&
        IsPunctuatorAt(ring, before + 2, '#')) {
        return {name->Text(), DeclaredKind::kNone, {false, NameStanding::kMacro}};
    }
    return Assigned(ring, before);
}

DeclaredName DeclaratorBeforeConstructor(const TokenRing& ring, std::string_view /*callee*/) {
    const unsigned open = CallOpen(ring);
    if (open == 0) return {};
    const unsigned callee = open + 1;
    if (IsWordAt(ring, callee, "new")) return Assigned(ring, callee + 1);
    if (IsWordAt(ring, callee, "Guid") || IsWordAt(ring, callee, "UUID")) {
        return AssignedCall(ring, callee);
    }
    if (IsWordAt(ring, callee, "Parse") && IsPunctuatorAt(ring, callee + 1, '.') &&
        IsWordAt(ring, callee + 2, "Guid")) {
        return AssignedCall(ring, callee);
    }
    return {};
}

DeclaredName DeclaratorBeforeCallee(const TokenRing& ring, std::string_view callee) {
    const unsigned open = CallOpen(ring);
    const RingToken* name = ring.Back(open + 1);
    if (open == 0 || !IsName(name) || (!callee.empty() && name->Text() != callee)) return {};
    return AssignedCall(ring, open + 1);
}

DeclaredName DeclaratorBeforeMacro(const TokenRing& ring, std::string_view callee) {
    const unsigned open = CallOpen(ring);
    if (open == 0 || !IsPunctuatorAt(ring, open + 1, '!') || !IsWordAt(ring, open + 2, callee)) {
        return {};
    }
    return AssignedCall(ring, open + 2);
}

}  // namespace morvik
