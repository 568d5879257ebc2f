// The forms morvik-cli writes: the dialog's four and the plain 36-character text.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "guid_forms.h"

namespace morvik::cli {

enum class OutputForm {
    kImplementOleCreate = kImplementOleCreateForm,
    kDefineGuid = kDefineGuidForm,
    kStaticConstGuid = kStaticConstGuidForm,
    kRegistry = kRegistryForm,
    // "0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5": no braces, lower case, as RFC 9562 writes a UUID.
    kPlain,
};

// "1"/"olecreate", "2"/"define", "3"/"struct", "4"/"registry" or "plain".
std::optional<OutputForm> FormNamed(std::string_view name);

OutputForm OutputFormOf(GuidForm form);

// Forms 1 to 3 take several lines, and an empty line between two texts.
bool IsMultiLine(OutputForm form);

// Writes the text of `guid` in `form` into `out` (kMaxGuidFormLength bytes), without a line break
// at the end; returns its length.
std::size_t WriteOutputForm(char* out, const GUID& guid, OutputForm form, LineBreak lineBreak);

}  // namespace morvik::cli
