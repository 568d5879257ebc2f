// What kind of file a text is, told by its name: a few conventions hold only in files of some
// kinds (a firmware module's [Defines], a project file's <ProjectGuid>), and are not looked for
// anywhere else, so that source files pay nothing for them.
#pragma once

#include <cstdint>
#include <string_view>

namespace morvik {

enum class FileKind : std::uint8_t {
    kSource,       // anything else: read as C, C++, C#, IDL and what looks like them
    kFirmware,     // .inf, .dec, .dsc, .fdf: INI-like sections, "#" comments
    kProject,      // *.*proj: MSBuild XML
    kSolutionXml,  // .slnx
    kWix,          // .wxs, .wxi
    kCSharp,       // .cs: read as source, and the types around each place followed
};

// A set of kinds, one bit each.
using FileKinds = std::uint8_t;

constexpr FileKinds KindBit(FileKind kind) {
    return static_cast<FileKinds>(1u << static_cast<unsigned>(kind));
}

// From the extension of the path's last name, in any case.
FileKind FileKindOf(std::string_view path);

}  // namespace morvik
