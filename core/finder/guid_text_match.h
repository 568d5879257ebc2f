// Finds GUIDs written as text: 8-4-4-4-12 hexadecimal digits, any case, maybe in braces.
//
// A text counts only where its digits stand on their own: the bytes on either side of the 36 are
// no letter, no digit, no "_" and no "-" (a longer hex run, a hash or a 13-digit last group is no
// GUID). A braced text is "{" + 36 + "}": the braces are those sides, whatever stands beyond them;
// a "{" before a text with no "}" after it stays outside the text, which starts at its first
// digit.
#pragma once

#include <cstddef>
#include <vector>

#include "forms/guid_forms.h"

namespace morvik {

// A text's length without and with its braces.
constexpr std::size_t kPlainGuidTextLength = 36;
constexpr std::size_t kBracedGuidTextLength = 38;

// How far past a text's first byte the matcher reads to decide it: the byte after a braced text.
constexpr std::size_t kGuidTextReach = kBracedGuidTextLength + 1;

struct GuidTextMatch {
    std::size_t at;      // the text's first byte ("{" or its first digit), as an index of the bytes
    std::size_t length;  // kPlainGuidTextLength or kBracedGuidTextLength
    GUID guid;
};

// Bytes to search, and the two that stand before the first of them (-1 where the text starts).
struct SearchedBytes {
    const char* data;
    std::size_t size;
    int before[2];  // before[0] is the byte right before data[0]
};

// Appends, in order, the texts whose first byte has an index in [from, to). Reads no byte past
// to + kGuidTextReach - 1 nor past size: a caller that has not got those bytes yet passes a `to`
// far enough from the end, or pads the bytes past the end with zeros (a zero ends a text as the
// end of the whole does).
void FindGuidTexts(const SearchedBytes& bytes, std::size_t from, std::size_t to,
                   std::vector<GuidTextMatch>& found);

// Whether the 36 bytes at `digits` are a text's 8-4-4-4-12 digits, and if so the GUID they write.
bool ReadGuidDigits(const char* digits, GUID& guid);

}  // namespace morvik
