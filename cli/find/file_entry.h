// One entry of find's walk: a file to search, or a path that could not be looked at.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace morvik::cli {

// A folder the walk holds open while it walks it, so that the files in it are opened by their names
// alone, whatever the length of the path above them. What it holds is the system's own
// (folder_listing).
struct OpenFolder;

struct FileEntry {
    // As find writes it: as the command line gave it, or the folder's path and the name.
    std::string path;
    // Named on the command line: searched whatever it holds ("-" is standard input).
    bool named = false;
    // Why the path could not be looked at; the entry is then nothing to search.
    std::string problem;
    // For a file met in a folder: the folder, while the walk holds it open, and the file's name
    // in it. Held weakly: a file may wait to be searched long after the walk has left its folder,
    // and were each such file to keep its folder open, the files waiting would hold as many
    // folders open as there are files, past the system's limit. Once the folder is closed, the
    // file is opened by its path (OpenEntry).
    std::weak_ptr<const OpenFolder> folder;
    std::string name;
    // How much of `path` names the folder that the walk started from, as the command line gave
    // it (0 for the current folder walked without a PATH): a path too long for the system is
    // opened from there, one folder at a time.
    std::size_t rootLength = 0;
};

}  // namespace morvik::cli
