/*
 * Reduces a name to a key and a kind, then compares names by both. RuleName reads the kind from
 * the name as written, because the key no longer holds the prefix, and lets it win over the
 * declared kind. SameName then needs equal, non-empty keys and kinds that match.
 */
#include "names/name_rule.h"

namespace morvik {

namespace {

struct KindPrefix {
    std::string_view prefix;
    DeclaredKind kind;
};

constexpr KindPrefix kKindPrefixes[] = {{"IID_", DeclaredKind::kIid},
                                        {"CLSID_", DeclaredKind::kClsid},
                                        {"LIBID_", DeclaredKind::kLibid},
                                        {"DIID_", DeclaredKind::kDiid}};

bool StartsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

}  // namespace

DeclaredKind PrefixKind(std::string_view name) {
    for (const KindPrefix& kindPrefix : kKindPrefixes) {
        if (StartsWith(name, kindPrefix.prefix)) return kindPrefix.kind;
    }
    return DeclaredKind::kNone;
}

std::string NameRuleKey(std::string_view name) {
    for (const KindPrefix& kindPrefix : kKindPrefixes) {
        if (StartsWith(name, kindPrefix.prefix)) {
            name.remove_prefix(kindPrefix.prefix.size());
            // At most one prefix is dropped: "IID_CLSID_X" gives the key "clsidx".
            break;
        }
    }
    if (name.size() >= 2 && (name[0] == 'g' || name[0] == 'm') && IsCapital(name[1])) {
        name.remove_prefix(1);
    }
    // Comes after the g or m is dropped: "gGUID" becomes "GUID" and then nothing, an empty key.
    if (EndsWith(name, "Guid") || EndsWith(name, "GUID")) name.remove_suffix(4);
    std::string key;
    key.reserve(name.size());
    for (const char c : name) {
        if (c == '_') continue;
        key += IsCapital(c) ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

RuledName RuleName(std::string_view name, DeclaredKind declared) {
    const DeclaredKind prefixKind = PrefixKind(name);
    return {NameRuleKey(name), prefixKind != DeclaredKind::kNone ? prefixKind : declared};
}

bool KindsMatch(DeclaredKind a, DeclaredKind b) {
    // Matching does not carry over: kIid and kClsid both match kNone but not each other, so names
    // cannot be grouped by comparing neighbours alone.
    return a == b || a == DeclaredKind::kNone || b == DeclaredKind::kNone;
}

bool SameName(const RuledName& a, const RuledName& b) {
    return !a.key.empty() && a.key == b.key && KindsMatch(a.kind, b.kind);
}

}  // namespace morvik
