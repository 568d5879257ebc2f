// The GUID record and the four source-text forms Morvik writes for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace morvik {

// Same layout and field names as the platform's GUID, so the front end can hand its record over
// unchanged without this header needing any platform header.
struct GUID {
    std::uint32_t Data1;
    std::uint16_t Data2;
    std::uint16_t Data3;
    std::uint8_t Data4[8];
};

bool operator==(const GUID& a, const GUID& b);
inline bool operator!=(const GUID& a, const GUID& b) {
    return !(a == b);
}

// The number of a text form. The main dialog's form button for form n has control id 999 + n.
enum GuidForm : int {
    kImplementOleCreateForm = 1,
    kDefineGuidForm = 2,
    kStaticConstGuidForm = 3,
    kRegistryForm = 4,
};

constexpr GuidForm kFirstGuidForm = kImplementOleCreateForm;
constexpr GuidForm kLastGuidForm = kRegistryForm;

// "{0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}": upper-case, zero-filled, always 38 characters.
std::string FormatRegistryText(const GUID& guid);

// The plain text's length: the registry form without its braces.
constexpr std::size_t kPlainTextLength = 36;

// "0a1b2c3d-00e5-4f60-8a09-00b1c2d3e4f5": the registry form without braces, as RFC 9562 writes a
// UUID, lower-case unless `upperCase`. Writes kPlainTextLength bytes into `out`, no terminating
// null, and returns kPlainTextLength.
std::size_t WritePlainText(char* out, const GUID& guid, bool upperCase = false);

// The same text as a string.
std::string FormatPlainText(const GUID& guid, bool upperCase = false);

// "0x0a1b2c3d, 0x00e5, ...": the eleven values, lower-case, zero-filled to 8, 4, 4 and 2 digits,
// as C and C++ take them (a blank-filled "0x  e5" is not an integer constant).
std::string FormatValueList(const GUID& guid);

// "{0x0a1b2c3d, 0x00e5, 0x4f60, {0x8a, ...} }": the value list as a nested initializer.
std::string FormatBracedValueList(const GUID& guid);

// The line break written between the lines of forms 1 to 3. The dialog's box takes CR LF.
enum class LineBreak { kCrLf, kLf };

// The longest text of any form, in bytes (form 1 with CR LF line breaks).
constexpr std::size_t kMaxGuidFormLength = 171;

// The complete text of one form, lines separated by CR LF, no line break at the end.
// `form` must be one of the four forms.
std::string RenderGuidForm(const GUID& guid, GuidForm form);

// The same text written into `out`, which must hold kMaxGuidFormLength bytes, with the line
// breaks asked for; returns the text's length. Allocates nothing, for callers that write many.
std::size_t WriteGuidForm(char* out, const GUID& guid, GuidForm form,
                          LineBreak lineBreak = LineBreak::kCrLf);

}  // namespace morvik
