// The part of a dialog template's header that decides where the framework places the window.
#pragma once

#include <windows.h>

struct DialogTemplateHeader {
    DWORD style;
    short x;
    short y;
};

// Reads the header of a DLGTEMPLATE or a DLGTEMPLATEEX (told apart by the latter's signature).
DialogTemplateHeader ReadDialogTemplateHeader(const void* dialogTemplate);
