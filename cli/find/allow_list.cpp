#include "find/allow_list.h"

#include <vector>

#include "finder/guid_finder.h"

namespace morvik::cli {

namespace {

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

}  // namespace

Allowed ReadAllowed(std::string_view text) {
    Allowed allowed;
    while (!text.empty()) {
        const std::size_t lf = text.find('\n');
        std::string_view line = text.substr(0, lf);
        text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
        line = Trimmed(line.substr(0, line.find('#')));
        if (line.empty()) continue;
        const std::vector<GuidOccurrence> found = FindGuids(line);
        if (found.empty()) {
            allowed.names.insert(std::string(NameKey(line)));
        } else {
            for (const GuidOccurrence& occurrence : found) {
                allowed.guids.insert(GuidToBytes(occurrence.guid));
            }
        }
    }
    return allowed;
}

}  // namespace morvik::cli
