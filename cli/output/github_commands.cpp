/*
 * Appends workflow commands to the caller's string, one line for each place. AppendPlace and
 * AppendGroup choose the level, title and message, and AppendCommand puts them in the runner's
 * syntax. The object holds only its settings, so calls do not depend on each other.
 */
#include "output/github_commands.h"

#include <utility>

namespace morvik::cli {

namespace {

// The runner reads a command up to its line's end, its properties up to "," and "::": those
// bytes, and "%" itself, are written as %XX there. A message needs only "%" and line breaks so.
void AppendEscaped(std::string& out, std::string_view text, bool property) {
    for (const char c : text) {
        // Each character of the input is looked at once, so the "%" of an escape is not escaped
        // again. As a property "50%,a" becomes "50%25%2Ca", as a message "50%25,a".
        switch (c) {
            case '%':
                out += "%25";
                break;
            case '\r':
                out += "%0D";
                break;
            case '\n':
                out += "%0A";
                break;
            case ':':
                out += property ? "%3A" : ":";
                break;
            case ',':
                out += property ? "%2C" : ",";
                break;
            default:
                out += c;
        }
    }
}

}  // namespace

GithubCommands::GithubCommands(ClashCheck check, std::string currentFolder, char separator)
    : m_check(check), m_currentFolder(std::move(currentFolder)), m_separator(separator) {}

// `command` is written as it is, so it must be a plain command word. The result looks like
// "::notice file=src/a.h,line=3,col=7,title=GUID::{...} IID_A".
void GithubCommands::AppendCommand(std::string& out, std::string_view command,
                                   const ReportedPlace& place, std::string_view title,
                                   std::string_view message) const {
    out += "::";
    out += command;
    out += " file=";
    // Made relative before escaping, because an escaped ":" or "," would no longer match the
    // current folder.
    AppendEscaped(out, PathFromFolder(place.path, m_currentFolder, m_separator), true);
    out +=
        ",line=" + std::to_string(place.line) + ",col=" + std::to_string(place.column) + ",title=";
    AppendEscaped(out, title, true);
    out += "::";
    AppendEscaped(out, message, false);
    out += '\n';
}

void GithubCommands::AppendPlace(std::string& out, const ReportedPlace& place) const {
    std::string message = FormatRegistryText(place.guid);
    if (!place.name.empty()) {
        message += ' ';
        message += place.name;
    }
    AppendCommand(out, "notice", place, "GUID", message);
}

// The message is built once and repeated at each place, so a group with three places gives three
// errors with the same text. A group without places writes nothing.
void GithubCommands::AppendGroup(std::string& out, const ReportedGroup& group) const {
    const std::string message = ClashMessage(m_check, group);
    const char* title = m_check == ClashCheck::kDuplicates ? "Duplicate GUID" : "Name conflict";
    for (const ReportedPlace& place : group.places) {
        AppendCommand(out, "error", place, title, message);
    }
}

}  // namespace morvik::cli
