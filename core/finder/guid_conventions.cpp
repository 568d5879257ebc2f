#include "finder/guid_conventions.h"

#include <algorithm>
#include <string_view>

namespace morvik {

namespace {

bool IsPunctuator(const RingToken* token, char c) {
    return token && token->Is(c);
}

bool IsWord(const RingToken* token, std::string_view word) {
    return token && token->IsWord(word);
}

// The name a brace initializer (the ring's last token its "{") is bound to: NAME = { ... }, or
// # define NAME { ... }.
std::string_view BraceName(const TokenRing& ring) {
    const RingToken* before = ring.Back(1);
    if (IsPunctuator(before, '=')) {
        const RingToken* name = ring.Back(2);
        return name && name->IsName() ? name->Text() : std::string_view();
    }
    if (!before || !before->IsName()) return {};
    if (!IsWord(ring.Back(2), "define") || !IsPunctuator(ring.Back(3), '#')) return {};
    return before->Text();
}

}  // namespace

void GuidConventions::Feed(const Token& token) {
    if (m_call.Active()) m_call.Feed(token, m_sink);
    for (BraceList& braces : m_braces) {
        if (braces.Active()) braces.Feed(token, m_sink);
    }
    if (m_define.Active()) m_define.Feed(token, m_sink);
    if (m_binder.Active()) m_binder.Feed(token, m_sink);

    if (token.kind == TokenKind::kLineEnd) return;
    const CalleeKind callee = m_callee;
    m_callee = CalleeKind::kNone;
    // A list's arguments hold no call, so a call inside another ends the outer one's chances.
    if (callee != CalleeKind::kNone && token.Is('(')) m_call.Start(token.offset, callee);
    if (token.kind == TokenKind::kIdentifier && !token.cut) m_callee = ClassifyCallee(token.text);
}

void GuidConventions::OnCalleeName(std::string_view name) {
    m_callee = ClassifyCallee(name);
}

void GuidConventions::OnOpenBrace(const TokenRing& ring) {
    // Two lists never wait for a "{" at once (the outer one takes its inner "{" before three
    // values of the other could have come), so a free slot is always there; were none, the newer
    // list would give way.
    BraceList* slot = &m_braces[0];
    if (m_braces[0].Active()) slot = &m_braces[1];
    if (m_braces[0].Active() && m_braces[1].Active() &&
        m_braces[0].HeldFrom() > m_braces[1].HeldFrom()) {
        slot = &m_braces[0];
    }
    slot->Start(ring.Back(0)->offset, BraceName(ring));
}

void GuidConventions::OnDefine(std::uint64_t hashOffset) {
    m_define.Start(hashOffset);
}

void GuidConventions::OnTextGuidAside() {
    if (!Active()) return;
    // Counted against each reading convention's tokens: a list with a text GUID in a comment
    // between its values is still one, but a long stretch of them ends it, so that the finder
    // never holds many occurrences back.
    m_call.Charge();
    for (BraceList& braces : m_braces) braces.Charge();
    m_define.Charge();
    m_binder.Charge();
}

void GuidConventions::OnGuidInCode(std::uint64_t guidOffset, const TokenRing& ring) {
    StartNaming(guidOffset, false, ring);
}

void GuidConventions::OnGuidString(std::uint64_t guidOffset, const TokenRing& ring) {
    StartNaming(guidOffset, true, ring);
}

// The ring's last token is the GUID or the literal holding it.
void GuidConventions::StartNaming(std::uint64_t guidOffset, bool quoted, const TokenRing& ring) {
    if (!IsPunctuator(ring.Back(1), '(')) return;
    const RingToken* callee = ring.Back(2);
    if (!callee || callee->kind != TokenKind::kIdentifier) return;
    const std::string_view name = callee->Text();
    const RingToken* outer = ring.Back(3);
    if (name == "MIDL_INTERFACE" || name == "DECLSPEC_UUID") {
        m_binder.Start(NamingKind::kDeclaredAfterOneParen, guidOffset);
    } else if (name == "uuid") {
        if (IsPunctuator(outer, '(') && IsWord(ring.Back(4), "__declspec")) {
            m_binder.Start(NamingKind::kDeclaredAfterTwoParens, guidOffset);
        } else if (IsPunctuator(outer, '[') || IsPunctuator(outer, ',')) {
            m_binder.Start(NamingKind::kAttribute, guidOffset);
        }
    } else if (name == "Guid" || name == "GuidAttribute") {
        // [Guid(...)], [ComVisible(true), Guid(...)], [System.Runtime.InteropServices.Guid(...)];
        // not [assembly: Guid(...)], which stands on no type.
        if (IsPunctuator(outer, '[') || IsPunctuator(outer, ',') || IsPunctuator(outer, '.')) {
            m_binder.Start(NamingKind::kAttribute, guidOffset);
        }
    } else if (name == "DEFINE_GUIDSTRUCT") {
        m_binder.Start(NamingKind::kGuidStruct, guidOffset);
    } else if (name == "Project" && quoted) {
        m_binder.Start(NamingKind::kSolutionProject, guidOffset);
    }
}

void GuidConventions::Finish() {
    Token end;
    end.kind = TokenKind::kEndOfText;
    if (Active()) Feed(end);
    Reset();
}

void GuidConventions::Reset() {
    m_callee = CalleeKind::kNone;
    m_call.Stop();
    for (BraceList& braces : m_braces) braces.Stop();
    m_define.Stop();
    m_binder.Stop();
}

std::uint64_t GuidConventions::HeldFrom(std::uint64_t position) const {
    std::uint64_t held = position;
    if (m_call.Active()) held = std::min(held, m_call.HeldFrom());
    for (const BraceList& braces : m_braces) {
        if (braces.Active()) held = std::min(held, braces.HeldFrom());
    }
    if (m_define.Active()) held = std::min(held, m_define.HeldFrom());
    if (m_binder.Active()) held = std::min(held, m_binder.HeldFrom());
    return held;
}

}  // namespace morvik
