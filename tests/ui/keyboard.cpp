/*
 * Sends key events through SendInput as one batch, so no other input falls between them. They go
 * to the window in front, so BringToFront has to succeed first.
 */
#include "keyboard.h"

#include "wait_until.h"

namespace morvik_ui {
namespace {

INPUT KeyEvent(WORD key, bool up) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(::MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    return input;
}

}  // namespace

bool BringToFront(HWND window) {
    ::SetForegroundWindow(window);
    return WaitUntil([&] { return ::GetForegroundWindow() == window; });
}

void PressKey(WORD key, const std::vector<WORD>& held) {
    std::vector<INPUT> inputs;
    for (WORD modifier : held) inputs.push_back(KeyEvent(modifier, false));
    inputs.push_back(KeyEvent(key, false));
    inputs.push_back(KeyEvent(key, true));
    // Held keys go up in reverse: Ctrl and Shift held give Ctrl down, Shift down, key down, key
    // up, Shift up, Ctrl up.
    for (auto it = held.rbegin(); it != held.rend(); ++it) inputs.push_back(KeyEvent(*it, true));
    ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

}  // namespace morvik_ui
