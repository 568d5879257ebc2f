// Reads many files on several threads and hands what each found to one consumer in the order of
// the files, as one thread would have: the output of `find` stays the same, only sooner.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "finder/guid_finder.h"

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
    // `list(add)` names the files: it calls `add()` once for each, in order (file 0 first), and
    // the file is readable from then on.
    using List = std::function<void(const std::function<void()>& add)>;
    // `read(file, ordered)` reads one file, calling `ordered.Hand(file, findings, last)` as it
    // goes; it should stop once `Stopped()` is true.
    using Read = std::function<void(std::size_t file, OrderedFiles& ordered)>;
    // Makes the `read` of one thread, which keeps what it needs from file to file (a buffer)
    // and is gone when that thread's work ends. Called on several threads at once.
    using MakeRead = std::function<Read()>;

    explicit OrderedFiles(Deliver deliver);

    // Lists the files on this thread while up to `threads - 1` other threads read those listed so
    // far, each with a `read` of its own; once the list is done this thread reads too. On one
    // thread when no other can be started.
    void Run(unsigned threads, const List& list, const MakeRead& makeRead);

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

    void Add();
    void EndList();
    void DeliverHeld(std::unique_lock<std::mutex>& lock);
    void Work(const MakeRead& makeRead);

    Deliver m_deliver;
    // One for each file listed; a deque, so that a file's place stays put while the list grows.
    std::deque<Held> m_held;
    bool m_listed = false;   // every file is in m_held
    std::size_t m_next = 0;  // the first file not yet handed over whole
    std::size_t m_nextToRead = 0;
    std::atomic<bool> m_stopped{false};
    std::mutex m_mutex;
    std::condition_variable m_turn;
    std::condition_variable m_more;  // a file was listed, the list ended, or the work stopped
};

}  // namespace morvik::cli
