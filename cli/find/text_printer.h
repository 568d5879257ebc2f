// find's plain text: "PATH:LINE:COLUMN: {GUID} NAME" a line, and each clash as a line with its
// GUID and names (or name and GUIDs) and its places indented below it.
#pragma once

#include <string>

#include "find/find_printer.h"
#include "output/text_output.h"

namespace morvik::cli {

class TextPrinter : public FindPrinter {
  public:
    explicit TextPrinter(TextOutput& output) : m_output(output) {}
    void Places(const std::string& path, const std::vector<GuidOccurrence>& found) override;
    void WriteGroup(GroupKind kind, const Group& group) override;
    void Finish() override {}

  private:
    TextOutput& m_output;
    std::string m_text;
};

}  // namespace morvik::cli
