// find's JSON Lines: one object an occurrence, or one a clash with its places.
#pragma once

#include <string>

#include "find/find_printer.h"
#include "output/text_output.h"

namespace morvik::cli {

class JsonPrinter : public FindPrinter {
  public:
    explicit JsonPrinter(TextOutput& output) : m_output(output) {}
    void Places(const std::string& path, const std::vector<GuidOccurrence>& found) override;
    void WriteGroup(GroupKind kind, const Group& group) override;
    void Finish() override {}

  private:
    TextOutput& m_output;
    std::string m_text;
};

}  // namespace morvik::cli
