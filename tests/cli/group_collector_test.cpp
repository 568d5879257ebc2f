// find's groups made of occurrences built here, each with the kind, file-local mark and standing
// (macro, definition, firmware declaration) a declaration gives its name: which clashes the name
// rule makes, with their names, GUIDs and places exactly as reported.
#include "find/group_collector.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace morvik::cli {
namespace {

// A row left at kNone takes its kind from the name's own prefix, if it has one: IID_G and CLSID_G
// count as two kinds in the tables below, while plain G has none. The other three constants are
// for rows whose declaration states the kind, as the x.idl and w.idl rows do.
constexpr DeclaredKind kNone = DeclaredKind::kNone;
constexpr DeclaredKind kIid = DeclaredKind::kIid;
constexpr DeclaredKind kClsid = DeclaredKind::kClsid;
constexpr DeclaredKind kLibid = DeclaredKind::kLibid;

// A row carries one mark, so no row here is both file-local and a macro. kPlain and kStatic both
// become a definition in Clashes; kStatic also sets the file-local flag.
enum Mark { kPlain, kStatic, kMacro, kDeclared };

// One occurrence: its file, its name, its GUID's first field (the rest zero), its declaration.
struct Spelled {
    // Rows with equal paths count as one file: two statics in a.c can be one name, while statics
    // in a.c and b.c stay two.
    const char* path;
    const char* name;
    // The allow-list cases write this value as the first eight hex digits of a GUID, so 9 here is
    // {00000009-...} there. A 0 makes the whole GUID nil, which has a rule of its own in
    // duplicates.
    std::uint32_t guid;
    // The defaulted fields are filled by position, so a row that sets a mark must spell out the
    // kind before it, and one that sets a scope must spell out both.
    DeclaredKind kind = kNone;
    Mark mark = kPlain;
    const char* scope = "";  // for a name that is a file, that file
};

// "NAME NAME | 1 2 | a.h:1 b.h:2": a group's names, its GUIDs' first fields and its places
// (file:line, the line being the occurrence's number in the list given).
std::vector<std::string> Clashes(GroupKind kind, const std::vector<Spelled>& spelled,
                                 CountedNames countedNames = CountedNames::kFirmest,
                                 std::vector<AllowLine> allowLines = {}) {
    // With the default empty allowLines nothing is excused, and every clash is reported. The list
    // has to be filled before it is moved into the collector on the next line.
    Allowed allowed;
    allowed.Add("allow.txt", std::move(allowLines));
    GroupCollector collector(kind, std::move(allowed), {}, countedNames);
    // Rows are added in list order, and the expected strings depend on it: groups come in the
    // order first met, and the first spelling met is the one a conflict shows.
    for (std::size_t i = 0; i < spelled.size(); ++i) {
        // A new occurrence for each row, so nothing set for one row carries over to the next.
        GuidOccurrence occurrence;
        occurrence.guid.Data1 = spelled[i].guid;
        // Unique even where paths repeat, so a place points to one row: "b.h:3" is the third row
        // of the list, not the third line of b.h.
        occurrence.line = i + 1;
        occurrence.name = spelled[i].name;
        occurrence.kind = spelled[i].kind;
        occurrence.fileLocal = spelled[i].mark == kStatic;
        // For a row that names a project, the scope decides identity: "widget" and "Widget" are
        // one name when their scopes differ in case alone, but the same name under lib/ is
        // another.
        occurrence.nameScope = spelled[i].scope;
        occurrence.standing = spelled[i].mark == kMacro      ? NameStanding::kMacro
                              : spelled[i].mark == kDeclared ? NameStanding::kDeclaration
                                                             : NameStanding::kDefinition;
        // Each row goes in by its own Add call, even when the path is the same as the row before,
        // so rows of one file have to be matched across calls.
        std::vector<GuidOccurrence> found = {occurrence};
        collector.Add(spelled[i].path, found);
    }
    // The groups are turned into plain strings while the collector is still alive, so the result
    // keeps none of the pointers that a group's places hold.
    std::vector<std::string> described;
    for (const Group& group : collector.Groups()) {
        std::string text;
        // The space follows each name but goes before each GUID and place, which gives single
        // spaces around both bars: names IID_W and CLSID_W, GUID 1 and two places make "IID_W
        // CLSID_W | 1 | a.h:1 a.h:2".
        for (const std::string& name : group.names) text += name + " ";
        text += "|";
        // Printed in decimal, while allow lines write the same field in hex; the two look alike
        // only for values below 10.
        for (const GUID& guid : group.guids) text += " " + std::to_string(guid.Data1);
        text += " |";
        for (const Place* place : group.places) {
            text += " " + *place->path + ":" + std::to_string(place->occurrence.line);
        }
        described.push_back(text);
    }
    return described;
}

// An empty `groups` means the rows must give no clash at all. `what` is printed when a case fails,
// and is the only thing that tells which one it was.
struct CollectorCase {
    const char* what;
    GroupKind kind;
    std::vector<Spelled> spelled;
    std::vector<std::string> groups;
};

TEST(GroupCollectorTest, GroupsByTheNameRule) {
    // A duplicate is one GUID under several names, so its expected string has one GUID; a conflict
    // is one name with several GUIDs, so its string has one name, however many spellings were met.
    constexpr GroupKind kDup = GroupKind::kDuplicates;
    constexpr GroupKind kCon = GroupKind::kConflicts;
    // Two cases to trace first. In duplicates, W, IID_W, CLSID_W, W on GUID 1: the first W joins
    // IID_W as one name, CLSID_W is the second, and the last W adds a place but no name. In
    // conflicts, IID_G 1 and CLSID_G 2 are no clash alone, but a kindless G 1 belongs with both,
    // so GUIDs 1 and 2 now meet under one name and all three places are listed.
    const CollectorCase cases[] = {
        {"a firmware macro and its global are one name, a third GUID clashes",
         kCon,
         {{"a.h", "EFI_FOO_PROTOCOL_GUID", 1, kNone, kMacro},
          {"a.c", "gEfiFooProtocolGuid", 1},
          {"b.c", "EfiFooProtocol", 2}},
         {"EFI_FOO_PROTOCOL_GUID | 1 2 | a.h:1 a.c:2 b.c:3"}},
        {"spellings of one name under one GUID are no duplicate",
         kDup,
         {{"a.h", "EFI_FOO_PROTOCOL_GUID", 1},
          {"a.c", "gEfiFooProtocolGuid", 1},
          {"a.c", "IID_EfiFooProtocol", 1}},
         {}},
        {"two kinds with two GUIDs are no conflict",
         kCon,
         {{"a.h", "IID_G", 1}, {"a.h", "CLSID_G", 2}},
         {}},
        {"a kindless name with a third GUID is one conflict with both",
         kCon,
         {{"a.h", "IID_G", 1}, {"a.h", "CLSID_G", 2}, {"b.h", "G", 3}},
         {"IID_G | 1 2 3 | a.h:1 a.h:2 b.h:3"}},
        {"a kindless name clashes with a kind whose GUID differs from its own",
         kCon,
         {{"a.h", "IID_G", 1}, {"a.h", "CLSID_G", 2}, {"b.h", "G", 1}},
         {"IID_G | 1 2 | a.h:1 a.h:2 b.h:3"}},
        {"one kind with two GUIDs clashes, the other kind alone does not",
         kCon,
         {{"a.h", "IID_G", 1}, {"a.h", "CLSID_G", 2}, {"b.h", "IID_G", 3}},
         {"IID_G | 1 3 | a.h:1 b.h:3"}},
        {"two kinds on one GUID are two names",
         kDup,
         {{"a.h", "IID_W", 1}, {"a.h", "CLSID_W", 1}},
         {"IID_W CLSID_W | 1 | a.h:1 a.h:2"}},
        {"a kindless name joins the first kind it meets",
         kDup,
         {{"a.h", "W", 1}, {"a.h", "IID_W", 1}, {"b.h", "CLSID_W", 1}, {"b.h", "W", 1}},
         {"W CLSID_W | 1 | a.h:1 a.h:2 b.h:3 b.h:4"}},
        {"a kindless name and one kind on one GUID are one name",
         kDup,
         {{"a.h", "IID_W", 1}, {"a.h", "W", 1}, {"b.h", "IID_W", 1}},
         {}},
        {"a library and a coclass of one name with two GUIDs are no conflict",
         kCon,
         {{"x.idl", "X", 1, kLibid}, {"x.idl", "X", 2, kClsid}},
         {}},
        {"an interface declared beside its IID_ constant with another GUID",
         kCon,
         {{"w.idl", "IWidget", 1, kIid}, {"w.h", "IID_IWidget", 2}, {"w.h", "CLSID_IWidget", 3}},
         {"IWidget | 1 2 | w.idl:1 w.h:2"}},
        {"a coclass and an interface constant of one name on one GUID",
         kDup,
         {{"w.idl", "Widget", 1, kClsid}, {"w.h", "IID_Widget", 1}, {"w.h", "CLSID_Widget", 1}},
         {"Widget IID_Widget | 1 | w.idl:1 w.h:2 w.h:3"}},
        {"statics of two files are two names: no conflict",
         kCon,
         {{"a.c", "mFooGuid", 1, kNone, kStatic}, {"b.c", "mFooGuid", 2, kNone, kStatic}},
         {}},
        {"statics of two files on one GUID are a duplicate, under the one spelling",
         kDup,
         {{"a.c", "mFooGuid", 1, kNone, kStatic}, {"b.c", "mFooGuid", 1, kNone, kStatic}},
         {"mFooGuid mFooGuid | 1 | a.c:1 b.c:2"}},
        {"statics of one file are one name",
         kCon,
         {{"a.c", "mFooGuid", 1, kNone, kStatic}, {"a.c", "FOO_GUID", 2, kNone, kStatic}},
         {"mFooGuid | 1 2 | a.c:1 a.c:2"}},
        {"a static is no global of the same spelling",
         kCon,
         {{"a.c", "gFooGuid", 1}, {"b.c", "mFooGuid", 2, kNone, kStatic}, {"c.c", "FooGuid", 1}},
         {}},
        {"a macro beside another definition of its value is no name of its own",
         kDup,
         {{"x.h", "X_GUID", 1, kNone, kMacro}, {"y.c", "Y", 1}},
         {}},
        {"macros alone on a GUID count",
         kDup,
         {{"x.h", "X_GUID", 1, kNone, kMacro}, {"y.h", "Y_GUID", 1, kNone, kMacro}},
         {"X_GUID Y_GUID | 1 | x.h:1 y.h:2"}},
        {"a group without its macros shows no macro's place",
         kDup,
         {{"x.h", "X_GUID", 1, kNone, kMacro}, {"y.c", "Y", 1}, {"z.c", "Z", 1}},
         {"Y Z | 1 | y.c:2 z.c:3"}},
        {"a definition in code spells a firmware declaration's GUID",
         kDup,
         {{"P.dec", "gFooGuid", 1, kNone, kDeclared}, {"tool.py", "FOO", 1}, {"x.c", "mFoo", 1}},
         {}},
        {"two declarations of one GUID are a duplicate without the code's spellings",
         kDup,
         {{"A.inf", "ADxe", 1, kNone, kDeclared},
          {"a.c", "mSelf", 1},
          {"B.inf", "BDxe", 1, kNone, kDeclared}},
         {"ADxe BDxe | 1 | A.inf:1 B.inf:3"}},
        {"conflicts count every standing",
         kCon,
         {{"P.dec", "gFooGuid", 1, kNone, kDeclared}, {"x.c", "FOO_GUID", 2}},
         {"gFooGuid | 1 2 | P.dec:1 x.c:2"}},
        {"a project is its file, whatever the case a solution writes its path in",
         kCon,
         {{"App.sln", "widget", 1, kNone, kPlain, "src/Widget/widget.csproj"},
          {"src/Widget/Widget.csproj", "Widget", 2, kNone, kPlain, "src/Widget/Widget.csproj"},
          {"lib/Widget/Widget.csproj", "Widget", 3, kNone, kPlain, "lib/Widget/Widget.csproj"}},
         {"widget | 1 2 | App.sln:1 src/Widget/Widget.csproj:2"}},
        {"conflicts count macros",
         kCon,
         {{"x.h", "X_GUID", 1, kNone, kMacro}, {"x.c", "gXGuid", 2}},
         {"X_GUID | 1 2 | x.h:1 x.c:2"}},
        {"names that say nothing of their own take no part",
         kCon,
         {{"a.h", "Guid", 1}, {"b.h", "GUID", 2}, {"c.h", "IID_Guid", 3}},
         {}},
        {"nor in duplicates", kDup, {{"a.h", "Guid", 1}, {"b.h", "IID_W", 1}}, {}},
        {"groups come in the order first met, places in the order added",
         kCon,
         {{"a.h", "IID_B", 1}, {"a.h", "CLSID_A", 2}, {"b.h", "A", 3}, {"b.h", "B", 4}},
         {"IID_B | 1 4 | a.h:1 b.h:4", "CLSID_A | 2 3 | a.h:2 b.h:3"}},
    };
    // EXPECT_EQ lets the remaining cases run after a failure. The whole list is compared, so an
    // extra group, a missing one or a changed order fails the case.
    for (const CollectorCase& c : cases) {
        EXPECT_EQ(Clashes(c.kind, c.spelled), c.groups) << c.what;
    }
}

// The same five rows are counted both ways. They spell three names on one GUID, since X_GUID and
// gXGuid are one name by the rule.
TEST(GroupCollectorTest, CountsEveryNameWhenAsked) {
    const std::vector<Spelled> spelled = {{"x.h", "X_GUID", 1, kNone, kMacro},
                                          {"x.c", "gXGuid", 1},
                                          {"y.h", "Y_GUID", 1, kNone, kMacro},
                                          {"X.dec", "gXGuid", 1, kNone, kDeclared},
                                          {"z.py", "ZED", 1}};
    // By default the declaration in X.dec outranks the macros and definitions on its GUID, so
    // gXGuid is the one name left and there is no duplicate.
    EXPECT_EQ(Clashes(GroupKind::kDuplicates, spelled), std::vector<std::string>{});
    // With kAll each standing counts: three names, and the places of all five rows, gXGuid's two
    // included.
    EXPECT_EQ(Clashes(GroupKind::kDuplicates, spelled, CountedNames::kAll),
              std::vector<std::string>{"X_GUID Y_GUID ZED | 1 | x.h:1 x.c:2 y.h:3 X.dec:4 z.py:5"});
}

// The nil GUID stands for none: any number of names may hold it (GUID_NULL, mZeroGuid, a
// partition type "unused"), and that is no duplicate. Under one name it still conflicts.
TEST(GroupCollectorTest, TheNilGuidIsNoDuplicate) {
    // Three names share the nil GUID, and gWidgetGuid also has GUID 2, so one list serves both
    // kinds of group.
    const std::vector<Spelled> spelled = {{"a.h", "GUID_NULL", 0},
                                          {"b.c", "mZeroGuid", 0},
                                          {"c.c", "gWidgetGuid", 0},
                                          {"d.c", "gWidgetGuid", 2}};
    EXPECT_EQ(Clashes(GroupKind::kDuplicates, spelled), std::vector<std::string>{});
    // Zero counts as a GUID like another here: gWidgetGuid has 0 and 2, and the two other nil
    // names stay out of its group.
    EXPECT_EQ(Clashes(GroupKind::kConflicts, spelled),
              std::vector<std::string>{"gWidgetGuid | 0 2 | c.c:3 d.c:4"});
}

// `groups` holds what is still reported once the allow list has been applied; empty means that
// everything was excused.
struct AllowCase {
    const char* allowText;
    GroupKind kind;
    std::vector<std::string> groups;
};

// The allow list means names by the rule: a kind says which, no kind means any.
TEST(GroupCollectorTest, AllowsNamesByTheRule) {
    // Two independent conflicts, so a case can show that a line excuses one and leaves the other.
    // G's group has only the IID_ kind, while H's mixes CLSID_ with a kindless name.
    const std::vector<Spelled> conflicting = {
        {"a.h", "IID_G", 1}, {"a.h", "CLSID_H", 2}, {"b.h", "H", 3}, {"b.h", "IID_G", 4}};
    const std::vector<Spelled> duplicated = {{"a.h", "IID_W", 9}, {"a.h", "CLSID_W", 9}};
    // The groups reported with no allow list, in the order first met: index 0 is G's and index 1
    // is H's.
    const std::string bothConflicts[] = {"IID_G | 1 4 | a.h:1 b.h:4",
                                         "CLSID_H | 2 3 | a.h:2 b.h:3"};
    // A line must cover the whole group to excuse it. For GUID 9, "W" covers both names and so
    // does "IID_W CLSID_W", but "IID_W" alone leaves CLSID_W, and the group is reported in full.
    // In conflicts, CLSID_G does not reach IID_G, while "h" matches H in either case.
    const AllowCase cases[] = {
        {"G\nh\n", GroupKind::kConflicts, {}},
        {"g_GUID\n", GroupKind::kConflicts, {bothConflicts[1]}},
        // H's group holds the kindless H, which any kind of H is.
        {"CLSID_G\nLIBID_H\n", GroupKind::kConflicts, {bothConflicts[0]}},
        {"IID_H\n", GroupKind::kConflicts, {bothConflicts[0]}},
        {"IID_G {00000001-0000-0000-0000-000000000000} {00000004-0000-0000-0000-000000000000}\n",
         GroupKind::kConflicts,
         {bothConflicts[1]}},
        {"{00000009-0000-0000-0000-000000000000} IID_W CLSID_W\n", GroupKind::kDuplicates, {}},
        {"{00000009-0000-0000-0000-000000000000} W\n", GroupKind::kDuplicates, {}},
        {"{00000009-0000-0000-0000-000000000000} IID_W\n",
         GroupKind::kDuplicates,
         {"IID_W CLSID_W | 9 | a.h:1 a.h:2"}},
        {"IID_W=CLSID_W\n", GroupKind::kDuplicates, {}},
        {"IID_W=LIBID_W\n", GroupKind::kDuplicates, {"IID_W CLSID_W | 9 | a.h:1 a.h:2"}},
    };
    for (const AllowCase& c : cases) {
        // The kind picks the rows as well, since each list holds clashes of one kind only.
        const bool duplicates = c.kind == GroupKind::kDuplicates;
        // kFirmest is already the default and is written out only to reach the parameter after it.
        // The text goes through ReadAllowLines, so these cases depend on its parsing as well as on
        // the collector.
        EXPECT_EQ(Clashes(c.kind, duplicates ? duplicated : conflicting, CountedNames::kFirmest,
                          ReadAllowLines(c.allowText)),
                  c.groups)
            << c.allowText;
    }
}

}  // namespace
}  // namespace morvik::cli
