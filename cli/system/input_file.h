// A file that morvik-cli reads, or standard input for "-", read in blocks of what is there: a
// pipe or a terminal hands over each line as it comes, so that `read --lines` works as a filter.
#pragma once

#include <cstddef>
#include <string>

namespace morvik::cli {

class InputFile {
  public:
    // `name` is UTF-8, as given on the command line.
    explicit InputFile(const std::string& name);
    // A file opened elsewhere, known by `name`: `descriptor` is then its own, or -1 with errno
    // saying why it could not be opened.
    InputFile(const std::string& name, int descriptor);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    bool IsOpen() const { return m_descriptor >= 0; }
    // The name as the user gave it ("-" for standard input), for messages.
    const std::string& Name() const { return m_name; }

    // Reads up to `size` bytes, as many as are there once one is; 0 at the end of the file or on
    // a failure.
    std::size_t Read(char* out, std::size_t size);

    bool Failed() const { return m_failed; }
    // The system's words for why opening or reading failed.
    const std::string& FailureReason() const { return m_failureReason; }

  private:
    void Fail();

    std::string m_name;
    int m_descriptor = -1;
    bool m_ownsFile = false;
    bool m_failed = false;
    std::string m_failureReason;
};

}  // namespace morvik::cli
