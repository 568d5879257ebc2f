// One entry of find's walk: a file to search, or a path that could not be looked at.
#pragma once

#include <memory>
#include <string>

namespace morvik::cli {

// A folder the walk holds open, so that the files in it are opened by their names alone,
// whatever the length of the path above them. What it holds is the system's own (folder_listing).
struct OpenFolder;

struct FileEntry {
    // As find writes it: as the command line gave it, or the folder's path and the name.
    std::string path;
    // Named on the command line: searched whatever it holds ("-" is standard input).
    bool named = false;
    // Why the path could not be looked at; the entry is then nothing to search.
    std::string problem;
    // For a file met in a folder: the folder, held open, and the file's name in it.
    std::shared_ptr<const OpenFolder> folder;
    std::string name;
};

}  // namespace morvik::cli
