// C integer literals as GUID value lists write them.
#pragma once

#include <cstdint>
#include <string_view>

namespace morvik {

// Reads `spelling` as a C integer literal: hexadecimal ("0x1F", "0X1f"), octal ("017", "0") or
// decimal ("31"), with an optional suffix of C's: "u" and "l", "ll" in either order, each in either
// case ("ll" as "ll" or "LL"). Returns false for anything else. A value wider than 32 bits comes
// back as kWiderThan32Bits: no GUID field holds one.
bool ReadIntegerLiteral(std::string_view spelling, std::uint64_t& value);

constexpr std::uint64_t kWiderThan32Bits = std::uint64_t{1} << 32;

}  // namespace morvik
