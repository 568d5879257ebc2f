#include "tree_walk.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "system.h"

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
    std::vector<fs::directory_entry> sorted;
    for (const fs::directory_entry& entry : entries) {
        const fs::path::string_type name = entry.path().filename().native();
        if (!name.empty() && name[0] == '.') continue;
        sorted.push_back(entry);
    }
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
        return a.path().filename().native() < b.path().filename().native();
    });

    for (const fs::directory_entry& entry : sorted) {
        const fs::path path = implicit ? entry.path().filename() : entry.path();
        const fs::file_status own = entry.symlink_status(error);
        if (error) {
            callbacks.problem(PathText(path), error.message());
            continue;
        }
        if (fs::is_symlink(own)) {
            // A link to a file is read; one to a folder is not followed.
            if (fs::is_regular_file(entry.status(error))) callbacks.file(PathText(path), false);
        } else if (fs::is_directory(own)) {
            WalkFolder(path, false, callbacks);
        } else if (fs::is_regular_file(own)) {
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
