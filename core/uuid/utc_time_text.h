// The times that GUIDs carry, written in ISO 8601 as UTC: "2026-12-15T11:22:33.1234567Z".
// Years after 9999 take ISO 8601's expanded form, a "+" and all their digits
// ("+10889-08-02T05:31:50.655Z"), so that no year is cut to four digits.
#pragma once

#include <cstdint>
#include <string>

namespace morvik {

// 100 ns intervals since 1582-10-15 00:00 UTC (the start of the Gregorian calendar, and of the
// times of GUID versions 1 and 6), with all seven digits of the fraction.
std::string FormatGregorianTime(std::uint64_t hundredNanoseconds);

// Milliseconds since 1970-01-01 00:00 UTC (the times of GUID version 7), with three digits of
// the fraction.
std::string FormatUnixMilliseconds(std::uint64_t milliseconds);

}  // namespace morvik
