// find's walk: each PATH named, and every file in a named folder and the folders below it, in the
// order of their names, depth first, so that two runs over one tree list the same. Entries come
// one at a time, as the walk goes, and it holds only the folders on the way down to where it
// stands: memory, and the folders open, grow with the depth of the tree, not with the number of
// its files, however long the entries handed out wait (they hold their folders weakly).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "find/folder_listing.h"

namespace morvik::cli {

class TreeWalker {
  public:
    // `paths` as the command line gave them ("-" is standard input); the current folder when
    // there is none, its files then written without a "./" before them, as grep writes them.
    explicit TreeWalker(std::vector<std::string> paths);

    // The next entry; false once the walk is over. A caller that wants no more entries simply
    // asks for none.
    bool Next(FileEntry& entry);
    // The next entry is at hand: Next will not list a folder (which may take a while) to find it.
    bool NextAtHand() const;

  private:
    // A folder being walked: its sorted listing and how far the walk has got in it.
    struct Level {
        std::string path;  // "" for the current folder walked without a PATH
        FolderListing listing;
        std::size_t next = 0;
    };

    std::string PathIn(const Level& level, const std::string& name) const;

    std::vector<std::string> m_paths;
    std::size_t m_nextPath = 0;
    std::vector<Level> m_levels;
    // The length of the path of the folder named on the command line that the walk is in (0 for
    // the current folder walked without a PATH): see FileEntry::rootLength.
    std::size_t m_rootLength = 0;
};

}  // namespace morvik::cli
