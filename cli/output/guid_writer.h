// Writes the GUIDs of `new` and `read` as the command line asks: in a FORM, with the markers of
// forms 1 to 3 filled, or through a --template.
#pragma once

#include <string_view>

#include "command_line.h"
#include "output/text_output.h"

namespace morvik::cli {

class GuidWriter {
  public:
    GuidWriter(const CommandLine& commandLine, TextOutput& output);

    // `name`: the name the text bound the GUID to, empty when none; it goes before --symbol.
    void Write(const GUID& guid, OutputForm form, std::string_view name = {}) {
        if (m_onlyForm && name.empty()) {
            m_output.WriteGuid(guid, form, m_commandLine.upperCase);
        } else {
            WriteFilled(guid, form, name);
        }
    }

  private:
    // A template, or a form whose markers are filled.
    void WriteFilled(const GUID& guid, OutputForm form, std::string_view name);

    // Nothing but the FORM to write: the commonest case, and the one that must be fast.
    bool m_onlyForm;
    const CommandLine& m_commandLine;
    TextOutput& m_output;
    std::string m_text;
};

}  // namespace morvik::cli
