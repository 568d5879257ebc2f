// Between find's searchers, which finish files in any order, and its one consumer, which must see
// them in the order of the walk: a window of the files after the first unfinished one, bounded in
// the number of files it holds and in the items (the occurrences found) it keeps for files not yet
// at the front, whatever the tree holds and however slow one file is. The consumer has no thread
// of its own: the searcher that makes the front ready hands it on, while no other is doing so, so
// that the threads are as many as the processors and none wakes another for each file.
//
// It knows nothing of what it carries: an Entry for each file (what the searchers are to search,
// copyable), and the Items found in it.
#pragma once

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "find/reorder_slots.h"

namespace morvik::cli {

struct WindowLimits {
    std::size_t files;      // files in the window: the front and those after it
    std::size_t heldItems;  // items kept for files not yet at the front
};

// The consumer: takes the pieces, in order, one thread at a time (any of the searchers').
template <typename Entry, typename Item>
class PieceTaker {
  public:
    virtual ~PieceTaker() = default;
    // False once nothing more is wanted (the output failed): the work then stops.
    virtual bool Take(ReleasedPiece<Entry, Item>& piece) = 0;
};

// Its three jobs, under one lock: the queue of files to search, which the walk fills and the
// searchers take from (Add, EndOfFiles, NextToSearch); the in-order merge of what they find
// (Hand, End: ReorderSlots); the hand-off to the consumer on a searcher's thread (Release).
template <typename Entry, typename Item>
class ReorderWindow {
  public:
    using Piece = ReleasedPiece<Entry, Item>;
    using Taker = PieceTaker<Entry, Item>;

    ReorderWindow(WindowLimits limits, Taker& taker) : m_limits(limits), m_taker(taker) {}

    // The walk's side. Adds the next files, in order (leaving `entries` empty), waiting while
    // the window is full; false once stopped.
    bool Add(std::vector<Entry>& entries);
    void EndOfFiles();

    // The searchers' side. The next file to search, by its number in the walk; false when there
    // is none left or the work stopped. The entry stays put until its file ends.
    bool NextToSearch(std::size_t& file, const Entry*& entry);
    // Hands over items of `file` found while more of it is to be read, maybe for a while
    // (leaving `found` empty), waiting while the window holds all it may; false once stopped,
    // and the search should end. The front's go to the consumer at once.
    bool Hand(std::size_t file, std::vector<Item>& found);
    // Ends `file`, with its last items (leaving `found` empty) and why it could not be read, if
    // it could not.
    void End(std::size_t file, std::vector<Item>& found, std::string problem);
    // End, then NextToSearch into `file` and `entry`, under one lock: a searcher's step from one
    // file to the next.
    bool EndAndNext(std::size_t& file, const Entry*& entry, std::vector<Item>& found,
                    std::string problem);

    // The most that was ever held: files in the window, items of files after the front.
    std::size_t PeakFiles() const;
    std::size_t PeakHeldItems() const;

  private:
    // A full window takes the walk's next file only once it has drained to here, so that the
    // walk is woken for a batch of files at a time, not for each.
    std::size_t WalkResumesAt() const {
        return m_limits.files - std::max<std::size_t>(1, m_limits.files / 4);
    }
    bool NextLocked(std::unique_lock<std::mutex>& lock, std::size_t& file, const Entry*& entry);
    // Waits while the window has no room for `count` more items of `file`; false once stopped.
    bool WaitForRoom(std::unique_lock<std::mutex>& lock, std::size_t file, std::size_t count);
    void EndLocked(std::unique_lock<std::mutex>& lock, std::size_t file, std::vector<Item>& found,
                   std::string problem);
    // Hands what the front has to the consumer, on this thread, unless another is doing so;
    // returns with the lock held.
    void Release(std::unique_lock<std::mutex>& lock);
    // Ends the work early (the consumer wants no more): the walk, the searches and the
    // releases end.
    void Stop();

    const WindowLimits m_limits;
    mutable std::mutex m_mutex;
    bool m_stopped = false;

    // The queue of files to search.
    std::size_t m_nextToSearch = 0;
    bool m_endOfFiles = false;
    bool m_walkWaits = false;
    std::condition_variable m_toSearch;  // a file came, the files ended, or the work stopped
    std::condition_variable m_walkRoom;  // a full window drained to WalkResumesAt

    // The in-order merge.
    ReorderSlots<Entry, Item> m_slots;
    std::condition_variable m_room;  // a file left, or held items were released

    // The hand-off.
    Taker& m_taker;
    bool m_releasing = false;  // a thread is handing pieces to the consumer
    // The pieces being handed to the consumer: the releasing thread's alone, kept for their room.
    std::vector<Piece> m_pieces;
};

template <typename Entry, typename Item>
bool ReorderWindow<Entry, Item>::Add(std::vector<Entry>& entries) {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (Entry& entry : entries) {
        if (m_slots.Size() >= m_limits.files) {
            // The files added so far are searched while the walk waits.
            m_toSearch.notify_all();
            m_walkWaits = true;
            m_walkRoom.wait(lock, [&] { return m_stopped || m_slots.Size() <= WalkResumesAt(); });
            m_walkWaits = false;
        }
        if (m_stopped) break;
        m_slots.Add(std::move(entry));
    }
    const bool stopped = m_stopped;
    const bool several = entries.size() > 1;
    lock.unlock();
    entries.clear();
    if (several) {
        m_toSearch.notify_all();
    } else {
        m_toSearch.notify_one();
    }
    return !stopped;
}

template <typename Entry, typename Item>
void ReorderWindow<Entry, Item>::EndOfFiles() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_endOfFiles = true;
    }
    m_toSearch.notify_all();
}

template <typename Entry, typename Item>
bool ReorderWindow<Entry, Item>::NextToSearch(std::size_t& file, const Entry*& entry) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return NextLocked(lock, file, entry);
}

template <typename Entry, typename Item>
bool ReorderWindow<Entry, Item>::NextLocked(std::unique_lock<std::mutex>& lock, std::size_t& file,
                                            const Entry*& entry) {
    const auto fileToSearch = [&] {
        return m_stopped || m_endOfFiles || m_nextToSearch < m_slots.EndFile();
    };
    if (!fileToSearch()) {
        Release(lock);
        m_toSearch.wait(lock, fileToSearch);
    }
    if (m_stopped || m_nextToSearch == m_slots.EndFile()) return false;
    file = m_nextToSearch++;
    entry = &m_slots.EntryOf(file);
    return true;
}

template <typename Entry, typename Item>
bool ReorderWindow<Entry, Item>::WaitForRoom(std::unique_lock<std::mutex>& lock, std::size_t file,
                                             std::size_t count) {
    // The front's pieces gather for the consumer while another thread hands it what came
    // before; a file after it waits while the window holds all it may, and goes on once it is
    // the front.
    const auto room = [&] { return m_stopped || m_slots.HasRoom(file, count, m_limits.heldItems); };
    if (!room()) {
        Release(lock);
        m_room.wait(lock, room);
    }
    return !m_stopped;
}

template <typename Entry, typename Item>
bool ReorderWindow<Entry, Item>::Hand(std::size_t file, std::vector<Item>& found) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!WaitForRoom(lock, file, found.size())) {
        found.clear();
        return false;
    }
    m_slots.Gather(file, found);
    if (file == m_slots.FrontFile()) Release(lock);
    return !m_stopped;
}

template <typename Entry, typename Item>
void ReorderWindow<Entry, Item>::EndLocked(std::unique_lock<std::mutex>& lock, std::size_t file,
                                           std::vector<Item>& found, std::string problem) {
    if (!found.empty()) {
        if (WaitForRoom(lock, file, found.size())) {
            m_slots.Gather(file, found);
        } else {
            found.clear();
        }
    }
    m_slots.MarkEnded(file, std::move(problem));
    if (file == m_slots.FrontFile()) Release(lock);
}

template <typename Entry, typename Item>
void ReorderWindow<Entry, Item>::End(std::size_t file, std::vector<Item>& found,
                                     std::string problem) {
    std::unique_lock<std::mutex> lock(m_mutex);
    EndLocked(lock, file, found, std::move(problem));
}

template <typename Entry, typename Item>
bool ReorderWindow<Entry, Item>::EndAndNext(std::size_t& file, const Entry*& entry,
                                            std::vector<Item>& found, std::string problem) {
    std::unique_lock<std::mutex> lock(m_mutex);
    EndLocked(lock, file, found, std::move(problem));
    return NextLocked(lock, file, entry);
}

template <typename Entry, typename Item>
void ReorderWindow<Entry, Item>::Release(std::unique_lock<std::mutex>& lock) {
    if (m_releasing) return;
    m_releasing = true;
    while (!m_stopped && m_slots.FrontReady()) {
        // All that is ready from the front on is taken out in one turn of the lock, and handed
        // to the consumer outside it, while the searchers go on.
        std::size_t count = 0;
        while (m_slots.FrontReady()) {
            if (count == m_pieces.size()) m_pieces.emplace_back();
            if (!m_slots.TakeFront(m_pieces[count++])) break;
        }
        const bool walkGoesOn = m_walkWaits && m_slots.Size() <= WalkResumesAt();
        lock.unlock();
        m_room.notify_all();
        if (walkGoesOn) m_walkRoom.notify_one();
        bool wanted = true;
        for (std::size_t k = 0; k < count && wanted; ++k) wanted = m_taker.Take(m_pieces[k]);
        lock.lock();
        if (!wanted) Stop();
    }
    m_releasing = false;
}

template <typename Entry, typename Item>
void ReorderWindow<Entry, Item>::Stop() {
    m_stopped = true;
    m_room.notify_all();
    m_walkRoom.notify_all();
    m_toSearch.notify_all();
}

template <typename Entry, typename Item>
std::size_t ReorderWindow<Entry, Item>::PeakFiles() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_slots.PeakFiles();
}

template <typename Entry, typename Item>
std::size_t ReorderWindow<Entry, Item>::PeakHeldItems() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_slots.PeakHeldItems();
}

}  // namespace morvik::cli
