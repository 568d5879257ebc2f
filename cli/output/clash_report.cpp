/*
 * Words a clash group as a sentence and a key, and rewrites paths for reports. For duplicates the
 * first GUID is the subject and the names are listed; for conflicts the two change places. The
 * subject's list must not be empty, since its front is read untested.
 */
#include "output/clash_report.h"

#include "names/name_rule.h"

namespace morvik::cli {

std::string ClashMessage(ClashCheck check, const ReportedGroup& group) {
    std::string text;
    auto appendList = [&text](const auto& items, auto&& appendOne) {
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i > 0) text += ", ";
            appendOne(items[i]);
        }
    };
    if (check == ClashCheck::kDuplicates) {
        text += FormatRegistryText(group.guids.front());
        text += " is bound to " + std::to_string(group.names.size()) + " names: ";
        appendList(group.names, [&text](std::string_view name) { text += name; });
    } else {
        text += group.names.front();
        text += " is bound to " + std::to_string(group.guids.size()) + " GUIDs: ";
        appendList(group.guids, [&text](const GUID& guid) { text += FormatRegistryText(guid); });
    }
    text += '.';
    return text;
}

std::string ClashKey(ClashCheck check, const ReportedGroup& group) {
    if (check == ClashCheck::kDuplicates) return FormatRegistryText(group.guids.front());
    return NameRuleKey(group.names.front());
}

std::string PathFromFolder(std::string_view path, std::string_view currentFolder, char separator) {
    std::string slashed(path);
    std::string folder(currentFolder);
    // Both texts get "/" before they are compared, so that folder C:\src and path C:\src\a\b.h
    // give a/b.h.
    for (std::string* text : {&slashed, &folder}) {
        for (char& c : *text) {
            if (c == separator) c = '/';
        }
    }
    // The closing "/" makes the match end at a whole folder name: /src/app must not match
    // /src/apple/x.h.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    // The path must be longer than the folder, so stripping never leaves it empty. Letter case
    // counts in the comparison.
    if (!folder.empty() && slashed.size() > folder.size() &&
        slashed.compare(0, folder.size(), folder) == 0) {
        slashed.erase(0, folder.size());
    }
    while (slashed.size() > 2 && slashed.compare(0, 2, "./") == 0) slashed.erase(0, 2);
    return slashed;
}

}  // namespace morvik::cli
