/*
 * Turns an allow list and a list of places into the clashes to report. Both searches run through
 * GroupPlaces, which makes one pass over the named places and leaves it to a callback to collect
 * distinct names or GUIDs. Each search then erases the groups with fewer than two of these and
 * those the allow list accepts. Names are compared by NameKey on both sides, so an accepted name
 * matches whichever spelling was met first.
 */
#include "find/guid_groups.h"

#include <algorithm>
#include <map>

namespace morvik::cli {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Blank text ends here, so the subtraction below never works on npos.
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool Contains(const std::vector<GUID>& guids, const GUID& guid) {
    return std::find(guids.begin(), guids.end(), guid) != guids.end();
}

// Groups the named places by `key`, in the order each key was first met, and keeps the groups
// in which `distinct` counts two or more.
template <typename Key, typename KeyOf, typename AddToGroup>
std::vector<Group> GroupPlaces(const std::vector<Place>& places, KeyOf keyOf, AddToGroup add) {
    std::map<Key, std::size_t> groupOf;
    std::vector<Group> groups;
    for (std::size_t i = 0; i < places.size(); ++i) {
        const GuidOccurrence& occurrence = places[i].occurrence;
        if (occurrence.name.empty()) continue;
        // The size is read before the group is added, so a new key gets the index of the group
        // appended next: the third distinct key gets 2. For a key already met, the map keeps its
        // old index. The map sorts by key, but the vector keeps the order of first meeting.
        const auto [at, isNew] = groupOf.emplace(keyOf(occurrence), groups.size());
        if (isNew) groups.emplace_back();
        Group& group = groups[at->second];
        group.places.push_back(i);
        add(group, occurrence);
    }
    return groups;
}

}  // namespace

Allowed ReadAllowed(std::string_view text) {
    Allowed allowed;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        // The comment is cut before trimming, so "Foo  # why" leaves "Foo" and a line with only a
        // comment leaves nothing.
        line = Trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const std::vector<GuidOccurrence> found = FindGuids(line);
        if (found.empty()) {
            // A line without a GUID is one name as a whole, blanks inside it included.
            allowed.names.insert(std::string(NameKey(line)));
        } else {
            for (const GuidOccurrence& occurrence : found) {
                allowed.guids.insert(GuidToBytes(occurrence.guid));
            }
        }
    }
    return allowed;
}

std::vector<Group> FindDuplicates(const std::vector<Place>& places, const Allowed& allowed) {
    std::vector<Group> groups = GroupPlaces<GuidBytes>(
        places, [](const GuidOccurrence& o) { return GuidToBytes(o.guid); },
        [](Group& group, const GuidOccurrence& o) {
            if (group.guids.empty()) group.guids.push_back(o.guid);
            const auto sameKey = [&](const std::string& name) {
                return NameKey(name) == NameKey(o.name);
            };
            // Only the first spelling of each key is kept, while every place stays in the group.
            if (std::none_of(group.names.begin(), group.names.end(), sameKey)) {
                group.names.push_back(o.name);
            }
        });
    groups.erase(std::remove_if(groups.begin(), groups.end(),
                                [&](const Group& group) {
                                    // Index 0 is there to read, as each new group is passed to the
                                    // callback at once.
                                    return group.names.size() < 2 ||
                                           allowed.guids.count(GuidToBytes(group.guids[0])) > 0;
                                }),
                 groups.end());
    return groups;
}

std::vector<Group> FindConflicts(const std::vector<Place>& places, const Allowed& allowed) {
    std::vector<Group> groups = GroupPlaces<std::string>(
        places, [](const GuidOccurrence& o) { return std::string(NameKey(o.name)); },
        [](Group& group, const GuidOccurrence& o) {
            if (group.names.empty()) group.names.push_back(o.name);
            // GUIDs A, B, A under one name give two GUIDs and three places.
            if (!Contains(group.guids, o.guid)) group.guids.push_back(o.guid);
        });
    groups.erase(
        std::remove_if(groups.begin(), groups.end(),
                       [&](const Group& group) {
                           return group.guids.size() < 2 ||
                                  allowed.names.count(std::string(NameKey(group.names[0]))) > 0;
                       }),
        groups.end());
    return groups;
}

}  // namespace morvik::cli
