/*
 * Lets several threads search files while one consumer gets the results in the order of the walk.
 * The walk adds files, searchers take them by number and hand in pieces, and Release passes on
 * whatever is ready at the front. A file's slot is found by its number less m_front, and it leaves
 * the window only when it is at the front and ended. One mutex guards the shared state and is
 * given up while the consumer runs. Limits on files and held occurrences make the walk and the
 * searchers wait.
 */
#include "find/reorder_window.h"

#include <algorithm>
#include <utility>

namespace morvik::cli {

ReorderWindow::ReorderWindow(WindowLimits limits, PieceTaker& taker)
    : m_limits(limits), m_taker(taker) {}

bool ReorderWindow::FrontReady() const {
    return !m_slots.empty() && (m_slots.front().ended || !m_slots.front().found.empty());
}

bool ReorderWindow::Add(std::vector<FileEntry>& entries) {
    std::unique_lock<std::mutex> lock(m_mutex);
    for (FileEntry& entry : entries) {
        if (m_slots.size() >= m_limits.files) {
            // The files added so far are searched while the walk waits.
            m_toSearch.notify_all();
            // Release reads this flag to wake the walk only once the window has shrunk far enough,
            // not after each file.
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
    // Read before the entries are cleared: one new file needs one searcher, several may need them
    // all.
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

void ReorderWindow::EndOfFiles() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_endOfFiles = true;
    }
    m_toSearch.notify_all();
}

bool ReorderWindow::NextToSearch(std::size_t& file, const FileEntry*& entry) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return NextLocked(lock, file, entry);
}

bool ReorderWindow::NextLocked(std::unique_lock<std::mutex>& lock, std::size_t& file,
                               const FileEntry*& entry) {
    const auto fileToSearch = [&] {
        // With m_front 5 and three slots, files 5 to 7 are in the window, and there is one to
        // search while m_nextToSearch is below 8.
        return m_stopped || m_endOfFiles || m_nextToSearch < m_front + m_slots.size();
    };
    if (!fileToSearch()) {
        // What is ready goes to the consumer before this thread sleeps. Release gives up the lock
        // meanwhile, so the wait tests the condition afresh.
        Release(lock);
        m_toSearch.wait(lock, fileToSearch);
    }
    // The end of the list alone does not end the work: files still unsearched are given out first.
    if (m_stopped || m_nextToSearch == m_front + m_slots.size()) return false;
    file = m_nextToSearch++;
    // The pointer outlives the lock, because adding at the back of the deque or removing at its
    // front leaves the other slots in place.
    entry = &SlotOf(file).entry;
    return true;
}

bool ReorderWindow::WaitForRoom(std::unique_lock<std::mutex>& lock, std::size_t file,
                                std::size_t count) {
    // The front's pieces gather for the consumer while another thread hands it what came
    // before, up to as many occurrences as the files after the front may hold; a file after
    // it waits while the window holds all it may, and goes on once it is the front.
    const auto room = [&] {
        if (m_stopped) return true;
        if (file == m_front) {
            const std::vector<GuidOccurrence>& gathered = SlotOf(file).found;
            // An empty front takes a piece of any size, even one above the limit, so the file that
            // all others wait for can go on.
            return gathered.empty() || gathered.size() + count <= m_limits.heldOccurrences;
        }
        // With a limit of 100 and 80 held, a piece of 30 waits, as 110 is too many.
        return m_held + count <= m_limits.heldOccurrences;
    };
    if (!room()) {
        Release(lock);
        m_room.wait(lock, room);
    }
    return !m_stopped;
}

void ReorderWindow::Gather(std::size_t file, std::vector<GuidOccurrence>& found) {
    // Counted first, as the move takes the items out of `found`.
    const std::size_t count = found.size();
    MoveOccurrences(found, SlotOf(file).found);
    if (file != m_front) {
        m_held += count;
        m_peakHeld = std::max(m_peakHeld, m_held);
    }
}

bool ReorderWindow::Hand(std::size_t file, std::vector<GuidOccurrence>& found) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!WaitForRoom(lock, file, found.size())) {
        found.clear();
        return false;
    }
    Gather(file, found);
    // Tested after the wait, during which this file may have become the front. Pieces of later
    // files stay in their slots.
    if (file == m_front) Release(lock);
    return !m_stopped;
}

void ReorderWindow::EndLocked(std::unique_lock<std::mutex>& lock, std::size_t file,
                              std::vector<GuidOccurrence>& found, std::string problem) {
    if (!found.empty()) {
        if (WaitForRoom(lock, file, found.size())) {
            Gather(file, found);
        } else {
            found.clear();
        }
    }
    Slot& slot = SlotOf(file);
    // Set only after the last piece is gathered, since an ended front is removed by Release. It is
    // set after a stop too.
    slot.ended = true;
    slot.problem = std::move(problem);
    if (file == m_front) Release(lock);
}

void ReorderWindow::End(std::size_t file, std::vector<GuidOccurrence>& found, std::string problem) {
    std::unique_lock<std::mutex> lock(m_mutex);
    EndLocked(lock, file, found, std::move(problem));
}

bool ReorderWindow::EndAndNext(std::size_t& file, const FileEntry*& entry,
                               std::vector<GuidOccurrence>& found, std::string problem) {
    std::unique_lock<std::mutex> lock(m_mutex);
    EndLocked(lock, file, found, std::move(problem));
    return NextLocked(lock, file, entry);
}

void ReorderWindow::Release(std::unique_lock<std::mutex>& lock) {
    // One thread at a time releases, which keeps the pieces in order and lets m_pieces be used
    // without the lock. Others may leave at once: the releasing thread looks at the front again
    // under the lock before it clears the flag.
    if (m_releasing) return;
    m_releasing = true;
    while (!m_stopped && FrontReady()) {
        // All that is ready from the front on is taken out in one turn of the lock, and handed
        // to the consumer outside it, while the searchers go on.
        std::size_t count = 0;
        while (FrontReady()) {
            if (count == m_pieces.size()) m_pieces.emplace_back();
            ReleasedPiece& piece = m_pieces[count++];
            Slot& front = m_slots.front();
            piece.found.clear();
            piece.found.swap(front.found);
            piece.last = front.ended;
            piece.problem.clear();
            if (!front.ended) {
                // Its search goes on with the entry.
                piece.path = front.entry.path;
                break;
            }
            piece.path = std::move(front.entry.path);
            piece.problem = std::move(front.problem);
            m_slots.pop_front();
            // Moves together with pop_front, so that file numbers still lead to their slots.
            ++m_front;
            // The next file's occurrences are no longer held ahead: they go to the consumer.
            if (!m_slots.empty()) m_held -= m_slots.front().found.size();
        }
        const bool walkGoesOn = m_walkWaits && m_slots.size() <= WalkResumesAt();
        lock.unlock();
        // All are woken, since which of them has room depends on its file and the size of its
        // piece.
        m_room.notify_all();
        if (walkGoesOn) m_walkRoom.notify_one();
        bool wanted = true;
        // The first refusal ends the handing over, and the pieces left in this batch are dropped.
        for (std::size_t k = 0; k < count && wanted; ++k) wanted = m_taker.Take(m_pieces[k]);
        lock.lock();
        if (!wanted) Stop();
    }
    m_releasing = false;
}

void ReorderWindow::Stop() {
    // Each wait tests this flag, so all three groups of waiting threads wake and give up.
    m_stopped = true;
    m_room.notify_all();
    m_walkRoom.notify_all();
    m_toSearch.notify_all();
}

std::size_t ReorderWindow::PeakFiles() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_peakFiles;
}

std::size_t ReorderWindow::PeakHeldOccurrences() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_peakHeld;
}

}  // namespace morvik::cli
