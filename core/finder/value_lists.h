// The three ways C writes a GUID as its eleven values, each read token by token once its start is
// seen: a macro call's last eleven arguments (and DEFINE_OLEGUID's three), a brace initializer, and
// a #define's body. Each gives up as soon as the tokens leave its shape, or after a bounded number
// of them, so that it holds back only a bounded stretch of the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "finder/guid_sink.h"
#include "finder/source_token.h"
#include "finder/token_reading.h"

namespace morvik {

// A value as it stood in the text.
struct ListValue {
    std::uint64_t value = 0;
    std::uint64_t offset = 0;
    TextPosition position;
};

// What a macro's name says about its arguments.
enum class CalleeKind {
    kNone,
    kGuidList,   // holds GUID or UUID: names before the values, the last of them names the GUID
    kOleCreate,  // holds OLECREATE: the first argument names the GUID
    kOleGuid,    // DEFINE_OLEGUID(NAME, l, w1, w2)
};

// Longer names, and names with bytes other than ASCII letters, digits and "_", are no list macro's.
constexpr std::size_t kMaxCalleeName = 64;

CalleeKind ClassifyCallee(std::string_view name);

// Reads the arguments of a call of a macro that may hold a value list.
class CallList : public TokenReading {
  public:
    void Start(std::uint64_t parenOffset, CalleeKind callee);
    // Reads the next token; false once the call is done with (found or given up).
    bool Feed(const Token& token, GuidSink& sink);

  private:
    enum class ArgumentKind { kEmpty, kName, kString, kMarker, kValue, kOther };
    static constexpr int kValueCount = 11;

    void EndArgument();
    void EndCall(GuidSink& sink);

    CalleeKind m_callee = CalleeKind::kNone;
    int m_depth = 0;  // parentheses open inside the arguments
    int m_arguments = 0;
    ArgumentKind m_argument = ArgumentKind::kEmpty;
    std::string m_argumentName;
    ListValue m_argumentValue;
    // Arguments so far: all before the trailing values are names, strings or markers.
    bool m_leadOk = true;
    int m_trailingValues = 0;
    std::string m_firstName;          // the first argument, when it is a name
    std::string m_lastName;           // the last name among the arguments
    ListValue m_values[kValueCount];  // the last values, m_trailingValues of them in order
};

// Reads { l, w1, w2, { b1, ..., b8 } } from its opening brace (a trailing comma inside either
// brace is C, and allowed).
class BraceList : public TokenReading {
  public:
    void Start(std::uint64_t braceOffset, std::string_view name);
    bool Feed(const Token& token, GuidSink& sink);

  private:
    int m_step = 0;  // index into the shape
    bool m_commaTaken = false;
    int m_values = 0;
    std::string m_name;
    ListValue m_list[11];
};

// Reads "# define NAME l, w1, w2, b1, ..., b8" from its "#" to the end of its line.
class DefineList : public TokenReading {
  public:
    void Start(std::uint64_t hashOffset);
    bool Feed(const Token& token, GuidSink& sink);

  private:
    enum class Step { kDefine, kName, kFirstValue, kComma, kValue };

    Step m_step = Step::kDefine;
    int m_values = 0;
    std::string m_name;
    ListValue m_list[11];
};

// The GUID that eleven values write, if each fits its field (32, 16, 16, then 8 bits).
bool GuidFromValues(const ListValue (&values)[11], GUID& guid);

}  // namespace morvik
