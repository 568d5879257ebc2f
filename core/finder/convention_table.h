// The GUID conventions the finder knows, one row each: what starts it, what it needs of the tokens
// before, the token machine that reads it with its budget, and how what it finds is named. The
// pre-filter's needles (byte_scan.h), the lexer's stops and the conventions' starts are all made
// from these rows: a new convention is a row here and, where no machine reads its shape yet, one
// more machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "finder/file_kind.h"
#include "finder/recogniser.h"
#include "finder/token_ring.h"

namespace morvik {

// What starts a convention.
enum class StartEvent : std::uint8_t {
    kCall,        // an identifier holding one of the row's callee words, then "("
    kOpenBrace,   // a "{" in code
    kDefineLine,  // a "#" first on its line, "define" after it
    kGuidInCall,  // a text GUID, or a literal that is exactly one, as the argument of `callee`
    kTextStart,   // the start of a text of one of the row's file kinds
};

// The token machines that read what follows a start.
enum class Machine : std::uint8_t {
    kCallList,
    kBraceList,
    kDefineList,
    kNameBinder,
    kDefinesSection,
    kXmlElements,
};
inline constexpr std::size_t kMachineCount = 6;

// Bytes the pre-filter stops at: `text` (three lower-case letters are compared in any case), and
// when `next` is not empty, one of its bytes right after.
struct Needle {
    std::string_view text;
    std::string_view next;
};

// A word in a macro's name that says the macro may hold a GUID, and the needle that finds it.
struct CalleeWord {
    std::string_view word;  // compared in any case
    std::string_view needle;
    CalleeKind kind;
};

// The name a brace initializer is bound to, from the tokens before its "{" (the ring's last), and
// what its declaration says of it.
struct DeclaredName {
    std::string_view name;
    NameScope scope;
};
using NameBefore = DeclaredName (*)(const TokenRing& ring);

// Whether the row may start at its needle, decided from the bytes after it: `p` is the byte after
// the needle, and the bytes up to `end` may be read.
using MayStart = bool (*)(const char* p, const char* end);

struct ConventionRow {
    std::string_view name;
    StartEvent event;
    Needle needle;
    MayStart mayStart;
    // kCall: the words of the callee's name; the first row of kCall holds them all.
    const CalleeWord* words;
    std::size_t wordCount;
    // kGuidInCall: the callee, and what stands before it: one of the punctuators `before`, or the
    // call `outerCall` it is the argument of (neither: anything). `quotedOnly`: only a GUID in a
    // string literal.
    std::string_view callee;
    std::string_view before;
    std::string_view outerCall;
    bool quotedOnly;
    Machine machine;
    NamingKind naming;
    NameBefore nameBefore;
    int budget;
    // The file kinds the row holds in; none: every kind. (Only rows that start at a text's start
    // hold in some kinds so far.)
    FileKinds kinds;
};

inline constexpr CalleeWord kCalleeWords[] = {
    {"guid", "uid", CalleeKind::kGuidList},
    {"uuid", "uid", CalleeKind::kGuidList},
    {"olecreate", "ole", CalleeKind::kOleCreate},
};

bool CallMayFollow(const char* p, const char* end);
bool ValueListMayFollow(const char* p, const char* end);
bool DefineListMayFollow(const char* p, const char* end);
DeclaredName DeclaratorBeforeBrace(const TokenRing& ring);

constexpr ConventionRow CallRow(std::string_view name, const CalleeWord* words, std::size_t count) {
    return {name,
            StartEvent::kCall,
            {},
            CallMayFollow,
            words,
            count,
            {},
            {},
            {},
            false,
            Machine::kCallList,
            NamingKind::kDeclaredAfterOneParen,
            nullptr,
            256,
            0};
}

constexpr ConventionRow ByteRow(std::string_view name, StartEvent event, Needle needle,
                                MayStart mayStart, Machine machine, NameBefore nameBefore) {
    return {name,       event, needle, mayStart, nullptr, 0,
            {},         {},    {},     false,    machine, NamingKind::kDeclaredAfterOneParen,
            nameBefore, 64,    0};
}

constexpr ConventionRow NamingRow(std::string_view name, std::string_view callee,
                                  std::string_view before, std::string_view outerCall,
                                  bool quotedOnly, NamingKind naming) {
    return {
        name,       StartEvent::kGuidInCall, {},     nullptr, nullptr, 0, callee, before, outerCall,
        quotedOnly, Machine::kNameBinder,    naming, nullptr, 128,     0};
}

constexpr ConventionRow TextStartRow(std::string_view name, FileKinds kinds, Machine machine,
                                     NamingKind naming, int budget) {
    return {name,    StartEvent::kTextStart,
            {},      nullptr,
            nullptr, 0,
            {},      {},
            {},      false,
            machine, naming,
            nullptr, budget,
            kinds};
}

// Budgets: a call's arguments may be a few names and strings before the values; a brace list and
// a #define have a fixed shape; a name may come after an IDL attribute list with its helpstring or
// a few stacked C# attributes. Text GUIDs in comments count too, since the finder holds them back
// until the convention is decided.
inline constexpr ConventionRow kConventionRows[] = {
    // DEFINE_GUID(NAME, l, w1, ..., b8), IMPLEMENT_OLECREATE(class, "name", l, ...),
    // DEFINE_OLEGUID(NAME, l, w1, w2): named by an identifier argument.
    CallRow("list macro", kCalleeWords, sizeof kCalleeWords / sizeof kCalleeWords[0]),
    // NAME = { l, w1, w2, { b1, ..., b8 } }, # define NAME { ... }
    ByteRow("brace initializer", StartEvent::kOpenBrace, {"{", ""}, ValueListMayFollow,
            Machine::kBraceList, DeclaratorBeforeBrace),
    // # define NAME l, w1, w2, b1, ..., b8
    ByteRow("define list", StartEvent::kDefineLine, {"#", "d \t"}, DefineListMayFollow,
            Machine::kDefineList, nullptr),
    NamingRow("MIDL_INTERFACE", "MIDL_INTERFACE", "", "", false,
              NamingKind::kDeclaredAfterOneParen),
    NamingRow("DECLSPEC_UUID", "DECLSPEC_UUID", "", "", false, NamingKind::kDeclaredAfterOneParen),
    NamingRow("__declspec(uuid)", "uuid", "", "__declspec", false,
              NamingKind::kDeclaredAfterTwoParens),
    NamingRow("IDL uuid attribute", "uuid", "[,", "", false, NamingKind::kAttribute),
    // [Guid(...)], [ComVisible(true), Guid(...)], [System.Runtime.InteropServices.Guid(...)]; not
    // [assembly: Guid(...)], which stands on no type.
    NamingRow("C# Guid attribute", "Guid", "[,.", "", false, NamingKind::kAttribute),
    NamingRow("C# GuidAttribute", "GuidAttribute", "[,.", "", false, NamingKind::kAttribute),
    NamingRow("DEFINE_GUIDSTRUCT", "DEFINE_GUIDSTRUCT", "", "", false, NamingKind::kGuidStruct),
    NamingRow("solution project", "Project", "", "", true, NamingKind::kSolutionProject),
    // [Defines] FILE_GUID = ..., BASE_NAME = ...: read from the text's start up to the end of the
    // section, which comes first; the comments and the lines before it count.
    TextStartRow("firmware [Defines]", KindBit(FileKind::kFirmware), Machine::kDefinesSection,
                 NamingKind::kFirmwareDefines, 1024),
    // XML, one start tag at a time: the budget is each tag's.
    TextStartRow("<ProjectGuid>", KindBit(FileKind::kProject), Machine::kXmlElements,
                 NamingKind::kProjectGuidElement, 128),
    TextStartRow(".slnx project", KindBit(FileKind::kSolutionXml), Machine::kXmlElements,
                 NamingKind::kSolutionXmlProject, 128),
    TextStartRow("WiX element Id", KindBit(FileKind::kWix), Machine::kXmlElements,
                 NamingKind::kElementId, 128),
};

inline constexpr std::size_t kConventionRowCount =
    sizeof kConventionRows / sizeof kConventionRows[0];

// The row of kCall, whose words classify a callee.
const ConventionRow& CallRowOfTable();

// The kind of macro a callee's name says it is, from the call row's words.
CalleeKind ClassifyCallee(std::string_view name);

// Longer names, and names with bytes other than ASCII letters, digits and "_", are no list macro's.
constexpr std::size_t kMaxCalleeName = 64;

// The first naming row whose callee and tokens before match the ring, whose last token is the GUID
// or the literal holding it; null when none does.
const ConventionRow* NamingRowFor(const TokenRing& ring, bool quoted);

// Whether an identifier whose rest from a needle word is `rest` may be the callee of a naming row
// that looks back past it (so the code before it must be kept for the ring).
bool NamingLooksBackFrom(std::string_view rest);

}  // namespace morvik
