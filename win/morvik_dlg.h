// The main dialog: a view for the form controller, made of the template's controls.
#pragma once

#include <string>

#include "dialog.h"
#include "edit.h"
#include "forms/form_controller.h"

class CMorvikDlg : public CDialog, public morvik::IFormView {
  public:
    explicit CMorvikDlg(CWnd* pParent = nullptr);

  protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    const MessageMap* GetMessageMap() const override;

    // IFormView, each with the platform calls the controller's contract names.
    std::string ReadText() override;
    void WriteText(const std::string& text) override;
    void CheckFormButton(int n) override;
    int CheckedFormButton() override;
    void CopyAllText() override;
    morvik::GUID NewGuid() override;

  private:
    // Window shell handlers: the About box from the system menu, the icon while minimised.
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void AddAboutToSystemMenu();

    // Message map handlers: each hands one control event to the controller.
    void OnGuidTextChanged() { m_controller.OnGuidTextChanged(); }
    template <int n>
    void OnFormatButton() {
        m_controller.OnFormatButton(n);
    }
    void OnCopy() { m_controller.OnCopy(); }
    void OnNewGuid() { m_controller.OnNewGuid(); }

    static const MessageMapEntry kMessageEntries[];
    static const MessageMap kMessageMap;

    HICON m_hIcon;
    morvik::CFormController m_controller;
    CEdit m_edit;
};
