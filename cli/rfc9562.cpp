/*
 * Builds version-7 GUIDs that sort in the order they were made. Next either draws fresh random
 * bits for a later millisecond or counts on from the last GUID, and FromFields packs the outcome.
 * One object must make the whole sequence, as the order rests on its saved time and counter.
 */
#include "rfc9562.h"

namespace morvik::cli {

namespace {

constexpr std::uint64_t kLowBits = 62;
constexpr std::uint64_t kLowLimit = std::uint64_t{1} << kLowBits;
constexpr std::uint64_t kHighLimit = std::uint64_t{1} << 12;

std::uint64_t BigEndian(const unsigned char* bytes, int count) {
    std::uint64_t value = 0;
    for (int i = 0; i < count; ++i) value = value << 8 | bytes[i];
    return value;
}

// Callers keep `high` below 2^12 and `low` below 2^62, or they would spill into the version and
// variant bits. Milliseconds 0x0123456789AB give Data1 0x01234567 and Data2 0x89AB.
GUID FromFields(std::uint64_t milliseconds, std::uint64_t high, std::uint64_t low) {
    GUID guid;
    guid.Data1 = static_cast<std::uint32_t>(milliseconds >> 16);
    guid.Data2 = static_cast<std::uint16_t>(milliseconds);
    guid.Data3 = static_cast<std::uint16_t>(0x7000 | high);
    guid.Data4[0] = static_cast<std::uint8_t>(0x80 | (low >> 56));
    for (int k = 1; k < 8; ++k) guid.Data4[k] = static_cast<std::uint8_t>(low >> (8 * (7 - k)));
    return guid;
}

}  // namespace

std::optional<GUID> TimeOrderedGuids::Next(std::uint64_t unixMilliseconds,
                                           const unsigned char* random) {
    if (unixMilliseconds > kMaxUnixMilliseconds) unixMilliseconds = kMaxUnixMilliseconds;
    if (!m_started || unixMilliseconds > m_milliseconds) {
        m_started = true;
        m_milliseconds = unixMilliseconds;
        m_counterHigh = BigEndian(random, 2) % kHighLimit;
        m_counterLow = BigEndian(random + 8, 8) % kLowLimit;
        return FromFields(m_milliseconds, m_counterHigh, m_counterLow);
    }
    // The same millisecond, or an earlier one: count on from the last GUID by 1 to 2^32.
    const std::uint64_t step = 1 + BigEndian(random + 12, 4);
    std::uint64_t low = m_counterLow + step;
    std::uint64_t high = m_counterHigh;
    if (low >= kLowLimit) {
        // Both terms were far below 2^64, so the sum cannot wrap and one carry is enough.
        low -= kLowLimit;
        if (++high == kHighLimit) {
            // All 74 bits used up within this millisecond: borrow the next one, if there is one.
            if (m_milliseconds == kMaxUnixMilliseconds) return std::nullopt;
            // Starting in the lower half leaves over 2^11 carries before the time must move again.
            high = BigEndian(random, 2) % (kHighLimit / 2);
            low = BigEndian(random + 4, 8) % kLowLimit;
            ++m_milliseconds;
        }
    }
    m_counterHigh = high;
    m_counterLow = low;
    return FromFields(m_milliseconds, m_counterHigh, m_counterLow);
}

}  // namespace morvik::cli
