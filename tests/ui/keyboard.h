// Keys pressed as a user presses them: through the system's input queue, into the window that
// is in front. Under Wine, F1 reaches a dialog only this way.
#pragma once

#include <windows.h>

#include <vector>

namespace morvik_ui {

// Brings `window` to the front, where typed keys go; true once it is the foreground window.
bool BringToFront(HWND window);

// Presses `key` while `held` (such as VK_SHIFT) are held down, then lets all of them go.
void PressKey(WORD key, const std::vector<WORD>& held = {});

}  // namespace morvik_ui
