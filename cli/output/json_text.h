// JSON strings for what morvik-cli writes as JSON Lines.
#pragma once

#include <string>
#include <string_view>

namespace morvik::cli {

// Appends `bytes` as a JSON string, quotes included. UTF-8 passes as it is; each byte that is not
// part of well-formed UTF-8 (a Linux file name may hold any) is written as the escape of a lone
// low surrogate, "\udc80" to "\udcff", as Python's "surrogateescape" reads it back: never
// dropped, never confused with a real character.
void AppendJsonString(std::string& out, std::string_view bytes);

}  // namespace morvik::cli
