// The About box: the program's icon, name, version and publisher, closed with OK.
#pragma once

#include "dialog.h"
#include "resource.h"

class CAboutDlg : public CDialog {
  public:
    // No parent: the main dialog, or the popup last active over it, becomes its owner.
    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};
