// The names that conventions written around a text GUID give it, read token by token from the
// end of the GUID (or of the string holding it) once the tokens before it have said which
// convention it is.
#pragma once

#include <cstdint>
#include <string>

#include "finder/guid_sink.h"
#include "finder/source_token.h"
#include "finder/token_reading.h"

namespace morvik {

enum class NamingKind {
    // MIDL_INTERFACE("...") NAME, [struct|class] DECLSPEC_UUID("...") [MACRO...] NAME
    kDeclaredAfterOneParen,
    // struct __declspec(uuid("...")) NAME
    kDeclaredAfterTwoParens,
    // IDL [ ..., uuid(...), ... ] interface NAME; C# [Guid("...")] public sealed class NAME
    kAttribute,
    // DEFINE_GUIDSTRUCT("...", NAME)
    kGuidStruct,
    // Project("{type}") = "NAME", "path", "{GUID}": NAME names the second GUID
    kSolutionProject,
};

class NameBinder : public TokenReading {
  public:
    // `guidOffset`: the text GUID the convention stands on.
    void Start(NamingKind kind, std::uint64_t guidOffset);
    // Reads the next token; false once the name is given or given up.
    bool Feed(const Token& token, GuidSink& sink);

  private:
    bool FeedDeclared(const Token& token, GuidSink& sink);
    bool FeedAttribute(const Token& token, GuidSink& sink);
    bool FeedGuidStruct(const Token& token, GuidSink& sink);
    bool FeedSolutionProject(const Token& token, GuidSink& sink);
    bool Give(GuidSink& sink, std::uint64_t offset, const std::string& name);

    NamingKind m_kind = NamingKind::kDeclaredAfterOneParen;
    int m_step = 0;
    int m_depth = 0;
    int m_names = 0;
    bool m_afterName = false;
    std::string m_name;
    std::string m_nameBefore;
};

}  // namespace morvik
