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

// The form that a successful reading selects, given the form selected before it.
GuidForm SelectGuidForm(GuidForm previous, const ScanResult& reading);

}  // namespace morvik
