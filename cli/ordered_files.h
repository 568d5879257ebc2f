// Reads many files on several threads and hands what each found to one consumer in the order of
// the files, as one thread would have: the output of `find` stays the same, only sooner.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "guid_finder.h"

namespace morvik::cli {

// What reading a file gave so far: occurrences, and at its end maybe why it could not be read.
struct FileFindings {
    std::vector<GuidOccurrence> found;
    std::string problem;
};

class OrderedFiles {
  public:
    // Called with the lock held, in the order of the files and of each file's findings.
    using Deliver = std::function<void(std::size_t file, FileFindings& findings)>;
    // `read(file, hand)` reads one file, calling `hand(findings, last)` as it goes; it should stop
    // once `Stopped()` is true.
    using Read = std::function<void(std::size_t file, OrderedFiles& ordered)>;

    OrderedFiles(std::size_t fileCount, Deliver deliver);

    // Reads every file with `read`, on up to `threads` threads (this one among them); on one
    // thread when no other can be started.
    void Run(unsigned threads, const Read& read);

    // Hands over findings of `file`; `last` when the file is done. A file ahead of the first
    // unfinished one keeps its findings until its turn, and waits for it once it holds many.
    void Hand(std::size_t file, FileFindings& findings, bool last);

    // Ends the work early (the output failed): the files not yet started are left.
    void Stop();
    bool Stopped() const { return m_stopped.load(); }

  private:
    struct Held {
        FileFindings findings;
        bool complete = false;
    };
    static constexpr std::size_t kMaxHeldOccurrences = 1 << 16;

    void DeliverHeld(std::unique_lock<std::mutex>& lock);
    void Work(const Read& read);

    Deliver m_deliver;
    std::vector<Held> m_held;
    std::size_t m_next = 0;  // the first file not yet handed over whole
    std::atomic<std::size_t> m_nextToRead{0};
    std::atomic<bool> m_stopped{false};
    std::mutex m_mutex;
    std::condition_variable m_turn;
};

}  // namespace morvik::cli
