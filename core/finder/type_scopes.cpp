#include "finder/type_scopes.h"

#include <cstdint>
#include <memory>

#include "finder/convention_table.h"
#include "names/name_rule.h"

namespace morvik {

namespace {

// Nothing is held back: a type's name stands before the GUIDs it names.
constexpr std::uint64_t kHoldsNothing = UINT64_MAX;
// Each token renews the budget: the whole text is read.
constexpr int kEachToken = 1 << 30;
// Deeper nesting is not followed (a text of unbalanced braces must not grow the stack).
constexpr std::size_t kMaxScopes = 64;

bool IsTypeKeyword(std::string_view word) {
    for (std::string_view keyword : {"class", "struct", "interface", "record", "enum"}) {
        if (word == keyword) return true;
    }
    return false;
}

}  // namespace

std::string_view TypeScopes::NameInContext(std::string_view name) const {
    if (m_scopes.empty() || (name != "Interface" && !NameRuleKey(name).empty())) return {};
    return m_scopes.back().name;
}

void TypeScopes::Begin(const RecogniserStart&) {
    HoldFrom(kHoldsNothing, kEachToken);
    m_depth = 0;
    m_nameNext = false;
    m_declared.clear();
    m_scopes.clear();
}

bool TypeScopes::Step(const Token& token, GuidSink&) {
    HoldFrom(kHoldsNothing, kEachToken);
    switch (token.kind) {
        case TokenKind::kEndOfText:
            return false;
        case TokenKind::kIdentifier:
            if (IsTypeKeyword(token.text)) {
                // record struct, record class: the name still comes next.
                m_nameNext = true;
            } else if (m_nameNext && !token.cut) {
                m_declared.assign(token.text.data(), token.text.size());
                m_nameNext = false;
            }
            return true;
        case TokenKind::kPunctuator:
            break;
        default:
            m_nameNext = false;
            return true;
    }
    m_nameNext = false;
    if (token.Is('{')) {
        ++m_depth;
        if (!m_declared.empty() && m_scopes.size() < kMaxScopes) {
            m_scopes.push_back({m_declared, m_depth});
        }
        m_declared.clear();
    } else if (token.Is('}')) {
        while (!m_scopes.empty() && m_scopes.back().depth >= m_depth) m_scopes.pop_back();
        if (m_depth > 0) --m_depth;
    } else if (token.Is(';')) {
        // A declaration without a body (a record's positional form).
        m_declared.clear();
    }
    return true;
}

std::unique_ptr<Recogniser> MakeTypeScopes() {
    return std::make_unique<TypeScopes>();
}

}  // namespace morvik
