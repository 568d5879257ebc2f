/*
 * Passes text to and from the clipboard as CF_TEXT. Both directions first poll until the clipboard
 * opens, and close it once they are done with it.
 */
#include "clipboard.h"

#include <windows.h>

#include <cstring>

#include "morvik_process.h"

namespace morvik_ui {
namespace {

// Another process (Morvik copying) may hold the clipboard open for a moment.
bool OpenClipboardWithin(DWORD timeoutMs) {
    // Tries every 10 ms; only the sleeps are counted, and a timeout of 0 returns false without one
    // attempt.
    for (DWORD waited = 0; waited < timeoutMs; waited += 10) {
        if (::OpenClipboard(nullptr)) return true;
        ::Sleep(10);
    }
    return false;
}

}  // namespace

bool PutOnClipboard(const std::string& text) {
    if (!OpenClipboardWithin(kStepTimeoutMs)) return false;
    ::EmptyClipboard();
    HGLOBAL memory = ::GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
    bool put = false;
    if (memory != nullptr) {
        std::memcpy(::GlobalLock(memory), text.c_str(), text.size() + 1);
        ::GlobalUnlock(memory);
        put = ::SetClipboardData(CF_TEXT, memory) != nullptr;
        // Once SetClipboardData succeeds the system owns the block, so it is freed here only on
        // failure.
        if (!put) ::GlobalFree(memory);
    }
    ::CloseClipboard();
    return put;
}

std::string ClipboardText() {
    if (!OpenClipboardWithin(kStepTimeoutMs)) return "<clipboard busy>";
    std::string text = "<no text on the clipboard>";
    if (HANDLE data = ::GetClipboardData(CF_TEXT)) {
        // Copied before closing, because the handle belongs to the clipboard.
        text = static_cast<const char*>(::GlobalLock(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    return text;
}

}  // namespace morvik_ui
