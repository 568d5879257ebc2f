/*
 * Turns a GUID, its form and an optional name into one text and hands it to TextOutput. Write in
 * the header sends bare forms straight there, and WriteFilled takes the rest, choosing the symbol
 * first and then a template or a form. The command line is held by reference and must outlive the
 * writer.
 */
#include "output/guid_writer.h"

#include "output/guid_template.h"

namespace morvik::cli {

GuidWriter::GuidWriter(const CommandLine& commandLine, TextOutput& output)
    : m_onlyForm(!commandLine.templateGiven && commandLine.symbol.empty() &&
                 commandLine.externalName.empty()),
      m_commandLine(commandLine),
      m_output(output) {}

bool GuidWriter::WritesNames(OutputForm form) const {
    return m_commandLine.templateGiven ? TemplateWritesName(m_commandLine.templateText)
                                       : IsMultiLine(form);
}

void GuidWriter::WriteFilled(const GUID& guid, OutputForm form, std::string_view name) {
    // Declared out here because `symbol` may view it until the text is written. Only GUIDs without
    // a name of their own use up a number: unnamed, named, unnamed under symbol "Foo" gives Foo1,
    // the name, Foo2.
    std::string numbered;
    std::string_view symbol = !name.empty() ? name : std::string_view(m_commandLine.symbol);
    if (name.empty() && m_numberTheSymbol && !symbol.empty()) {
        numbered = m_commandLine.symbol + std::to_string(++m_symbolNumber);
        symbol = numbered;
    }
    if (m_commandLine.templateGiven) {
        m_text.clear();
        AppendTemplate(m_text, m_commandLine.templateText, guid,
                       symbol.empty() ? std::string_view("<<name>>") : symbol);
        m_output.WriteText(m_text, false);
        return;
    }
    const FormNames names = {std::string(symbol), m_commandLine.externalName};
    m_output.WriteText(
        NamedOutputForm(guid, form, m_output.LineBreakUsed(), names, m_commandLine.upperCase),
        IsMultiLine(form));
}

}  // namespace morvik::cli
