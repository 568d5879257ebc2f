// What find reports, as the writers for code review and CI (SARIF, GitHub's workflow commands)
// take it: each place where a GUID stands, and each clash group a check found.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "forms/guid_forms.h"

namespace morvik::cli {

enum class ClashCheck {
    kNone,        // a plain listing: every place is reported on its own
    kDuplicates,  // one GUID bound to two or more names
    kConflicts,   // one name bound to two or more GUIDs
};

struct ReportedPlace {
    std::string_view path;  // as find writes it
    std::uint64_t line = 0;
    std::uint64_t column = 0;
    GUID guid = {};
    std::string_view name;  // empty when none
};

struct ReportedGroup {
    // Duplicates: the GUID's names, one for each name key. Conflicts: the name, then its GUIDs.
    std::vector<std::string_view> names;
    std::vector<GUID> guids;
    std::vector<ReportedPlace> places;  // the first one is where the group is reported
};

// "{GUID} is bound to 2 names: IID_A, B." or "IID_X is bound to 2 GUIDs: {...}, {...}.", the
// sentence both writers give a group.
std::string ClashMessage(ClashCheck check, const ReportedGroup& group);

// What stays the same for a clash from run to run, whatever its places: the GUID of a duplicate,
// the first name of a conflict as a key of the name rule compares it.
std::string ClashKey(ClashCheck check, const ReportedGroup& group);

// A path as a tool reading the report from the folder the command ran in expects it: relative to
// that folder where it lies inside it, with "/" between names and no leading "./"; any other
// path stays absolute (with "/" too). `separator` is the system's: "\\" on Windows, where "/"
// separates names as well.
std::string PathFromFolder(std::string_view path, std::string_view currentFolder, char separator);

}  // namespace morvik::cli
