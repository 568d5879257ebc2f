// CMenu: a menu handle with the one call the program makes on a menu.
#pragma once

#include <windows.h>

class CMenu {
  public:
    CMenu() = default;
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    // A menu object for a handle the caller does not own, or null for a null handle. The object
    // lives as long as the calling thread; a handle seen again gets the same object.
    static CMenu* FromHandle(HMENU hMenu);

    // Adds an item at the end: a string with a command id, or a separator (MF_SEPARATOR).
    // AppendMenu is also a macro of the Windows headers, which renames this to AppendMenuA.
    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, const char* lpszNewItem = nullptr) {
        return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
    }

    HMENU m_hMenu = nullptr;
};
