// find's plain text: each occurrence and each clash as lines a reader and an editor take.
#include <charconv>
#include <cstdint>
#include <limits>
#include <memory>

#include "find/find_printer.h"

namespace morvik::cli {

namespace {

void AppendNumber(std::string& out, std::uint64_t value) {
    // digits10 is 19 for 64 bits, the digits that fit whatever their value; the largest number,
    // 18446744073709551615, has 20, hence the + 1. So to_chars cannot run out of room, and its ptr
    // marks the end, as it writes no terminator.
    char digits[std::numeric_limits<std::uint64_t>::digits10 + 1];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// Put together in place: a tree gives many of these lines.
void AppendPlaceText(std::string& out, const std::string& path, const GuidOccurrence& occurrence) {
    out += path;
    out += ':';
    AppendNumber(out, occurrence.line);
    out += ':';
    AppendNumber(out, occurrence.column);
    out += ": {";
    char guid[kPlainTextLength];
    out.append(guid, WritePlainText(guid, occurrence.guid, true));
    out += '}';
    // Without a name the line ends at the brace, with no trailing space. No line break is added
    // here, so that AppendPlace and AppendGroup can share this and AppendGroup can indent it.
    if (!occurrence.name.empty()) {
        out += ' ';
        out += occurrence.name;
    }
}

class TextPrinter : public FindPrinter {
  public:
    using FindPrinter::FindPrinter;

  protected:
    void AppendPlace(std::string& out, const std::string& path,
                     const GuidOccurrence& occurrence) override {
        AppendPlaceText(out, path, occurrence);
        out += '\n';
    }
    void AppendGroup(std::string& out, GroupKind kind, const Group& group) override;
};

}  // namespace

// The heading starts with what the clash shares: one GUID before its names for kDuplicates,
// otherwise one name before its GUIDs. The element at index 0 is read unchecked, so a group needs
// at least one GUID in the first case and one name in the second.
void TextPrinter::AppendGroup(std::string& out, GroupKind kind, const Group& group) {
    if (kind == GroupKind::kDuplicates) {
        out += FormatRegistryText(group.guids[0]);
        for (const std::string& name : group.names) {
            out += ' ';
            out += name;
        }
    } else {
        out += group.names[0];
        for (const GUID& guid : group.guids) {
            out += ' ';
            out += FormatRegistryText(guid);
        }
    }
    out += '\n';
    for (const Place* place : group.places) {
        out += "    ";
        AppendPlaceText(out, *place->path, place->occurrence);
        out += '\n';
    }
}

std::unique_ptr<FindPrinter> MakeTextPrinter(TextOutput& output) {
    return std::make_unique<TextPrinter>(output);
}

}  // namespace morvik::cli
