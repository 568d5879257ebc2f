// Names that are files: the finder gives a project file's own GUID the name "this file", and a
// solution's project the path written in it. Only the searcher knows the path of the file read:
// here such a name becomes what find shows, the stem of the file it stands for, and the file's
// path, resolved as find names files, becomes the name's scope (GuidOccurrence::nameScope).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "finder/guid_finder.h"

namespace morvik::cli {

// The path `written` (a solution's, "\" or "/" between names) from the folder of `filePath`,
// with "." and ".." taken away: so that a project file's path and a path to it written in a
// solution elsewhere come out the same.
std::string ResolvePathFrom(std::string_view filePath, std::string_view written);

// A path's last name without its last extension.
std::string_view PathStem(std::string_view path);

// Names by files the occurrences of `filePath` that the finder named so.
void NameByFiles(std::string_view filePath, std::vector<GuidOccurrence>& found);

}  // namespace morvik::cli
