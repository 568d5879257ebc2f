// --template: a text of the user's own, written for each GUID with its placeholders filled.
//   %d plain, lower case     %D plain, upper case     %n 32 digits, lower   %N 32 digits, upper
//   %r the registry form     %l the value list of forms 1 and 2          %b form 3's braced list
//   %s the name              %% a percent sign
#pragma once

#include <string>
#include <string_view>

#include "forms/guid_forms.h"

namespace morvik::cli {

// What is wrong with a template (a "%" that starts no placeholder), or nothing.
std::string CheckTemplate(std::string_view text);

// Whether the template writes the name: a "%s" stands in it.
bool TemplateWritesName(std::string_view text);

// Appends `text` with its placeholders filled for `guid`; `name` fills "%s". The template must
// have passed CheckTemplate.
void AppendTemplate(std::string& out, std::string_view text, const GUID& guid,
                    std::string_view name);

}  // namespace morvik::cli
