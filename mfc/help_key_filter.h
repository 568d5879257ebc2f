// F1 inside a modal dialog: the platform's dialog loop offers each message to the thread's
// message filter hooks (MSGF_DIALOGBOX) before handling it. While a CHelpKeyFilter lives, F1
// pressed without Shift, Ctrl or Alt becomes the Help command (ID_HELP) sent to the dialog the
// key was pressed in; the dialog does not handle it and routes it to the application.
#pragma once

#include <windows.h>

class CHelpKeyFilter {
  public:
    // Installs the hook for the calling thread unless a filter already has; nested modal
    // dialogs share the first one's hook.
    CHelpKeyFilter();
    ~CHelpKeyFilter();
    CHelpKeyFilter(const CHelpKeyFilter&) = delete;
    CHelpKeyFilter& operator=(const CHelpKeyFilter&) = delete;
};
