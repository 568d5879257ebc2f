// Names that are files: a path written in a solution resolved from the solution's folder, and
// the stem find shows for it.
#include "names/file_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace morvik {
namespace {

// A path with "/" between names, as the system writes it.
std::string Native(std::string path) {
#ifdef _WIN32
    for (char& c : path) {
        if (c == '/') c = '\\';
    }
#endif
    return path;
}

TEST(FileNamesTest, ResolvesAWrittenPathFromTheFilesFolder) {
    const struct {
        const char* file;
        const char* written;
        const char* resolved;  // "/" between names
    } cases[] = {
        {"tree/App.sln", "App\\App.vcxproj", "tree/App/App.vcxproj"},
        {"tree/App.sln", "App/App.vcxproj", "tree/App/App.vcxproj"},
        {"tree/build/App.sln", "..\\src\\.\\App\\App.vcxproj", "tree/src/App/App.vcxproj"},
        {"App.sln", "..\\..\\x.csproj", "../../x.csproj"},
        {"./tree//App.sln", "App.vcxproj", "tree/App.vcxproj"},
        {"/abs/App.sln", "a\\b.vcxproj", "/abs/a/b.vcxproj"},
        {"tree/App.sln", "\\rooted\\b.vcxproj", "/rooted/b.vcxproj"},
        // A project file's own name resolves to its own path.
        {"tree/App/./App.vcxproj", "App.vcxproj", "tree/App/App.vcxproj"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + c.written);
        EXPECT_EQ(ResolvePathFrom(c.file, c.written), Native(c.resolved));
    }
}

TEST(FileNamesTest, StemIsTheLastNameWithoutItsExtension) {
    const struct {
        const char* path;
        const char* stem;
    } cases[] = {
        {"tree/App.vcxproj", "App"}, {"a\\b\\App.Core.csproj", "App.Core"}, {"App", "App"},
        {"tree/.hidden", ".hidden"}, {"tree/App.sln.vcxproj", "App.sln"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(PathStem(c.path), c.stem);
    }
}

// Only occurrences a convention named by a file change: the name is the stem, the scope the path.
TEST(FileNamesTest, NamesByFileOnlyWhatAConventionNamedSo) {
    std::vector<GuidOccurrence> found(3);
    found[0].name = "Widget";
    found[1].nameSource = NameSource::kThisFile;
    found[2].name = "Lib\\Lib.vcxproj";
    found[2].nameSource = NameSource::kPathInText;
    for (GuidOccurrence& occurrence : found) NameByFile("tree/App/App.vcxproj", occurrence);
    EXPECT_EQ(found[0].name, "Widget");
    EXPECT_EQ(found[0].nameScope, "");
    EXPECT_EQ(found[1].name, "App");
    EXPECT_EQ(found[1].nameScope, Native("tree/App/App.vcxproj"));
    EXPECT_EQ(found[2].name, "Lib");
    EXPECT_EQ(found[2].nameScope, Native("tree/App/Lib/Lib.vcxproj"));
}

}  // namespace
}  // namespace morvik
