// When two names that a tree binds GUIDs to are one name. Code spells the name of one GUID in
// several ways: a firmware header writes EFI_FOO_PROTOCOL_GUID for the macro and
// gEfiFooProtocolGuid for the global, a COM header IID_IFoo for the constant and IFoo for the
// interface. A name's key is what is left once these spellings are set aside, in this order, each
// step on what the one before left:
//   1. one of the prefixes IID_, CLSID_, LIBID_, DIID_, exactly so (case counts), on the name as
//      written: it says the name's kind, and is dropped;
//   2. a leading g or m that stands before a capital letter (gEfiFooGuid, mPrmModuleGuid), the
//      mark of a global or a module's static, is dropped;
//   3. a trailing Guid or GUID, exactly so, is dropped;
//   4. what remains, with every _ left out and A-Z made a-z, is the key.
// So EFI_FOO_PROTOCOL_GUID, gEfiFooProtocolGuid and EfiFooProtocol have the key efifooprotocol;
// IID_IUnknown and IUnknown the key iunknown. A name whose key is empty (Guid, IID_Guid, gGUID)
// says nothing of its own: it is the same name as no other, not even itself.
//
// A name has a kind where its prefix says so, or else where its declaration does (an IDL
// interface, a coclass). Names of two different kinds are two names, even with one key
// (IID_Widget and CLSID_Widget); a name without a kind is the same name as one of any kind.
#pragma once

#include <string>
#include <string_view>

#include "occurrence/guid_occurrence.h"

namespace morvik {

// A name as the rule compares it.
struct RuledName {
    std::string key;
    DeclaredKind kind = DeclaredKind::kNone;
};

// The kind that the name's prefix says, kNone when it has none of the four.
DeclaredKind PrefixKind(std::string_view name);

// The key of steps 1 to 4.
std::string NameRuleKey(std::string_view name);

// The name's key and kind: the prefix's kind, or where it has none, `declared`.
RuledName RuleName(std::string_view name, DeclaredKind declared = DeclaredKind::kNone);

// Whether two kinds allow two names of one key to be one name: equal, or either one kNone.
bool KindsMatch(DeclaredKind a, DeclaredKind b);

// Whether two names are one name: one key, not empty, and kinds that match.
bool SameName(const RuledName& a, const RuledName& b);

}  // namespace morvik
