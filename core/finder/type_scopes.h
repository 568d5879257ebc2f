// The types a C# text declares around each place, so that a name that says nothing of its own
// (a property named Guid, CsWin32's nested "interface Interface") can stand for the type that
// encloses it: struct IFoo { static Guid Guid { get; } = new(...); [Guid("...")] interface
// Interface { } } names both GUIDs IFoo.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "finder/recogniser.h"

namespace morvik {

// Started at the text's start, it reads every token and names nothing itself, so it holds back
// nothing.
class TypeScopes final : public Recogniser {
  public:
    // The innermost type whose body is open, where `name` says nothing of its own (nothing is
    // left of it under the name rule, or it is CsWin32's nested Interface); empty outside every
    // type, and for a name of its own.
    std::string_view NameInContext(std::string_view name) const override;

  private:
    struct Scope {
        std::string name;
        int depth;  // the brace depth inside its body
    };

    void Begin(const RecogniserStart& start) override;
    bool Step(const Token& token, GuidSink& sink) override;

    int m_depth = 0;
    bool m_nameNext = false;  // a type keyword came: the next identifier is the type's name
    std::string m_declared;   // a type declared whose body has not opened yet
    std::vector<Scope> m_scopes;
};

}  // namespace morvik
