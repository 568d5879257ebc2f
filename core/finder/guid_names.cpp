#include "finder/guid_names.h"

#include <cstring>
#include <memory>
#include <string_view>

#include "finder/convention_table.h"

namespace morvik {

namespace {

// How many identifiers may stand between a declaration's attribute and its name.
constexpr int kMaxDeclaredNames = 8;

// Words that stand before or after the declared name without being it.
bool IsDeclarationKeyword(std::string_view word) {
    return IsOneOf(
        word, {"struct", "class", "interface", "__interface", "union", "enum", "typedef", "final"});
}

// C# and VB modifiers between an attribute and the type it stands on, and VB's "_" that carries a
// line on.
bool IsModifier(std::string_view word) {
    return IsOneOf(
        word, {"public",      "private",  "protected", "internal",  "sealed",   "static",
               "partial",     "abstract", "unsafe",    "new",       "readonly", "ref",
               "file",        "Public",   "Private",   "Protected", "Friend",   "NotInheritable",
               "MustInherit", "Partial",  "Shadows",   "_"});
}

// The IDL, C# and VB types an attribute's uuid names, and what each says the GUID identifies.
struct TypeKeyword {
    std::string_view word;
    DeclaredKind kind;
};

constexpr TypeKeyword kTypeKeywords[] = {
    {"interface", DeclaredKind::kIid},      {"coclass", DeclaredKind::kClsid},
    {"dispinterface", DeclaredKind::kDiid}, {"library", DeclaredKind::kLibid},
    {"class", DeclaredKind::kClsid},        {"struct", DeclaredKind::kNone},
    {"enum", DeclaredKind::kNone},          {"Interface", DeclaredKind::kIid},
    {"Class", DeclaredKind::kClsid},        {"Structure", DeclaredKind::kNone},
};

const TypeKeyword* FindTypeKeyword(std::string_view word) {
    for (const TypeKeyword& keyword : kTypeKeywords) {
        if (keyword.word == word) return &keyword;
    }
    return nullptr;
}

// The project type of a solution's folders, which are no projects.
constexpr GUID kSolutionFolderType = {
    0x2150E333, 0x8FDC, 0x42A3, {0x94, 0x74, 0x1A, 0x39, 0x56, 0xD4, 0x6D, 0xE8}};

bool IsName(const Token& token) {
    return token.kind == TokenKind::kIdentifier && !token.cut;
}

}  // namespace

void NameBinder::Begin(const RecogniserStart& start) {
    m_kind = start.naming;
    m_declared = DeclaredKind::kNone;
    m_step = 0;
    m_depth = 0;
    m_names = 0;
    m_afterName = false;
    m_name.clear();
    if (!start.name.empty()) m_name.assign(start.name.data(), start.name.size());
    m_nameBefore.clear();
    m_solutionFolder = start.naming == NamingKind::kSolutionProject &&
                       std::memcmp(&start.guid, &kSolutionFolderType, sizeof(GUID)) == 0;
}

bool NameBinder::Give(GuidSink& sink, std::uint64_t offset, const std::string& name,
                      DeclaredKind kind, NameSource source) {
    DeclaredName given;
    given.name = name;
    given.kind = kind;
    given.source = source;
    if (!name.empty()) sink.NameText(offset, given);
    return false;
}

bool NameBinder::Step(const Token& token, GuidSink& sink) {
    switch (m_kind) {
        case NamingKind::kDeclaredAfterOneParen:
        case NamingKind::kDeclaredAfterTwoParens:
            return FeedDeclared(token, sink);
        case NamingKind::kAttribute:
            return FeedAttribute(token, sink);
        case NamingKind::kGuidStruct:
            return FeedGuidStruct(token, sink);
        case NamingKind::kSolutionProject:
            return FeedSolutionProject(token, sink);
        case NamingKind::kOnlyArgument:
            return FeedOnlyArgument(token, sink);
        case NamingKind::kFirmwareDefines:
        case NamingKind::kProjectGuidElement:
        case NamingKind::kSolutionXmlProject:
        case NamingKind::kElementId:
            break;  // read by machines of their own
    }
    return false;
}

// Steps: the closing parentheses, then identifiers up to the first other token; the last
// identifier that is no keyword is the name. An identifier followed by parentheses is one more
// attribute (__declspec(novtable)) and its parentheses are skipped.
bool NameBinder::FeedDeclared(const Token& token, GuidSink& sink) {
    if (token.kind == TokenKind::kLineEnd) return true;
    const int closes = m_kind == NamingKind::kDeclaredAfterTwoParens ? 2 : 1;
    if (m_step < closes) {
        ++m_step;
        return token.Is(')');
    }
    if (m_depth > 0) {
        if (token.Is('(')) ++m_depth;
        if (token.Is(')')) --m_depth;
        return true;
    }
    if (token.kind == TokenKind::kIdentifier) {
        if (IsDeclarationKeyword(token.text)) {
            m_afterName = false;
            return true;
        }
        if (token.cut || ++m_names > kMaxDeclaredNames) return false;
        m_nameBefore = m_name;
        m_name.assign(token.text.data(), token.text.size());
        m_afterName = true;
        return true;
    }
    if (token.Is('(') && m_afterName) {
        m_name = m_nameBefore;
        m_afterName = false;
        m_depth = 1;
        return true;
    }
    if (token.kind == TokenKind::kPunctuator || token.kind == TokenKind::kEndOfText) {
        return Give(sink, m_start, m_name);
    }
    return false;
}

// Steps: 0 the call's ")"; 1 the rest of the attribute section up to its "]" (VB's ">"); 2 more
// sections, modifiers, then the type keyword; 3 the name.
bool NameBinder::FeedAttribute(const Token& token, GuidSink& sink) {
    if (token.kind == TokenKind::kLineEnd) return true;
    switch (m_step) {
        case 0:
            m_step = 1;
            return token.Is(')');
        case 1:
            if (token.Is('[') || token.Is('(')) {
                ++m_depth;
            } else if ((token.Is(']') || token.Is('>')) && m_depth == 0) {
                m_step = 2;
            } else if (token.Is(')') || token.Is(']')) {
                return m_depth-- > 0;
            }
            return token.kind != TokenKind::kEndOfText;
        case 2:
            if (token.Is('[') || token.Is('<')) {
                m_step = 1;
                m_depth = 0;
                return true;
            }
            if (!IsName(token)) return false;
            if (const TypeKeyword* keyword = FindTypeKeyword(token.text)) {
                m_declared = keyword->kind;
                m_step = 3;
            }
            return m_step == 3 || IsModifier(token.text);
        default:
            if (!IsName(token)) return false;
            return Give(sink, m_start, std::string(token.text), m_declared);
    }
}

// DEFINE_GUIDSTRUCT("...", NAME): a comma, the name, the ")".
bool NameBinder::FeedGuidStruct(const Token& token, GuidSink& sink) {
    if (token.kind == TokenKind::kLineEnd) return true;
    switch (m_step++) {
        case 0:
            return token.Is(',');
        case 1:
            if (!IsName(token)) return false;
            m_name.assign(token.text.data(), token.text.size());
            return true;
        default:
            return token.Is(')') && Give(sink, m_start, m_name);
    }
}

// Project("{type}") = "NAME", "path", "{GUID}": the type names nothing, the GUID gets the project
// file at path (NAME is only what the solution shows, and a renamed project keeps its file's
// name), a solution folder's GUID nothing.
bool NameBinder::FeedSolutionProject(const Token& token, GuidSink& sink) {
    if (token.kind == TokenKind::kLineEnd) return false;
    switch (m_step++) {
        case 0:
            return token.Is(')');
        case 1:
            return token.Is('=');
        case 2:
            return token.kind == TokenKind::kString;
        case 3:
        case 5:
            return token.Is(',');
        case 4:
            if (token.kind != TokenKind::kString || token.cut) return false;
            m_name.assign(token.text.data(), token.text.size());
            return true;
        default:
            return token.kind == TokenKind::kString && token.isGuid && !m_solutionFolder &&
                   Give(sink, token.guidOffset, m_name, DeclaredKind::kNone,
                        NameSource::kPathInText);
    }
}

// X = f("..."): the ")" right after the literal, and the name the tokens before it gave.
bool NameBinder::FeedOnlyArgument(const Token& token, GuidSink& sink) {
    if (token.kind == TokenKind::kLineEnd) return true;
    return token.Is(')') && Give(sink, m_start, m_name);
}

std::unique_ptr<Recogniser> MakeNameBinder() {
    return std::make_unique<NameBinder>();
}

}  // namespace morvik
