// Reads the names of the DLLs an executable imports, from the file itself: its PE headers, its
// section table and its import directory. Delay-loaded DLLs are listed as well.
#pragma once

#include <string>
#include <vector>

namespace morvik_bench {

struct ImportedDlls {
    bool ok = false;
    std::string error;               // why the file could not be read, when !ok
    std::vector<std::string> names;  // as the file writes them, in the order it lists them
};

ImportedDlls ReadImportedDlls(const std::string& exePath);
// The same for the bytes of an executable already read.
ImportedDlls ReadImportedDllsFromBytes(std::vector<unsigned char> bytes);

}  // namespace morvik_bench
