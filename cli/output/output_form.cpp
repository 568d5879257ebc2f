/*
 * Turns form names into OutputForm values and GUIDs into text held in memory. WriteOutputForm
 * passes the dialog's four forms to WriteGuidForm and builds the others from the plain text plus a
 * prefix and suffix. NamedOutputForm runs it into a local buffer and then fills the markers of the
 * multi-line forms. The first four rows of kForms, the entries of kDialogForms and the first four
 * OutputForm values must keep one order, because both tables are indexed by position.
 */
#include "output/output_form.h"

#include <cstring>

namespace morvik::cli {

namespace {

struct FormRow {
    const char* number;  // null: none
    const char* name;
    OutputForm form;
};

// A name added here must also go into kFormNames below, which is separate text.
const FormRow kForms[] = {
    {"1", "olecreate", OutputForm::kImplementOleCreate},
    {"2", "define", OutputForm::kDefineGuid},
    {"3", "struct", OutputForm::kStaticConstGuid},
    {"4", "registry", OutputForm::kRegistry},
    {nullptr, "plain", OutputForm::kPlain},
    {nullptr, "urn", OutputForm::kUrn},
    {nullptr, "hex", OutputForm::kHex},
    {nullptr, "idl", OutputForm::kIdl},
    {nullptr, "csharp", OutputForm::kCSharp},
};

// The dialog's forms in the order of their numbers.
const GuidForm kDialogForms[] = {kImplementOleCreateForm, kDefineGuidForm, kStaticConstGuidForm,
                                 kRegistryForm};

// The text around the plain text of the forms other languages use.
struct Wrapping {
    const char* before;
    const char* after;
    bool hyphens;
};

// The default serves kPlain; the dialog's forms return from WriteOutputForm before they get here.
Wrapping WrappingOf(OutputForm form) {
    switch (form) {
        case OutputForm::kUrn:
            return {"urn:uuid:", "", true};
        case OutputForm::kHex:
            return {"", "", false};
        case OutputForm::kIdl:
            return {"uuid(", ")", true};
        case OutputForm::kCSharp:
            return {"[Guid(\"", "\")]", true};
        default:
            return {"", "", true};
    }
}

// Copies without the terminating zero and returns the position after the last byte, so calls can
// be chained.
char* WriteText(char* out, const char* text) {
    const std::size_t length = std::strlen(text);
    std::memcpy(out, text, length);
    return out + length;
}

// The search goes on after the inserted text, so a replacement that holds the marker itself cannot
// make the loop run forever.
void ReplaceAll(std::string& text, std::string_view marker, const std::string& by) {
    for (std::size_t at = text.find(marker); at != std::string::npos;
         at = text.find(marker, at + by.size())) {
        text.replace(at, marker.size(), by);
    }
}

}  // namespace

const char kFormNames[] =
    "1 or olecreate, 2 or define, 3 or struct, 4 or registry, plain, urn, hex, idl or csharp";

// The match is exact and case-sensitive. The null test must come first, since comparing with a
// null `number` would read through a null pointer.
std::optional<OutputForm> FormNamed(std::string_view name) {
    for (const FormRow& row : kForms) {
        if (name == row.name || (row.number && name == row.number)) return row.form;
    }
    return std::nullopt;
}

OutputForm OutputFormOf(GuidForm form) {
    for (int k = 0; k < 4; ++k) {
        if (kDialogForms[k] == form) return kForms[k].form;
    }
    return OutputForm::kRegistry;
}

bool IsMultiLine(OutputForm form) {
    return form == OutputForm::kImplementOleCreate || form == OutputForm::kDefineGuid ||
           form == OutputForm::kStaticConstGuid;
}

std::size_t WriteOutputForm(char* out, const GUID& guid, OutputForm form, LineBreak lineBreak,
                            bool upperCase) {
    const int index = static_cast<int>(form);
    if (index < 4) return WriteGuidForm(out, guid, kDialogForms[index], lineBreak);

    const Wrapping wrapping = WrappingOf(form);
    char* const begin = out;
    out = WriteText(out, wrapping.before);
    // Exactly 36 characters with no terminator: 32 digits and 4 hyphens. Dropping the hyphens
    // leaves 32 for kHex, while kCSharp gives 7 + 36 + 3 = 46.
    char plain[36];
    WritePlainText(plain, guid, upperCase);
    for (std::size_t i = 0; i < sizeof plain; ++i) {
        if (plain[i] != '-' || wrapping.hyphens) *out++ = plain[i];
    }
    out = WriteText(out, wrapping.after);
    return static_cast<std::size_t>(out - begin);
}

std::string NamedOutputForm(const GUID& guid, OutputForm form, LineBreak lineBreak,
                            const FormNames& names, bool upperCase) {
    // The buffer has room only for the text with its markers; names of any length go in
    // afterwards, in the growing string.
    char text[kMaxOutputFormLength];
    std::string named(text, WriteOutputForm(text, guid, form, lineBreak, upperCase));
    if (!IsMultiLine(form)) return named;
    if (!names.symbol.empty()) {
        ReplaceAll(named, "<<name>>", names.symbol);
        ReplaceAll(named, "<<class>>", names.symbol);
    }
    if (!names.externalName.empty()) {
        ReplaceAll(named, "<<external_name>>", CStringLiteral(names.externalName));
    }
    return named;
}

std::string CStringLiteral(std::string_view text) {
    std::string literal = "\"";
    for (const char c : text) {
        // Unsigned, so that bytes from 0x80 up shift to digits from 0 to 3. Byte 0xE9 is 233: 233
        // >> 6 is 3, (233 >> 3) & 7 is 5 and 233 & 7 is 1, which gives \351.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (byte >= 0x20 && byte < 0x7F) {
            // "??" could start a trigraph in older C; an escaped "?" never does.
            if (c == '?') literal += '\\';
            literal += c;
        } else {
            // Three octal digits always: a digit that follows cannot join the escape.
            literal += '\\';
            literal += static_cast<char>('0' + (byte >> 6));
            literal += static_cast<char>('0' + ((byte >> 3) & 7));
            literal += static_cast<char>('0' + (byte & 7));
        }
    }
    return literal + "\"";
}

}  // namespace morvik::cli
