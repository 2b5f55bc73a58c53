#pragma once
// The choice of a receiver's calculation group: the rows of the demand-coefficient table that apply to the
// receiver's kind and class, with all their keys and coefficients as the table stores them; the chosen row's
// keys, document, Ki and cos φ go back to the receiver. In check mode the rows are only shown.

#include "elements/insertion/ReceiverDialogServices.h"
#include "platform/mfc/Dialog.h"
#include "shell/KVListCtrl.h"

class CReceiverCalcGroupSelectDialog : public CDialog {
 public:
  explicit CReceiverCalcGroupSelectDialog(CWnd* pParent = nullptr);
  ~CReceiverCalcGroupSelectDialog() override = default;

  CString m_strKindName;
  CString m_strClassName;
  CString m_strNormDoc;
  CString m_strRGroup, m_strRSubgroup;
  CString m_strBuildGroup, m_strBuildSubgroup, m_strBuildProfil, m_strConstruct;
  double m_dKi = 1.0;
  double m_dCos = -1.0;
  // The list columns read back.
  int m_nGroupCol = 0, m_nSubgroupCol = 0, m_nDocCol = 0, m_nLevelCol = 0, m_nBuildGroupCol = 0,
      m_nBuildSubgroupCol = 0, m_nConstructCol = 0, m_nProfilCol = 0, m_nConditionCol = 0, m_nKc1Col = 0,
      m_nKiCol = 0, m_nCosCol = 0;
  bool m_bCheckOnly = false;
  CKVListCtrl m_List;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  void CreateColumns(int width);
  void FillRows();
};

// The two ways the receiver dialog opens it (installed as its services).
bool SelectReceiverCalcGroup(CWnd* parent, ReceiverCalcGroup& group);
void CheckReceiverCalcGroup(CWnd* parent, const ReceiverCalcGroup& group);
