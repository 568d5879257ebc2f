/*
 * Keeps one message filter hook per thread for as long as the thread has a living filter, and
 * turns the key into a command inside the hook procedure.
 */
#include "help_key_filter.h"

#include "command_ids.h"

namespace {

thread_local HHOOK t_hook = nullptr;
thread_local int t_filters = 0;

bool IsHeld(int virtualKey) {
    return (::GetKeyState(virtualKey) & 0x8000) != 0;
}

bool IsPlainHelpKey(const MSG& msg) {
    return msg.message == WM_KEYDOWN && msg.wParam == VK_F1 && !IsHeld(VK_SHIFT) &&
           !IsHeld(VK_CONTROL) && !IsHeld(VK_MENU);
}

LRESULT CALLBACK FilterDialogMessage(int code, WPARAM wParam, LPARAM lParam) {
    if (code == MSGF_DIALOGBOX) {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        // The key goes to the focused control, so climb to the top-level window that holds it.
        HWND dialog = msg->hwnd != nullptr ? ::GetAncestor(msg->hwnd, GA_ROOT) : nullptr;
        if (dialog != nullptr && IsPlainHelpKey(*msg)) {
            ::SendMessageA(dialog, WM_COMMAND, ID_HELP, 0);
            return TRUE;  // the dialog manager does nothing more with the key
        }
    }
    return ::CallNextHookEx(t_hook, code, wParam, lParam);
}

}  // namespace

CHelpKeyFilter::CHelpKeyFilter() {
    // Only the step from 0 to 1 installs: with two nested dialogs the count goes 1, 2, 1, 0, and
    // the hook outlasts the inner one.
    if (t_filters++ == 0) {
        t_hook = ::SetWindowsHookExA(WH_MSGFILTER, &FilterDialogMessage, nullptr,
                                     ::GetCurrentThreadId());
    }
}

CHelpKeyFilter::~CHelpKeyFilter() {
    if (--t_filters == 0 && t_hook != nullptr) {
        ::UnhookWindowsHookEx(t_hook);
        t_hook = nullptr;
    }
}
