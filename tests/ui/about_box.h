// Opening Morvik's About box the way its system menu does.
#pragma once

#include <windows.h>

#include "morvik_process.h"

namespace morvik_ui {

// The About entry's system command; the system keeps the low four bits, so 0x0010 to 0x001F
// all mean it.
constexpr WPARAM kAboutCommand = 0x0010;

// Posts the system command to the main dialog and waits for the window captioned
// "About Morvik"; null when none appeared.
HWND OpenAboutBox(const MorvikProcess& morvik, WPARAM command = kAboutCommand);

}  // namespace morvik_ui
