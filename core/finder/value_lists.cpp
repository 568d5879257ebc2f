#include "finder/value_lists.h"

#include "finder/integer_literal.h"

namespace morvik {

namespace {

// How many tokens a list may take before it is given up: a call's arguments may be a few names
// and strings; the other two have a fixed shape. Text GUIDs in comments between the values count
// too, since the finder holds them back until the list is decided.
constexpr int kCallBudget = 256;
constexpr int kShapeBudget = 64;

constexpr std::uint64_t kFieldLimits[11] = {0xFFFFFFFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF, 0xFF,
                                            0xFF,       0xFF,   0xFF,   0xFF, 0xFF};

// The brace initializer after its "{": v for a value.
constexpr std::string_view kBraceShape = "v,v,v,{v,v,v,v,v,v,v,v}}";

// Whether two bytes are the same letter in either case: setting bit 5 lower-cases an ASCII letter
// and turns no other byte into one.
bool SameLetter(char c, char lowerLetter) {
    return static_cast<char>(c | 0x20) == lowerLetter;
}

bool StartsWithFolded(std::string_view text, std::string_view lowerWord) {
    if (text.size() < lowerWord.size()) return false;
    for (std::size_t k = 0; k < lowerWord.size(); ++k) {
        if (!SameLetter(text[k], lowerWord[k])) return false;
    }
    return true;
}

struct NameBytes {
    bool is[256];

    constexpr NameBytes() : is() {
        for (int c = '0'; c <= '9'; ++c) is[c] = true;
        for (int c = 'a'; c <= 'z'; ++c) is[c] = true;
        for (int c = 'A'; c <= 'Z'; ++c) is[c] = true;
        is[int{'_'}] = true;
    }
};

constexpr NameBytes kNameBytes;

bool ReadValue(const Token& token, ListValue& value) {
    if (token.kind != TokenKind::kNumber || token.cut) return false;
    if (!ReadIntegerLiteral(token.text, value.value)) return false;
    value.offset = token.offset;
    value.position = token.position;
    return true;
}

GuidOccurrence MakeOccurrence(const GUID& guid, GuidConvention convention, const ListValue& first,
                              std::string name) {
    GuidOccurrence occurrence;
    occurrence.guid = guid;
    occurrence.convention = convention;
    occurrence.offset = first.offset;
    occurrence.line = first.position.line;
    occurrence.column = first.position.column;
    occurrence.name = std::move(name);
    return occurrence;
}

}  // namespace

bool GuidFromValues(const ListValue (&values)[11], GUID& guid) {
    for (int k = 0; k < 11; ++k) {
        if (values[k].value > kFieldLimits[k]) return false;
    }
    guid.Data1 = static_cast<std::uint32_t>(values[0].value);
    guid.Data2 = static_cast<std::uint16_t>(values[1].value);
    guid.Data3 = static_cast<std::uint16_t>(values[2].value);
    for (int k = 0; k < 8; ++k) guid.Data4[k] = static_cast<std::uint8_t>(values[3 + k].value);
    return true;
}

// One pass over the name: its bytes, and where "guid", "uuid" and "olecreate" may start.
CalleeKind ClassifyCallee(std::string_view name) {
    if (name.empty() || name.size() > kMaxCalleeName || (name[0] >= '0' && name[0] <= '9')) {
        return CalleeKind::kNone;
    }
    bool guid = false;
    bool oleCreate = false;
    for (std::size_t at = 0; at < name.size(); ++at) {
        const char c = name[at];
        if (!kNameBytes.is[static_cast<unsigned char>(c)]) return CalleeKind::kNone;
        const std::string_view rest = name.substr(at);
        if (SameLetter(c, 'g') || SameLetter(c, 'u')) {
            guid = guid || StartsWithFolded(rest.substr(1), "uid");
        } else if (SameLetter(c, 'o')) {
            oleCreate = oleCreate || StartsWithFolded(rest, "olecreate");
        }
    }
    if (name == "DEFINE_OLEGUID") return CalleeKind::kOleGuid;
    if (oleCreate) return CalleeKind::kOleCreate;
    return guid ? CalleeKind::kGuidList : CalleeKind::kNone;
}

void CallList::Start(std::uint64_t parenOffset, CalleeKind callee) {
    Begin(parenOffset, kCallBudget);
    m_callee = callee;
    m_depth = 0;
    m_arguments = 0;
    m_argument = ArgumentKind::kEmpty;
    m_leadOk = true;
    m_trailingValues = 0;
    m_firstName.clear();
    m_lastName.clear();
}

bool CallList::Feed(const Token& token, GuidSink& sink) {
    if (!Spend() || token.kind == TokenKind::kEndOfText) {
        m_active = false;
        return false;
    }
    if (token.kind == TokenKind::kLineEnd) return true;
    if (m_depth == 0 && token.Is(',')) {
        EndArgument();
        return true;
    }
    if (m_depth == 0 && token.Is(')')) {
        EndArgument();
        EndCall(sink);
        m_active = false;
        return false;
    }
    if (token.Is('(')) ++m_depth;
    if (token.Is(')')) --m_depth;
    if (m_depth > 0 || m_argument != ArgumentKind::kEmpty || token.cut) {
        m_argument = ArgumentKind::kOther;
        return true;
    }
    switch (token.kind) {
        case TokenKind::kIdentifier:
            m_argument = ArgumentKind::kName;
            m_argumentName.assign(token.text.data(), token.text.size());
            break;
        case TokenKind::kString:
            m_argument = ArgumentKind::kString;
            break;
        case TokenKind::kMarker:
            m_argument = ArgumentKind::kMarker;
            break;
        case TokenKind::kNumber:
            m_argument =
                ReadValue(token, m_argumentValue) ? ArgumentKind::kValue : ArgumentKind::kOther;
            break;
        default:
            m_argument = ArgumentKind::kOther;
            break;
    }
    return true;
}

void CallList::EndArgument() {
    if (m_arguments == 0 && m_argument == ArgumentKind::kName) m_firstName = m_argumentName;
    ++m_arguments;
    switch (m_argument) {
        case ArgumentKind::kValue:
            if (m_trailingValues >= kValueCount) {
                for (int k = 1; k < kValueCount; ++k) m_values[k - 1] = m_values[k];
                m_values[kValueCount - 1] = m_argumentValue;
            } else {
                m_values[m_trailingValues] = m_argumentValue;
            }
            ++m_trailingValues;
            break;
        case ArgumentKind::kName:
        case ArgumentKind::kString:
        case ArgumentKind::kMarker:
            if (m_trailingValues > 0) m_leadOk = false;
            m_trailingValues = 0;
            if (m_argument == ArgumentKind::kName) m_lastName = m_argumentName;
            break;
        case ArgumentKind::kEmpty:
        case ArgumentKind::kOther:
            m_leadOk = false;
            m_trailingValues = 0;
            break;
    }
    m_argument = ArgumentKind::kEmpty;
}

void CallList::EndCall(GuidSink& sink) {
    if (!m_leadOk) return;
    if (m_callee == CalleeKind::kOleGuid) {
        // DEFINE_OLEGUID(NAME, l, w1, w2): the OLE GUIDs' fixed last eight bytes.
        if (m_arguments != 4 || m_trailingValues != 3 || m_firstName.empty()) return;
        if (m_values[0].value > 0xFFFFFFFF || m_values[1].value > 0xFFFF ||
            m_values[2].value > 0xFFFF) {
            return;
        }
        const GUID guid = {static_cast<std::uint32_t>(m_values[0].value),
                           static_cast<std::uint16_t>(m_values[1].value),
                           static_cast<std::uint16_t>(m_values[2].value),
                           {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
        sink.AddList(MakeOccurrence(guid, GuidConvention::kOle, m_values[0], m_firstName));
        return;
    }
    GUID guid;
    if (m_trailingValues != kValueCount || !GuidFromValues(m_values, guid)) return;
    std::string name = m_callee == CalleeKind::kOleCreate ? m_firstName : m_lastName;
    sink.AddList(MakeOccurrence(guid, GuidConvention::kList, m_values[0], std::move(name)));
}

void BraceList::Start(std::uint64_t braceOffset, std::string_view name) {
    Begin(braceOffset, kShapeBudget);
    m_step = 0;
    m_commaTaken = false;
    m_values = 0;
    m_name.assign(name.data(), name.size());
}

bool BraceList::Feed(const Token& token, GuidSink& sink) {
    if (!Spend()) return false;
    if (token.kind == TokenKind::kLineEnd) return true;
    const char expected = kBraceShape[static_cast<std::size_t>(m_step)];
    if (expected == '}' && token.Is(',') && !m_commaTaken) {
        m_commaTaken = true;
        return true;
    }
    m_commaTaken = false;
    if (expected == 'v') {
        if (!ReadValue(token, m_list[m_values])) {
            m_active = false;
            return false;
        }
        ++m_values;
    } else if (!token.Is(expected)) {
        m_active = false;
        return false;
    }
    if (static_cast<std::size_t>(++m_step) < kBraceShape.size()) return true;
    GUID guid;
    if (GuidFromValues(m_list, guid)) {
        sink.AddList(MakeOccurrence(guid, GuidConvention::kList, m_list[0], m_name));
    }
    m_active = false;
    return false;
}

void DefineList::Start(std::uint64_t hashOffset) {
    Begin(hashOffset, kShapeBudget);
    m_step = Step::kDefine;
    m_values = 0;
    m_name.clear();
}

bool DefineList::Feed(const Token& token, GuidSink& sink) {
    bool goesOn = false;
    if (Spend()) {
        switch (m_step) {
            case Step::kDefine:
                goesOn = token.kind == TokenKind::kIdentifier && token.text == "define";
                m_step = Step::kName;
                break;
            case Step::kName:
                goesOn = token.kind == TokenKind::kIdentifier && !token.cut;
                m_name.assign(token.text.data(), token.text.size());
                m_step = Step::kFirstValue;
                break;
            case Step::kFirstValue:
            case Step::kValue:
                goesOn = m_values < 11 && ReadValue(token, m_list[m_values]);
                ++m_values;
                m_step = Step::kComma;
                break;
            case Step::kComma:
                if (token.Is(',')) {
                    goesOn = true;
                    m_step = Step::kValue;
                } else if (token.kind == TokenKind::kLineEnd ||
                           token.kind == TokenKind::kEndOfText) {
                    GUID guid;
                    if (m_values == 11 && GuidFromValues(m_list, guid)) {
                        sink.AddList(
                            MakeOccurrence(guid, GuidConvention::kList, m_list[0], m_name));
                    }
                }
                break;
        }
    }
    m_active = goesOn;
    return goesOn;
}

}  // namespace morvik
