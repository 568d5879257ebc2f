// Waiting for something Morvik does, while the driver's own windows keep answering: Morvik may
// send them messages (the help recorder, the system-menu probe's report) in the meantime.
#pragma once

#include <windows.h>

#include "morvik_process.h"

namespace morvik_ui {

// Handles every message waiting for the driver's thread.
inline void PumpDriverMessages() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

// Checks `done` until it holds or the step timeout passes; says whether it held.
template <class Condition>
bool WaitUntil(Condition done, DWORD timeoutMs = kStepTimeoutMs) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        PumpDriverMessages();
        if (done()) return true;
        if (::GetTickCount() - start >= timeoutMs) return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

}  // namespace morvik_ui
