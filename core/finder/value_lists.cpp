/*
 * Finds GUIDs spelled out as integer values in three shapes: the arguments of a call, a nested
 * brace initializer, and a #define whose body is the bare values. Tokens arrive one by one through
 * Step, which returns false once the reading is over; a GUID reaches the sink only when its shape
 * is complete and its values fit their fields. A call may also arrive with its arguments already
 * split, through ReadPlainCall, and both ways meet in EndArgument and EndCall. Begin has to run
 * before each reading, since the steps and counts carry over otherwise.
 */
#include "finder/value_lists.h"

#include <memory>
#include <utility>
#include <vector>

#include "finder/convention_table.h"
#include "finder/integer_literal.h"

namespace morvik {

namespace {

// In the order the values are written: one 32-bit field, two 16-bit fields, then the eight bytes
// of Data4.
constexpr std::uint64_t kFieldLimits[11] = {0xFFFFFFFF, 0xFFFF, 0xFFFF, 0xFF, 0xFF, 0xFF,
                                            0xFF,       0xFF,   0xFF,   0xFF, 0xFF};

// The brace initializer after its "{": v for a value.
constexpr std::string_view kBraceShape = "v,v,v,{v,v,v,v,v,v,v,v}}";

// Refuses a cut number because only its start was kept, and that start could read as a different,
// valid value. The offset is set only on success.
bool ReadValue(const Token& token, ListValue& value) {
    if (token.kind != TokenKind::kNumber || token.cut) return false;
    if (!ReadIntegerLiteral(token.text, value.value)) return false;
    value.offset = token.offset;
    return true;
}

// The occurrence is placed at its first value, not at the macro, name or brace before it.
GuidOccurrence MakeOccurrence(const GUID& guid, GuidConvention convention, const ListValue& first,
                              std::string name, NameScope scope = {}) {
    GuidOccurrence occurrence;
    occurrence.guid = guid;
    occurrence.convention = convention;
    occurrence.offset = first.offset;
    occurrence.name = std::move(name);
    occurrence.fileLocal = scope.fileLocal;
    occurrence.standing = scope.standing;
    return occurrence;
}

}  // namespace

// Checks the whole list before writing, so on failure `guid` is left untouched and the narrowing
// casts below lose no bits. A second value of 0x10000, for instance, exceeds 0xFFFF and the list
// is refused rather than read as 0.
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

// The stored values are not cleared: m_trailingValues goes back to 0, and it decides how many of
// them are looked at.
void CallList::Begin(const RecogniserStart& start) {
    m_callee = start.callee;
    m_declarator.assign(start.name.data(), start.name.size());
    m_quoted.clear();
    m_quotedCut = false;
    m_depth = 0;
    m_arguments = 0;
    m_argument = ArgumentKind::kEmpty;
    m_leadOk = true;
    m_trailingValues = 0;
    m_firstName.clear();
    m_lastName.clear();
}

// Expects the tokens after the call's "(", so a ")" at depth 0 closes the call. Line breaks are
// skipped, which lets the arguments run over several lines.
bool CallList::Step(const Token& token, GuidSink& sink) {
    if (token.kind == TokenKind::kEndOfText) return false;
    if (token.kind == TokenKind::kLineEnd) return true;
    if (m_depth == 0 && token.Is(',')) {
        EndArgument();
        return true;
    }
    if (m_depth == 0 && token.Is(')')) {
        EndArgument();
        EndCall(sink);
        return false;
    }
    // The depth rises before the test below, so a nested "(" turns its argument into kOther, and
    // commas inside it separate nothing. f(g(1, 2), 3) has two arguments: one kOther and the value
    // 3.
    if (token.Is('(')) ++m_depth;
    if (token.Is(')')) --m_depth;
    // An argument is understood only if it is one whole token. A second token spoils it, so in "X
    // + 1" neither the name nor the number is used.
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
            if (m_callee == CalleeKind::kCppQuote && m_arguments == 0) {
                m_quoted.assign(token.text.data(), token.text.size());
                m_quotedCut = token.cut;
                m_quotedOffset = token.offset;
            }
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

// True only until the first token of the first argument, because ReadPlainCall hands over the
// arguments from the beginning and would otherwise count some twice.
bool CallList::WantsPlainCall() const {
    return Active() && m_arguments == 0 && m_argument == ArgumentKind::kEmpty && m_depth == 0;
}

// Does for a whole call what Step does token by token, with the same EndArgument and EndCall, so
// both ways give the same result. It stops the reading itself, as no Step follows to return false.
void CallList::ReadPlainCall(const PlainCall& call, GuidSink& sink) {
    for (std::size_t k = 0; k < call.count; ++k) {
        const PlainArgument& argument = call.arguments[k];
        if (argument.hexRead) {
            m_argumentValue.offset = call.OffsetOf(argument.text.data());
            m_argumentValue.value = argument.hexValue;
            m_argument = ArgumentKind::kValue;
        } else if (argument.number) {
            m_argumentValue.offset = call.OffsetOf(argument.text.data());
            m_argument = ReadIntegerLiteral(argument.text, m_argumentValue.value)
                             ? ArgumentKind::kValue
                             : ArgumentKind::kOther;
        } else {
            m_argument = ArgumentKind::kName;
            m_argumentName.assign(argument.text.data(), argument.text.size());
        }
        EndArgument();
    }
    EndCall(sink);
    Stop();
}

// Keeps the run of values that ends the argument list, and the names before it. After (NAME, 1, 2,
// 3), m_arguments is 4, m_trailingValues is 3 and m_firstName is NAME.
void CallList::EndArgument() {
    if (m_arguments == 0 && m_argument == ArgumentKind::kName) m_firstName = m_argumentName;
    ++m_arguments;
    switch (m_argument) {
        case ArgumentKind::kValue:
            // Once the array is full the oldest value is dropped to stay within bounds, but the
            // count goes on rising. A run that is too long therefore fails the exact counts
            // EndCall asks for.
            if (m_trailingValues >= kMostValues) {
                for (int k = 1; k < kMostValues; ++k) m_values[k - 1] = m_values[k];
                m_values[kMostValues - 1] = m_argumentValue;
            } else {
                m_values[m_trailingValues] = m_argumentValue;
            }
            ++m_trailingValues;
            break;
        case ArgumentKind::kName:
        case ArgumentKind::kString:
        case ArgumentKind::kMarker:
            // Names, strings and markers may stand before the values but not after one: in (1,
            // NAME, 2) the lead is spoiled for the rest of the call. An empty or kOther argument
            // spoils it wherever it stands.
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

// Decides by the callee what the collected arguments mean. A call whose counts or ranges don't
// match reports nothing.
void CallList::EndCall(GuidSink& sink) {
    if (m_callee == CalleeKind::kCppQuote) {
        // One argument that is not a value; the string was copied in Step, and its own GUIDs are
        // looked for separately.
        if (m_arguments == 1 && m_trailingValues == 0 && !m_quotedCut) ReadQuotedCode(sink);
        return;
    }
    if (!m_leadOk) return;
    if (m_callee == CalleeKind::kOleGuid) {
        // DEFINE_OLEGUID(NAME, l, w1, w2): the OLE GUIDs' fixed last eight bytes.
        if (m_arguments != 4 || m_trailingValues != 3 || m_firstName.empty()) return;
        // Only three values are given here, so GuidFromValues cannot check them; without this test
        // the casts would silently drop high bits.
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
    if (m_callee == CalleeKind::kPropertyKey) {
        // The GUID's values, then the key's number: the GUID is found, and names nothing.
        if (m_trailingValues != kMostValues) return;
        ListValue values[kValueCount];
        for (int k = 0; k < kValueCount; ++k) values[k] = m_values[k];
        GUID guid;
        if (GuidFromValues(values, guid)) {
            sink.AddList(MakeOccurrence(guid, GuidConvention::kList, values[0], std::string()));
        }
        return;
    }
    if (m_trailingValues != kValueCount) return;
    ListValue values[kValueCount];
    for (int k = 0; k < kValueCount; ++k) values[k] = m_values[k];
    GUID guid;
    if (!GuidFromValues(values, guid)) return;
    // The names stand before the values, as m_leadOk has made sure, so m_lastName is the nearest
    // name in front of them.
    std::string name = m_callee == CalleeKind::kOleCreate ? m_firstName : m_lastName;
    // With exactly kValueCount arguments the call holds nothing but values, and the name can only
    // come from the declaration around it. A leading string or marker makes the count larger, and
    // the name then stays empty.
    if (name.empty() && m_arguments == kValueCount) name = m_declarator;
    sink.AddList(MakeOccurrence(guid, GuidConvention::kList, values[0], std::move(name)));
}

// The string of cpp_quote("...") is code that MIDL copies into the header: it is read as such, and
// what it holds is reported where it stands in the string (its escapes undone to read it).
void CallList::ReadQuotedCode(GuidSink& sink) const {
    std::string code;
    std::vector<std::size_t> from;  // for each byte of the code, its index in the string
    for (std::size_t at = 0; at < m_quoted.size(); ++at) {
        // Both characters of an escape are consumed together, so the second backslash of a pair
        // cannot start another escape. Other escapes are kept as written, and so is a backslash
        // that ends the string.
        if (m_quoted[at] == '\\' && at + 1 < m_quoted.size() &&
            (m_quoted[at + 1] == '"' || m_quoted[at + 1] == '\\')) {
            ++at;
        }
        code.push_back(m_quoted[at]);
        from.push_back(at);
    }
    // The string stands after its quote.
    const auto place = [&](std::uint64_t offset) -> std::uint64_t {
        // For the string a\"b the code is a"b and `from` is {0, 2, 3}: the b, at 2 in the code, is
        // at 3 in the string and 4 bytes after the opening quote. An offset past the code's end
        // maps to just after the string's text.
        return 1 + (offset < from.size() ? from[offset] : m_quoted.size());
    };
    for (GuidOccurrence& occurrence : sink.ReadNestedCode(code)) {
        const std::uint64_t inString = place(occurrence.offset);
        if (occurrence.convention == GuidConvention::kText) {
            // Found already as text in the string; only its name is new.
            if (!occurrence.name.empty()) {
                sink.NameText(m_quotedOffset + inString,
                              {occurrence.name,
                               occurrence.kind,
                               {occurrence.fileLocal, occurrence.standing}});
            }
            continue;
        }
        occurrence.offset = m_quotedOffset + inString;
        sink.AddList(std::move(occurrence));
    }
}

// The name and scope are copied now because they were settled before the brace; the list itself
// holds only values.
void BraceList::Begin(const RecogniserStart& start) {
    m_step = 0;
    m_commaTaken = false;
    m_values = 0;
    m_name.assign(start.name.data(), start.name.size());
    m_scope = start.scope;
}

// Matches the tokens one for one against kBraceShape, and the first that differs ends the reading.
// The shape has eleven "v", so m_values stays within m_list.
bool BraceList::Step(const Token& token, GuidSink& sink) {
    if (token.kind == TokenKind::kLineEnd) return true;
    const char expected = kBraceShape[static_cast<std::size_t>(m_step)];
    // C and C++ allow a comma before a closing brace. One is accepted before each "}" without
    // moving m_step, so "0x46,},}" matches while "0x46,,}" does not.
    if (expected == '}' && token.Is(',') && !m_commaTaken) {
        m_commaTaken = true;
        return true;
    }
    m_commaTaken = false;
    if (expected == 'v') {
        if (!ReadValue(token, m_list[m_values])) return false;
        ++m_values;
    } else if (!token.Is(expected)) {
        return false;
    }
    if (static_cast<std::size_t>(++m_step) < kBraceShape.size()) return true;
    GUID guid;
    if (GuidFromValues(m_list, guid)) {
        sink.AddList(MakeOccurrence(guid, GuidConvention::kList, m_list[0], m_name, m_scope));
    }
    return false;
}

void DefineList::Begin(const RecogniserStart&) {
    m_step = Expect::kDefine;
    m_values = 0;
    m_name.clear();
}

// Unlike the other two readers, this one does not skip line ends: a line end closes the macro's
// body. Breaks escaped by a backslash yield no such token, so a list continued that way is still
// read whole.
bool DefineList::Step(const Token& token, GuidSink& sink) {
    bool goesOn = false;
    switch (m_step) {
        case Expect::kDefine:
            goesOn = token.kind == TokenKind::kIdentifier && token.text == "define";
            m_step = Expect::kName;
            break;
        case Expect::kName:
            goesOn = token.kind == TokenKind::kIdentifier && !token.cut;
            m_name.assign(token.text.data(), token.text.size());
            m_step = Expect::kFirstValue;
            break;
        case Expect::kFirstValue:
        case Expect::kValue:
            // The count is tested first, so a twelfth value ends the reading instead of being
            // written past m_list.
            goesOn = m_values < 11 && ReadValue(token, m_list[m_values]);
            ++m_values;
            m_step = Expect::kComma;
            break;
        case Expect::kComma:
            // The end of the line counts only here, right after a value. After a trailing comma
            // the step is kValue, a line end is no number, and nothing is reported.
            if (token.Is(',')) {
                goesOn = true;
                m_step = Expect::kValue;
            } else if (token.kind == TokenKind::kLineEnd || token.kind == TokenKind::kEndOfText) {
                GUID guid;
                if (m_values == 11 && GuidFromValues(m_list, guid)) {
                    sink.AddList(MakeOccurrence(guid, GuidConvention::kList, m_list[0], m_name,
                                                {false, NameStanding::kMacro}));
                }
            }
            break;
    }
    return goesOn;
}

std::unique_ptr<Recogniser> MakeCallList() {
    return std::make_unique<CallList>();
}

std::unique_ptr<Recogniser> MakeBraceList() {
    return std::make_unique<BraceList>();
}

std::unique_ptr<Recogniser> MakeDefineList() {
    return std::make_unique<DefineList>();
}

}  // namespace morvik
