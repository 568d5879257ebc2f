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

#include "forms/guid_forms.h"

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
    // Looks for "DEFINE_GUID" across the pieces, never from the second byte of a double-byte
    // character.
    class MarkerSearch {
      public:
        explicit MarkerSearch(LeadByteTest isLeadByte);
        void Feed(std::string_view piece);
        bool Found() const { return m_found; }

      private:
        LeadByteTest m_isLeadByte;
        // Every byte starts a character.
        bool m_singleByte;
        bool m_found = false;
        // Bit k: the last k + 1 bytes are the first k + 1 bytes of "DEFINE_GUID", starting at a
        // character's first byte.
        unsigned m_match = 0;
        // The next byte is the second byte of a double-byte character.
        bool m_atTrailByte = false;
    };

    // The GUID's eleven values, filled from the collected digits as
    // scanf("%8x%4x%4x%2x%2x%2x%2x%2x%2x%2x%2x") fills them.
    class ValueSplit {
      public:
        static constexpr int kValueCount = 11;

        // All eleven values are read: any digit after them is ignored, as scanf ignores the rest
        // of its input.
        bool Complete() const { return m_index == kValueCount; }
        // No digit is taken yet.
        bool NoneBegun() const { return m_index == 0 && m_digits == 0; }
        // Adds a digit to the value being read, which ends first if it has its full width. Only
        // while not Complete().
        inline void TakeDigit(unsigned digit);
        // Ends the value being read, if it has a digit: a prefix does, as the blank that stood for
        // it ends a scanf conversion.
        inline void EndValue();
        // Takes all eleven values at once, each of its full width: the GUID's 32 digits in order.
        inline void TakeAll(std::uint64_t high, std::uint64_t low);
        // The GUID of the eleven values. Only once Complete().
        GUID Guid() const;

      private:
        int m_index = 0;            // the value being read
        int m_digits = 0;           // its digits so far
        std::uint32_t m_value = 0;  // and its value
        // The values read, in their places among the GUID's 32 digits: values 0 to 2 fill the
        // first 16, values 3 to 10 the last 16. Two words rather than an array, so that a copy
        // can live in registers.
        std::uint64_t m_high = 0;
        std::uint64_t m_low = 0;
    };

    // Reads the digits, the prefixes, the braces and the comments of the pieces in turn.
    class Reading {
      public:
        // Reads the piece [p, end) on from where the last piece ended.
        void Feed(const char* p, const char* end);
        // The reading so far, as if the text ended here; the marker is not its business.
        ScanResult Finish() const;

      private:
        // A byte at the end of a piece whose meaning the next piece's first byte decides.
        enum class Pending : unsigned char { kNothing, kZero, kSlash };

        // Digits count from the first "{" or prefix until the eleventh value is complete.
        bool Taking() const { return m_collecting && !m_values.Complete(); }
        // With every value read and both hints seen, the rest of the text can change nothing.
        bool Settled() const { return m_values.Complete() && m_prefix && m_brace; }

        // The steps of the reading. Each reads from a byte on and returns where the next step
        // starts.
        inline const char* ReadAfterPending(const char* next);
        inline const char* ReadToken(const char* p, const char* end);
        inline const char* ReadAfterZero(const char* next);
        inline const char* ReadAfterSlash(const char* next);
        inline const char* ReadValueList(const char* p, const char* end);
        inline const char* SkipComment(const char* p, const char* end);
        // What the tokens do.
        inline void TakeDigit(unsigned digit);
        inline void TakePrefix();
        inline void TakeBrace();

        bool m_inComment = false;
        Pending m_pending = Pending::kNothing;
        // A "{" or a prefix stood outside a comment: the digits from there on are the GUID's.
        bool m_collecting = false;
        bool m_prefix = false;
        bool m_brace = false;
        ValueSplit m_values;
    };

    MarkerSearch m_marker;
    Reading m_reading;
};

// Whether two readings say the same: the same hints, and the same GUID where one was read (the
// GUID of a failed reading means nothing).
bool SameReading(const ScanResult& a, const ScanResult& b);

// The form that a successful reading selects, given the form selected before it.
GuidForm SelectGuidForm(GuidForm previous, const ScanResult& reading);

}  // namespace morvik
