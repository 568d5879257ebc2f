// CDialog: a modal dialog made from a template in the executable's resources.
//
// One dialog procedure is the only way in from Win32: it attaches the object to its window at
// WM_INITDIALOG, routes every later message through the message maps, and lets no exception out
// (an exception ends the dialog with -1, the result of a dialog that failed).
#pragma once

#include "data_exchange.h"
#include "wnd.h"

class CDialog : public CWnd {
  public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr)
        : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

    // Creates the window, runs it until EndDialog, and returns the value given to EndDialog;
    // -1 when the template is missing or the dialog failed.
    INT_PTR DoModal();

    void EndDialog(int nResult) const { ::EndDialog(m_hWnd, nResult); }

    // Runs DoDataExchange in the given direction.
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    // HID_BASE_RESOURCE plus the template's resource id.
    DWORD GetHelpContext() const override;

    UINT m_nIDTemplate;  // the template's resource id, which also names the dialog's help topic

  protected:
    // Attaches the controls through a first data exchange. The return value tells the dialog
    // manager whether to give the focus to its default control.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* /*pDX*/) {}
    // Exit or Enter: the data exchange runs again, then the dialog ends with IDOK.
    virtual void OnOK();
    // Esc, the close box or Close on the system menu: the dialog ends with IDCANCEL.
    virtual void OnCancel();

    const MessageMap* GetMessageMap() const override;

    static const MessageMap kMessageMap;

  private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    HWND ChooseOwner() const;

    static const MessageMapEntry kMessageEntries[];

    CWnd* m_pParentWnd;
    // Whether the template asks the framework to centre the window after initialisation.
    bool m_bCenterOnInit = false;
};
