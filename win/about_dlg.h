// The About box: the program's icon, name, version and publisher, closed with OK.
#pragma once

#include "dialog.h"
#include "resource.h"

class CAboutDlg : public CDialog {
  public:
    // No parent: the dialog that is active when it opens becomes its owner.
    CAboutDlg() : CDialog(IDD_ABOUTBOX) {}
};
