/*
 * Sorts a path into a file kind from its text alone: the last component's extension is looked up
 * in a table, then tested for a "proj" ending, and anything left over is source.
 */
#include "finder/file_kind.h"

namespace morvik {

namespace {

// Folds only `text`, and only A to Z, so `lower` must already be lower case.
bool SameFolded(std::string_view text, std::string_view lower) {
    if (text.size() != lower.size()) return false;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char c = text[k] >= 'A' && text[k] <= 'Z' ? static_cast<char>(text[k] + 32) : text[k];
        if (c != lower[k]) return false;
    }
    return true;
}

struct ExtensionKind {
    std::string_view extension;
    FileKind kind;
};

constexpr ExtensionKind kExtensions[] = {
    {"inf", FileKind::kFirmware}, {"dec", FileKind::kFirmware},     {"dsc", FileKind::kFirmware},
    {"fdf", FileKind::kFirmware}, {"slnx", FileKind::kSolutionXml}, {"wxs", FileKind::kWix},
    {"wxi", FileKind::kWix},      {"cs", FileKind::kCSharp},
};

}  // namespace

FileKind FileKindOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("/\\");
    const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    // A dot that opens the name starts no extension: ".cs" is source.
    if (dot == std::string_view::npos || dot == 0) return FileKind::kSource;
    const std::string_view extension = name.substr(dot + 1);
    for (const ExtensionKind& known : kExtensions) {
        if (SameFolded(extension, known.extension)) return known.kind;
    }
    // .csproj, .vcxproj, .wixproj, ... and MSBuild's plain .proj.
    constexpr std::string_view kProj = "proj";
    // The size test keeps the subtraction from wrapping on shorter extensions; "csproj" is
    // compared from offset 2.
    if (extension.size() >= kProj.size() &&
        SameFolded(extension.substr(extension.size() - kProj.size()), kProj)) {
        return FileKind::kProject;
    }
    return FileKind::kSource;
}

}  // namespace morvik
