// The walk on Windows: each folder listed through std::filesystem by its whole path (UTF-16
// inside, UTF-8 to the rest of morvik-cli), never following a link or junction to a folder.
#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "find/folder_listing.h"
#include "system/system.h"

namespace morvik::cli {

namespace fs = std::filesystem;

struct OpenFolder {
    fs::path path;
};

namespace {

// The entry's kind, from what the listing already knows where it can; false for what the walk
// passes over, including a link that leads nowhere.
bool KindOf(const fs::directory_entry& entry, ListedKind& kind) {
    std::error_code error;
    const fs::file_status own = entry.symlink_status(error);
    if (error) return false;
    if (fs::is_symlink(own)) {
        const fs::file_status target = entry.status(error);
        if (error || !fs::is_regular_file(target)) return false;
        kind = ListedKind::kFile;
        return true;
    }
    if (fs::is_directory(own)) {
        kind = ListedKind::kFolder;
        return true;
    }
    if (fs::is_regular_file(own)) {
        kind = ListedKind::kFile;
        return true;
    }
    return false;
}

FolderListing List(const fs::path& path) {
    FolderListing listing;
    std::error_code error;
    fs::directory_iterator entries(path, error);
    if (error) {
        listing.problem = error.message();
        return listing;
    }
    listing.folder = std::make_shared<const OpenFolder>(OpenFolder{path});
    // Sorted as the system holds the names, in UTF-16, each name taken once.
    std::vector<std::pair<fs::path::string_type, ListedKind>> sorted;
    for (const fs::directory_iterator end; entries != end;) {
        fs::path::string_type name = entries->path().filename().native();
        ListedKind kind;
        if (!name.empty() && name[0] != L'.' && KindOf(*entries, kind)) {
            sorted.emplace_back(std::move(name), kind);
        }
        entries.increment(error);
        if (error) {
            listing.problem = error.message();
            break;
        }
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, kind] : sorted) listing.names.push_back({PathText(name), kind});
    return listing;
}

}  // namespace

bool IsFolderPath(const std::string& path) {
    std::error_code error;
    return fs::is_directory(fs::status(PathFromText(path), error));
}

FolderListing ListNamedFolder(const std::string& path) {
    return List(PathFromText(path));
}

FolderListing ListSubfolder(const OpenFolder& parent, const std::string& name) {
    return List(parent.path / PathFromText(name));
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    return PathText(PathFromText(folder) / PathFromText(name));
}

int OpenEntry(const FileEntry& entry) {
    // The entry's path is its folder's and its name, and Windows opens a file by its whole path
    // in any case.
    return OpenForReading(entry.path);
}

}  // namespace morvik::cli
