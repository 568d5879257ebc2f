// What every convention's token machine has alike: it is started where its row of the convention
// table says, reads the tokens that follow one by one, and gives up as soon as they leave its shape
// or after a bounded number of them, so that it holds back only a bounded stretch of the text.
#pragma once

#include <cstdint>
#include <string_view>

#include "finder/declared_name.h"
#include "finder/guid_sink.h"
#include "finder/plain_call.h"
#include "finder/source_token.h"

namespace morvik {

// What a macro's name says about its arguments.
enum class CalleeKind : std::uint8_t {
    kNone,
    kGuidList,   // holds GUID or UUID: names before the values, the last of them names the GUID
    kOleCreate,  // holds OLECREATE: the first argument names the GUID
    kOleGuid,    // DEFINE_OLEGUID(NAME, l, w1, w2)
    // DEFINE_PROPERTYKEY(NAME, l, w1, w2, b1, ..., b8, pid): the GUID names nothing, since many
    // keys share one GUID with different numbers
    kPropertyKey,
    // IDL's cpp_quote("..."): its string is code
    kCppQuote,
};

// How the tokens after a text GUID name it.
enum class NamingKind : std::uint8_t {
    // MIDL_INTERFACE("...") NAME, [struct|class] DECLSPEC_UUID("...") [MACRO...] NAME
    kDeclaredAfterOneParen,
    // struct __declspec(uuid("...")) NAME
    kDeclaredAfterTwoParens,
    // IDL [ ..., uuid(...), ... ] interface NAME; C# [Guid("...")] public sealed class NAME
    kAttribute,
    // DEFINE_GUIDSTRUCT("...", NAME)
    kGuidStruct,
    // Project("{type}") = "NAME", "path", "{GUID}": the file at path names the second GUID
    kSolutionProject,
    // [Defines] of a firmware file: BASE_NAME names FILE_GUID, and so on
    kFirmwareDefines,
    // <ProjectGuid>{GUID}</ProjectGuid>: the project file names it
    kProjectGuidElement,
    // <Project Path="path" Id="{GUID}" />: the file at path names it
    kSolutionXmlProject,
    // <Component Id="NAME" Guid="{GUID}">: the element's Id names it, within its file
    kElementId,
    // X = f("..."): the name the tokens before gave, once a ")" ends the call after the literal
    kOnlyArgument,
};

// Where a machine starts and what the tokens before its start said.
struct RecogniserStart {
    std::uint64_t offset = 0;  // nothing before it is held back
    int budget = 0;            // how many tokens it may take
    CalleeKind callee = CalleeKind::kNone;
    NamingKind naming = NamingKind::kDeclaredAfterOneParen;
    std::string_view name;  // a name the tokens before gave (a brace initializer's declarator)
    NameScope scope;
    GUID guid = {};  // the text GUID a naming row starts at
};

class Recogniser {
  public:
    virtual ~Recogniser() = default;

    void Start(const RecogniserStart& start) {
        m_active = true;
        m_start = start.offset;
        m_budget = start.budget;
        Begin(start);
    }
    // Reads the next token; false once the machine is done (found, named or given up).
    bool Feed(const Token& token, GuidSink& sink) {
        m_active = Spend() && Step(token, sink);
        return m_active;
    }
    void Stop() { m_active = false; }
    // Whether the budget allows `tokens` more tokens.
    bool CanTake(int tokens) const { return m_budget >= tokens; }
    // Counts a text GUID passed in a comment or literal against the tokens it may take.
    void Charge() { Spend(); }
    bool Active() const { return m_active; }
    // Arguments written plainly after a "(" just fed (plain_call.h), which the lexer may read at
    // once from their bytes: whether the machine wants them so, to take as Step would take their
    // tokens one by one, and takes them; the reading goes on as after the ")".
    virtual bool WantsPlainCall() const { return false; }
    virtual void ReadPlainCall(const PlainCall& /*call*/, GuidSink& /*sink*/) {}
    // A machine that follows what surrounds the place being read (a context of each occurrence
    // found meanwhile) gives the name that `name` stands for there, where `name` says nothing of
    // its own; others, and for other names, give none.
    virtual std::string_view NameInContext(std::string_view /*name*/) const { return {}; }
    std::uint64_t HeldFrom() const { return m_start; }

  protected:
    // A machine that reads a long text a bounded part at a time holds back nothing before the
    // part it starts at `offset`, and takes a new budget for it.
    void HoldFrom(std::uint64_t offset, int budget) {
        m_start = offset;
        m_budget = budget;
    }

    virtual void Begin(const RecogniserStart& start) = 0;
    // The next token, once the budget allows it: whether the machine goes on.
    virtual bool Step(const Token& token, GuidSink& sink) = 0;

    std::uint64_t m_start = 0;

  private:
    // Takes one token from the budget; once it is spent the reading stops and this is false.
    bool Spend() {
        if (--m_budget < 0) m_active = false;
        return m_budget >= 0;
    }

    bool m_active = false;
    int m_budget = 0;
};

}  // namespace morvik
