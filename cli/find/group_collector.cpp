#include "find/group_collector.h"

#include <algorithm>
#include <array>
#include <utility>

namespace morvik::cli {

namespace {

constexpr std::size_t kKindCount = 5;
constexpr std::size_t kNoEntry = static_cast<std::size_t>(-1);

std::size_t KindIndex(DeclaredKind kind) {
    return static_cast<std::size_t>(kind);
}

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

GroupCollector::GroupCollector(GroupKind kind, Allowed allowed, std::vector<std::string> knownPaths,
                               CountedNames countedNames)
    : m_kind(kind),
      m_allowed(std::move(allowed)),
      m_knownPaths(std::move(knownPaths)),
      m_countedNames(countedNames) {}

std::string GroupCollector::ScopedKey(const PlaceName& placeName) const {
    // A name that is a file is that file, whatever its stem: two project files of one stem in two
    // folders are two names. Solutions are written on Windows, where a path's case does not count
    // and often differs from the file's: it does not count here either.
    if (!placeName.scope.empty()) {
        std::string key = '\x01' + placeName.scope;
        for (char& c : key) {
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        }
        return key;
    }
    if (placeName.file == 0) return placeName.name.key;
    // No key holds a NUL: a file-local key can meet no other.
    return placeName.name.key + '\0' + std::to_string(placeName.file);
}

void GroupCollector::Add(const std::string& path, std::vector<GuidOccurrence>& found) {
    for (GuidOccurrence& occurrence : found) {
        if (occurrence.name.empty()) continue;
        PlaceName placeName;
        placeName.name = RuleName(occurrence.name, occurrence.kind);
        if (placeName.name.key.empty()) continue;  // says nothing of its own
        if (m_paths.empty() || m_paths.back() != path) {
            m_paths.push_back(path);
            m_pathKnown =
                std::any_of(m_knownPaths.begin(), m_knownPaths.end(),
                            [&](const std::string& root) { return LiesUnder(path, root); });
        }
        placeName.file = occurrence.fileLocal ? m_paths.size() : 0;
        placeName.scope = occurrence.nameScope;
        placeName.known = m_pathKnown;
        const std::size_t place = m_places.size();
        if (m_kind == GroupKind::kDuplicates) {
            // The nil GUID stands for none: names that hold it share nothing.
            if (GuidToBytes(occurrence.guid) == GuidBytes{}) continue;
            const auto [at, isNew] =
                m_groupOfGuid.emplace(GuidToBytes(occurrence.guid), m_guidGroups.size());
            if (isNew) {
                m_guidGroups.emplace_back();
                m_guidGroups.back().guids.push_back(occurrence.guid);
            }
            m_guidGroups[at->second].places.push_back(place);
        } else {
            const auto [at, isNew] =
                m_keyNameOfKey.emplace(ScopedKey(placeName), m_keyNames.size());
            if (isNew) m_keyNames.push_back(0);
            m_keyNames[at->second] |=
                static_cast<std::uint8_t>(1u << KindIndex(placeName.name.kind));
            placeName.keyName = at->second;
        }
        m_places.push_back({&m_paths.back(), std::move(occurrence)});
        m_placeNames.push_back(std::move(placeName));
    }
    found.clear();
}

std::vector<Group> GroupCollector::Groups() {
    return m_kind == GroupKind::kDuplicates ? DuplicateGroups() : ConflictGroups();
}

bool GroupCollector::SettleNames(Building& building) const {
    if (m_countedNames == CountedNames::kFirmest) {
        NameStanding firmest = NameStanding::kMacro;
        for (const std::size_t place : building.places) {
            firmest = std::max(firmest, m_places[place].occurrence.standing);
        }
        building.places.erase(
            std::remove_if(
                building.places.begin(), building.places.end(),
                [&](std::size_t place) { return m_places[place].occurrence.standing != firmest; }),
            building.places.end());
    }
    // For each key (and file), the name each kind joined; a kindless name stands alone only
    // until a kind comes, which takes it over, and otherwise joins the first name with a kind.
    std::unordered_map<std::string, std::array<std::size_t, kKindCount>> namesOfKey;
    for (const std::size_t place : building.places) {
        const PlaceName& placeName = m_placeNames[place];
        building.placeOutsideKnown |= !placeName.known;
        auto [at, isNew] = namesOfKey.try_emplace(ScopedKey(placeName));
        std::array<std::size_t, kKindCount>& nameOfKind = at->second;
        if (isNew) nameOfKind.fill(kNoEntry);
        const std::size_t kind = KindIndex(placeName.name.kind);
        std::size_t& kindless = nameOfKind[KindIndex(DeclaredKind::kNone)];
        if (nameOfKind[kind] != kNoEntry) continue;
        if (kind != KindIndex(DeclaredKind::kNone) && kindless != kNoEntry &&
            building.ruledNames[kindless].kind == DeclaredKind::kNone) {
            building.ruledNames[kindless].kind = placeName.name.kind;
            nameOfKind[kind] = kindless;
            continue;
        }
        if (kind == KindIndex(DeclaredKind::kNone)) {
            kindless = *std::min_element(nameOfKind.begin(), nameOfKind.end());
            if (kindless != kNoEntry) continue;
        }
        nameOfKind[kind] = building.names.size();
        building.names.push_back(m_places[place].occurrence.name);
        building.ruledNames.push_back(placeName.name);
    }
    return building.names.size() >= 2;
}

std::vector<Group> GroupCollector::DuplicateGroups() {
    std::vector<Group> clashes;
    for (Building& building : m_guidGroups) {
        if (building.places.size() < 2 || !SettleNames(building) || !building.placeOutsideKnown ||
            m_allowed.AllowsDuplicate(GuidToBytes(building.guids[0]), building.ruledNames)) {
            continue;
        }
        clashes.push_back(MakeGroup(building));
    }
    return clashes;
}

std::vector<Group> GroupCollector::ConflictGroups() {
    // Each key's group, or each of its kinds' groups where no name of the key is kindless; made
    // in the order of the places, so that groups come in the order first met.
    std::vector<std::size_t> groupOf(m_keyNames.size() * kKindCount, kNoEntry);
    std::vector<Building> buildings;
    for (std::size_t place = 0; place < m_places.size(); ++place) {
        const PlaceName& placeName = m_placeNames[place];
        const std::uint8_t kinds = m_keyNames[placeName.keyName];
        const bool withKindless = (kinds & (1u << KindIndex(DeclaredKind::kNone))) != 0;
        const std::size_t slot =
            placeName.keyName * kKindCount + (withKindless ? 0 : KindIndex(placeName.name.kind));
        if (groupOf[slot] == kNoEntry) {
            groupOf[slot] = buildings.size();
            buildings.emplace_back();
            buildings.back().names.push_back(m_places[place].occurrence.name);
            for (std::size_t kind = 0; kind < kKindCount; ++kind) {
                if ((kinds & (1u << kind)) != 0 && (withKindless || kind == slot % kKindCount)) {
                    buildings.back().ruledNames.push_back(
                        {placeName.name.key, static_cast<DeclaredKind>(kind)});
                }
            }
        }
        Building& building = buildings[groupOf[slot]];
        building.places.push_back(place);
        building.placeOutsideKnown |= !placeName.known;
        const GUID& guid = m_places[place].occurrence.guid;
        if (building.guidSet.insert(GuidToBytes(guid)).second) building.guids.push_back(guid);
    }
    std::vector<Group> clashes;
    for (const Building& building : buildings) {
        if (building.guids.size() < 2 || !building.placeOutsideKnown ||
            m_allowed.AllowsConflict(building.ruledNames, building.guidSet)) {
            continue;
        }
        clashes.push_back(MakeGroup(building));
    }
    return clashes;
}

Group GroupCollector::MakeGroup(const Building& building) const {
    Group group;
    group.names = building.names;
    group.guids = building.guids;
    group.places.reserve(building.places.size());
    for (const std::size_t place : building.places) group.places.push_back(&m_places[place]);
    return group;
}

std::vector<std::string> GroupCollector::UnmatchedAllowLines() const {
    return m_allowed.Unmatched(m_kind == GroupKind::kDuplicates);
}

}  // namespace morvik::cli
