#pragma once
// The catalogue selection of installation switches (template 20008): 40 columns of the installation
// switch table; the chosen row gives the common device data and its rated current.

#include "elements/commutcatalogue/CommutCommonSelectDialog.h"

class CElInstallSwitchSelectDialog : public CCommutCommonSelectDialog {
 public:
  explicit CElInstallSwitchSelectDialog(CWnd* pParent = nullptr);
  CElInstallSvitchSet m_Set;

  void FillList();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnChangeRecord() { ChangeRecord(); }
  void OnAddRecord();
  void OnDeleteRecord();
  DECLARE_MESSAGE_MAP()
};
