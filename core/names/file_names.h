// Names that are files: a project file's own GUID is named by "this file", and a solution's
// project by the path written in it. Told the path of the file read, the finder makes such a name
// what is shown, the stem of the file it stands for, and the file's path, resolved as the walk
// names files, the name's scope (GuidOccurrence::nameScope).
#pragma once

#include <string>
#include <string_view>

#include "occurrence/guid_occurrence.h"

namespace morvik {

// The path `written` (a solution's, "\" or "/" between names) from the folder of `filePath`,
// with "." and ".." taken away: so that a project file's path and a path to it written in a
// solution elsewhere come out the same.
std::string ResolvePathFrom(std::string_view filePath, std::string_view written);

// A path's last name without its last extension.
std::string_view PathStem(std::string_view path);

// Names by its file an occurrence of the file at `filePath` that a convention named so; leaves
// any other as it is.
void NameByFile(std::string_view filePath, GuidOccurrence& occurrence);

}  // namespace morvik
