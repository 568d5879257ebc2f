// Writes the GUIDs of `new` and `read` as the command line asks: in a FORM, with the markers of
// forms 1 to 3 filled, or through a --template.
#pragma once

#include <cstdint>
#include <string>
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

    // Whether a GUID written twice under two names gives two different texts: forms 1 to 3 and
    // templates that hold "%s" write the name, the other forms do not.
    bool WritesNames(OutputForm form) const;

    // --symbol then names each GUID apart, with a number from 1 on after it: one name can be
    // defined only once, so several GUIDs written under it would not build.
    void NumberTheSymbol() { m_numberTheSymbol = true; }

  private:
    // A template, or a form whose markers are filled.
    void WriteFilled(const GUID& guid, OutputForm form, std::string_view name);

    // Nothing but the FORM to write: the commonest case, and the one that must be fast.
    bool m_onlyForm;
    const CommandLine& m_commandLine;
    TextOutput& m_output;
    std::string m_text;
    bool m_numberTheSymbol = false;
    std::uint64_t m_symbolNumber = 0;
};

}  // namespace morvik::cli
