#include "finder/guid_conventions.h"

#include <algorithm>
#include <string_view>

namespace morvik {

namespace {

bool IsIdentifier(const PreviousToken& token, const BackwardReader& reader, std::string_view text) {
    return token.kind == PreviousToken::Kind::kIdentifier && reader.Text(token) == text;
}

// The name a brace initializer is bound to: NAME = { ... }, or # define NAME { ... }.
std::string_view BraceName(std::uint64_t braceOffset, const BackwardReader& reader) {
    const PreviousToken before = reader.Before(braceOffset);
    if (before.Is('=')) {
        const PreviousToken name = reader.Before(before.begin);
        if (name.kind == PreviousToken::Kind::kIdentifier) return reader.Text(name);
        return {};
    }
    if (before.kind != PreviousToken::Kind::kIdentifier) return {};
    const PreviousToken define = reader.Before(before.begin);
    if (!IsIdentifier(define, reader, "define")) return {};
    if (!reader.Before(define.begin).Is('#')) return {};
    return reader.Text(before);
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

void GuidConventions::OnOpenBrace(std::uint64_t offset, const BackwardReader& reader) {
    // Two lists never wait for a "{" at once (the outer one takes its inner "{" before three
    // values of the other could have come), so a free slot is always there; were none, the newer
    // list would give way.
    BraceList* slot = &m_braces[0];
    if (m_braces[0].Active()) slot = &m_braces[1];
    if (m_braces[0].Active() && m_braces[1].Active() &&
        m_braces[0].HeldFrom() > m_braces[1].HeldFrom()) {
        slot = &m_braces[0];
    }
    slot->Start(offset, BraceName(offset, reader));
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

void GuidConventions::OnGuidInCode(std::uint64_t guidOffset, const BackwardReader& reader) {
    StartNaming(guidOffset, guidOffset, false, reader);
}

void GuidConventions::OnGuidString(std::uint64_t guidOffset, std::uint64_t quoteOffset,
                                   const BackwardReader& reader) {
    StartNaming(quoteOffset, guidOffset, true, reader);
}

void GuidConventions::StartNaming(std::uint64_t before, std::uint64_t guidOffset, bool quoted,
                                  const BackwardReader& reader) {
    const PreviousToken open = reader.Before(before);
    if (!open.Is('(')) return;
    const PreviousToken callee = reader.Before(open.begin);
    if (callee.kind != PreviousToken::Kind::kIdentifier) return;
    const std::string_view name = reader.Text(callee);
    if (name == "MIDL_INTERFACE" || name == "DECLSPEC_UUID") {
        m_binder.Start(NamingKind::kDeclaredAfterOneParen, guidOffset);
    } else if (name == "uuid") {
        const PreviousToken outer = reader.Before(callee.begin);
        if (outer.Is('(') && IsIdentifier(reader.Before(outer.begin), reader, "__declspec")) {
            m_binder.Start(NamingKind::kDeclaredAfterTwoParens, guidOffset);
        } else if (outer.Is('[') || outer.Is(',')) {
            m_binder.Start(NamingKind::kAttribute, guidOffset);
        }
    } else if (name == "Guid" || name == "GuidAttribute") {
        // [Guid(...)], [ComVisible(true), Guid(...)], [System.Runtime.InteropServices.Guid(...)];
        // not [assembly: Guid(...)], which stands on no type.
        const PreviousToken outer = reader.Before(callee.begin);
        if (outer.Is('[') || outer.Is(',') || outer.Is('.')) {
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
