// find's JSON Lines: one object an occurrence, or one a clash with its places.
#include <memory>
#include <string>

#include "find/find_printer.h"
#include "output/json_text.h"

namespace morvik::cli {

namespace {

// Adds no line end, so that the object can stand on a line of its own or inside a clash's places.
// Path and name go through AppendJsonString, since a quote or backslash in them would break the
// JSON.
void AppendJsonObject(std::string& out, const std::string& path, const GuidOccurrence& occurrence) {
    out += "{\"path\": ";
    AppendJsonString(out, path);
    out += ", \"line\": " + std::to_string(occurrence.line);
    out += ", \"column\": " + std::to_string(occurrence.column);
    out += ", \"guid\": \"" + FormatRegistryText(occurrence.guid) + "\", \"name\": ";
    // An unnamed occurrence keeps its "name" member, as null, so every object has the same
    // members.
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
    using FindPrinter::FindPrinter;

  protected:
    void AppendPlace(std::string& out, const std::string& path,
                     const GuidOccurrence& occurrence) override {
        AppendJsonObject(out, path, occurrence);
        out += '\n';
    }
    void AppendGroup(std::string& out, GroupKind kind, const Group& group) override;
};

}  // namespace

// Writes a clash as one line. The first member tells the kind: "guid" with an array "names", or
// "name" with an array "guids". Both branches leave their array open, and the shared code after
// them closes it. The group must hold at least one GUID or one name respectively, as element 0 is
// read unchecked.
void JsonPrinter::AppendGroup(std::string& out, GroupKind kind, const Group& group) {
    if (kind == GroupKind::kDuplicates) {
        out += "{\"guid\": \"" + FormatRegistryText(group.guids[0]) + "\", \"names\": [";
        for (std::size_t i = 0; i < group.names.size(); ++i) {
            if (i > 0) out += ", ";
            AppendJsonString(out, group.names[i]);
        }
    } else {
        out += "{\"name\": ";
        AppendJsonString(out, group.names[0]);
        out += ", \"guids\": [";
        for (std::size_t i = 0; i < group.guids.size(); ++i) {
            // The separator carries the opening quote, so two GUIDs come out as "A", "B".
            out += (i > 0 ? ", \"" : "\"") + FormatRegistryText(group.guids[i]) + "\"";
        }
    }
    out += "], \"places\": [";
    for (std::size_t i = 0; i < group.places.size(); ++i) {
        if (i > 0) out += ", ";
        AppendJsonObject(out, *group.places[i]->path, group.places[i]->occurrence);
    }
    out += "]}\n";
}

std::unique_ptr<FindPrinter> MakeJsonPrinter(TextOutput& output) {
    return std::make_unique<JsonPrinter>(output);
}

}  // namespace morvik::cli
