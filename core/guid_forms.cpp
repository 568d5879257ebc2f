/*
 * Turns a GUID into the texts of its four forms and compares GUIDs. RenderGuidForm builds the
 * registry text first, which is either the whole result or the comment line above a macro or
 * declaration. The formatters share one helper and differ only in their format strings. No state
 * is kept between calls.
 */
#include "guid_forms.h"

#include <cstdio>
#include <cstring>

namespace morvik {

namespace {

const char kCrLf[] = "\r\n";

// Formats the eleven values of `guid`, in field order, with a format that takes eleven unsigned
// conversions. Every value fits its field, so the result never exceeds the buffer.
std::string FormatElevenValues(const char* format, const GUID& guid) {
    // The longest format, the braced list, yields 79 characters plus the terminator. A longer one
    // must still fit, because snprintf returns the untruncated length and that many characters are
    // copied below.
    char text[128];
    const auto& d = guid.Data4;
    int length = std::snprintf(text, sizeof text, format, static_cast<unsigned>(guid.Data1),
                               static_cast<unsigned>(guid.Data2), static_cast<unsigned>(guid.Data3),
                               unsigned{d[0]}, unsigned{d[1]}, unsigned{d[2]}, unsigned{d[3]},
                               unsigned{d[4]}, unsigned{d[5]}, unsigned{d[6]}, unsigned{d[7]});
    if (length < 0) return std::string();
    return std::string(text, static_cast<std::size_t>(length));
}

}  // namespace

bool operator==(const GUID& a, const GUID& b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

std::string FormatRegistryText(const GUID& guid) {
    return FormatElevenValues("{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", guid);
}

// Zero padding keeps each value at full width, so 0xE5 in Data2 becomes "0x00e5"; ReadValueList in
// the reader relies on these fixed offsets and separators.
std::string FormatValueList(const GUID& guid) {
    return FormatElevenValues(
        "0x%08x, 0x%04x, 0x%04x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x",
        guid);
}

std::string FormatBracedValueList(const GUID& guid) {
    return FormatElevenValues(
        "{0x%08x, 0x%04x, 0x%04x, {0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x, 0x%02x} "
        "}",
        guid);
}

std::string RenderGuidForm(const GUID& guid, GuidForm form) {
    const std::string registry = FormatRegistryText(guid);
    if (form == kRegistryForm) return registry;

    // The reader skips comments, so this line's "{" doesn't set its `brace` hint.
    const std::string comment = "// " + registry + kCrLf;
    switch (form) {
        case kImplementOleCreateForm:
            return comment + "IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, " + kCrLf +
                   FormatValueList(guid) + ");";
        case kDefineGuidForm:
            return comment + "DEFINE_GUID(<<name>>, " + kCrLf + FormatValueList(guid) + ");";
        case kStaticConstGuidForm:
            return comment + "static const GUID <<name>> = " + kCrLf + FormatBracedValueList(guid) +
                   ";";
        case kRegistryForm:
            break;
    }
    // Reached only with a value that matches no case returning above.
    return registry;
}

}  // namespace morvik
