// What each convention that reads tokens once its start is seen keeps alike: whether it still
// reads, where it started (what it may yet name or find stands from there on, so nothing after it
// is handed over yet), and how many more tokens it may take before it gives up.
#pragma once

#include <cstdint>

namespace morvik {

class TokenReading {
  public:
    void Stop() { m_active = false; }
    // Counts a text GUID passed in a comment or literal against the tokens it may take.
    void Charge() { Spend(); }
    bool Active() const { return m_active; }
    std::uint64_t HeldFrom() const { return m_start; }

  protected:
    void Begin(std::uint64_t start, int budget) {
        m_active = true;
        m_start = start;
        m_budget = budget;
    }
    // Takes one token from the budget; once it is spent the reading stops and this is false.
    bool Spend() {
        if (--m_budget < 0) m_active = false;
        return m_budget >= 0;
    }

    bool m_active = false;
    std::uint64_t m_start = 0;

  private:
    int m_budget = 0;
};

}  // namespace morvik
