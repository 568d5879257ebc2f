// find's plain text: each occurrence and each clash as lines a reader and an editor take.
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>

#include "find/find_printer.h"

namespace morvik::cli {

namespace {

void AppendNumber(std::string& out, std::uint64_t value) {
    char digits[std::numeric_limits<std::uint64_t>::digits10 + 1];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Put together in place: a tree gives many of these lines.
void AppendPlace(std::string& out, const std::string& path, const GuidOccurrence& occurrence) {
    out += path;
    out += ':';
    AppendNumber(out, occurrence.line);
    out += ':';
    AppendNumber(out, occurrence.column);
    out += ": {";
    char guid[kPlainTextLength];
    out.append(guid, WritePlainText(guid, occurrence.guid, true));
    out += '}';
    if (!occurrence.name.empty()) {
        out += ' ';
        out += occurrence.name;
    }
}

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

}  // namespace

void TextPrinter::Places(const std::string& path, const std::vector<GuidOccurrence>& found) {
    m_text.clear();
    for (const GuidOccurrence& occurrence : found) {
        AppendPlace(m_text, path, occurrence);
        m_text += '\n';
    }
    m_output.WriteLines(m_text);
}

void TextPrinter::WriteGroup(GroupKind kind, const Group& group) {
    m_text.clear();
    if (kind == GroupKind::kDuplicates) {
        m_text += FormatRegistryText(group.guids[0]);
        for (const std::string& name : group.names) {
            m_text += ' ';
            m_text += name;
        }
    } else {
        m_text += group.names[0];
        for (const GUID& guid : group.guids) {
            m_text += ' ';
            m_text += FormatRegistryText(guid);
        }
    }
    m_text += '\n';
    for (const Place* place : group.places) {
        m_text += "    ";
        AppendPlace(m_text, *place->path, place->occurrence);
        m_text += '\n';
    }
    m_output.WriteLines(m_text);
}

std::unique_ptr<FindPrinter> MakeTextPrinter(TextOutput& output) {
    return std::make_unique<TextPrinter>(output);
}

}  // namespace morvik::cli
