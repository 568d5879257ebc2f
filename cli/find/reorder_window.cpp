#include "find/reorder_window.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace morvik::cli {

namespace {

// Files done from the front that are worth waking the consumer for: one wake-up a file costs
// more than the printing of a small file.
constexpr std::size_t kReleaseBatch = 16;

}  // namespace

ReorderWindow::ReorderWindow(WindowLimits limits) : m_limits(limits) {}

bool ReorderWindow::FrontReady() const {
    return !m_slots.empty() && (m_slots.front().ended || !m_slots.front().found.empty());
}

bool ReorderWindow::ConsumerCalledFor() const {
    if (!FrontReady()) return false;
    if (m_nextToSearch == m_front + m_slots.size()) return true;
    std::size_t done = 0;
    for (const Slot& slot : m_slots) {
        if (!slot.ended) return false;
        if (++done == kReleaseBatch) return true;
    }
    return false;
}

bool ReorderWindow::Add(FileEntry entry) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_slots.size() >= m_limits.files) {
        if (FrontReady()) m_released.notify_one();
        m_walkWaits = true;
        m_walkRoom.wait(lock, [&] { return m_stopped || m_slots.size() <= WalkResumesAt(); });
        m_walkWaits = false;
    }
    if (m_stopped) return false;
    m_slots.emplace_back();
    m_slots.back().entry = std::move(entry);
    m_peakFiles = std::max(m_peakFiles, m_slots.size());
    lock.unlock();
    m_toSearch.notify_one();
    return true;
}

void ReorderWindow::EndOfFiles() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_endOfFiles = true;
    }
    m_toSearch.notify_all();
    m_released.notify_all();
}

bool ReorderWindow::NextToSearch(std::size_t& file, const FileEntry*& entry) {
    std::unique_lock<std::mutex> lock(m_mutex);
    return NextLocked(lock, file, entry);
}

bool ReorderWindow::NextLocked(std::unique_lock<std::mutex>& lock, std::size_t& file,
                               const FileEntry*& entry) {
    const auto fileToSearch = [&] {
        return m_stopped || m_endOfFiles || m_nextToSearch < m_front + m_slots.size();
    };
    if (!fileToSearch()) {
        if (FrontReady()) m_released.notify_one();
        m_toSearch.wait(lock, fileToSearch);
    }
    if (m_stopped || m_nextToSearch == m_front + m_slots.size()) return false;
    file = m_nextToSearch++;
    entry = &SlotOf(file).entry;
    return true;
}

bool ReorderWindow::WaitForRoom(std::unique_lock<std::mutex>& lock, std::size_t file,
                                std::size_t count) {
    // The front's pieces gather for the consumer, up to as many occurrences as the files after
    // it may hold, so that its search seldom waits for the consumer to take each; a file after
    // it waits while the window holds all it may, and goes on once it is the front.
    const auto room = [&] {
        if (m_stopped) return true;
        if (file == m_front) {
            const std::vector<GuidOccurrence>& gathered = SlotOf(file).found;
            return gathered.empty() || gathered.size() + count <= m_limits.heldOccurrences;
        }
        return m_held + count <= m_limits.heldOccurrences;
    };
    if (!room()) {
        if (FrontReady()) m_released.notify_one();
        m_room.wait(lock, room);
    }
    return !m_stopped;
}

void ReorderWindow::Gather(std::size_t file, std::vector<GuidOccurrence>& found) {
    const std::size_t count = found.size();
    Slot& slot = SlotOf(file);
    if (slot.found.empty()) {
        slot.found.swap(found);
    } else {
        std::move(found.begin(), found.end(), std::back_inserter(slot.found));
        found.clear();
    }
    if (file != m_front) {
        m_held += count;
        m_peakHeld = std::max(m_peakHeld, m_held);
    }
}

bool ReorderWindow::Hand(std::size_t file, std::vector<GuidOccurrence>& found, bool moreToRead) {
    std::unique_lock<std::mutex> lock(m_mutex);
    if (!WaitForRoom(lock, file, found.size())) {
        found.clear();
        return false;
    }
    Gather(file, found);
    const bool front = file == m_front;
    lock.unlock();
    // Else the consumer takes these with the file's end, or once this search has to wait for it.
    if (front && moreToRead) m_released.notify_one();
    return true;
}

bool ReorderWindow::EndLocked(std::unique_lock<std::mutex>& lock, std::size_t file,
                              std::vector<GuidOccurrence>& found, std::string problem) {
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
    return ConsumerCalledFor();
}

void ReorderWindow::End(std::size_t file, std::vector<GuidOccurrence>& found, std::string problem) {
    std::unique_lock<std::mutex> lock(m_mutex);
    const bool callConsumer = EndLocked(lock, file, found, std::move(problem));
    lock.unlock();
    if (callConsumer) m_released.notify_one();
}

bool ReorderWindow::EndAndNext(std::size_t& file, const FileEntry*& entry,
                               std::vector<GuidOccurrence>& found, std::string problem) {
    std::unique_lock<std::mutex> lock(m_mutex);
    const bool callConsumer = EndLocked(lock, file, found, std::move(problem));
    // Wakes the consumer itself before it waits for a file.
    const bool next = NextLocked(lock, file, entry);
    lock.unlock();
    if (callConsumer) m_released.notify_one();
    return next;
}

bool ReorderWindow::Release(ReleasedPiece& piece) {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_released.wait(lock, [&] {
        return m_stopped || (m_slots.empty() && m_endOfFiles) ||
               (!m_slots.empty() && (m_slots.front().ended || !m_slots.front().found.empty()));
    });
    if (m_stopped || m_slots.empty()) return false;
    Slot& front = m_slots.front();
    piece.path = front.entry.path;
    piece.found.clear();
    piece.found.swap(front.found);
    piece.last = front.ended;
    piece.problem.clear();
    if (front.ended) {
        piece.problem = std::move(front.problem);
        m_slots.pop_front();
        ++m_front;
        // The next file's occurrences are no longer held ahead: they go to the consumer.
        if (!m_slots.empty()) m_held -= m_slots.front().found.size();
    }
    const bool walkGoesOn = m_walkWaits && m_slots.size() <= WalkResumesAt();
    lock.unlock();
    m_room.notify_all();
    if (walkGoesOn) m_walkRoom.notify_one();
    return true;
}

void ReorderWindow::Stop() {
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
    }
    m_room.notify_all();
    m_walkRoom.notify_all();
    m_toSearch.notify_all();
    m_released.notify_all();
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
