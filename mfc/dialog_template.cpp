#include "dialog_template.h"

#include <cstring>

namespace {

template <class T>
T ReadAt(const unsigned char* bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes + offset, sizeof(value));
    return value;
}

}  // namespace

DialogTemplateHeader ReadDialogTemplateHeader(const void* dialogTemplate) {
    const auto* bytes = static_cast<const unsigned char*>(dialogTemplate);
    DialogTemplateHeader header = {};
    const bool extended = ReadAt<WORD>(bytes, 0) == 1 && ReadAt<WORD>(bytes, 2) == 0xFFFF;
    if (extended) {
        // dlgVer, signature, helpID, exStyle, style, cDlgItems, x, y, cx, cy
        header.style = ReadAt<DWORD>(bytes, 12);
        header.x = ReadAt<short>(bytes, 18);
        header.y = ReadAt<short>(bytes, 20);
    } else {
        // style, dwExtendedStyle, cdit, x, y, cx, cy
        header.style = ReadAt<DWORD>(bytes, 0);
        header.x = ReadAt<short>(bytes, 10);
        header.y = ReadAt<short>(bytes, 12);
    }
    return header;
}
