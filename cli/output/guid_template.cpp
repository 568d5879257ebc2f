/*
 * Checks a template and expands it for one GUID and its name. CheckTemplate returns an empty text
 * for a valid template and should run first, since AppendTemplate reports no errors. All three
 * functions read the text from left to right, two characters for each placeholder.
 */
#include "output/guid_template.h"

#include <cstring>

#include "output/output_form.h"

namespace morvik::cli {

namespace {

const char kPlaceholders[] = "dDnNrlbs%";

void AppendForm(std::string& out, const GUID& guid, OutputForm form, bool upperCase) {
    char text[kMaxOutputFormLength];
    // The length comes from WriteOutputForm, so the buffer needs no terminating zero.
    out.append(text, WriteOutputForm(text, guid, form, LineBreak::kLf, upperCase));
}

}  // namespace

std::string CheckTemplate(std::string_view text) {
    for (std::size_t at = text.find('%'); at != std::string_view::npos;
         at = text.find('%', at + 2)) {
        if (at + 1 == text.size()) return "'--template' ends in a lone '%' (write '%%' for one)";
        // strchr also finds the zero that ends kPlaceholders, so a zero byte after "%" has to be
        // refused separately.
        if (!std::strchr(kPlaceholders, text[at + 1]) || text[at + 1] == '\0') {
            return "unknown placeholder '%" + std::string(1, text[at + 1]) +
                   "' in '--template' (%d, %D, %n, %N, %r, %l, %b, %s or %%)";
        }
    }
    return {};
}

// Pairs are skipped as in CheckTemplate: "%%s" writes a literal "%s" and gives false, while "%%%s"
// gives true.
bool TemplateWritesName(std::string_view text) {
    for (std::size_t at = text.find('%'); at != std::string_view::npos && at + 1 < text.size();
         at = text.find('%', at + 2)) {
        if (text[at + 1] == 's') return true;
    }
    return false;
}

void AppendTemplate(std::string& out, std::string_view text, const GUID& guid,
                    std::string_view name) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        // A "%" at the very end has no letter after it and is copied as it stands.
        if (text[at] != '%' || at + 1 == text.size()) {
            out += text[at];
            continue;
        }
        // Moves on to the letter here, and the loop then steps past it: "%s=%n" writes the name,
        // "=", and the hex form.
        switch (text[++at]) {
            case 'd':
                AppendForm(out, guid, OutputForm::kPlain, false);
                break;
            case 'D':
                AppendForm(out, guid, OutputForm::kPlain, true);
                break;
            case 'n':
                AppendForm(out, guid, OutputForm::kHex, false);
                break;
            case 'N':
                AppendForm(out, guid, OutputForm::kHex, true);
                break;
            case 'r':
                out += FormatRegistryText(guid);
                break;
            case 'l':
                out += FormatValueList(guid);
                break;
            case 'b':
                out += FormatBracedValueList(guid);
                break;
            case 's':
                // The name goes straight to the output and is not scanned, so a "%d" inside it
                // stays as it is.
                out += name;
                break;
            default:
                // An unknown letter would also end here and lose its "%", so "%x" would give "x";
                // CheckTemplate refuses such a template.
                out += text[at];  // "%%"
                break;
        }
    }
}

}  // namespace morvik::cli
