// find's JSON Lines: one object an occurrence, or one a clash with its places.
#include <memory>
#include <string>

#include "find/find_printer.h"
#include "output/json_text.h"

namespace morvik::cli {

namespace {

void AppendJsonPlace(std::string& out, const std::string& path, const GuidOccurrence& occurrence) {
    out += "{\"path\": ";
    AppendJsonString(out, path);
    out += ", \"line\": " + std::to_string(occurrence.line);
    out += ", \"column\": " + std::to_string(occurrence.column);
    out += ", \"guid\": \"" + FormatRegistryText(occurrence.guid) + "\", \"name\": ";
    if (occurrence.name.empty()) {
        out += "null";
    } else {
        AppendJsonString(out, occurrence.name);
    }
    out += ", \"convention\": \"";
    out += GuidConventionName(occurrence.convention);
    out += "\"}";
}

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

}  // namespace

void JsonPrinter::Places(const std::string& path, const std::vector<GuidOccurrence>& found) {
    m_text.clear();
    for (const GuidOccurrence& occurrence : found) {
        AppendJsonPlace(m_text, path, occurrence);
        m_text += '\n';
    }
    m_output.WriteLines(m_text);
}

void JsonPrinter::WriteGroup(GroupKind kind, const Group& group) {
    m_text.clear();
    if (kind == GroupKind::kDuplicates) {
        m_text += "{\"guid\": \"" + FormatRegistryText(group.guids[0]) + "\", \"names\": [";
        for (std::size_t i = 0; i < group.names.size(); ++i) {
            if (i > 0) m_text += ", ";
            AppendJsonString(m_text, group.names[i]);
        }
    } else {
        m_text += "{\"name\": ";
        AppendJsonString(m_text, group.names[0]);
        m_text += ", \"guids\": [";
        for (std::size_t i = 0; i < group.guids.size(); ++i) {
            m_text += (i > 0 ? ", \"" : "\"") + FormatRegistryText(group.guids[i]) + "\"";
        }
    }
    m_text += "], \"places\": [";
    for (std::size_t i = 0; i < group.places.size(); ++i) {
        if (i > 0) m_text += ", ";
        AppendJsonPlace(m_text, *group.places[i]->path, group.places[i]->occurrence);
    }
    m_text += "]}\n";
    m_output.WriteLines(m_text);
}

std::unique_ptr<FindPrinter> MakeJsonPrinter(TextOutput& output) {
    return std::make_unique<JsonPrinter>(output);
}

}  // namespace morvik::cli
