/*
 * Builds a SARIF log as text appended piece by piece to the caller's string. AppendStart opens the
 * document, its run and the results array, AppendPlace and AppendGroup add results, and AppendEnd
 * closes what the start left open, so the calls must come in that order. The check given to the
 * constructor picks the single rule that the start declares and the results refer to.
 * m_firstResult carries over from call to call and decides the commas and the closing layout.
 */
#include "output/sarif_log.h"

#include <utility>

#include "output/json_text.h"

namespace morvik::cli {

namespace {

// `id`, `name` and `level` are written between quotes without escaping, so they must hold nothing
// that JSON escapes. The two descriptions and `help` go through AppendJsonString and may hold
// other characters.
struct RuleText {
    const char* id;
    const char* name;
    const char* shortDescription;
    const char* fullDescription;
    const char* help;
    const char* level;
};

// The one rule a run reports under, by what it checks.
RuleText RuleOf(ClashCheck check) {
    // Results state their own level through BeginResult, so a changed level here alters only the
    // rule's declared default.
    switch (check) {
        case ClashCheck::kDuplicates:
            return {
                "duplicate-guid",
                "DuplicateGuid",
                "One GUID is bound to several names.",
                "A GUID identifies one interface, class, library or project: the same GUID "
                "under two names is most often a copied definition that should have had a "
                "GUID of its own.",
                "Give each definition a GUID of its own (morvik-cli new makes one), or, "
                "where the names are meant to share it, list the GUID in the allow file (--allow).",
                "error"};
        case ClashCheck::kConflicts:
            return {"name-conflict",
                    "NameConflict",
                    "One name is bound to several GUIDs.",
                    "A name that stands for two GUIDs is defined with a wrong value in at "
                    "least one place.",
                    "Find the definition whose value is wrong and write the GUID it should "
                    "have; where both values are meant, list the name in the allow file (--allow).",
                    "error"};
        case ClashCheck::kNone:
            break;
    }
    return {"guid",
            "GuidInSource",
            "A GUID written in source.",
            "A GUID written in one of the conventions source code uses, with the name it is bound "
            "to.",
            "A listing of where GUIDs stand; nothing to mend.",
            "note"};
}

constexpr char kInformationUri[] = "https://morvik.dev";

// RFC 3986: what a path segment may hold as it is; every other byte is written as %XX, so that
// any file name, UTF-8 or not, makes a valid URI.
bool IsUriPathByte(unsigned char c) {
    // The colon, the percent sign and the backslash are not in this list, so they come out as %3A,
    // %25 and %5C.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/' || c == '!' || c == '$' || c == '&' ||
           c == '\'' || c == '(' || c == ')' || c == '*' || c == '+' || c == ',' || c == ';' ||
           c == '=' || c == '@';
}

std::string UriOfPath(const std::string& path) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string uri;
    const bool absolute = !path.empty() && path[0] == '/';
    const bool drive = path.size() >= 2 && path[1] == ':';
    if (absolute) uri = "file://";
    if (drive) uri = "file:///";
    for (std::size_t i = 0; i < path.size(); ++i) {
        // Unsigned, so that both halves index kHex from 0 to 15; a negative char would shift to a
        // negative index. Byte 0xE9 gives %E9.
        const unsigned char c = static_cast<unsigned char>(path[i]);
        // A drive's colon stays one; any other would read as a scheme's end.
        if (IsUriPathByte(c) || (drive && i == 1)) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    return uri;
}

// The result is raw text; callers add the full stop and pass it through AppendJsonString.
void AppendGuidText(std::string& out, const ReportedPlace& place) {
    out += FormatRegistryText(place.guid);
    if (!place.name.empty()) {
        out += ' ';
        out += place.name;
    }
}

}  // namespace

// `version` is copied into a string, so the view need only last through this call.
SarifLog::SarifLog(ClashCheck check, std::string_view version, std::string currentFolder,
                   char separator)
    : m_check(check),
      m_version(version),
      m_currentFolder(std::move(currentFolder)),
      m_separator(separator) {}

void SarifLog::AppendStart(std::string& out) const {
    const RuleText rule = RuleOf(m_check);
    out += "{\n  \"$schema\": \"https://json.schemastore.org/sarif-2.1.0.json\",\n";
    out += "  \"version\": \"2.1.0\",\n  \"runs\": [\n    {\n      \"tool\": {\n";
    out += "        \"driver\": {\n          \"name\": \"morvik-cli\",\n";
    out += "          \"version\": ";
    AppendJsonString(out, m_version);
    out += ",\n          \"informationUri\": \"";
    out += kInformationUri;
    out += "\",\n          \"rules\": [\n            {\n              \"id\": \"";
    out += rule.id;
    out += "\",\n              \"name\": \"";
    out += rule.name;
    out += "\",\n              \"shortDescription\": {\"text\": ";
    AppendJsonString(out, rule.shortDescription);
    out += "},\n              \"fullDescription\": {\"text\": ";
    AppendJsonString(out, rule.fullDescription);
    out += "},\n              \"help\": {\"text\": ";
    AppendJsonString(out, rule.help);
    out += "},\n              \"helpUri\": \"";
    out += kInformationUri;
    out += "\",\n              \"defaultConfiguration\": {\"level\": \"";
    out += rule.level;
    out += "\"}\n            }\n          ]\n        }\n      },\n";
    // Declares that columns count UTF-16 code units. AppendLocation writes place.column
    // unconverted, so the places must already be counted that way.
    out += "      \"columnKind\": \"utf16CodeUnits\",\n      \"results\": [";
}

// Leaves the result object open after a trailing comma, so the caller must go on with another
// property and close the object. The comma between two results is written by the later one, which
// avoids one after the last. `ruleIndex` is 0 because AppendStart declares a single rule.
void SarifLog::BeginResult(std::string& out, std::string_view level) {
    out += m_firstResult ? "\n        {" : ",\n        {";
    m_firstResult = false;
    out += "\"ruleId\": \"";
    out += RuleOf(m_check).id;
    out += "\", \"ruleIndex\": 0, \"level\": \"";
    out += level;
    out += "\", ";
}

// Leaves the location object itself open: the two braces at the end close the region and the
// physical location. AppendGroup uses this to add an id and a message to related locations, and
// each caller writes the last brace.
void SarifLog::AppendLocation(std::string& out, const ReportedPlace& place) const {
    out += "{\"physicalLocation\": {\"artifactLocation\": {\"uri\": ";
    AppendJsonString(out, UriOfPath(PathFromFolder(place.path, m_currentFolder, m_separator)));
    out += "}, \"region\": {\"startLine\": " + std::to_string(place.line) +
           ", \"startColumn\": " + std::to_string(place.column) + "}}";
}

void SarifLog::AppendPlace(std::string& out, const ReportedPlace& place) {
    BeginResult(out, "note");
    std::string message;
    AppendGuidText(message, place);
    message += '.';
    out += "\"message\": {\"text\": ";
    AppendJsonString(out, message);
    out += "}, \"locations\": [";
    AppendLocation(out, place);
    out += "}]}";
}

// The group must hold at least one place, since the first is read without a test. With three
// places, the first becomes the location and the other two become related locations with ids 1 and
// 2.
void SarifLog::AppendGroup(std::string& out, const ReportedGroup& group) {
    BeginResult(out, "error");
    out += "\"message\": {\"text\": ";
    AppendJsonString(out, ClashMessage(m_check, group));
    out += "}, \"locations\": [";
    AppendLocation(out, group.places.front());
    out += "}], \"relatedLocations\": [";
    for (std::size_t i = 1; i < group.places.size(); ++i) {
        if (i > 1) out += ", ";
        AppendLocation(out, group.places[i]);
        out += ", \"id\": " + std::to_string(i) + ", \"message\": {\"text\": ";
        std::string text;
        AppendGuidText(text, group.places[i]);
        text += '.';
        AppendJsonString(out, text);
        out += "}}";
    }
    out += "], \"partialFingerprints\": {\"guidClashKey/v1\": ";
    // The rule's id before the key keeps the fingerprints of the two checks apart. Changing this
    // text, or what ClashKey returns, makes a service take known clashes for new ones.
    AppendJsonString(out, std::string(RuleOf(m_check).id) + ":" + ClashKey(m_check, group));
    out += "}}";
}

void SarifLog::AppendEnd(std::string& out) const {
    // With no results the bracket closes on the line that opened it, as "[]".
    out += m_firstResult ? "]\n    }\n  ]\n}\n" : "\n      ]\n    }\n  ]\n}\n";
}

}  // namespace morvik::cli
