/*
 * Walks the folders with a stack of its own instead of recursion, so that Next can return one
 * entry and later go on from where it stood. The top of m_levels is the folder being read: a
 * subfolder met there is listed and pushed, a finished folder is popped, and once the stack is
 * empty the next of m_paths is taken.
 */
#include "find/tree_walker.h"

#include <utility>

#include "system/system.h"

namespace morvik::cli {

TreeWalker::TreeWalker(std::vector<std::string> paths) : m_paths(std::move(paths)) {
    // Without a PATH this level is the whole walk: m_nextPath and the size of m_paths are both 0,
    // so Next returns false once it is popped.
    if (m_paths.empty()) m_levels.push_back({"", ListNamedFolder("."), 0});
}

std::string TreeWalker::PathIn(const Level& level, const std::string& name) const {
    return level.path.empty() && m_paths.empty() ? name : JoinPath(level.path, name);
}

// False also when a problem is waiting, the top level is finished, or a named path comes next,
// even if Next would then list no folder.
bool TreeWalker::NextAtHand() const {
    if (m_levels.empty()) return false;
    const Level& level = m_levels.back();
    return level.listing.problem.empty() && level.next < level.listing.names.size() &&
           level.listing.names[level.next].kind == ListedKind::kFile;
}

bool TreeWalker::Next(FileEntry& entry) {
    for (;;) {
        if (!m_levels.empty()) {
            Level& level = m_levels.back();
            // A folder that could not be opened, or whose listing ended early, says so before
            // what it listed.
            if (!level.listing.problem.empty()) {
                entry = FileEntry();
                entry.path = level.path.empty() ? "." : level.path;
                entry.problem = std::move(level.listing.problem);
                // A moved-from string may still hold text; left so, the problem could be reported
                // again instead of the names being reached.
                level.listing.problem.clear();
                return true;
            }
            if (level.next == level.listing.names.size()) {
                m_levels.pop_back();
                continue;
            }
            const ListedName& listed = level.listing.names[level.next++];
            std::string path = PathIn(level, listed.name);
            if (listed.kind == ListedKind::kFolder) {
                FolderListing listing = ListSubfolder(*level.listing.folder, listed.name);
                // The push may move the levels in memory, leaving `level` and `listed` dangling,
                // so the path and the listing are made before it and the loop fetches the top
                // anew.
                m_levels.push_back({std::move(path), std::move(listing), 0});
                continue;
            }
            entry = FileEntry();
            entry.path = std::move(path);
            entry.folder = level.listing.folder;
            entry.name = listed.name;
            entry.rootLength = m_rootLength;
            return true;
        }
        if (m_nextPath == m_paths.size()) return false;
        const std::string& named = m_paths[m_nextPath++];
        const std::string path = named == "-" ? named : PathText(PathFromText(named));
        // "-" stays standard input even where a folder has that name.
        if (path != "-" && IsFolderPath(path)) {
            m_rootLength = path.size();
            m_levels.push_back({path, ListNamedFolder(path), 0});
            continue;
        }
        // Opened whatever it is, so that the system's own words say why it cannot be read.
        entry = FileEntry();
        entry.path = path;
        entry.named = true;
        return true;
    }
}

}  // namespace morvik::cli
