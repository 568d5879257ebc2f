// find's search of one file: its bytes through the finder, its occurrences handed on as they are
// found. Files met in a folder that look binary are passed over; a file that starts with a UTF-16
// byte-order mark is text, read as UTF-8 (see text_encoding.h). It knows nothing of threads: one
// searcher serves one thread, one file after another, with one buffer and one finder.
#pragma once

#include <string>
#include <vector>

#include "find/file_entry.h"
#include "finder/guid_finder.h"

namespace morvik::cli {

// Where a search hands what it finds.
class SearchSink {
  public:
    virtual ~SearchSink() = default;
    // Takes the occurrences found so far (leaving `found` empty); false when no more are wanted.
    // `moreToRead`: the search goes on to read more of the file, which may take a while (a pipe,
    // a slow disk), so that what was found so far is wanted now.
    virtual bool Found(std::vector<GuidOccurrence>& found, bool moreToRead) = 0;
    // The file is done; `problem` says why it could not be read, or is empty.
    virtual void End(std::string problem) = 0;
};

class FileSearcher {
  public:
    FileSearcher();
    void Search(const FileEntry& entry, SearchSink& sink);

  private:
    std::vector<char> m_buffer;
    std::string m_converted;  // a UTF-16 file's piece as UTF-8
    std::vector<GuidOccurrence> m_found;
    GuidFinder m_finder;
};

}  // namespace morvik::cli
