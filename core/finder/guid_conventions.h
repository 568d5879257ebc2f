// Decides where each GUID convention starts, from the token that may start it and the tokens
// before it, and hands the tokens that follow to the conventions reading.
#pragma once

#include <cstdint>
#include <string_view>

#include "finder/guid_names.h"
#include "finder/guid_sink.h"
#include "finder/source_token.h"
#include "finder/token_ring.h"
#include "finder/value_lists.h"

namespace morvik {

class GuidConventions {
  public:
    explicit GuidConventions(GuidSink& sink) : m_sink(sink) {}

    // Whether a convention is reading: the lexer hands over tokens only then.
    bool Active() const {
        return m_callee != CalleeKind::kNone || m_call.Active() || m_braces[0].Active() ||
               m_braces[1].Active() || m_define.Active() || m_binder.Active();
    }
    void Feed(const Token& token);

    // An identifier in code that holds a word of a list macro's name, passed while no convention
    // was reading: if a "(" follows, the call may hold a list. (While one is reading, each
    // identifier token is looked at so.)
    void OnCalleeName(std::string_view name);
    // A "{" in code that a value may follow, the ring's last token: a brace initializer may start.
    void OnOpenBrace(const TokenRing& ring);
    // A "#" that starts a line, "define" after it.
    void OnDefine(std::uint64_t hashOffset);
    // A text GUID in a comment or a literal, which a reading convention holds back.
    void OnTextGuidAside();
    // A text GUID standing in code, or a string literal that is exactly one, the ring's last
    // token: a convention around it may name it.
    void OnGuidInCode(std::uint64_t guidOffset, const TokenRing& ring);
    void OnGuidString(std::uint64_t guidOffset, const TokenRing& ring);
    // The text ends.
    void Finish();
    void Reset();

    // The first byte that a reading convention may still put a GUID at or name one after, or
    // `position` when none is reading.
    std::uint64_t HeldFrom(std::uint64_t position) const;

  private:
    void StartNaming(std::uint64_t guidOffset, bool quoted, const TokenRing& ring);

    GuidSink& m_sink;
    // The last identifier named a list macro: the call starts if the next token is "(".
    CalleeKind m_callee = CalleeKind::kNone;
    CallList m_call;
    // An initializer's inner "{" may start a list of its own while the outer one is still read.
    BraceList m_braces[2];
    DefineList m_define;
    NameBinder m_binder;
};

}  // namespace morvik
