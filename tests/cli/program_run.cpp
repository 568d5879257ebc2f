#include "program_run.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace morvik::cli::test {

// Paths are UTF-8 on both systems; Windows opens them by their UTF-16 names.
std::string ReadFile(const std::string& path) {
    std::ifstream file(std::filesystem::u8path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(std::filesystem::u8path(path), std::ios::binary) << bytes;
}

}  // namespace morvik::cli::test
