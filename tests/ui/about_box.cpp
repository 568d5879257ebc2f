/*
 * Posts the command without waiting for it to be handled, then polls until the box's window turns
 * up.
 */
#include "about_box.h"

#include "wait_until.h"

namespace morvik_ui {

HWND OpenAboutBox(const MorvikProcess& morvik, WPARAM command) {
    ::PostMessageA(morvik.Window(), WM_SYSCOMMAND, command, 0);
    HWND about = nullptr;
    WaitUntil([&] { return (about = morvik.FindTopLevelWindow("#32770", "About Morvik")); });
    return about;
}

}  // namespace morvik_ui
