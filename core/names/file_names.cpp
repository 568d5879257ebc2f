/*
 * Turns a name that stands for a file into that file's resolved path and the stem to show.
 * NameByFile chooses by nameSource which path to resolve, keeps the result as the scope and cuts
 * the shown name from it. ResolvePathFrom works on the text alone, without asking the disk: it
 * gathers the names of both paths in one list and joins them with the platform's separator.
 */
#include "names/file_names.h"

#include <vector>

namespace morvik {

namespace {

#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif

bool IsSeparator(char c) {
    return c == '/' || c == '\\';
}

// "C:" or a leading separator: a path that stands from no folder.
bool IsAbsolute(std::string_view path) {
    return (!path.empty() && IsSeparator(path[0])) || (path.size() >= 2 && path[1] == ':');
}

// Appends the names of `path` to `names`, a ".." taking away the name before it when there is one.
void AppendNames(std::string_view path, std::vector<std::string_view>& names) {
    std::size_t at = 0;
    // With "<=", an empty path or a trailing separator gives one last empty name, which is dropped
    // below.
    while (at <= path.size()) {
        std::size_t end = at;
        while (end < path.size() && !IsSeparator(path[end])) ++end;
        const std::string_view name = path.substr(at, end - at);
        if (name == "..") {
            // A ".." with no name before it, or only another "..", is kept, so "../../x" keeps
            // both.
            if (!names.empty() && names.back() != "..") {
                names.pop_back();
            } else {
                names.push_back(name);
            }
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        at = end + 1;
    }
}

std::string_view LastName(std::string_view path) {
    std::size_t start = path.size();
    while (start > 0 && !IsSeparator(path[start - 1])) --start;
    return path.substr(start);
}

}  // namespace

std::string ResolvePathFrom(std::string_view filePath, std::string_view written) {
    std::vector<std::string_view> names;
    std::string resolved;
    if (IsAbsolute(written)) {
        if (IsSeparator(written[0])) resolved += kSeparator;
    } else {
        if (IsAbsolute(filePath) && IsSeparator(filePath[0])) resolved += kSeparator;
        std::size_t folderEnd = filePath.size();
        while (folderEnd > 0 && !IsSeparator(filePath[folderEnd - 1])) --folderEnd;
        // From "a/b/c.sln", "..\d\e.proj" starts with a, b; the ".." drops b, leaving a, d,
        // e.proj.
        AppendNames(filePath.substr(0, folderEnd), names);
    }
    AppendNames(written, names);
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k != 0) resolved += kSeparator;
        resolved.append(names[k].data(), names[k].size());
    }
    return resolved;
}

std::string_view PathStem(std::string_view path) {
    std::string_view name = LastName(path);
    const std::size_t dot = name.rfind('.');
    // A name whose only dot comes first, such as ".config", stays whole.
    if (dot != std::string_view::npos && dot != 0) name = name.substr(0, dot);
    return name;
}

void NameByFile(std::string_view filePath, GuidOccurrence& occurrence) {
    switch (occurrence.nameSource) {
        case NameSource::kWritten:
            return;
        case NameSource::kThisFile:
            occurrence.nameScope = ResolvePathFrom(filePath, LastName(filePath));
            break;
        case NameSource::kPathInText:
            // Reads the written path from `name`, so this must come before `name` is overwritten
            // below.
            occurrence.nameScope = ResolvePathFrom(filePath, occurrence.name);
            break;
    }
    occurrence.name = std::string(PathStem(occurrence.nameScope));
}

}  // namespace morvik
