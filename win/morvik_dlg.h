// The main dialog: a view for the form controller, made of the template's controls.
#pragma once

#include <string>

#include "dialog.h"
#include "edit.h"
#include "form_controller.h"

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

    morvik::CFormController m_controller;
    CEdit m_edit;
};
