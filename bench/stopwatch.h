// Milliseconds from the performance counter, the finest clock a Win32 program has.
#pragma once

#include <windows.h>

namespace morvik_bench {

class Stopwatch {
  public:
    Stopwatch() { ::QueryPerformanceCounter(&m_start); }

    double ElapsedMs() const {
        LARGE_INTEGER now;
        LARGE_INTEGER frequency;
        ::QueryPerformanceCounter(&now);
        ::QueryPerformanceFrequency(&frequency);
        return static_cast<double>(now.QuadPart - m_start.QuadPart) * 1000.0 /
               static_cast<double>(frequency.QuadPart);
    }

  private:
    LARGE_INTEGER m_start;
};

}  // namespace morvik_bench
