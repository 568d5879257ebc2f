#include "find/tree_walk.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "system/system.h"

namespace morvik::cli {

namespace fs = std::filesystem;

namespace {

// `implicit`: the current folder, walked because no PATH was named; its files are then written
// without a "./" before them, as grep writes them.
void WalkFolder(const fs::path& folder, bool implicit, const TreeWalkCallbacks& callbacks) {
    std::error_code error;
    fs::directory_iterator entries(folder, error);
    if (error) {
        callbacks.problem(PathText(folder), error.message());
        return;
    }
    // Each entry with its name, taken once: the sort compares names many times.
    std::vector<std::pair<fs::path::string_type, fs::directory_entry>> sorted;
    for (const fs::directory_entry& entry : entries) {
        fs::path::string_type name = entry.path().filename().native();
        if (!name.empty() && name[0] == '.') continue;
        sorted.emplace_back(std::move(name), entry);
    }
    std::sort(sorted.begin(), sorted.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });

    // The entry's type comes with the folder's listing where the file system gives it, so most
    // entries need no call of their own; a link's target is looked at only for a link.
    for (const auto& [name, entry] : sorted) {
        const fs::path path = implicit ? fs::path(name) : entry.path();
        const bool link = entry.is_symlink(error);
        if (error) {
            callbacks.problem(PathText(path), error.message());
            continue;
        }
        if (link) {
            // A link to a file is read; one to a folder, or to nothing, is not followed.
            if (entry.is_regular_file(error)) callbacks.file(PathText(path), false);
            continue;
        }
        const bool subfolder = entry.is_directory(error);
        const bool file = !error && entry.is_regular_file(error);
        if (error) {
            callbacks.problem(PathText(path), error.message());
        } else if (subfolder) {
            WalkFolder(path, false, callbacks);
        } else if (file) {
            callbacks.file(PathText(path), false);
        }
    }
}

}  // namespace

void WalkPaths(const std::vector<std::string>& paths, const TreeWalkCallbacks& callbacks) {
    if (paths.empty()) {
        WalkFolder(fs::path("."), true, callbacks);
        return;
    }
    for (const std::string& text : paths) {
        if (text == "-") {
            callbacks.file(text, true);
            continue;
        }
        const fs::path path = PathFromText(text);
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (!error && fs::is_directory(status)) {
            WalkFolder(path, false, callbacks);
        } else {
            // Opened whatever it is, so that the system's own words say why it cannot be read.
            callbacks.file(PathText(path), true);
        }
    }
}

}  // namespace morvik::cli
