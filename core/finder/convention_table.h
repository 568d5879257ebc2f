// The GUID conventions the finder knows, one row each: what starts it, what it needs of the tokens
// before, the token machine that reads it with its budget, and how what it finds is named. The
// pre-filter's needles (byte_scan.h), the lexer's stops and the conventions' starts are all made
// from these rows: a new convention is a row here and, where no machine reads its shape yet, one
// more machine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "finder/declarators.h"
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
    kGuidString,  // a literal that is exactly one text GUID, named by `nameBefore`
    kTextStart,   // the start of a text of one of the row's file kinds
};

// Makes the token machine that reads what follows a row's start. Each machine's file defines
// its own; rows that name the same factory share its machines.
using MachineFactory = std::unique_ptr<Recogniser> (*)();
std::unique_ptr<Recogniser> MakeCallList();
std::unique_ptr<Recogniser> MakeBraceList();
std::unique_ptr<Recogniser> MakeDefineList();
std::unique_ptr<Recogniser> MakeNameBinder();
std::unique_ptr<Recogniser> MakeDefinesSection();
std::unique_ptr<Recogniser> MakeXmlElements();
std::unique_ptr<Recogniser> MakeTypeScopes();

// Texts the lexer reads as one token each (TokenKind::kMarker): Morvik's own forms write them
// where a name is to be filled in, and a list macro's arguments may hold them.
inline constexpr std::string_view kMarkerTokens[] = {"<<name>>", "<<class>>", "<<external_name>>"};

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

// The name the tokens before a start give, the ring's last token the start (a "{", or the text
// GUID or literal that a naming row stands around); an empty name when they give none.
using NameBefore = DeclaredName (*)(const TokenRing& ring, std::string_view callee);

// Whether the row may start at its needle, decided from the bytes after it: `p` is the byte after
// the needle, and the bytes up to `end` may be read.
using MayStart = bool (*)(const char* p, const char* end);

struct ConventionRow {
    std::string_view name;
    // How the convention is written, and the text that starts it (see Written).
    std::string_view written;
    std::string_view trigger;
    StartEvent event = StartEvent::kCall;
    Needle needle;
    MayStart mayStart = nullptr;
    // kCall: the words of the callee's name.
    const CalleeWord* words = nullptr;
    std::size_t wordCount = 0;
    // kGuidInCall: the callee, and what stands before it: one of the punctuators `before`, or the
    // call `outerCall` it is the argument of (neither: anything). `quotedOnly`: only a GUID in a
    // string literal.
    std::string_view callee;
    std::string_view before;
    std::string_view outerCall;
    bool quotedOnly = false;
    // The machine that reads on from the start; none for a row whose tokens before the start
    // give the name at once. `readers`: how many of its machines may read at once.
    MachineFactory machine = nullptr;
    std::uint8_t readers = 1;
    NamingKind naming = NamingKind::kDeclaredAfterOneParen;
    // The name the tokens before the start give; for kGuidString, the row holds only where it
    // gives one.
    NameBefore nameBefore = nullptr;
    int budget = 0;
    // The file kinds the row holds in; none: every kind. Checked on every path a row starts by.
    FileKinds kinds = 0;
    // The row's needle starts it only where it stands first on its line ("# define").
    bool atLineStart = false;
    // The row's machine names nothing itself but follows what surrounds each place (the type
    // that encloses it), which every occurrence found meanwhile is given.
    bool providesContext = false;
};

inline constexpr CalleeWord kCalleeWords[] = {
    {"guid", "uid", CalleeKind::kGuidList},
    {"uuid", "uid", CalleeKind::kGuidList},
    {"olecreate", "ole", CalleeKind::kOleCreate},
    {"propertykey", "key", CalleeKind::kPropertyKey},
    {"devpropkey", "key", CalleeKind::kPropertyKey},
    {"cpp_quote", "quo", CalleeKind::kCppQuote},
};

// Macros known by their whole name, as written, where no word of theirs says what they are: the
// needle of a word in it finds the name.
struct CalleeName {
    std::string_view name;
    CalleeKind kind;
};

inline constexpr CalleeName kCalleeNames[] = {
    {"DEFINE_OLEGUID", CalleeKind::kOleGuid},  // DEFINE_OLEGUID(NAME, l, w1, w2), "ole" finds it
};

bool CallMayFollow(const char* p, const char* end);
// Whether the call whose callee ends at `p` may have a GUID as its first argument: a literal (maybe
// after an encoding prefix or a keyword, hex="..."), a hex digit or a "{". Every row that looks
// back past a callee stands on such a GUID (the naming rows: X = f("..."), [uuid(...)]; the call
// row's X = new Guid(l, ...)), so the code before any other call need not be read.
bool FirstArgumentMayBeGuid(const char* p, const char* end);
bool ValueListMayFollow(const char* p, const char* end);
bool DefineListMayFollow(const char* p, const char* end);

// What every row says: its name, its start, the machine that reads on from there and how many
// tokens it may take.
constexpr ConventionRow Row(std::string_view name, StartEvent event, MachineFactory machine,
                            NameBefore nameBefore, int budget) {
    ConventionRow row;
    row.name = name;
    row.event = event;
    row.machine = machine;
    row.nameBefore = nameBefore;
    row.budget = budget;
    return row;
}

// Whether the row holds in a text of the kind.
constexpr bool HoldsIn(const ConventionRow& row, FileKind kind) {
    return row.kinds == 0 || (row.kinds & KindBit(kind)) != 0;
}

// A row whose needle starts it only first on its line.
constexpr ConventionRow AtLineStart(ConventionRow row) {
    row.atLineStart = true;
    return row;
}

// A row whose machine provides a context to every occurrence found while it reads.
constexpr ConventionRow ProvidesContext(ConventionRow row) {
    row.providesContext = true;
    return row;
}

// A row with the words that document it: how its convention is written, NAME where the name it
// gives stands, and the text that starts it, which the fuzz target's dictionary holds. The help,
// the README and the dictionary are checked against them.
constexpr ConventionRow Written(ConventionRow row, std::string_view written,
                                std::string_view trigger) {
    row.written = written;
    row.trigger = trigger;
    return row;
}

// A row of which `readers` machines may read at once.
constexpr ConventionRow WithReaders(ConventionRow row, std::uint8_t readers) {
    row.readers = readers;
    return row;
}

constexpr ConventionRow CallRow(std::string_view name, const CalleeWord* words, std::size_t count,
                                NameBefore nameBefore) {
    ConventionRow row = Row(name, StartEvent::kCall, MakeCallList, nameBefore, 256);
    row.mayStart = CallMayFollow;
    row.words = words;
    row.wordCount = count;
    return row;
}

constexpr ConventionRow ByteRow(std::string_view name, StartEvent event, Needle needle,
                                MayStart mayStart, MachineFactory machine, NameBefore nameBefore) {
    ConventionRow row = Row(name, event, machine, nameBefore, 64);
    row.needle = needle;
    row.mayStart = mayStart;
    return row;
}

constexpr ConventionRow NamingRow(std::string_view name, std::string_view callee,
                                  std::string_view before, std::string_view outerCall,
                                  bool quotedOnly, NamingKind naming) {
    ConventionRow row = Row(name, StartEvent::kGuidInCall, MakeNameBinder, nullptr, 128);
    row.callee = callee;
    row.before = before;
    row.outerCall = outerCall;
    row.quotedOnly = quotedOnly;
    row.naming = naming;
    return row;
}

// A literal that is exactly one text GUID, named by the tokens before it; `callee`, for
// `nameBefore`, the call the literal is the argument of. An XML attribute reads like an
// assignment, and names nothing by itself.
constexpr ConventionRow StringRow(std::string_view name, NameBefore nameBefore,
                                  std::string_view callee = {}) {
    ConventionRow row = Row(name, StartEvent::kGuidString, nullptr, nameBefore, 0);
    row.callee = callee;
    row.quotedOnly = true;
    row.kinds =
        KindBit(FileKind::kSource) | KindBit(FileKind::kCSharp) | KindBit(FileKind::kFirmware);
    return row;
}

// A StringRow whose name holds only once `naming`'s machine has read what follows the literal.
constexpr ConventionRow StringRowThen(std::string_view name, NameBefore nameBefore,
                                      NamingKind naming) {
    ConventionRow row = StringRow(name, nameBefore);
    row.machine = MakeNameBinder;
    row.naming = naming;
    row.budget = 8;
    return row;
}

constexpr ConventionRow TextStartRow(std::string_view name, FileKinds kinds, MachineFactory machine,
                                     NamingKind naming, int budget) {
    ConventionRow row = Row(name, StartEvent::kTextStart, machine, nullptr, budget);
    row.kinds = kinds;
    row.naming = naming;
    return row;
}

// Budgets: a call's arguments may be a few names and strings before the values; a brace list and
// a #define have a fixed shape; a name may come after an IDL attribute list with its helpstring or
// a few stacked C# attributes. Text GUIDs in comments count too, since the finder holds them back
// until the convention is decided.
inline constexpr ConventionRow kConventionRows[] = {
    // DEFINE_GUID(NAME, l, w1, ..., b8), IMPLEMENT_OLECREATE(class, "name", l, ...),
    // DEFINE_OLEGUID(NAME, l, w1, w2): named by an identifier argument. X = new Guid(l, ...):
    // by the declarator. DEFINE_PROPERTYKEY(NAME, l, ..., b8, pid): by nothing. IDL's
    // cpp_quote("..."): what its string holds, read as code.
    Written(CallRow("list macro", kCalleeWords, sizeof kCalleeWords / sizeof kCalleeWords[0],
                    DeclaratorBeforeCall),
            "DEFINE_GUID(NAME, l, w1, w2, b1, ..., b8)", "DEFINE_GUID("),
    // NAME = { l, w1, w2, { b1, ..., b8 } }, # define NAME { ... }
    // An initializer's inner "{" may start a list of its own while the outer one is still read.
    Written(WithReaders(ByteRow("brace initializer", StartEvent::kOpenBrace, {"{", ""},
                                ValueListMayFollow, MakeBraceList, DeclaratorBeforeBrace),
                        2),
            "NAME = { l, w1, w2, { b1, ..., b8 } }", "{"),
    // # define NAME l, w1, w2, b1, ..., b8
    Written(AtLineStart(ByteRow("define list", StartEvent::kDefineLine, {"#", "d \t"},
                                DefineListMayFollow, MakeDefineList, nullptr)),
            "#define NAME l, w1, w2, b1, ..., b8", "#define "),
    // A GUID standing in a literal or a call is named by the first of the rows below that stands
    // around it: the callee's qualified name, and what stands before that name, tell them apart
    // ([System.Runtime.InteropServices.Guid("...")] is an attribute, X = Sys.Guid("...") none).
    Written(NamingRow("MIDL_INTERFACE", "MIDL_INTERFACE", "", "", false,
                      NamingKind::kDeclaredAfterOneParen),
            "MIDL_INTERFACE(\"...\") NAME", "MIDL_INTERFACE("),
    Written(NamingRow("DECLSPEC_UUID", "DECLSPEC_UUID", "", "", false,
                      NamingKind::kDeclaredAfterOneParen),
            "struct DECLSPEC_UUID(\"...\") NAME", "DECLSPEC_UUID("),
    Written(NamingRow("__declspec(uuid)", "uuid", "", "__declspec", false,
                      NamingKind::kDeclaredAfterTwoParens),
            "struct __declspec(uuid(\"...\")) NAME", "__declspec(uuid("),
    Written(NamingRow("IDL uuid attribute", "uuid", "[,", "", false, NamingKind::kAttribute),
            "[uuid(...)] interface NAME", "uuid("),
    // [Guid(...)], [ComVisible(true), Guid(...)], [System.Runtime.InteropServices.Guid(...)]; not
    // [assembly: Guid(...)], which stands on no type.
    Written(NamingRow("C# Guid attribute", "Guid", "[,", "", false, NamingKind::kAttribute),
            "[Guid(\"...\")] class NAME", "[Guid("),
    Written(NamingRow("C# GuidAttribute", "GuidAttribute", "[,", "", false, NamingKind::kAttribute),
            "[GuidAttribute(\"...\")] class NAME", "GuidAttribute("),
    // <ComImport(), Guid("...")> Public Class NAME; after a "," the C# row reads it.
    Written(NamingRow("VB Guid attribute", "Guid", "<", "", false, NamingKind::kAttribute),
            "<Guid(\"...\")> Class NAME", "<Guid("),
    Written(
        NamingRow("DEFINE_GUIDSTRUCT", "DEFINE_GUIDSTRUCT", "", "", false, NamingKind::kGuidStruct),
        "DEFINE_GUIDSTRUCT(\"...\", NAME)", "DEFINE_GUIDSTRUCT("),
    Written(NamingRow("solution project", "Project", "", "", true, NamingKind::kSolutionProject),
            "Project(\"{...}\") = \"...\", \"PATH\", \"{...}\"", "Project("),
    // A GUID that none of the rows above stands around is named by the first of these whose tokens
    // before it give a name.
    // X = "...", X = L"{...}", X { get; } = "...", # define X "..."
    Written(StringRow("string assignment", DeclaratorBeforeString), "NAME = \"{...}\"", "= \""),
    // X = new Guid("..."), X = new System.Guid("..."), X = new("..."), X = Guid.Parse("..."),
    // X = uuid.UUID("..."), X = uuid.UUID(hex="...")
    Written(StringRow("GUID constructor or parser", DeclaratorBeforeConstructor),
            "NAME = new Guid(\"...\")", "new Guid("),
    Written(StringRow("Rust uuid!", DeclaratorBeforeMacro, "uuid"),
            "const NAME: Uuid = uuid!(\"...\")", "uuid!("),
    Written(StringRow("Go uuid.MustParse", DeclaratorBeforeCallee, "MustParse"),
            "var NAME = uuid.MustParse(\"...\")", "MustParse("),
    Written(StringRow("Java UUID.fromString", DeclaratorBeforeCallee, "fromString"),
            "static final UUID NAME = UUID.fromString(\"...\")", "fromString("),
    // The literal its only argument: the ")" must follow it.
    Written(StringRowThen("GUID as a call's only argument", DeclaratorBeforeCallee,
                          NamingKind::kOnlyArgument),
            "NAME = f(\"...\")", "(\""),
    // [Defines] FILE_GUID = ..., BASE_NAME = ...: read from the text's start up to the end of the
    // section, which comes first; the comments and the lines before it count.
    Written(TextStartRow("firmware [Defines]", KindBit(FileKind::kFirmware), MakeDefinesSection,
                         NamingKind::kFirmwareDefines, 1024),
            "[Defines] FILE_GUID = ... BASE_NAME = NAME", "[Defines]"),
    // XML, one start tag at a time: the budget is each tag's.
    Written(TextStartRow("<ProjectGuid>", KindBit(FileKind::kProject), MakeXmlElements,
                         NamingKind::kProjectGuidElement, 128),
            "<ProjectGuid>{...}</ProjectGuid>, named by its file", "<ProjectGuid>"),
    Written(TextStartRow(".slnx project", KindBit(FileKind::kSolutionXml), MakeXmlElements,
                         NamingKind::kSolutionXmlProject, 128),
            "<Project Path=\"PATH\" Id=\"{...}\" />", "<Project Path="),
    Written(TextStartRow("WiX element Id", KindBit(FileKind::kWix), MakeXmlElements,
                         NamingKind::kElementId, 128),
            "<Component Id=\"NAME\" Guid=\"{...}\">", "Guid=\""),
    // C#: the types around each place, for the names that say nothing of their own.
    Written(ProvidesContext(TextStartRow("C# enclosing types", KindBit(FileKind::kCSharp),
                                         MakeTypeScopes, NamingKind::kDeclaredAfterOneParen, 1)),
            "struct NAME { static Guid Guid { get; } = new(...); }", "struct "),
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
// Rows named at once set `name`.
const ConventionRow* NamingRowFor(const TokenRing& ring, bool quoted, FileKind kind,
                                  DeclaredName& name);

}  // namespace morvik
