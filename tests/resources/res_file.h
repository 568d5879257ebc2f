// Reads a compiled resource file (.res): the sequence of RESOURCEHEADER records and their data
// that resource compilers write before the linker places them in an executable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace morvik_res {

// A resource type or name: a 16-bit ordinal or a string.
struct ResourceId {
    bool isOrdinal = false;
    std::uint16_t ordinal = 0;
    std::u16string name;
};

bool operator<(const ResourceId& a, const ResourceId& b);
bool operator==(const ResourceId& a, const ResourceId& b);
std::string ToText(const ResourceId& id);

// What of a resource reaches the executable: its type, name, language and bytes. The memory
// flags, version and characteristics fields stay behind in the .res file.
struct Resource {
    ResourceId type;
    ResourceId name;
    std::uint16_t language = 0;
    std::vector<unsigned char> data;
};

// Reads every resource of a .res file, skipping the empty resource that opens it. Returns false,
// with the reason in `error`, when the bytes are not a resource file or end early.
bool ReadResFile(const std::vector<unsigned char>& bytes, std::vector<Resource>& resources,
                 std::string& error);

}  // namespace morvik_res
