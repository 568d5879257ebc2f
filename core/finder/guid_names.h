// The names that conventions written around a text GUID give it, read token by token from the
// end of the GUID (or of the string holding it) once the tokens before it have said which
// convention it is.
#pragma once

#include <cstdint>
#include <string>

#include "finder/guid_sink.h"
#include "finder/recogniser.h"
#include "finder/source_token.h"

namespace morvik {

// Started at the text GUID the convention stands on.
class NameBinder final : public Recogniser {
  private:
    void Begin(const RecogniserStart& start) override;
    bool Step(const Token& token, GuidSink& sink) override;
    bool FeedDeclared(const Token& token, GuidSink& sink);
    bool FeedAttribute(const Token& token, GuidSink& sink);
    bool FeedGuidStruct(const Token& token, GuidSink& sink);
    bool FeedSolutionProject(const Token& token, GuidSink& sink);
    bool FeedOnlyArgument(const Token& token, GuidSink& sink);
    bool Give(GuidSink& sink, std::uint64_t offset, const std::string& name,
              DeclaredKind kind = DeclaredKind::kNone, NameSource source = NameSource::kWritten);

    NamingKind m_kind = NamingKind::kDeclaredAfterOneParen;
    int m_step = 0;
    int m_depth = 0;
    int m_names = 0;
    bool m_afterName = false;
    std::string m_name;
    std::string m_nameBefore;
    DeclaredKind m_declared = DeclaredKind::kNone;
    bool m_solutionFolder = false;
};

}  // namespace morvik
