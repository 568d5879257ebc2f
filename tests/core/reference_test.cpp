// The hand-written writer and reader against the C library they replaced: snprintf and sscanf
// with the original format strings are the reference, compared on many random GUIDs and texts.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <string_view>

#include "forms/guid_forms.h"
#include "forms/guid_reader.h"

namespace morvik {
namespace {

// The format must take exactly eleven unsigned values, in field order; the casts give snprintf the
// type that %x and %X expect. The length it returns is that of the untruncated text, so a format
// must come to less than 128 characters. The longest here, the braced list, comes to 79.
std::string FormatElevenValues(const char* format, const GUID& guid) {
    char text[128];
    const auto& d = guid.Data4;
    const int length =
        std::snprintf(text, sizeof text, format, static_cast<unsigned>(guid.Data1),
                      static_cast<unsigned>(guid.Data2), static_cast<unsigned>(guid.Data3),
                      unsigned{d[0]}, unsigned{d[1]}, unsigned{d[2]}, unsigned{d[3]},
                      unsigned{d[4]}, unsigned{d[5]}, unsigned{d[6]}, unsigned{d[7]});
    return std::string(text, static_cast<std::size_t>(length));
}

std::string ReferenceRegistryText(const GUID& guid) {
    return FormatElevenValues("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid);
}

std::string ReferenceValueList(const GUID& guid) {
    return FormatElevenValues(
        "0x%08x, 0x%04x, 0x%04x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x",
        guid);
}

std::string ReferenceBracedValueList(const GUID& guid) {
    return FormatElevenValues(
        "{0x%08x, 0x%04x, 0x%04x, {0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x} "
        "}",
        guid);
}

// Three forms open with the registry text as a comment line; the registry form is that text alone,
// with no comment and no line break. The caller passes the line break, so one reference serves
// both CRLF and LF.
std::string ReferenceForm(const GUID& guid, GuidForm form, const char* lineBreak) {
    const std::string registry = ReferenceRegistryText(guid);
    const std::string comment = "// " + registry + lineBreak;
    switch (form) {
        case kImplementOleCreateForm:
            return comment + "IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, " + lineBreak +
                   ReferenceValueList(guid) + ");";
        case kDefineGuidForm:
            return comment + "DEFINE_GUID(<<name>>, " + lineBreak + ReferenceValueList(guid) + ");";
        case kStaticConstGuidForm:
            return comment + "static const GUID <<name>> = " + lineBreak +
                   ReferenceBracedValueList(guid) + ";";
        case kRegistryForm:
            break;
    }
    return registry;
}

// The reader as it was: the digits that count, with a blank for each prefix, split by sscanf.
ScanResult ReferenceRead(std::string_view text, LeadByteTest isLeadByte) {
    ScanResult result;
    const std::string_view marker = "DEFINE_GUID";
    // The marker has a pass of its own, so it counts inside a comment too. A lead byte takes the
    // byte after it along: in "\x83" followed by "DEFINE_GUID", the D is stepped over under
    // Shift-JIS and no marker is found, while "DDEFINE_GUID" matches at its second letter.
    for (std::size_t i = 0; i < text.size();) {
        if (text.compare(i, marker.size(), marker) == 0) {
            result.marker = true;
            break;
        }
        i += isLeadByte(static_cast<unsigned char>(text[i])) ? 2 : 1;
    }
    auto next = [&](std::size_t i) { return i + 1 < text.size() ? text[i + 1] : '\0'; };
    std::string digits;
    bool collecting = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A comment gives no digits. In a rendered form that starts with a comment line, the
        // values therefore come from the list below it, not from the registry text in the comment.
        if (c == '/' && next(i) == '/') {
            while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
        // Nothing is collected before the first brace or prefix, so bare digits ahead of it do not
        // count, and a registry text without its brace is not read.
        if (c == '{') result.brace = collecting = true;
        const bool prefix = c == '0' && (next(i) == 'x' || next(i) == 'X');
        if (prefix) result.prefix = collecting = true;
        if (!collecting) continue;
        // The prefix's 0 becomes a blank and its x, being no hex digit, drops out on the next
        // pass: "0x1, 0x2" gives " 1 2", two fields, where bare digits would run together as 12.
        // Left in place, the prefix would use up field width: %8x would take only "0x123456" of
        // "0x12345678".
        if (prefix) {
            digits += ' ';
        } else if ((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')) {
            digits += c;
        }
    }
    unsigned v[11] = {};
    // Without blanks the widths alone split the digits, 32 for a full GUID. With 31 the last byte
    // takes a single digit and the text is still read; with 30 only ten fields convert and it
    // fails. Digits beyond the last field are ignored.
    result.ok = std::sscanf(digits.c_str(), "%8x%4x%4x%2x%2x%2x%2x%2x%2x%2x%2x", &v[0], &v[1],
                            &v[2], &v[3], &v[4], &v[5], &v[6], &v[7], &v[8], &v[9], &v[10]) == 11;
    if (result.ok) {
        result.guid.Data1 = v[0];
        // The field widths bound the values, four digits here and two for each byte below, so the
        // casts lose nothing.
        result.guid.Data2 = static_cast<std::uint16_t>(v[1]);
        result.guid.Data3 = static_cast<std::uint16_t>(v[2]);
        for (int k = 0; k < 8; ++k) result.guid.Data4[k] = static_cast<std::uint8_t>(v[3 + k]);
    }
    return result;
}

// The second byte of a Shift-JIS pair can be an ASCII letter, as in "\x83\x41", which is why the
// marker search must know the first one.
bool IsShiftJisLeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

GUID RandomGuid(std::mt19937& random) {
    GUID guid;
    // Often small values too, so that every fill width shows.
    auto field = [&random](std::uint32_t full) {
        const std::uint32_t value = static_cast<std::uint32_t>(random());
        // One time in three the mask is cut by up to seven hex digits: 0xFFFF shifted by 12 leaves
        // 0xF, a value that needs three zeros of fill. For a byte, a shift of two digits or more
        // leaves zero.
        return random() % 3 == 0 ? value & (full >> (4 * (random() % 8))) : value & full;
    };
    guid.Data1 = field(0xFFFFFFFFu);
    guid.Data2 = static_cast<std::uint16_t>(field(0xFFFF));
    guid.Data3 = static_cast<std::uint16_t>(field(0xFFFF));
    for (auto& byte : guid.Data4) byte = static_cast<std::uint8_t>(field(0xFF));
    return guid;
}

// The GUID is written by the reference, so a failure message does not depend on the writer under
// test.
std::string Describe(const ScanResult& r) {
    return std::string(r.ok ? "ok " : "failed ") + (r.marker ? "marker " : "") +
           (r.prefix ? "prefix " : "") + (r.brace ? "brace " : "") +
           (r.ok ? ReferenceRegistryText(r.guid) : "");
}

std::string Escape(std::string_view text) {
    std::string out;
    for (char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, as \x5c, so that a \x in the output can only stand for
        // a byte.
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            out += c;
        } else {
            char code[8];
            std::snprintf(code, sizeof code, "\\x%02x", byte);
            out += code;
        }
    }
    return out;
}

// A text made of pieces that meet the reader's every rule: runs of digits of every length,
// prefixes in both cases, blanks, braces, comments, the marker (whole, cut short, or behind a
// lead byte), slashes, ordinary letters, bytes above 0x7F, rendered forms and value lists.
std::string RandomText(std::mt19937& random) {
    static const char* const kPieces[] = {
        "0x",           "0X",   "0",        "00",   "x",           "X",          " ",
        "  ",           "\t",   "\r\n",     "\n",   "\r",          "{",          "}",
        "//",           "/",    ", ",       "-",    "DEFINE_GUID", "DEFINE_GUI", "EFINE_GUID",
        "DDEFINE_GUID", "\x83", "\x83\x41", "\xff", "g",           "z",          "(",
        ");",           "0x/",  "0/",       "0\n",
    };
    static const char kHex[] = "0123456789abcdefABCDEF";
    std::string text;
    const int pieces = static_cast<int>(random() % 40);
    for (int n = 0; n < pieces; ++n) {
        switch (random() % 4) {
            case 0:
            case 1:
                text += kPieces[random() % (sizeof kPieces / sizeof kPieces[0])];
                break;
            case 2: {
                // Runs of 0 to 10 digits fall short of the widest field, eight digits, fill it and
                // overrun it.
                const int digits = static_cast<int>(random() % 11);
                for (int d = 0; d < digits; ++d) text += kHex[random() % (sizeof kHex - 1)];
                break;
            }
            default:
                // Random pieces seldom add up to a whole GUID, so one time in eight here a full
                // form goes in, and a value list in one of eight of the rest.
                if (random() % 8 == 0) {
                    text +=
                        RenderGuidForm(RandomGuid(random), static_cast<GuidForm>(1 + random() % 4));
                } else if (random() % 8 == 0) {
                    // The value lists alone; form 3's without its outer brace, so that only
                    // the inner one stands.
                    text += random() % 2 ? FormatValueList(RandomGuid(random))
                                         : FormatBracedValueList(RandomGuid(random)).substr(1);
                } else {
                    text += kHex[random() % (sizeof kHex - 1)];
                }
                break;
        }
    }
    return text;
}

TEST(WriterAgainstSnprintf, WritesTheSameBytesForRandomGuids) {
    std::mt19937 random(9562);
    char buffer[kMaxGuidFormLength];
    for (int n = 0; n < 200000; ++n) {
        const GUID guid = RandomGuid(random);
        ASSERT_EQ(FormatRegistryText(guid), ReferenceRegistryText(guid));
        ASSERT_EQ(FormatValueList(guid), ReferenceValueList(guid));
        ASSERT_EQ(FormatBracedValueList(guid), ReferenceBracedValueList(guid));
        for (int form = kFirstGuidForm; form <= kLastGuidForm; ++form) {
            const GuidForm f = static_cast<GuidForm>(form);
            // RenderGuidForm is held to CRLF and WriteGuidForm below to LF. The latter's text is
            // taken by the returned length, so the buffer needs no closing zero.
            ASSERT_EQ(RenderGuidForm(guid, f), ReferenceForm(guid, f, "\r\n"));
            const std::size_t length = WriteGuidForm(buffer, guid, f, LineBreak::kLf);
            ASSERT_LE(length, kMaxGuidFormLength);
            ASSERT_EQ(std::string(buffer, length), ReferenceForm(guid, f, "\n"));
        }
    }
}

TEST(ReaderAgainstSscanf, ReadsRandomTextsTheSame) {
    std::mt19937 random(1215);
    int read = 0;
    for (int n = 0; n < 300000; ++n) {
        const std::string text = RandomText(random);
        // Odd rounds read as Shift-JIS, even ones without lead bytes.
        const LeadByteTest test = n % 2 ? IsShiftJisLeadByte : NoLeadBytes;
        const ScanResult expected = ReferenceRead(text, test);
        const ScanResult actual = ParseGuidText(text, test);
        ASSERT_TRUE(SameReading(actual, expected))
            << "text \"" << Escape(text) << "\": read " << Describe(actual) << ", expected "
            << Describe(expected);
        read += actual.ok ? 1 : 0;
    }
    // The texts are meant to land on both sides of the line between read and not read.
    EXPECT_GT(read, 30000);
    // With the bound above, this keeps the texts read between a tenth and nine tenths of the
    // 300000; outside that, the comparison would mostly see one outcome.
    EXPECT_LT(read, 270000);
}

TEST(ReaderAgainstSscanf, ReadsRandomGuidsInEveryCaseOfTheRegistryForm) {
    std::mt19937 random(38);
    for (int n = 0; n < 100000; ++n) {
        std::string text = ReferenceRegistryText(RandomGuid(random));
        for (char& c : text) {
            // Adding 32 turns an ASCII capital into its small letter, decided letter by letter, so
            // one text mixes both cases.
            if (random() % 2) c = static_cast<char>(c >= 'A' && c <= 'F' ? c + 32 : c);
        }
        if (random() % 4 == 0) text += '\r';
        // One character gives way to one of eight. A '-' over a digit leaves 31, which still read;
        // a 'g' over the opening brace leaves nothing to start the collecting; an 'x' after a 0
        // makes a prefix that splits a field.
        if (random() % 8 == 0) text[random() % text.size()] = "g-{}0x \x83"[random() % 8];
        const ScanResult expected = ReferenceRead(text, NoLeadBytes);
        ASSERT_TRUE(SameReading(ParseGuidText(text), expected)) << Escape(text);
    }
}

// Pieces of 0 to 16 bytes can part a 0 from its x, the two slashes of a comment, the marker's
// letters or a lead byte from its second byte, so the scanner must carry its state from one Feed
// to the next. An empty text is never fed at all, only finished.
TEST(GuidTextScanner, ReadsAnyCutOfATextAsTheWhole) {
    std::mt19937 random(2026);
    for (int n = 0; n < 100000; ++n) {
        const std::string text = RandomText(random);
        const LeadByteTest test = n % 2 ? IsShiftJisLeadByte : NoLeadBytes;
        GuidTextScanner scanner(test);
        std::string cuts;
        for (std::size_t at = 0; at < text.size();) {
            // Empty pieces too: a file read may hand over nothing.
            const std::size_t length = std::min<std::size_t>(random() % 17, text.size() - at);
            scanner.Feed(std::string_view(text).substr(at, length));
            at += length;
            cuts += std::to_string(at) + " ";
        }
        const ScanResult whole = ParseGuidText(text, test);
        // On a mismatch the message calls Finish again, so it shows the compared result only if a
        // second call returns the same.
        ASSERT_TRUE(SameReading(scanner.Finish(), whole))
            << "text \"" << Escape(text) << "\" cut after " << cuts << ": read "
            << Describe(scanner.Finish()) << ", whole " << Describe(whole);
    }
}

}  // namespace
}  // namespace morvik
