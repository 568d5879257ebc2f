// What the walk asks of the system: folders opened and listed, each entry's kind, and files opened
// in a folder held open. One file per system implements it (folder_listing_posix.cpp,
// folder_listing_windows.cpp).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "find/file_entry.h"

namespace morvik::cli {

enum class ListedKind { kFile, kFolder };

struct ListedName {
    std::string name;
    ListedKind kind;
};

// One folder's entries worth walking: files, and links to files, and subfolders. Hidden names
// (a "." first), links to folders, links that lead nowhere or in a loop, and what is neither
// file nor folder (a FIFO would wait) are left out. Sorted by name.
struct FolderListing {
    std::shared_ptr<const OpenFolder> folder;  // null when it could not be opened
    std::vector<ListedName> names;
    // Why the folder could not be opened, or why its listing ended early (the names listed
    // before are kept); empty when all went well.
    std::string problem;
};

// True when a path named on the command line is a folder (a link to one counts).
bool IsFolderPath(const std::string& path);
// Opens and lists a folder named on the command line.
FolderListing ListNamedFolder(const std::string& path);
// Opens and lists `name` in `parent`, never following a link.
FolderListing ListSubfolder(const OpenFolder& parent, const std::string& name);
// The path of `name` in the folder whose path is `folder`, as find writes it.
std::string JoinPath(const std::string& folder, const std::string& name);
// Opens the file of an `entry` met in a folder: by its name in the folder while the walk holds
// that open, else by its path. A descriptor for InputFile, or -1 with errno set.
int OpenEntry(const FileEntry& entry);

}  // namespace morvik::cli
