// What find writes, in one format. A format is one class in one file: the consumer hands it the
// occurrences of each file as they are released, in order (when find lists them), then the clash
// groups at the end (with --duplicates or --conflicts), then calls Finish once.
#pragma once

#include <string>
#include <vector>

#include "find/group_collector.h"
#include "finder/guid_finder.h"

namespace morvik::cli {

class FindPrinter {
  public:
    virtual ~FindPrinter() = default;
    // Occurrences of the file `path`, in their order; a file may come in several pieces.
    virtual void Places(const std::string& path, const std::vector<GuidOccurrence>& found) = 0;
    // One clash, in the order they are reported.
    virtual void WriteGroup(GroupKind kind, const Group& group) = 0;
    // Nothing more comes: what a format writes after all else (a closing bracket) goes here.
    virtual void Finish() = 0;
};

}  // namespace morvik::cli
