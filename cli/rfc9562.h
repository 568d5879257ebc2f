// GUIDs of RFC 9562's versions 4 (random) and 7 (Unix time, then random), built from bytes and a
// clock reading that the caller supplies, so that the rules can be tested on their own.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include "forms/guid_forms.h"

namespace morvik::cli {

// 16 random bytes in the order the text shows them, with version 4 and the RFC's variant set.
// Inline: returned from another file, the record's pieces stall the processor on their way back.
inline GUID Version4Guid(const unsigned char* random) {
    GUID guid;
    guid.Data1 = std::uint32_t{random[0]} << 24 | std::uint32_t{random[1]} << 16 |
                 std::uint32_t{random[2]} << 8 | random[3];
    guid.Data2 = static_cast<std::uint16_t>(random[4] << 8 | random[5]);
    guid.Data3 = static_cast<std::uint16_t>(0x4000 | (random[6] & 0x0F) << 8 | random[7]);
    guid.Data4[0] = static_cast<std::uint8_t>((random[8] & 0x3F) | 0x80);
    std::memcpy(guid.Data4 + 1, random + 9, 7);
    return guid;
}

// The largest time a version-7 GUID holds: 48 bits of Unix milliseconds, in the year 10889.
constexpr std::uint64_t kMaxUnixMilliseconds = (std::uint64_t{1} << 48) - 1;

// Makes version-7 GUIDs, each greater than the one before, also when many fall in one
// millisecond or the clock steps back: the 74 bits after the time then count on from the last
// GUID by a random step, and should they run out, the time moves on by one millisecond.
class TimeOrderedGuids {
  public:
    // `unixMilliseconds` is the clock's reading now, kMaxUnixMilliseconds at most; `random`, 16
    // bytes, gives the bits (fresh ones in a new millisecond, the step otherwise). Nothing once
    // the bits of the last millisecond there is are used up: no greater GUID is left.
    std::optional<GUID> Next(std::uint64_t unixMilliseconds, const unsigned char* random);

  private:
    bool m_started = false;
    std::uint64_t m_milliseconds = 0;
    std::uint64_t m_counterHigh = 0;  // rand_a: 12 bits
    std::uint64_t m_counterLow = 0;   // rand_b: 62 bits
};

}  // namespace morvik::cli
