// open_about_box: chooses "About Morvik..." on the running Morvik's system menu, as a user would,
// for the screenshot script. Exits 1 when no Morvik window is found.
#include <windows.h>

#include <cstring>

namespace {

constexpr char kCaptionStart[] = "Morvik -- ";
constexpr WPARAM kAboutCommand = 0x0010;

BOOL CALLBACK FindMorvik(HWND window, LPARAM param) {
    char caption[256] = {};
    ::GetWindowTextA(window, caption, sizeof(caption));
    if (::IsWindowVisible(window) &&
        std::strncmp(caption, kCaptionStart, sizeof(kCaptionStart) - 1) == 0) {
        *reinterpret_cast<HWND*>(param) = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

int main() {
    HWND morvik = nullptr;
    ::EnumWindows(&FindMorvik, reinterpret_cast<LPARAM>(&morvik));
    if (morvik == nullptr) return 1;
    return ::PostMessageA(morvik, WM_SYSCOMMAND, kAboutCommand, 0) ? 0 : 1;
}
