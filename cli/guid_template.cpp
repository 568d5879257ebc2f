/*
 * Checks a template for GUID output and fills it in. CheckTemplate returns the error text, or an
 * empty string for a good template; AppendTemplate reports no errors, so a template is to be
 * checked before it is used. Both read a '%' and the character after it as one pair, and their
 * sets of placeholders must be kept the same.
 */
#include "guid_template.h"

#include <cstring>

namespace morvik::cli {

namespace {

const char kPlaceholders[] = "dDnNrlbs%";

std::string PlainText(const GUID& guid, bool upperCase, bool hyphens) {
    // Exactly the 36 characters of the hyphenated form, with no room for a terminator, hence the
    // loop over the array.
    char plain[36];
    WritePlainText(plain, guid, upperCase);
    std::string text;
    for (const char c : plain) {
        if (c != '-' || hyphens) text += c;
    }
    return text;
}

}  // namespace

std::string CheckTemplate(std::string_view text) {
    // Steps over the whole pair, so the second '%' of "%%" does not start another: in "%%d" the
    // search goes on at the 'd'.
    for (std::size_t at = text.find('%'); at != std::string_view::npos;
         at = text.find('%', at + 2)) {
        if (at + 1 == text.size()) return "'--template' ends in a lone '%' (write '%%' for one)";
        // strchr also finds the string's terminator, so a NUL after the '%' needs its own test.
        if (!std::strchr(kPlaceholders, text[at + 1]) || text[at + 1] == '\0') {
            return "unknown placeholder '%" + std::string(1, text[at + 1]) +
                   "' in '--template' (%d, %D, %n, %N, %r, %l, %b, %s or %%)";
        }
    }
    return {};
}

void AppendTemplate(std::string& out, std::string_view text, const GUID& guid,
                    std::string_view name) {
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] != '%' || at + 1 == text.size()) {
            out += text[at];
            continue;
        }
        switch (text[++at]) {
            case 'd':
                out += PlainText(guid, false, true);
                break;
            case 'D':
                out += PlainText(guid, true, true);
                break;
            case 'n':
                out += PlainText(guid, false, false);
                break;
            case 'N':
                out += PlainText(guid, true, false);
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
                out += name;
                break;
            // For a checked template this is just "%%", so "%%d" comes out as "%d".
            default:
                out += text[at];  // "%%"
                break;
        }
    }
}

}  // namespace morvik::cli
