// Compares two compiled resource files by what reaches the executable: the same resources, each
// with the same language and the same bytes, in whatever order the compilers wrote them.
// Usage: compare_res A.res B.res; exit status 0 when they agree, 1 when not, 2 on a read error.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "res_file.h"

namespace {

using morvik_res::Resource;
using morvik_res::ResourceId;

using Key = std::tuple<ResourceId, ResourceId, std::uint16_t>;

std::string Describe(const Key& key) {
    return "type " + ToText(std::get<0>(key)) + ", name " + ToText(std::get<1>(key)) +
           ", language " + std::to_string(std::get<2>(key));
}

bool Load(const char* path, std::map<Key, std::vector<unsigned char>>& byKey) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(file),
                                           std::istreambuf_iterator<char>()};
    std::vector<Resource> resources;
    std::string error;
    if (!file || !morvik_res::ReadResFile(bytes, resources, error)) {
        std::cerr << path << ": " << (file ? error : "cannot read") << "\n";
        return false;
    }
    for (Resource& resource : resources) {
        const Key key{resource.type, resource.name, resource.language};
        if (!byKey.emplace(key, std::move(resource.data)).second) {
            std::cerr << path << ": " << Describe(key) << " appears twice\n";
            return false;
        }
    }
    return true;
}

// The offset of the first byte in which two resources differ, or their common length.
std::size_t FirstDifference(const std::vector<unsigned char>& a,
                            const std::vector<unsigned char>& b) {
    const auto mismatch =
        std::mismatch(a.begin(), a.begin() + std::min(a.size(), b.size()), b.begin());
    return static_cast<std::size_t>(mismatch.first - a.begin());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: compare_res A.res B.res\n";
        return 2;
    }
    std::map<Key, std::vector<unsigned char>> first;
    std::map<Key, std::vector<unsigned char>> second;
    if (!Load(argv[1], first) || !Load(argv[2], second)) return 2;

    if (first.empty()) {
        std::cout << argv[1] << " holds no resource\n";
        return 1;
    }
    int differences = 0;
    for (const auto& [key, data] : first) {
        const auto other = second.find(key);
        if (other == second.end()) {
            std::cout << Describe(key) << ": only in " << argv[1] << "\n";
            ++differences;
        } else if (other->second != data) {
            std::cout << Describe(key) << ": " << data.size() << " and " << other->second.size()
                      << " bytes, first difference at byte " << FirstDifference(data, other->second)
                      << "\n";
            ++differences;
        }
    }
    for (const auto& entry : second) {
        if (first.count(entry.first) == 0) {
            std::cout << Describe(entry.first) << ": only in " << argv[2] << "\n";
            ++differences;
        }
    }
    if (differences != 0) return 1;
    std::cout << first.size() << " resources, the same in both\n";
    return 0;
}
