#include "find/group_collector.h"

#include <algorithm>
#include <utility>

namespace morvik::cli {

namespace {

bool IsSeparator(char c) {
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

// Whether `path` is `root` or lies in it, as the walk joins names to the PATH it was given.
bool LiesUnder(const std::string& path, const std::string& root) {
    if (path.compare(0, root.size(), root) != 0) return false;
    return path.size() == root.size() || (!root.empty() && IsSeparator(root.back())) ||
           IsSeparator(path[root.size()]);
}

}  // namespace

GroupCollector::GroupCollector(GroupKind kind, Allowed allowed, std::vector<std::string> knownPaths)
    : m_kind(kind), m_allowed(std::move(allowed)), m_knownPaths(std::move(knownPaths)) {}

void GroupCollector::Add(const std::string& path, std::vector<GuidOccurrence>& found) {
    for (GuidOccurrence& occurrence : found) {
        if (occurrence.name.empty()) continue;
        if (m_paths.empty() || m_paths.back() != path) {
            m_paths.push_back(path);
            m_pathKnown =
                std::any_of(m_knownPaths.begin(), m_knownPaths.end(),
                            [&](const std::string& root) { return LiesUnder(path, root); });
        }
        m_places.push_back({&m_paths.back(), std::move(occurrence)});
        if (m_kind == GroupKind::kDuplicates) {
            AddDuplicate(m_places.size() - 1);
        } else {
            AddConflict(m_places.size() - 1);
        }
    }
    found.clear();
}

void GroupCollector::AddDuplicate(std::size_t place) {
    const GuidOccurrence& occurrence = m_places[place].occurrence;
    const auto [at, isNew] = m_groupOfGuid.emplace(GuidToBytes(occurrence.guid), m_groups.size());
    if (isNew) {
        m_groups.emplace_back();
        m_groups.back().guids.push_back(occurrence.guid);
    }
    Building& group = m_groups[at->second];
    group.places.push_back(place);
    group.placeOutsideKnown |= !m_pathKnown;
    if (group.nameKeys.emplace(NameKey(occurrence.name)).second) {
        group.names.push_back(occurrence.name);
    }
}

void GroupCollector::AddConflict(std::size_t place) {
    const GuidOccurrence& occurrence = m_places[place].occurrence;
    const auto [at, isNew] =
        m_groupOfName.emplace(std::string(NameKey(occurrence.name)), m_groups.size());
    if (isNew) {
        m_groups.emplace_back();
        m_groups.back().names.push_back(occurrence.name);
    }
    Building& group = m_groups[at->second];
    group.places.push_back(place);
    group.placeOutsideKnown |= !m_pathKnown;
    if (group.guidSet.insert(GuidToBytes(occurrence.guid)).second) {
        group.guids.push_back(occurrence.guid);
    }
}

std::vector<Group> GroupCollector::Groups() {
    std::vector<Group> clashes;
    for (const Building& building : m_groups) {
        if (!building.placeOutsideKnown) continue;
        if (m_kind == GroupKind::kDuplicates) {
            if (building.names.size() < 2 ||
                m_allowed.AllowsDuplicate(GuidToBytes(building.guids[0]), building.nameKeys)) {
                continue;
            }
        } else if (building.guids.size() < 2 ||
                   m_allowed.AllowsConflict(std::string(NameKey(building.names[0])),
                                            building.guidSet)) {
            continue;
        }
        Group group;
        group.names = building.names;
        group.guids = building.guids;
        group.places.reserve(building.places.size());
        for (const std::size_t place : building.places) group.places.push_back(&m_places[place]);
        clashes.push_back(std::move(group));
    }
    return clashes;
}

std::vector<std::string> GroupCollector::UnmatchedAllowLines() const {
    return m_allowed.Unmatched(m_kind == GroupKind::kDuplicates);
}

}  // namespace morvik::cli
