// Starts the conventions of the table where the lexer's events and the tokens before them say one
// may begin, and hands the tokens that follow to the machines reading.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "finder/convention_table.h"
#include "finder/guid_sink.h"
#include "finder/plain_call.h"
#include "finder/recogniser.h"
#include "finder/source_token.h"
#include "finder/token_ring.h"
#include "finder/value_lists.h"

namespace morvik {

class GuidConventions {
  public:
    // How many rows of the table may provide a context (checked as the table is compiled).
    static constexpr std::size_t kMaxContextProviders = 2;

    explicit GuidConventions(GuidSink& sink);

    // Whether a machine is reading, or a callee waits for its "(": the lexer hands over tokens
    // only then.
    bool Active() const { return m_callee != CalleeKind::kNone || m_activeCount > 0; }
    // `ring`: the tokens so far, the token's among them (a line's end is none).
    void Feed(const Token& token, const TokenRing& ring);
    // Whether every machine reading wants the arguments written plainly after the "(" just fed
    // (plain_call.h), read at once: FeedPlainCall may then take them.
    bool WantPlainCall() const {
        // Nearly always one machine reads, the call list just started.
        return m_activeCount == 1 ? m_active[0]->WantsPlainCall()
                                  : m_activeCount > 1 && AllWantPlainCall();
    }
    // The call's arguments, commas and ")", as Feed would take their tokens one by one; false,
    // and nothing taken, when a machine reading cannot take that many tokens.
    bool FeedPlainCall(const PlainCall& call);

    // An identifier in code that holds a callee word, passed while no machine was reading: if a
    // "(" follows, the call may hold a list. (While one is reading, each identifier token is
    // looked at so.)
    void OnCalleeName(std::string_view name);
    // A row's needle in code, whose look ahead let it start, the ring's last token: a "{" or the
    // "#" of a "# define" line. The row starts if it holds in the text's kind.
    void OnNeedle(const ConventionRow& row, const TokenRing& ring);
    // A text GUID in a comment or a literal, which a reading machine holds back.
    void OnTextGuidAside();
    // A text GUID standing in code, or a string literal that is exactly one, the ring's last
    // token: a naming row may stand around it.
    void OnGuidInCode(std::uint64_t guidOffset, const TokenRing& ring);
    void OnGuidString(std::uint64_t guidOffset, const GUID& guid, const TokenRing& ring);
    // A text of the kind starts: the rows that hold only in some kinds start here.
    void OnTextStart(FileKind kind);
    // The text ends.
    void Finish();
    void Reset();

    // The first byte that a reading machine may still put a GUID at or name one after, or
    // `position` when none is reading.
    std::uint64_t HeldFrom(std::uint64_t position) const;

  private:
    // Where the machines put what they find: a name that says nothing of its own is given as what
    // it stands for where it stands, as a context provider says (the C# type that encloses it).
    class EnclosedNames final : public GuidSink {
      public:
        EnclosedNames(GuidSink& next, const GuidConventions& conventions)
            : m_next(next), m_conventions(conventions) {}
        void AddText(std::uint64_t offset, const GUID& guid) override;
        void AddList(GuidOccurrence&& occurrence) override;
        void NameText(std::uint64_t offset, const DeclaredName& name) override;
        std::vector<GuidOccurrence> ReadNestedCode(std::string_view code) override {
            return m_next.ReadNestedCode(code);
        }

      private:
        GuidSink& m_next;
        const GuidConventions& m_conventions;
    };

    struct Reader {
        const ConventionRow* row;
        std::unique_ptr<Recogniser> machine;
    };

    void Start(const ConventionRow& row, const RecogniserStart& start);
    bool AllWantPlainCall() const;
    void StartNaming(std::uint64_t guidOffset, const GUID* guid, const TokenRing& ring);

    // What `name` stands for where the place being read is, as a context provider says; else
    // empty. Asked of each occurrence: in most texts no provider reads (only C#'s types are
    // followed).
    std::string_view NameInContext(std::string_view name) const {
        for (std::size_t k = 0; k < m_contextProviderCount; ++k) {
            const Recogniser* provider = m_contextProviders[k];
            if (!provider->Active()) continue;
            const std::string_view named = provider->NameInContext(name);
            if (!named.empty()) return named;
        }
        return {};
    }
    // ClassifyCallee, remembering the last names.
    CalleeKind ClassifyCalleeName(std::string_view name);

    EnclosedNames m_sink;
    FileKind m_fileKind = FileKind::kSource;
    // The last identifier named a list macro: the call starts if the next token is "(".
    CalleeKind m_callee = CalleeKind::kNone;
    // The last names classified: a header calls a few macros in turn, line after line
    // (DEFINE_GUID, __CRT_UUID_DECL, ...).
    struct ClassifiedCallee {
        char name[kMaxCalleeName] = {};
        std::size_t size = 0;  // none classified yet
        CalleeKind kind = CalleeKind::kNone;
    };
    static constexpr std::size_t kClassifiedCallees = 4;
    ClassifiedCallee m_classified[kClassifiedCallees];
    std::size_t m_nextClassified = 0;
    // Machines for each row, as many as may read at once (an initializer's inner "{" may start a
    // list of its own while the outer one is still read).
    std::vector<Reader> m_readers;
    // The machines that follow what surrounds each place (the enclosing type), asked for it as
    // each occurrence is found.
    const Recogniser* m_contextProviders[kMaxContextProviders] = {};
    std::size_t m_contextProviderCount = 0;
    // Those reading, in the order they started.
    static constexpr std::size_t kMaxActive = 8;
    Recogniser* m_active[kMaxActive] = {};
    std::size_t m_activeCount = 0;
};

}  // namespace morvik
