// Reads an extended dialog template (DLGTEMPLATEEX and its DLGITEMTEMPLATEEX items) from the
// bytes of a RT_DIALOG resource, field by field, so tests can compare it with what it must be.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

namespace morvik_ui {

// A field that holds either nothing, a 16-bit ordinal or a string.
struct NameOrOrdinal {
    bool isOrdinal = false;
    WORD ordinal = 0;
    std::wstring name;  // empty when the field holds nothing
};

struct DialogItem {
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    DWORD id = 0;
    NameOrOrdinal windowClass;
    NameOrOrdinal title;
    WORD extraCount = 0;
};

struct DialogTemplate {
    WORD version = 0;
    WORD signature = 0;
    DWORD helpId = 0;
    DWORD exStyle = 0;
    DWORD style = 0;
    WORD itemCount = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu;
    NameOrOrdinal windowClass;
    std::wstring title;
    // Present when the style has DS_SETFONT.
    WORD pointSize = 0;
    WORD weight = 0;
    BYTE italic = 0;
    BYTE charset = 0;
    std::wstring typeface;
    std::vector<DialogItem> items;
};

// Reads `size` bytes as an extended dialog template. Returns false, with the reason in `error`,
// when the bytes are not one or run out early.
bool ReadDialogTemplateEx(const void* bytes, std::size_t size, DialogTemplate& dialog,
                          std::string& error);

}  // namespace morvik_ui
