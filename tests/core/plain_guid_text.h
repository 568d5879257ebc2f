// GUIDs in the text Python's uuid module writes, so that its values compare as they stand.
#pragma once

#include <cctype>
#include <string>

#include "forms/guid_forms.h"

namespace morvik {

// "0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5": the registry text without braces, lower-case.
inline std::string PlainText(const GUID& guid) {
    const std::string registry = FormatRegistryText(guid);
    std::string text = registry.substr(1, registry.size() - 2);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace morvik
