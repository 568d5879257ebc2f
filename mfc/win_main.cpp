// The program's entry point: everything after it happens in the application object.
#include <windows.h>

#include "win_app.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPSTR /*lpCmdLine*/,
                   int /*nShowCmd*/) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) {
        return -1;
    }
    app->SetCurrentHandles(hInstance);
    try {
        app->InitInstance();
    } catch (...) {
        return -1;  // nothing to report to: the program shows no messages of its own
    }
    return 0;
}
