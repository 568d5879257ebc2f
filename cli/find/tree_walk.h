// The files that `find` reads: each PATH named, and every file in a named folder and the folders
// below it, in the order of their names, so that two runs over one tree list the same.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace morvik::cli {

struct TreeWalkCallbacks {
    // A file to read, by its path as written; `named` when the command line named it (it is then
    // read whatever it holds; files met in a folder are passed over when they look binary).
    std::function<void(const std::string& path, bool named)> file;
    // A path that could not be looked at, and why.
    std::function<void(const std::string& path, const std::string& reason)> problem;
};

// Walks `paths` ("-" is standard input, handed to `file` as it is), or the current folder when
// there is none. In a folder, names starting
// with "." are passed over (.git, .vs), and so are symbolic links to folders (never followed, so
// no loop), links that lead nowhere, and what is neither file nor folder (a FIFO would wait).
void WalkPaths(const std::vector<std::string>& paths, const TreeWalkCallbacks& callbacks);

}  // namespace morvik::cli
