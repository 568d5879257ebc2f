// morvik-cli find: every GUID in files and folders, in every convention the finder knows, and the
// GUIDs or names that clash.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "commands.h"
#include "find/guid_groups.h"
#include "find/ordered_files.h"
#include "find/tree_walk.h"
#include "finder/guid_finder.h"
#include "output/json_text.h"
#include "system/input_file.h"

namespace morvik::cli {

namespace {

// A file met in a folder is taken as binary, and passed over, when a NUL stands in this start.
constexpr std::size_t kBinaryTestSize = 8192;
constexpr std::size_t kFindBufferSize = 1 << 20;

void AppendNumber(std::string& out, std::uint64_t value) {
    char digits[std::numeric_limits<std::uint64_t>::digits10 + 1];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// "PATH:LINE:COLUMN: {GUID} NAME", put together in place: a tree gives many of these lines.
void AppendPlace(std::string& out, const std::string& path, const GuidOccurrence& occurrence) {
    out += path;
    out += ':';
    AppendNumber(out, occurrence.line);
    out += ':';
    AppendNumber(out, occurrence.column);
    out += ": {";
    char guid[kPlainTextLength];
    out.append(guid, WritePlainText(guid, occurrence.guid, true));
    out += '}';
    if (!occurrence.name.empty()) {
        out += ' ';
        out += occurrence.name;
    }
}

void AppendJsonPlace(std::string& out, const std::string& path, const GuidOccurrence& occurrence) {
    out += "{\"path\": ";
    AppendJsonString(out, path);
    out += ", \"line\": " + std::to_string(occurrence.line);
    out += ", \"column\": " + std::to_string(occurrence.column);
    out += ", \"guid\": \"" + FormatRegistryText(occurrence.guid) + "\", \"name\": ";
    if (occurrence.name.empty()) {
        out += "null";
    } else {
        AppendJsonString(out, occurrence.name);
    }
    out += ", \"convention\": \"";
    out += GuidConventionName(occurrence.convention);
    out += "\"}";
}

// Reads the files of one thread, one after another: its buffer and its finder serve each in turn.
class FileReader {
  public:
    FileReader() : m_buffer(kFindBufferSize) {}

    // Hands over what `path` holds as the findings of file `index`.
    void Read(const std::string& path, bool named, std::size_t index, OrderedFiles& ordered);

  private:
    std::vector<char> m_buffer;
    GuidFinder m_finder;
};

void FileReader::Read(const std::string& path, bool named, std::size_t index,
                      OrderedFiles& ordered) {
    FileFindings findings;
    InputFile input(path);
    // The start of the file, long enough to tell a binary file (a pipe may hand it over in
    // several reads). Most files end within it, and need no read to say so again.
    std::size_t size = 0;
    bool ended = false;
    while (size < kBinaryTestSize && !ended) {
        const std::size_t got = input.Read(m_buffer.data() + size, m_buffer.size() - size);
        size += got;
        ended = got == 0;
    }
    const std::size_t tested = size < kBinaryTestSize ? size : kBinaryTestSize;
    if (!input.Failed() && (named || !std::memchr(m_buffer.data(), 0, tested))) {
        while (size > 0 && !ordered.Stopped()) {
            m_finder.Feed(std::string_view(m_buffer.data(), size), findings.found);
            if (!findings.found.empty()) ordered.Hand(index, findings, false);
            size = ended ? 0 : input.Read(m_buffer.data(), m_buffer.size());
        }
        // Finished in any case, so that the next file starts afresh.
        std::vector<GuidOccurrence> dropped;
        m_finder.Finish(input.Failed() ? dropped : findings.found);
    }
    if (input.Failed()) findings.problem = input.FailureReason();
    ordered.Hand(index, findings, true);
}

class FindRun {
  public:
    FindRun(const CommandLine& commandLine, TextOutput& output)
        : m_commandLine(commandLine), m_output(output), m_buffer(kFindBufferSize) {}

    int Run();

  private:
    // A file to read, or a path the walk could not look at.
    struct Entry {
        std::string path;
        bool named;
        std::string problem;
    };

    bool Grouping() const { return m_commandLine.findReport != FindReport::kOccurrences; }
    const Entry& EntryAt(std::size_t index) const {
        std::lock_guard<std::mutex> lock(m_entriesMutex);
        return m_entries[index];
    }
    void Take(const std::string& path, FileFindings& findings);
    void WriteGroups(const std::vector<Group>& groups);
    void Problem(const std::string& message) {
        ReportProblem(m_output, message);
        m_trouble = true;
    }

    const CommandLine& m_commandLine;
    TextOutput& m_output;
    std::vector<char> m_buffer;
    // Listed by the walk while threads read them: a deque, so that an entry stays put while the
    // list grows, and each look at it under the lock.
    std::deque<Entry> m_entries;
    mutable std::mutex m_entriesMutex;
    bool m_trouble = false;
    std::uint64_t m_occurrences = 0;
    // For the groups: every named occurrence, and the paths they stand in.
    std::vector<std::string> m_paths;
    std::vector<Place> m_places;
};

void FindRun::Take(const std::string& path, FileFindings& findings) {
    std::vector<GuidOccurrence>& found = findings.found;
    m_occurrences += found.size();
    if (Grouping()) {
        for (GuidOccurrence& occurrence : found) {
            if (occurrence.name.empty()) continue;
            if (m_paths.empty() || m_paths.back() != path) m_paths.push_back(path);
            m_places.push_back({m_paths.size() - 1, std::move(occurrence)});
        }
    } else if (!found.empty()) {
        std::string lines;
        for (const GuidOccurrence& occurrence : found) {
            if (m_commandLine.json) {
                AppendJsonPlace(lines, path, occurrence);
            } else {
                AppendPlace(lines, path, occurrence);
            }
            lines += '\n';
        }
        m_output.WriteLines(lines);
    }
    found.clear();
    if (!findings.problem.empty()) Problem(path + ": " + findings.problem);
}

void FindRun::WriteGroups(const std::vector<Group>& groups) {
    const bool duplicates = m_commandLine.findReport == FindReport::kDuplicates;
    std::string text;
    for (const Group& group : groups) {
        text.clear();
        if (m_commandLine.json) {
            if (duplicates) {
                text += "{\"guid\": \"" + FormatRegistryText(group.guids[0]) + "\", \"names\": [";
                for (std::size_t i = 0; i < group.names.size(); ++i) {
                    if (i > 0) text += ", ";
                    AppendJsonString(text, group.names[i]);
                }
            } else {
                text += "{\"name\": ";
                AppendJsonString(text, group.names[0]);
                text += ", \"guids\": [";
                for (std::size_t i = 0; i < group.guids.size(); ++i) {
                    text += (i > 0 ? ", \"" : "\"") + FormatRegistryText(group.guids[i]) + "\"";
                }
            }
            text += "], \"places\": [";
            for (std::size_t i = 0; i < group.places.size(); ++i) {
                const Place& place = m_places[group.places[i]];
                if (i > 0) text += ", ";
                AppendJsonPlace(text, m_paths[place.path], place.occurrence);
            }
            text += "]}\n";
        } else {
            if (duplicates) {
                text += FormatRegistryText(group.guids[0]);
                for (const std::string& name : group.names) text += ' ' + name;
            } else {
                text += group.names[0];
                for (const GUID& guid : group.guids) text += ' ' + FormatRegistryText(guid);
            }
            text += '\n';
            for (const std::size_t index : group.places) {
                const Place& place = m_places[index];
                text += "    ";
                AppendPlace(text, m_paths[place.path], place.occurrence);
                text += '\n';
            }
        }
        m_output.WriteLines(text);
    }
}

int FindRun::Run() {
    Allowed allowed;
    for (const std::string& path : m_commandLine.allowFiles) {
        InputFile input(path);
        std::string text;
        while (const std::size_t got = input.Read(m_buffer.data(), m_buffer.size())) {
            text.append(m_buffer.data(), got);
        }
        if (input.Failed()) {
            // Without the whole list, every check would report what the user has accepted.
            ReportProblem(m_output, path + ": " + input.FailureReason());
            return kExitTrouble;
        }
        const Allowed more = ReadAllowed(text);
        allowed.guids.insert(more.guids.begin(), more.guids.end());
        allowed.names.insert(more.names.begin(), more.names.end());
    }

    // The files are read on several threads while the walk lists them, and what each holds comes
    // back in the order of the list.
    OrderedFiles ordered([&](std::size_t file, FileFindings& findings) {
        Take(EntryAt(file).path, findings);
        if (m_output.Failed()) ordered.Stop();
    });
    const unsigned threads = std::min(8u, std::max(1u, std::thread::hardware_concurrency()));
    ordered.Run(
        threads,
        [this](const std::function<void()>& add) {
            auto list = [&](Entry entry) {
                {
                    std::lock_guard<std::mutex> lock(m_entriesMutex);
                    m_entries.push_back(std::move(entry));
                }
                add();
            };
            WalkPaths(m_commandLine.files,
                      {[&](const std::string& path, bool named) {
                           list({path, named, {}});
                       },
                       [&](const std::string& path, const std::string& reason) {
                           list({path, false, reason});
                       }});
        },
        [this]() -> OrderedFiles::Read {
            auto reader = std::make_shared<FileReader>();
            return [this, reader](std::size_t file, OrderedFiles& work) {
                const Entry& entry = EntryAt(file);
                if (entry.problem.empty()) {
                    reader->Read(entry.path, entry.named, file, work);
                    return;
                }
                FileFindings findings;
                findings.problem = entry.problem;
                work.Hand(file, findings, true);
            };
        });

    std::size_t groups = 0;
    if (Grouping()) {
        const std::vector<Group> found = m_commandLine.findReport == FindReport::kDuplicates
                                             ? FindDuplicates(m_places, allowed)
                                             : FindConflicts(m_places, allowed);
        WriteGroups(found);
        groups = found.size();
    }
    if (m_trouble) return kExitTrouble;
    if (Grouping()) return groups > 0 ? kExitNotFound : kExitSuccess;
    return m_occurrences > 0 ? kExitSuccess : kExitNotFound;
}

}  // namespace

int RunFind(const CommandLine& commandLine, TextOutput& output) {
    return FindRun(commandLine, output).Run();
}

}  // namespace morvik::cli
