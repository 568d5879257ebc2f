// The floor for Morvik's start-up time: the least a dialog program can do to show a text in a box.
// One template, one edit box, the text written once the window exists; no runtime set-up, no
// common controls, no COM.
#include <windows.h>

#include "floor_resource.h"

namespace {

// As long as the first form Morvik writes, so that both boxes lay out a text of the same size.
const char kFloorText[] =
    "// {0A1B2C3D-00E5-4F60-8A09-00B1C2D3E4F5}\r\n"
    "IMPLEMENT_OLECREATE(<<class>>, <<external_name>>, \r\n"
    "0x0a1b2c3d, 0x00e5, 0x4f60, 0x8a, 0x09, 0x00, 0xb1, 0xc2, 0xd3, 0xe4, 0xf5);";

INT_PTR CALLBACK FloorDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
        case WM_INITDIALOG:
            ::SetDlgItemTextA(dialog, IDC_FLOOR_TEXT, kFloorText);
            return TRUE;
        case WM_COMMAND:
            // The dialog manager turns the close box, WM_CLOSE and Esc into IDCANCEL.
            if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
                ::EndDialog(dialog, LOWORD(wParam));
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE /*previous*/, LPSTR /*commandLine*/,
                   int /*showCommand*/) {
    return static_cast<int>(::DialogBoxParamA(instance, MAKEINTRESOURCEA(IDD_FLOOR_DIALOG), nullptr,
                                              &FloorDialogProc, 0));
}
