// A first-in, first-out queue in one vector that keeps its room. The finder's queues of pending
// occurrences and line starts empty and fill again all along a text: a deque would allocate and
// free a block every few items.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace morvik {

template <typename T>
class FlatQueue {
  public:
    using iterator = typename std::vector<T>::iterator;

    bool empty() const { return m_head == m_items.size(); }
    std::size_t size() const { return m_items.size() - m_head; }
    T& front() { return m_items[m_head]; }
    const T& front() const { return m_items[m_head]; }
    T& back() { return m_items.back(); }
    const T& back() const { return m_items.back(); }
    T& operator[](std::size_t k) { return m_items[m_head + k]; }
    const T& operator[](std::size_t k) const { return m_items[m_head + k]; }
    iterator begin() { return m_items.begin() + static_cast<std::ptrdiff_t>(m_head); }
    iterator end() { return m_items.end(); }

    void push_back(T item) { m_items.push_back(std::move(item)); }
    iterator insert(iterator at, T item) { return m_items.insert(at, std::move(item)); }
    // The items taken stay in the vector until it empties, or until they are half of it: the
    // vector never holds more than twice the items queued, plus a few.
    void pop_front() {
        ++m_head;
        if (m_head == m_items.size()) {
            clear();
        } else if (m_head >= kLeastToDrop && 2 * m_head >= m_items.size()) {
            m_items.erase(m_items.begin(), begin());
            m_head = 0;
        }
    }
    void clear() {
        m_items.clear();
        m_head = 0;
    }

  private:
    static constexpr std::size_t kLeastToDrop = 64;

    std::vector<T> m_items;
    std::size_t m_head = 0;
};

}  // namespace morvik
