// The walk on a POSIX system: each subfolder opened by its name in its parent, held open while the
// walk is in it, so that no path grows past PATH_MAX, and no link is followed to a folder. A file
// whose folder the walk has left is opened by its path, or, past PATH_MAX, from the walk's start
// one folder at a time.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "find/folder_listing.h"

namespace morvik::cli {

struct OpenFolder {
    explicit OpenFolder(int folder) : descriptor(folder) {}
    ~OpenFolder() { ::close(descriptor); }
    OpenFolder(const OpenFolder&) = delete;
    OpenFolder& operator=(const OpenFolder&) = delete;

    int descriptor;
};

namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

// What an entry of the listing is, asking the system only when the listing does not say, and
// for a link, what it leads to.
bool KindOf(int folder, const dirent& entry, ListedKind& kind) {
    unsigned char type = entry.d_type;
    struct stat status;
    if (type == DT_UNKNOWN) {
        if (::fstatat(folder, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) return false;
        type = S_ISLNK(status.st_mode)   ? DT_LNK
               : S_ISDIR(status.st_mode) ? DT_DIR
               : S_ISREG(status.st_mode) ? DT_REG
                                         : DT_UNKNOWN;
    }
    if (type == DT_REG || type == DT_DIR) {
        kind = type == DT_REG ? ListedKind::kFile : ListedKind::kFolder;
        return true;
    }
    // A link is read when it leads to a file; one that leads nowhere or round in a loop is
    // passed over silently, as grep -r passes it over.
    if (type == DT_LNK && ::fstatat(folder, entry.d_name, &status, 0) == 0 &&
        S_ISREG(status.st_mode)) {
        kind = ListedKind::kFile;
        return true;
    }
    return false;
}

FolderListing List(int descriptor) {
    FolderListing listing;
    if (descriptor < 0) {
        listing.problem = Reason(errno);
        return listing;
    }
    listing.folder = std::make_shared<const OpenFolder>(descriptor);
    // The listing reads through a copy of the descriptor, which closedir closes, so that the
    // folder stays open for its files without the listing's buffer.
    const int copy = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    DIR* const folder = copy < 0 ? nullptr : ::fdopendir(copy);
    if (!folder) {
        listing.problem = Reason(errno);
        if (copy >= 0) ::close(copy);
        return listing;
    }
    for (;;) {
        errno = 0;
        const dirent* const entry = ::readdir(folder);
        if (!entry) {
            if (errno != 0) listing.problem = Reason(errno);
            break;
        }
        if (entry->d_name[0] == '.') continue;
        ListedKind kind;
        if (KindOf(descriptor, *entry, kind)) listing.names.push_back({entry->d_name, kind});
    }
    ::closedir(folder);
    std::sort(listing.names.begin(), listing.names.end(),
              [](const ListedName& a, const ListedName& b) { return a.name < b.name; });
    return listing;
}

// Closes `descriptor`, keeping errno as it was.
void CloseKeepingError(int descriptor) {
    const int error = errno;
    ::close(descriptor);
    errno = error;
}

// Opens the file of `entry` whose path is too long for the system: from the folder the walk
// started from, one folder at a time, none of them taken through a link, as the walk took none.
int OpenFromRoot(const FileEntry& entry) {
    const std::string& path = entry.path;
    const std::string root = entry.rootLength == 0 ? "." : path.substr(0, entry.rootLength);
    int folder = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    std::size_t start = path.find_first_not_of('/', entry.rootLength);
    for (std::size_t end; folder >= 0 && (end = path.find('/', start)) != std::string::npos;
         start = path.find_first_not_of('/', end)) {
        const std::string name = path.substr(start, end - start);
        const int inner =
            ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        CloseKeepingError(folder);
        folder = inner;
    }
    if (folder < 0) return -1;
    const int file = ::openat(folder, entry.name.c_str(), O_RDONLY | O_CLOEXEC);
    CloseKeepingError(folder);
    return file;
}

}  // namespace

bool IsFolderPath(const std::string& path) {
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

FolderListing ListNamedFolder(const std::string& path) {
    return List(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

FolderListing ListSubfolder(const OpenFolder& parent, const std::string& name) {
    return List(
        ::openat(parent.descriptor, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (!folder.empty() && folder.back() == '/') return folder + name;
    return folder + "/" + name;
}

int OpenEntry(const FileEntry& entry) {
    if (const std::shared_ptr<const OpenFolder> folder = entry.folder.lock()) {
        return ::openat(folder->descriptor, entry.name.c_str(), O_RDONLY | O_CLOEXEC);
    }
    const int file = ::open(entry.path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file >= 0 || errno != ENAMETOOLONG) return file;
    return OpenFromRoot(entry);
}

}  // namespace morvik::cli
