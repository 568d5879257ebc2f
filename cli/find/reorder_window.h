// Between find's searchers, which finish files in any order, and its one consumer, which must see
// them in the order of the walk: a window of the files after the first unfinished one, bounded in
// the number of files it holds and in the occurrences it keeps for files not yet at the front,
// whatever the tree holds and however slow one file is. The consumer has no thread of its own:
// the searcher that makes the front ready hands it on, while no other is doing so, so that the
// threads are as many as the processors and none wakes another for each file.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "find/file_entry.h"
#include "finder/guid_finder.h"

namespace morvik::cli {

struct WindowLimits {
    std::size_t files;            // files in the window: the front and those after it
    std::size_t heldOccurrences;  // occurrences kept for files not yet at the front
};

// What the consumer gets, in order: each file's occurrences in one or more pieces, and at its
// end maybe why it could not be read.
struct ReleasedPiece {
    std::string path;
    std::vector<GuidOccurrence> found;
    bool last = false;
    std::string problem;  // with the last piece
};

// Moves the occurrences in `from` after those in `to`, leaving `from` empty: where `to` is empty,
// the two swap, and no occurrence is moved.
inline void MoveOccurrences(std::vector<GuidOccurrence>& from, std::vector<GuidOccurrence>& to) {
    if (to.empty()) {
        to.swap(from);
    } else {
        std::move(from.begin(), from.end(), std::back_inserter(to));
        from.clear();
    }
}

// The consumer: takes the pieces, in order, one thread at a time (any of the searchers').
class PieceTaker {
  public:
    virtual ~PieceTaker() = default;
    // False once nothing more is wanted (the output failed): the work then stops.
    virtual bool Take(ReleasedPiece& piece) = 0;
};

class ReorderWindow {
  public:
    ReorderWindow(WindowLimits limits, PieceTaker& taker);

    // The walk's side. Adds the next files, in order (leaving `entries` empty), waiting while
    // the window is full; false once stopped.
    bool Add(std::vector<FileEntry>& entries);
    void EndOfFiles();

    // The searchers' side. The next file to search, by its number in the walk; false when there
    // is none left or the work stopped. The entry stays put until its file ends.
    bool NextToSearch(std::size_t& file, const FileEntry*& entry);
    // Hands over occurrences of `file` found while more of it is to be read, maybe for a while
    // (leaving `found` empty), waiting while the window holds all it may; false once stopped,
    // and the search should end. The front's go to the consumer at once.
    bool Hand(std::size_t file, std::vector<GuidOccurrence>& found);
    // Ends `file`, with its last occurrences (leaving `found` empty) and why it could not be
    // read, if it could not.
    void End(std::size_t file, std::vector<GuidOccurrence>& found, std::string problem);
    // End, then NextToSearch into `file` and `entry`, under one lock: a searcher's step from one
    // file to the next.
    bool EndAndNext(std::size_t& file, const FileEntry*& entry, std::vector<GuidOccurrence>& found,
                    std::string problem);

    // The most that was ever held: files in the window, occurrences of files after the front.
    std::size_t PeakFiles() const;
    std::size_t PeakHeldOccurrences() const;

  private:
    struct Slot {
        FileEntry entry;
        std::vector<GuidOccurrence> found;  // handed, not yet released
        bool ended = false;
        std::string problem;
    };

    Slot& SlotOf(std::size_t file) { return m_slots[file - m_front]; }
    // The front has something for the consumer.
    bool FrontReady() const;
    // A full window takes the walk's next file only once it has drained to here, so that the
    // walk is woken for a batch of files at a time, not for each.
    std::size_t WalkResumesAt() const {
        return m_limits.files - std::max<std::size_t>(1, m_limits.files / 4);
    }
    // Waits while the window has no room for `count` more occurrences of `file`; false once
    // stopped.
    bool WaitForRoom(std::unique_lock<std::mutex>& lock, std::size_t file, std::size_t count);
    // Moves `found` into the slot of `file`.
    void Gather(std::size_t file, std::vector<GuidOccurrence>& found);
    void EndLocked(std::unique_lock<std::mutex>& lock, std::size_t file,
                   std::vector<GuidOccurrence>& found, std::string problem);
    bool NextLocked(std::unique_lock<std::mutex>& lock, std::size_t& file, const FileEntry*& entry);
    // Hands what the front has to the consumer, on this thread, unless another is doing so;
    // returns with the lock held.
    void Release(std::unique_lock<std::mutex>& lock);
    // Ends the work early (the consumer wants no more): the walk, the searches and the
    // releases end.
    void Stop();

    const WindowLimits m_limits;
    PieceTaker& m_taker;
    std::deque<Slot> m_slots;  // file m_front first; released files leave it at once
    std::size_t m_front = 0;
    std::size_t m_nextToSearch = 0;
    std::size_t m_held = 0;  // occurrences in the slots after the front
    std::size_t m_peakFiles = 0;
    std::size_t m_peakHeld = 0;
    bool m_endOfFiles = false;
    bool m_stopped = false;
    bool m_walkWaits = false;
    bool m_releasing = false;  // a thread is handing pieces to the consumer
    // The pieces being handed to the consumer: the releasing thread's alone, kept for their room.
    std::vector<ReleasedPiece> m_pieces;
    mutable std::mutex m_mutex;
    std::condition_variable m_room;      // a file left, or held occurrences were released
    std::condition_variable m_walkRoom;  // a full window drained to WalkResumesAt
    std::condition_variable m_toSearch;  // a file came, the files ended, or the work stopped
};

}  // namespace morvik::cli
