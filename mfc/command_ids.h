// Commands the framework itself defines, with the values programs and their resources expect.
#pragma once

#include <windows.h>

// The Help command: F1 in a dialog sends it, and the application's command map decides where it
// goes.
constexpr UINT ID_HELP = 0xE146;

// A dialog's help topic is this base plus its template's resource id.
constexpr DWORD HID_BASE_RESOURCE = 0x20000;
