/*
 * Looks up form names and writes a GUID's text in one of five forms. The first four OutputForm
 * values equal their GuidForm counterparts, so plain casts convert between them and WriteGuidForm
 * does the work. Only kPlain is made here, from the registry text.
 */
#include "output_form.h"

namespace morvik::cli {

namespace {

struct FormName {
    const char* name;
    OutputForm form;
};

const FormName kFormNames[] = {
    {"1", OutputForm::kImplementOleCreate}, {"olecreate", OutputForm::kImplementOleCreate},
    {"2", OutputForm::kDefineGuid},         {"define", OutputForm::kDefineGuid},
    {"3", OutputForm::kStaticConstGuid},    {"struct", OutputForm::kStaticConstGuid},
    {"4", OutputForm::kRegistry},           {"registry", OutputForm::kRegistry},
    {"plain", OutputForm::kPlain},
};

}  // namespace

std::optional<OutputForm> FormNamed(std::string_view name) {
    for (const FormName& entry : kFormNames) {
        if (name == entry.name) return entry.form;
    }
    return std::nullopt;
}

OutputForm OutputFormOf(GuidForm form) {
    // Holds only while the header gives each dialog form the same value in both enumerations.
    return static_cast<OutputForm>(form);
}

bool IsMultiLine(OutputForm form) {
    return form == OutputForm::kImplementOleCreate || form == OutputForm::kDefineGuid ||
           form == OutputForm::kStaticConstGuid;
}

std::size_t WriteOutputForm(char* out, const GUID& guid, OutputForm form, LineBreak lineBreak) {
    if (form != OutputForm::kPlain) {
        return WriteGuidForm(out, guid, static_cast<GuidForm>(form), lineBreak);
    }
    // The registry text without its braces, its hex letters in lower case.
    char registry[kMaxGuidFormLength];
    WriteGuidForm(registry, guid, kRegistryForm, lineBreak);
    constexpr std::size_t kPlainLength = 36;
    for (std::size_t i = 0; i < kPlainLength; ++i) {
        // Index 0 is the opening brace, so the 36 characters wanted (32 digits and 4 hyphens)
        // stand at 1 to 36.
        const char c = registry[1 + i];
        out[i] = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return kPlainLength;
}

}  // namespace morvik::cli
