// The in-order half of find's reorder window: the files in it, in the order of the walk, each with
// the items found in it until they are released, the front first. Plain data: the window holds
// its lock around every call, and does all the waiting.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace morvik::cli {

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

template <typename Entry, typename Item>
class ReorderSlots {
  public:
    // The files in the window, and the numbers in the walk of the front and of the file after
    // the last.
    std::size_t Size() const { return m_slots.size(); }
    std::size_t FrontFile() const { return m_front; }
    std::size_t EndFile() const { return m_front + m_slots.size(); }

    // Adds the walk's next file.
    void Add(Entry&& entry) {
        m_slots.emplace_back();
        m_slots.back().entry = std::move(entry);
        m_peakFiles = std::max(m_peakFiles, m_slots.size());
    }
    // The entry of a file in the window: it stays put until the file leaves.
    const Entry& EntryOf(std::size_t file) const { return SlotOf(file).entry; }

    // There is room for `count` more items of `file` within `heldLimit`: the front's gather up to
    // as many as the files after it may hold (and always when none wait), the others' while all
    // those held after the front stay within it.
    bool HasRoom(std::size_t file, std::size_t count, std::size_t heldLimit) const {
        if (file == m_front) {
            const std::vector<Item>& gathered = SlotOf(file).found;
            return gathered.empty() || gathered.size() + count <= heldLimit;
        }
        return m_held + count <= heldLimit;
    }
    // Moves `found` into the slot of `file`.
    void Gather(std::size_t file, std::vector<Item>& found) {
        const std::size_t count = found.size();
        MoveItems(found, SlotOf(file).found);
        if (file != m_front) {
            m_held += count;
            m_peakHeld = std::max(m_peakHeld, m_held);
        }
    }
    // `file` is searched; `problem` says why it could not be read, or is empty.
    void MarkEnded(std::size_t file, std::string problem) {
        Slot& slot = SlotOf(file);
        slot.ended = true;
        slot.problem = std::move(problem);
    }

    // The front has something for the consumer.
    bool FrontReady() const {
        return !m_slots.empty() && (m_slots.front().ended || !m_slots.front().found.empty());
    }
    // Takes what the front has into `piece`, reusing its room; true when that was the front's
    // last piece and the file has left the window, so that the next is the front.
    bool TakeFront(ReleasedPiece<Entry, Item>& piece) {
        Slot& front = m_slots.front();
        piece.found.clear();
        piece.found.swap(front.found);
        piece.last = front.ended;
        piece.problem.clear();
        if (!front.ended) {
            // Its search goes on with the entry.
            piece.entry = front.entry;
            return false;
        }
        piece.entry = std::move(front.entry);
        piece.problem = std::move(front.problem);
        m_slots.pop_front();
        ++m_front;
        // The next file's items are no longer held ahead: they go to the consumer.
        if (!m_slots.empty()) m_held -= m_slots.front().found.size();
        return true;
    }

    // The most that was ever held: files, and items of files after the front.
    std::size_t PeakFiles() const { return m_peakFiles; }
    std::size_t PeakHeldItems() const { return m_peakHeld; }

  private:
    struct Slot {
        Entry entry;
        std::vector<Item> found;  // handed, not yet released
        bool ended = false;
        std::string problem;
    };

    Slot& SlotOf(std::size_t file) { return m_slots[file - m_front]; }
    const Slot& SlotOf(std::size_t file) const { return m_slots[file - m_front]; }

    std::deque<Slot> m_slots;  // file m_front first; released files leave it at once
    std::size_t m_front = 0;
    std::size_t m_held = 0;  // items in the slots after the front
    std::size_t m_peakFiles = 0;
    std::size_t m_peakHeld = 0;
};

}  // namespace morvik::cli
