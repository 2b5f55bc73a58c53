#pragma once
// The laying-condition dialogs: the choice of one laying method of a container kind from the catalogue and
// the drawing (178).

#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"

#define IDD_ELEM_LAYING_CONDITION 178
#define IDC_LAYING_LIST 2021

void AddLayingDialogResources(HINSTANCE module);

// "Добавление условия прокладки": the methods of the kind (4, 6 or 7) in the catalogue ("база") and on the
// drawing's connections ("чертёж"), each once; the chosen one on OK.
class CElemLayingConditionDialog : public CDialog {
 public:
  explicit CElemLayingConditionDialog(int kind = 4, CWnd* pParent = nullptr);
  int m_nKind;
  CString m_strResult;
  CListCtrl m_List;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void AddMethod(const CString& text, const wchar_t* source);
};

// Shows dialog 178 for the kind; true with the chosen text.
bool ChooseLayingMethod(int kind, CString& text, CWnd* parent = nullptr);

// Puts dialog 178 behind the connection dialog's "<<" buttons.
void InstallLayingDialogs();
