// Reads a GUID, and hints about the form it was written in, out of free text.
//
// What it reads: the hexadecimal digits that follow the first "{" or "0x"/"0X" outside a comment.
// From there on every hex digit ("0"-"9", "a"-"f", "A"-"F") is collected, wherever it stands, and
// each "0x"/"0X" prefix becomes a separator. The collected digits are split into the eleven values
// of a GUID as by scanf("%8x%4x%4x%2x%2x%2x%2x%2x%2x%2x%2x"): a value ends at its width or at the
// next prefix, whichever comes first. So "0xe5, 0x4f60, ..." and "{0A1B2C3D-00E5-...}" both read.
//
// What it ignores: everything before the first "{" or "0x" (so the hex letters of names such as
// DEFINE_GUID do not count); comments from "//" to the end of their line; blanks, line breaks,
// commas, dashes, braces, parentheses, letters beyond "f" and bytes of 0x80 and above; and any
// digits left over after the eleventh value. It checks the syntax of no form.
//
// What makes it fail: fewer digits than the eleven values need. Then `ok` is false and the other
// fields say nothing about a GUID.
//
// The hints: `marker` is set when "DEFINE_GUID" stands anywhere in the text, comments included;
// `prefix` and `brace` when a "0x"/"0X" or a "{" stands outside a comment.
#pragma once

#include <cstdint>
#include <string_view>

#include "guid_forms.h"

namespace morvik {

struct ScanResult {
    bool ok = false;
    GUID guid = {};
    bool marker = false;
    bool prefix = false;
    bool brace = false;
};

// Tells whether a byte is the lead byte of a double-byte character in the text's code page.
using LeadByteTest = bool (*)(unsigned char byte);

// The test for single-byte code pages: no byte leads a double-byte character.
bool NoLeadBytes(unsigned char byte);

// Reads `text` as described above. `isLeadByte` is used only to find "DEFINE_GUID" without ever
// matching from the second byte of a double-byte character.
ScanResult ParseGuidText(std::string_view text, LeadByteTest isLeadByte = NoLeadBytes);

// Reads a text handed over in pieces, in order, exactly as ParseGuidText reads the whole of it,
// holding nothing but its own small state: for texts of any size. Pieces may split the text
// anywhere, also inside a "0x", a "//" or a double-byte character.
class GuidTextScanner {
  public:
    explicit GuidTextScanner(LeadByteTest isLeadByte = NoLeadBytes);

    // Reads the next piece of the text.
    void Feed(std::string_view piece);
    // The reading of all the pieces fed so far, as if the text ended here.
    ScanResult Finish() const;

  private:
    static constexpr int kValueCount = 11;

    void FindMarker(std::string_view piece);
    void FindMarkerByCharacters(std::string_view piece);

    LeadByteTest m_isLeadByte;
    bool m_singleByte;
    ScanResult m_result;
    // Bit k: the last k + 1 bytes are the first k + 1 bytes of "DEFINE_GUID", starting at a
    // character's first byte.
    unsigned m_markerMatch = 0;
    // The next byte is the second byte of a double-byte character.
    bool m_atTrailByte = false;
    bool m_inComment = false;
    // The last piece ended in a "/" (outside a comment): a "/" now starts a comment.
    bool m_afterSlash = false;
    // The last piece ended in a "0" (outside a comment): an "x" or "X" now makes it a prefix,
    // anything else makes it a digit.
    bool m_afterZero = false;
    bool m_collecting = false;
    // The value being read (kValueCount once all are complete), its digits so far, and the values.
    int m_valueIndex = 0;
    int m_valueDigits = 0;
    std::uint32_t m_values[kValueCount] = {};
};

// Whether two readings say the same: the same hints, and the same GUID where one was read (the
// GUID of a failed reading means nothing).
bool SameReading(const ScanResult& a, const ScanResult& b);

// The form that a successful reading selects, given the form selected before it.
GuidForm SelectGuidForm(GuidForm previous, const ScanResult& reading);

}  // namespace morvik
