// find's one consumer: it alone writes, in the order of the walk, feeding the printer (or, for
// --duplicates and --conflicts, the group collector), and says when the output has failed so that
// the walk and the searches stop.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "find/find_printer.h"
#include "find/group_collector.h"
#include "find/place_filter.h"
#include "output/text_output.h"

namespace morvik::cli {

class FindConsumer {
  public:
    // `groups` null: the occurrences are listed; else they are grouped, and the clashes written
    // at the end. Only the occurrences `filter` wants take part.
    FindConsumer(TextOutput& output, FindPrinter& printer, GroupCollector* groups, GroupKind kind,
                 PlaceFilter filter);

    // Takes occurrences of the file `path` (leaving `found` empty); false once the output has
    // failed and nothing more is wanted.
    bool Take(const std::string& path, std::vector<GuidOccurrence>& found);
    // Reports why `path` could not be read, or its folder listed; false as Take.
    bool Problem(const std::string& path, const std::string& problem);

    // Writes the clashes and ends the printer; find's exit status, as grep's.
    int Finish();

  private:
    TextOutput& m_output;
    FindPrinter& m_printer;
    GroupCollector* m_groups;
    GroupKind m_kind;
    PlaceFilter m_filter;
    std::uint64_t m_occurrences = 0;
    bool m_trouble = false;
};

}  // namespace morvik::cli
