#include "finder/firmware_defines.h"

#include <memory>
#include <string_view>

#include "finder/convention_table.h"

namespace morvik {

namespace {

struct DefinesPair {
    std::string_view guidKey;
    std::string_view nameKey;
    // A module's BASE_NAME is its file's only: library instances of one library share it.
    bool fileLocal;
};

constexpr DefinesPair kDefinesPairs[] = {
    {"FILE_GUID", "BASE_NAME", true},
    {"PACKAGE_GUID", "PACKAGE_NAME", false},
    // A platform's variants (OvmfPkgIa32.dsc, OvmfPkgX64.dsc) share a PLATFORM_NAME with GUIDs of
    // their own, and a package's test platform takes the package's name: the name is its file's.
    {"PLATFORM_GUID", "PLATFORM_NAME", true},
};

bool SameFolded(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (static_cast<char>(text[k] | 0x20) != lower[k]) return false;
    }
    return true;
}

bool IsName(const Token& token) {
    return token.kind == TokenKind::kIdentifier && !token.cut;
}

}  // namespace

void DefinesSection::Begin(const RecogniserStart&) {
    m_place = Place::kLineStart;
    m_inDefines = false;
    m_headerIsDefines = false;
    m_headerNamed = false;
    m_key.clear();
    for (Pair& pair : m_pairs) pair = Pair();
}

bool DefinesSection::Step(const Token& token, GuidSink& sink) {
    // A name is the whole value: it ends with its line or at a comment.
    if (m_place == Place::kNameEnd) {
        if (token.kind == TokenKind::kLineEnd || token.kind == TokenKind::kEndOfText ||
            token.Is('#')) {
            m_pairs[m_namePair].name = m_valueName;
            GiveIfComplete(m_namePair, sink);
        }
        m_place = Place::kSkipLine;
    }
    if (token.kind == TokenKind::kEndOfText) return false;
    if (token.kind == TokenKind::kLineEnd) {
        // A header ends with its line.
        if (m_place == Place::kHeader) return false;
        m_place = Place::kLineStart;
        return true;
    }
    switch (m_place) {
        case Place::kLineStart:
            return OnLineStart(token);
        case Place::kHeader:
            if (token.Is(']')) {
                m_place = Place::kSkipLine;
                // Any section after [Defines] ends it; any before it means there is none first.
                if (m_inDefines || !m_headerIsDefines) return false;
                m_inDefines = true;
                return true;
            }
            if (!m_headerNamed) {
                m_headerNamed = true;
                m_headerIsDefines = IsName(token) && SameFolded(token.text, "defines");
            }
            return true;
        case Place::kKey:
            m_place = token.Is('=') ? Place::kValue : Place::kSkipLine;
            return true;
        case Place::kValue:
            m_place = Place::kSkipLine;
            OnValue(token, sink);
            return true;
        case Place::kNameEnd:
        case Place::kSkipLine:
            return true;
    }
    return false;
}

bool DefinesSection::OnLineStart(const Token& token) {
    if (token.Is('[')) {
        m_place = Place::kHeader;
        m_headerNamed = false;
        m_headerIsDefines = false;
        return true;
    }
    if (m_inDefines && IsName(token)) {
        m_key.assign(token.text.data(), token.text.size());
        m_place = Place::kKey;
        return true;
    }
    m_place = Place::kSkipLine;
    return true;
}

// The value's first token: a text GUID for a GUID key, an identifier for a name key.
void DefinesSection::OnValue(const Token& token, GuidSink& sink) {
    for (std::size_t k = 0; k < kPairCount; ++k) {
        Pair& pair = m_pairs[k];
        if (m_key == kDefinesPairs[k].guidKey && token.kind == TokenKind::kGuidText &&
            !pair.hasGuid) {
            pair.hasGuid = true;
            pair.guidOffset = token.guidOffset;
            GiveIfComplete(k, sink);
            return;
        }
        if (m_key == kDefinesPairs[k].nameKey && IsName(token) && pair.name.empty()) {
            m_valueName.assign(token.text.data(), token.text.size());
            m_namePair = k;
            m_place = Place::kNameEnd;
            return;
        }
    }
}

void DefinesSection::GiveIfComplete(std::size_t k, GuidSink& sink) {
    Pair& pair = m_pairs[k];
    if (pair.named || !pair.hasGuid || pair.name.empty()) return;
    pair.named = true;
    DeclaredName given;
    given.name = pair.name;
    given.scope.fileLocal = kDefinesPairs[k].fileLocal;
    sink.NameText(pair.guidOffset, given);
}

std::unique_ptr<Recogniser> MakeDefinesSection() {
    return std::make_unique<DefinesSection>();
}

}  // namespace morvik
