// The name rule: the key each spelling comes to, and which pairs of names, with their kinds, are
// one name.
#include "names/name_rule.h"

#include <gtest/gtest.h>

#include <string>

namespace morvik {
namespace {

struct KeyCase {
    const char* name;
    const char* key;
    DeclaredKind prefixKind;
};

TEST(NameRuleTest, KeysAndPrefixKinds) {
    constexpr DeclaredKind kNone = DeclaredKind::kNone;
    const KeyCase cases[] = {
        {"EFI_FOO_PROTOCOL_GUID", "efifooprotocol", kNone},
        {"gEfiFooProtocolGuid", "efifooprotocol", kNone},
        {"EfiFooProtocol", "efifooprotocol", kNone},
        {"mPrmModuleGuid", "prmmodule", kNone},
        {"IID_IUnknown", "iunknown", DeclaredKind::kIid},
        {"CLSID_Widget", "widget", DeclaredKind::kClsid},
        {"LIBID_WidgetLib", "widgetlib", DeclaredKind::kLibid},
        {"DIID_DWidgetEvents", "dwidgetevents", DeclaredKind::kDiid},
        // The prefix only as written; a lower-case one is part of the name.
        {"iid_IUnknown", "iidiunknown", kNone},
        {"IIDIUnknown", "iidiunknown", kNone},
        // Only at the start, and only one.
        {"XIID_Y", "xiidy", kNone},
        {"DIID_IID_X", "iidx", DeclaredKind::kDiid},
        // g or m only before a capital: gadget and mask keep their first letter.
        {"gadget", "gadget", kNone},
        {"mask_GUID", "mask", kNone},
        {"g_Widget", "gwidget", kNone},
        {"gGUID", "", kNone},
        // The prefix goes first, then g or m, then Guid: each once, in that order.
        {"IID_gWidgetGuid", "widget", DeclaredKind::kIid},
        {"gIID_Widget", "iidwidget", kNone},
        {"WidgetGuidGuid", "widgetguid", kNone},
        {"Widget_guid", "widgetguid", kNone},
        {"FOO_GUID_", "fooguid", kNone},
        // Names that say nothing of their own.
        {"Guid", "", kNone},
        {"GUID", "", kNone},
        {"IID_Guid", "", DeclaredKind::kIid},
        {"IID_", "", DeclaredKind::kIid},
        {"__", "", kNone},
        {"", "", kNone},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(NameRuleKey(c.name), c.key) << c.name;
        EXPECT_EQ(PrefixKind(c.name), c.prefixKind) << c.name;
    }
}

struct PairCase {
    const char* a;
    DeclaredKind aDeclared;
    const char* b;
    DeclaredKind bDeclared;
    bool same;
};

TEST(NameRuleTest, PairsOfNames) {
    constexpr DeclaredKind kNone = DeclaredKind::kNone;
    constexpr DeclaredKind kIid = DeclaredKind::kIid;
    constexpr DeclaredKind kClsid = DeclaredKind::kClsid;
    constexpr DeclaredKind kLibid = DeclaredKind::kLibid;
    const PairCase cases[] = {
        {"EFI_FOO_PROTOCOL_GUID", kNone, "gEfiFooProtocolGuid", kNone, true},
        {"gEfiFooProtocolGuid", kNone, "EfiFooProtocol", kNone, true},
        {"IID_IUnknown", kNone, "IUnknown", kNone, true},
        {"IUNKNOWN", kNone, "i_unknown", kNone, true},
        {"EFI_FOO_GUID", kNone, "EFI_BAR_GUID", kNone, false},
        // Kinds from prefixes: two kinds are two names, no kind matches any.
        {"IID_W", kNone, "CLSID_W", kNone, false},
        {"LIBID_W", kNone, "DIID_W", kNone, false},
        {"IID_W", kNone, "W", kNone, true},
        {"CLSID_W", kNone, "W", kNone, true},
        // Kinds from declarations, beside prefixes and each other.
        {"X", kLibid, "X", kClsid, false},
        {"IWidget", kIid, "IID_IWidget", kNone, true},
        {"Widget", kClsid, "IID_Widget", kNone, false},
        {"Widget", kClsid, "CLSID_Widget", kNone, true},
        {"Widget", kClsid, "Widget", kNone, true},
        {"Widget", kIid, "Widget", kIid, true},
        // The prefix speaks over the declaration.
        {"CLSID_Widget", kIid, "CLSID_Widget", kNone, true},
        {"CLSID_Widget", kIid, "Widget", kIid, false},
        // A name that says nothing of its own is no other name, nor itself.
        {"Guid", kNone, "GUID", kNone, false},
        {"IID_Guid", kNone, "IID_Guid", kNone, false},
    };
    for (const PairCase& c : cases) {
        const RuledName a = RuleName(c.a, c.aDeclared);
        const RuledName b = RuleName(c.b, c.bDeclared);
        EXPECT_EQ(SameName(a, b), c.same) << c.a << " " << c.b;
        EXPECT_EQ(SameName(b, a), c.same) << c.b << " " << c.a;
    }
}

}  // namespace
}  // namespace morvik
