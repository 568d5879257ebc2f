// The three ways C writes a GUID as its eleven values, each read token by token once its row of
// the convention table saw its start: a macro call's last eleven arguments (and DEFINE_OLEGUID's
// three), a brace initializer, and a #define's body.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "finder/guid_sink.h"
#include "finder/plain_call.h"
#include "finder/recogniser.h"
#include "finder/source_token.h"

namespace morvik {

// A value as it stood in the text.
struct ListValue {
    std::uint64_t value = 0;
    std::uint64_t offset = 0;
};

// Reads the arguments of a call of a macro that may hold a value list.
class CallList final : public Recogniser {
  private:
    // Just started at its "(": the whole call, written plainly, as Step reads its tokens, one
    // argument, comma and ")" after another. The reading ends with it.
    bool WantsPlainCall() const override;
    void ReadPlainCall(const PlainCall& call, GuidSink& sink) override;

    void Begin(const RecogniserStart& start) override;
    bool Step(const Token& token, GuidSink& sink) override;

    enum class ArgumentKind { kEmpty, kName, kString, kMarker, kValue, kOther };
    static constexpr int kValueCount = 11;
    // A property key's number after its GUID's values.
    static constexpr int kMostValues = kValueCount + 1;

    void EndArgument();
    void EndCall(GuidSink& sink);
    void ReadQuotedCode(GuidSink& sink) const;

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
    std::string m_declarator;         // NAME = new Guid(...): the name the call is assigned to
    ListValue m_values[kMostValues];  // the last values, m_trailingValues of them in order
    // cpp_quote("..."): the string, as it stands between its quotes, and where it starts.
    std::string m_quoted;
    bool m_quotedCut = false;
    std::uint64_t m_quotedOffset = 0;
};

// Reads { l, w1, w2, { b1, ..., b8 } } from its opening brace (a trailing comma inside either
// brace is C, and allowed).
class BraceList final : public Recogniser {
  private:
    void Begin(const RecogniserStart& start) override;
    bool Step(const Token& token, GuidSink& sink) override;

    int m_step = 0;  // index into the shape
    bool m_commaTaken = false;
    int m_values = 0;
    std::string m_name;
    NameScope m_scope;
    ListValue m_list[11];
};

// Reads "# define NAME l, w1, w2, b1, ..., b8" from its "#" to the end of its line.
class DefineList final : public Recogniser {
  private:
    void Begin(const RecogniserStart& start) override;
    bool Step(const Token& token, GuidSink& sink) override;

    enum class Expect { kDefine, kName, kFirstValue, kComma, kValue };

    Expect m_step = Expect::kDefine;
    int m_values = 0;
    std::string m_name;
    ListValue m_list[11];
};

// The GUID that eleven values write, if each fits its field (32, 16, 16, then 8 bits).
bool GuidFromValues(const ListValue (&values)[11], GUID& guid);

}  // namespace morvik
