// The forms morvik-cli writes: the dialog's four, and the texts other languages and tools use.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "forms/guid_forms.h"

namespace morvik::cli {

enum class OutputForm {
    kImplementOleCreate,  // the dialog's forms 1 to 4
    kDefineGuid,
    kStaticConstGuid,
    kRegistry,
    kPlain,   // 0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5, as RFC 9562 writes a UUID
    kUrn,     // urn:uuid:0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5
    kHex,     // 0a1b2c3d00e54f608a0900b1c2d3e4f5
    kIdl,     // uuid(0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5)
    kCSharp,  // [Guid("0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5")]
};

// The names -f takes, as the help lists them: "1 or olecreate, 2 or define, ...".
extern const char kFormNames[];

std::optional<OutputForm> FormNamed(std::string_view name);

// The output form of one of the dialog's forms.
OutputForm OutputFormOf(GuidForm form);

// Forms 1 to 3 take several lines, and an empty line between two texts.
bool IsMultiLine(OutputForm form);

// The longest text of any form without names, in bytes.
constexpr std::size_t kMaxOutputFormLength = kMaxGuidFormLength;

// Writes the text of `guid` in `form` into `out` (kMaxOutputFormLength bytes), without a line
// break at the end; returns its length. `upperCase` writes the hex digits of the forms beyond the
// dialog's in upper case (the dialog's four never change).
std::size_t WriteOutputForm(char* out, const GUID& guid, OutputForm form, LineBreak lineBreak,
                            bool upperCase = false);

// What fills the markers of forms 1 to 3: `symbol` stands for "<<name>>" and "<<class>>",
// `externalName` for "<<external_name>>", written as the C string literal IMPLEMENT_OLECREATE
// takes. An empty one leaves its marker.
struct FormNames {
    std::string symbol;
    std::string externalName;

    bool empty() const { return symbol.empty() && externalName.empty(); }
};

// The text of `guid` in `form` with the markers filled.
std::string NamedOutputForm(const GUID& guid, OutputForm form, LineBreak lineBreak,
                            const FormNames& names, bool upperCase = false);

// `text` as a C string literal: in quotes, with "\" and quotes escaped, and every byte that is not
// printable ASCII written as an octal escape, so that the literal says exactly these bytes.
std::string CStringLiteral(std::string_view text);

}  // namespace morvik::cli
