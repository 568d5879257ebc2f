#include "finder/guid_conventions.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "finder/firmware_defines.h"
#include "finder/guid_names.h"
#include "finder/value_lists.h"
#include "finder/xml_elements.h"

namespace morvik {

namespace {

// For each row, whether it is the first of the table to name its machine's factory: rows that
// name one factory share its machines.
struct FirstOfFactory {
    bool of[kConventionRowCount];

    constexpr FirstOfFactory() : of() {
        for (std::size_t k = 0; k < kConventionRowCount; ++k) {
            of[k] = kConventionRows[k].machine != nullptr;
            for (std::size_t before = 0; before < k; ++before) {
                if (kConventionRows[before].machine == kConventionRows[k].machine) of[k] = false;
            }
        }
    }
};

constexpr FirstOfFactory kFirstOfFactory;

constexpr std::size_t ContextProviderRows() {
    std::size_t count = 0;
    for (const ConventionRow& row : kConventionRows) count += row.providesContext ? 1 : 0;
    return count;
}

static_assert(ContextProviderRows() <= GuidConventions::kMaxContextProviders,
              "more rows provide context than the conventions keep room for");

}  // namespace

GuidConventions::GuidConventions(GuidSink& sink) : m_sink(sink, *this) {
    m_readers.reserve(kConventionRowCount);
    for (std::size_t k = 0; k < kConventionRowCount; ++k) {
        if (!kFirstOfFactory.of[k]) continue;
        const ConventionRow& row = kConventionRows[k];
        for (std::size_t reader = 0; reader < row.readers; ++reader) {
            m_readers.push_back({&row, row.machine()});
        }
        if (row.providesContext) {
            m_contextProviders[m_contextProviderCount++] = m_readers.back().machine.get();
        }
    }
}

void GuidConventions::EnclosedNames::AddText(std::uint64_t offset, const GUID& guid) {
    m_next.AddText(offset, guid);
}

void GuidConventions::EnclosedNames::AddList(GuidOccurrence&& occurrence) {
    if (!occurrence.name.empty()) {
        const std::string_view named = m_conventions.NameInContext(occurrence.name);
        if (!named.empty()) occurrence.name.assign(named.data(), named.size());
    }
    m_next.AddList(std::move(occurrence));
}

void GuidConventions::EnclosedNames::NameText(std::uint64_t offset, const DeclaredName& name) {
    const std::string_view named = m_conventions.NameInContext(name.name);
    if (named.empty()) {
        m_next.NameText(offset, name);
        return;
    }
    DeclaredName inContext = name;
    inContext.name = named;
    m_next.NameText(offset, inContext);
}

void GuidConventions::Feed(const Token& token, const TokenRing& ring) {
    const bool wasReading = m_activeCount > 0;
    std::size_t kept = 0;
    for (std::size_t k = 0; k < m_activeCount; ++k) {
        Recogniser* machine = m_active[k];
        if (machine->Active() && machine->Feed(token, m_sink)) m_active[kept++] = machine;
    }
    m_activeCount = kept;

    if (token.kind == TokenKind::kLineEnd) return;
    CalleeKind callee = m_callee;
    m_callee = CalleeKind::kNone;
    if (token.Is('(')) {
        // While machines read, a name is classified only when a "(" follows it.
        const RingToken* name = ring.Back(1);
        if (callee == CalleeKind::kNone && wasReading && name && name->IsName()) {
            callee = ClassifyCalleeName(name->Text());
            // C#'s target-typed new(l, w1, ..., b8): its eleven values are the GUID's.
            if (m_fileKind == FileKind::kCSharp && name->Text() == "new") {
                callee = CalleeKind::kGuidList;
            }
        }
        // A list's arguments hold no call, so a call inside another ends the outer one's
        // chances.
        const ConventionRow& row = CallRowOfTable();
        if (callee != CalleeKind::kNone && HoldsIn(row, m_fileKind)) {
            RecogniserStart start;
            start.offset = token.offset;
            start.budget = row.budget;
            start.callee = callee;
            // The ring's last token is the "(".
            if (row.nameBefore) start.name = row.nameBefore(ring, row.callee).name;
            Start(row, start);
        }
    }
    // With no machine left reading, the lexer hands over no more tokens unless a call may start.
    if (m_activeCount == 0 && token.kind == TokenKind::kIdentifier && !token.cut) {
        m_callee = ClassifyCalleeName(token.text);
    }
}

bool GuidConventions::AllWantPlainCall() const {
    for (std::size_t k = 0; k < m_activeCount; ++k) {
        if (!m_active[k]->WantsPlainCall()) return false;
    }
    return true;
}

// No token of the call is a name followed by "(", which alone could start another, nor a needle.
bool GuidConventions::FeedPlainCall(const PlainCall& call) {
    // The call's tokens: each argument, and the comma or ")" after it.
    const int tokens = static_cast<int>(2 * call.count);
    for (std::size_t k = 0; k < m_activeCount; ++k) {
        if (!m_active[k]->CanTake(tokens)) return false;
    }
    std::size_t kept = 0;
    for (std::size_t k = 0; k < m_activeCount; ++k) {
        m_active[k]->ReadPlainCall(call, m_sink);
        if (m_active[k]->Active()) m_active[kept++] = m_active[k];
    }
    m_activeCount = kept;
    m_callee = CalleeKind::kNone;
    return true;
}

void GuidConventions::OnCalleeName(std::string_view name) {
    m_callee = ClassifyCalleeName(name);
}

CalleeKind GuidConventions::ClassifyCalleeName(std::string_view name) {
    for (const ClassifiedCallee& classified : m_classified) {
        if (name.size() == classified.size && classified.size != 0 &&
            std::memcmp(name.data(), classified.name, name.size()) == 0) {
            return classified.kind;
        }
    }
    const CalleeKind kind = ClassifyCallee(name);
    // A longer name is no list macro's, and is told so at once.
    if (name.size() <= kMaxCalleeName) {
        ClassifiedCallee& classified = m_classified[m_nextClassified];
        m_nextClassified = (m_nextClassified + 1) % kClassifiedCallees;
        std::memcpy(classified.name, name.data(), name.size());
        classified.size = name.size();
        classified.kind = kind;
    }
    return kind;
}

void GuidConventions::OnNeedle(const ConventionRow& row, const TokenRing& ring) {
    if (!HoldsIn(row, m_fileKind)) return;
    RecogniserStart start;
    start.offset = ring.Back(0)->offset;
    start.budget = row.budget;
    if (row.nameBefore) {
        const DeclaredName declared = row.nameBefore(ring, row.callee);
        start.name = declared.name;
        start.scope = declared.scope;
    }
    Start(row, start);
}

void GuidConventions::Start(const ConventionRow& row, const RecogniserStart& start) {
    // A free machine of the row's kind; were none free, the one that started last gives way (two
    // brace lists never wait for a "{" at once: the outer one takes its inner "{" before three
    // values of the other could have come).
    Recogniser* chosen = nullptr;
    for (Reader& reader : m_readers) {
        if (reader.row->machine != row.machine) continue;
        Recogniser* machine = reader.machine.get();
        if (!machine->Active()) {
            chosen = machine;
            break;
        }
        if (!chosen || machine->HeldFrom() > chosen->HeldFrom()) chosen = machine;
    }
    if (!chosen) return;
    const bool wasActive = chosen->Active();
    chosen->Start(start);
    if (wasActive) {
        // It stays where it is in the list, now reading anew.
        return;
    }
    if (m_activeCount < kMaxActive) m_active[m_activeCount++] = chosen;
}

void GuidConventions::OnTextGuidAside() {
    // Counted against each reading machine's tokens: a list with a text GUID in a comment between
    // its values is still one, but a long stretch of them ends it, so that the finder never holds
    // many occurrences back.
    std::size_t kept = 0;
    for (std::size_t k = 0; k < m_activeCount; ++k) {
        m_active[k]->Charge();
        if (m_active[k]->Active()) m_active[kept++] = m_active[k];
    }
    m_activeCount = kept;
}

void GuidConventions::OnGuidInCode(std::uint64_t guidOffset, const TokenRing& ring) {
    StartNaming(guidOffset, nullptr, ring);
}

void GuidConventions::OnGuidString(std::uint64_t guidOffset, const GUID& guid,
                                   const TokenRing& ring) {
    StartNaming(guidOffset, &guid, ring);
}

void GuidConventions::OnTextStart(FileKind kind) {
    m_fileKind = kind;
    if (kind == FileKind::kSource) return;
    for (const ConventionRow& row : kConventionRows) {
        if (row.event != StartEvent::kTextStart || !HoldsIn(row, kind)) continue;
        RecogniserStart start;
        start.budget = row.budget;
        start.naming = row.naming;
        Start(row, start);
    }
}

// The ring's last token is the GUID or the literal holding it (`guid`, the GUID it holds).
void GuidConventions::StartNaming(std::uint64_t guidOffset, const GUID* guid,
                                  const TokenRing& ring) {
    DeclaredName name;
    const ConventionRow* row = NamingRowFor(ring, guid != nullptr, m_fileKind, name);
    if (!row) return;
    if (!row->machine) {
        m_sink.NameText(guidOffset, name);
        return;
    }
    RecogniserStart start;
    start.offset = guidOffset;
    start.budget = row->budget;
    start.naming = row->naming;
    start.name = name.name;
    if (guid) start.guid = *guid;
    Start(*row, start);
}

void GuidConventions::Finish() {
    Token end;
    end.kind = TokenKind::kEndOfText;
    if (Active()) Feed(end, TokenRing());
    Reset();
}

void GuidConventions::Reset() {
    m_callee = CalleeKind::kNone;
    for (Reader& reader : m_readers) reader.machine->Stop();
    m_activeCount = 0;
}

std::uint64_t GuidConventions::HeldFrom(std::uint64_t position) const {
    std::uint64_t held = position;
    for (std::size_t k = 0; k < m_activeCount; ++k) held = std::min(held, m_active[k]->HeldFrom());
    return held;
}

}  // namespace morvik
