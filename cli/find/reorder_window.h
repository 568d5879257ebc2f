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
#include <deque>
#include <iterator>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace morvik::cli {

struct WindowLimits {
    std::size_t files;      // files in the window: the front and those after it
    std::size_t heldItems;  // items kept for files not yet at the front
};

// What the consumer gets, in order: each file's items in one or more pieces, and at its end maybe
// why it could not be read.
template <typename Entry, typename Item>
struct ReleasedPiece {
    Entry entry;  // the file's: a copy with a piece before its last
    std::vector<Item> found;
    bool last = false;
    std::string problem;  // with the last piece
};

// Moves the items in `from` after those in `to`, leaving `from` empty: where `to` is empty, the
// two swap, and no item is moved.
template <typename Item>
void MoveItems(std::vector<Item>& from, std::vector<Item>& to) {
    if (to.empty()) {
        to.swap(from);
    } else {
        std::move(from.begin(), from.end(), std::back_inserter(to));
        from.clear();
    }
}

// The consumer: takes the pieces, in order, one thread at a time (any of the searchers').
template <typename Entry, typename Item>
class PieceTaker {
  public:
    virtual ~PieceTaker() = default;
    // False once nothing more is wanted (the output failed): the work then stops.
    virtual bool Take(ReleasedPiece<Entry, Item>& piece) = 0;
};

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
    struct Slot {
        Entry entry;
        std::vector<Item> found;  // handed, not yet released
        bool ended = false;
        std::string problem;
    };

    Slot& SlotOf(std::size_t file) { return m_slots[file - m_front]; }
    // The front has something for the consumer.
    bool FrontReady() const {
        return !m_slots.empty() && (m_slots.front().ended || !m_slots.front().found.empty());
    }
    // A full window takes the walk's next file only once it has drained to here, so that the
    // walk is woken for a batch of files at a time, not for each.
    std::size_t WalkResumesAt() const {
        return m_limits.files - std::max<std::size_t>(1, m_limits.files / 4);
    }
    // Waits while the window has no room for `count` more items of `file`; false once stopped.
    bool WaitForRoom(std::unique_lock<std::mutex>& lock, std::size_t file, std::size_t count);
    // Moves `found` into the slot of `file`.
    void Gather(std::size_t file, std::vector<Item>& found);
    void EndLocked(std::unique_lock<std::mutex>& lock, std::size_t file, std::vector<Item>& found,
                   std::string problem);
    bool NextLocked(std::unique_lock<std::mutex>& lock, std::size_t& file, const Entry*& entry);
    // Hands what the front has to the consumer, on this thread, unless another is doing so;
    // returns with the lock held.
    void Release(std::unique_lock<std::mutex>& lock);
    // Ends the work early (the consumer wants no more): the walk, the searches and the
    // releases end.
    void Stop();

    const WindowLimits m_limits;
    Taker& m_taker;
    std::deque<Slot> m_slots;  // file m_front first; released files leave it at once
    std::size_t m_front = 0;
    std::size_t m_nextToSearch = 0;
    std::size_t m_held = 0;  // items in the slots after the front
    std::size_t m_peakFiles = 0;
    std::size_t m_peakHeld = 0;
    bool m_endOfFiles = false;
    bool m_stopped = false;
    bool m_walkWaits = false;
    bool m_releasing = false;  // a thread is handing pieces to the consumer
    // The pieces being handed to the consumer: the releasing thread's alone, kept for their room.
    std::vector<Piece> m_pieces;
    mutable std::mutex m_mutex;
    std::condition_variable m_room;      // a file left, or held items were released
    std::condition_variable m_walkRoom;  // a full window drained to WalkResumesAt
    std::condition_variable m_toSearch;  // a file came, the files ended, or the work stopped
};

template <typename Entry, typename Item>
bool ReorderWindow<Entry, Item>::Add(std::vector<Entry>& entries) {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (Entry& entry : entries) {
        if (m_slots.size() >= m_limits.files) {
            // The files added so far are searched while the walk waits.
            m_toSearch.notify_all();
            m_walkWaits = true;
            m_walkRoom.wait(lock, [&] { return m_stopped || m_slots.size() <= WalkResumesAt(); });
            m_walkWaits = false;
        }
        if (m_stopped) break;
        m_slots.emplace_back();
        m_slots.back().entry = std::move(entry);
        m_peakFiles = std::max(m_peakFiles, m_slots.size());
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
        return m_stopped || m_endOfFiles || m_nextToSearch < m_front + m_slots.size();
    };
    if (!fileToSearch()) {
        Release(lock);
        m_toSearch.wait(lock, fileToSearch);
    }
    if (m_stopped || m_nextToSearch == m_front + m_slots.size()) return false;
    file = m_nextToSearch++;
    entry = &SlotOf(file).entry;
    return true;
}

template <typename Entry, typename Item>
bool ReorderWindow<Entry, Item>::WaitForRoom(std::unique_lock<std::mutex>& lock, std::size_t file,
                                             std::size_t count) {
    // The front's pieces gather for the consumer while another thread hands it what came
    // before, up to as many items as the files after the front may hold; a file after it waits
    // while the window holds all it may, and goes on once it is the front.
    const auto room = [&] {
        if (m_stopped) return true;
        if (file == m_front) {
            const std::vector<Item>& gathered = SlotOf(file).found;
            return gathered.empty() || gathered.size() + count <= m_limits.heldItems;
        }
        return m_held + count <= m_limits.heldItems;
    };
    if (!room()) {
        Release(lock);
        m_room.wait(lock, room);
    }
    return !m_stopped;
}

template <typename Entry, typename Item>
void ReorderWindow<Entry, Item>::Gather(std::size_t file, std::vector<Item>& found) {
    const std::size_t count = found.size();
    MoveItems(found, SlotOf(file).found);
    if (file != m_front) {
        m_held += count;
        m_peakHeld = std::max(m_peakHeld, m_held);
    }
}

template <typename Entry, typename Item>
bool ReorderWindow<Entry, Item>::Hand(std::size_t file, std::vector<Item>& found) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!WaitForRoom(lock, file, found.size())) {
        found.clear();
        return false;
    }
    Gather(file, found);
    if (file == m_front) Release(lock);
    return !m_stopped;
}

template <typename Entry, typename Item>
void ReorderWindow<Entry, Item>::EndLocked(std::unique_lock<std::mutex>& lock, std::size_t file,
                                           std::vector<Item>& found, std::string problem) {
    if (!found.empty()) {
        if (WaitForRoom(lock, file, found.size())) {
            Gather(file, found);
        } else {
            found.clear();
        }
    }
    Slot& slot = SlotOf(file);
    slot.ended = true;
    slot.problem = std::move(problem);
    if (file == m_front) Release(lock);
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
    while (!m_stopped && FrontReady()) {
        // All that is ready from the front on is taken out in one turn of the lock, and handed
        // to the consumer outside it, while the searchers go on.
        std::size_t count = 0;
        while (FrontReady()) {
            if (count == m_pieces.size()) m_pieces.emplace_back();
            Piece& piece = m_pieces[count++];
            Slot& front = m_slots.front();
            piece.found.clear();
            piece.found.swap(front.found);
            piece.last = front.ended;
            piece.problem.clear();
            if (!front.ended) {
                // Its search goes on with the entry.
                piece.entry = front.entry;
                break;
            }
            piece.entry = std::move(front.entry);
            piece.problem = std::move(front.problem);
            m_slots.pop_front();
            ++m_front;
            // The next file's items are no longer held ahead: they go to the consumer.
            if (!m_slots.empty()) m_held -= m_slots.front().found.size();
        }
        const bool walkGoesOn = m_walkWaits && m_slots.size() <= WalkResumesAt();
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
    return m_peakFiles;
}

template <typename Entry, typename Item>
std::size_t ReorderWindow<Entry, Item>::PeakHeldItems() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_peakHeld;
}

}  // namespace morvik::cli
