// morvik-cli find's walk where trees are hard: links that lead nowhere or in a loop, a folder
// listing that fails part-way, a tree deeper than PATH_MAX (and its files opened after the walk
// has left their folders), and an output that fails in the middle of a large tree. Links and the
// system's limits are Linux's here.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "program_run.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "find/folder_listing.h"
#include "find/tree_walker.h"
#endif

namespace morvik::cli::test {
namespace {

const std::string kWidget = "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}";

#ifndef _WIN32

namespace fs = std::filesystem;

std::string Root() {
    return TestFolder() + "/walk";
}

void Put(const std::string& path, const std::string& bytes) {
    const fs::path full(Root() + "/" + path);
    fs::create_directories(full.parent_path());
    WriteFile(full.string(), bytes);
}

ProgramRun Find(const std::vector<std::string>& arguments,
                OutputTarget target = OutputTarget::kFile) {
    std::vector<std::string> all = {"find"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    return RunProgram(ProgramPath(), all, Root(), "", target);
}

#ifdef MORVIK_LISTING_SHIM
const char* const kListingShim = MORVIK_LISTING_SHIM;
#else
const char* const kListingShim = nullptr;  // no LD_PRELOAD on this system
#endif

// Environment variables for the programs run in a scope, and the listing library loaded into
// them.
class ShimmedRuns {
  public:
    explicit ShimmedRuns(const std::vector<std::pair<std::string, std::string>>& variables)
        : m_variables(variables) {
        ::setenv("LD_PRELOAD", kListingShim, 1);
        for (const auto& [name, value] : m_variables) ::setenv(name.c_str(), value.c_str(), 1);
    }
    ~ShimmedRuns() {
        ::unsetenv("LD_PRELOAD");
        for (const auto& variable : m_variables) ::unsetenv(variable.first.c_str());
    }
    ShimmedRuns(const ShimmedRuns&) = delete;
    ShimmedRuns& operator=(const ShimmedRuns&) = delete;

  private:
    std::vector<std::pair<std::string, std::string>> m_variables;
};

// A link that leads nowhere and one that leads round in a loop are passed over silently, as grep
// -r passes them over, and every entry listed after them is still read.
TEST(FindWalk, PassesOverLinksThatLeadNowhereAndReadsWhatFollows) {
    Put("links/a.h", kWidget + "\n");
    Put("links/d.h", "x " + kWidget + "\n");
    Put("links/sub/f.h", "xx " + kWidget + "\n");
    fs::create_symlink("nowhere", Root() + "/links/b-dangling");
    fs::create_symlink("c-loop", Root() + "/links/c-loop");
    fs::create_symlink("d.h", Root() + "/links/e-file-link");
    fs::create_symlink("../links", Root() + "/links/sub/folder-link");
    fs::create_symlink("g-loop", Root() + "/links/sub/h-loop");
    fs::create_symlink("h-loop", Root() + "/links/sub/g-loop");
    Put("links/sub/z.h", "xxx " + kWidget + "\n");

    const ProgramRun run = Find({"links"});
    EXPECT_EQ(run.out, "links/a.h:1:1: " + kWidget + "\nlinks/d.h:1:3: " + kWidget +
                           "\nlinks/e-file-link:1:3: " + kWidget + "\nlinks/sub/f.h:1:4: " +
                           kWidget + "\nlinks/sub/z.h:1:5: " + kWidget + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);

    // Named on the command line, the same link is an error, as grep's.
    const ProgramRun named = Find({"links/b-dangling", "links/a.h"});
    EXPECT_EQ(named.out, "links/a.h:1:1: " + kWidget + "\n");
    EXPECT_EQ(named.err, "morvik-cli: links/b-dangling: No such file or directory\n");
    EXPECT_EQ(named.status, 2);
}

// A folder whose listing fails part-way: the message, what was listed is read, status 2.
TEST(FindWalk, ReadsWhatWasListedWhenAListingFailsPartWay) {
    if (!kListingShim) GTEST_SKIP() << "needs LD_PRELOAD to make a listing fail";
    const std::vector<std::string> names = {"a.h", "b.h", "c.h", "d.h", "e.h", "f.h"};
    for (const std::string& name : names) Put("partial/" + name, kWidget + "\n");
    Put("partial-after/g.h", kWidget + "\n");

    ProgramRun run;
    {
        const ShimmedRuns shim({{std::string("MORVIK_SHIM_LISTING_FAILS_AFTER"), "3"}});
        run = Find({"partial", "partial-after/g.h"});
    }
    EXPECT_EQ(run.err, "morvik-cli: partial: Input/output error\n");
    EXPECT_EQ(run.status, 2);
    // Which three the listing gave first is the file system's choice; they come in the order of
    // their names, and the named file after the folder is read too.
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t lf; (lf = run.out.find('\n', start)) != std::string::npos; start = lf + 1) {
        lines.push_back(run.out.substr(start, lf - start));
    }
    ASSERT_EQ(lines.size(), 4u) << run.out;
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.begin() + 3)) << run.out;
    for (std::size_t k = 0; k < 3; ++k) {
        const std::string name = lines[k].substr(0, lines[k].find(':'));
        EXPECT_EQ(lines[k], name + ":1:1: " + kWidget);
        EXPECT_EQ(name.rfind("partial/", 0), 0u) << name;
        EXPECT_NE(std::find(names.begin(), names.end(), name.substr(8)), names.end()) << name;
    }
    EXPECT_EQ(lines[3], "partial-after/g.h:1:1: " + kWidget);
}

// Folders nested past PATH_MAX below Root()/`top`, made, and removed, one level at a time by name
// in its parent, as no whole path reaches them; the deepest holds bottom.h, with `text`.
class DeepTree {
  public:
    static inline const std::string kLevel = std::string(200, 'd');

    DeepTree(const std::string& top, const std::string& text) : path(top) {
        fs::create_directories(Root() + "/" + top);
        folders.push_back(::open((Root() + "/" + top).c_str(), O_RDONLY | O_DIRECTORY));
        for (int k = 0; k < PATH_MAX / 200 + 5 && folders.back() >= 0; ++k) {
            if (::mkdirat(folders.back(), kLevel.c_str(), 0755) != 0) return;
            folders.push_back(::openat(folders.back(), kLevel.c_str(), O_RDONLY | O_DIRECTORY));
            path += "/" + kLevel;
        }
        const int file = ::openat(folders.back(), "bottom.h", O_WRONLY | O_CREAT, 0644);
        if (file < 0) return;
        made = ::write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
               path.size() > static_cast<std::size_t>(PATH_MAX);
        ::close(file);
    }
    ~DeepTree() {
        ::unlinkat(folders.back(), "bottom.h", 0);
        for (std::size_t k = folders.size() - 1; k > 0; --k) {
            ::close(folders[k]);
            ::unlinkat(folders[k - 1], kLevel.c_str(), AT_REMOVEDIR);
        }
        ::close(folders[0]);
    }
    DeepTree(const DeepTree&) = delete;
    DeepTree& operator=(const DeepTree&) = delete;

    bool made = false;
    std::string path;          // of the deepest folder, from Root()
    std::vector<int> folders;  // each level, open, `top` first
};

// A tree deeper than PATH_MAX is read whole, in the order of the walk.
TEST(FindWalk, ReadsATreeDeeperThanPathMax) {
    Put("deep/top.h", kWidget + "\n");
    ProgramRun run;
    std::string path;
    {
        const DeepTree deep("deep", "  " + kWidget + "\n");
        ASSERT_TRUE(deep.made);
        path = deep.path;
        run = Find({"deep"});
    }
    EXPECT_EQ(run.out, path + "/bottom.h:1:3: " + kWidget + "\ndeep/top.h:1:1: " + kWidget + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.status, 0);
}

// The bytes of the file of `entry` as find opens it, or why it could not be opened.
std::string ReadEntry(const FileEntry& entry) {
    const int file = OpenEntry(entry);
    if (file < 0) return std::string("error: ") + std::strerror(errno);
    std::string bytes;
    char buffer[256];
    for (ssize_t got; (got = ::read(file, buffer, sizeof buffer)) > 0;) bytes.append(buffer, got);
    ::close(file);
    return bytes;
}

// A file that waited to be searched until the walk had left its folder, as files do in find's
// window, is opened by its path; one whose path is past PATH_MAX, from the folder the walk
// started from, one folder at a time, and never through a link to a folder.
TEST(FindWalk, OpensAFileAfterTheWalkHasLeftItsFolder) {
    Put("left/top.h", "top\n");
    const DeepTree deep("left", "bottom\n");
    ASSERT_TRUE(deep.made);
    std::vector<FileEntry> entries;
    TreeWalker walker({Root() + "/left"});
    for (FileEntry entry; walker.Next(entry);) entries.push_back(entry);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].path, Root() + "/" + deep.path + "/bottom.h");
    for (const FileEntry& entry : entries) ASSERT_TRUE(entry.folder.expired()) << entry.path;

    EXPECT_EQ(ReadEntry(entries[0]), "bottom\n");
    EXPECT_EQ(ReadEntry(entries[1]), "top\n");

    // The first folder below the start moved, and a link to it put in its place.
    const int top = deep.folders[0];
    ASSERT_EQ(::renameat(top, DeepTree::kLevel.c_str(), top, "moved"), 0);
    ASSERT_EQ(::symlinkat("moved", top, DeepTree::kLevel.c_str()), 0);
    const std::string throughLink = ReadEntry(entries[0]);
    ::unlinkat(top, DeepTree::kLevel.c_str(), 0);
    ::renameat(top, "moved", top, DeepTree::kLevel.c_str());
    EXPECT_EQ(throughLink, "error: Not a directory");
}

// An output that fails (a full disk) ends find at once: with the message and status 2, and the
// walk stopped, not carried on through the rest of the tree.
TEST(FindWalk, StopsTheWalkWhenTheOutputFails) {
    if (!kListingShim) GTEST_SKIP() << "needs LD_PRELOAD to count the entries listed";
    constexpr int kFolders = 2000;
    constexpr int kFilesPerFolder = 100;
    for (int folder = 0; folder < kFolders; ++folder) {
        const std::string name = Root() + "/big/" + std::to_string(10000 + folder);
        fs::create_directories(name);
        for (int k = 0; k < kFilesPerFolder; ++k) {
            WriteFile(name + "/" + std::to_string(100 + k) + ".h", kWidget + "\n");
        }
    }
    const std::string countFile = Root() + "/listed.txt";
    ProgramRun run;
    {
        const ShimmedRuns shim({{std::string("MORVIK_SHIM_LISTED_COUNT"), countFile}});
        run = Find({"big"}, OutputTarget::kFullDevice);
    }
    EXPECT_EQ(run.err, "morvik-cli: write error: No space left on device\n");
    EXPECT_EQ(run.status, 2);
    // The output fails at its first full buffer (1 MiB, about 20,000 lines): the walk may have
    // gone a little further, never through the tree's 202,000 entries.
    const std::string listed = ReadFile(countFile);
    ASSERT_FALSE(listed.empty());
    EXPECT_LT(std::stol(listed), kFolders * kFilesPerFolder / 4) << listed;
    fs::remove_all(Root() + "/big");
}

#else

TEST(FindWalk, NeedsLinuxForLinksListingFailuresAndPathMax) {
    GTEST_SKIP() << "symbolic links, LD_PRELOAD and PATH_MAX are tested on Linux";
}

#endif

}  // namespace
}  // namespace morvik::cli::test
