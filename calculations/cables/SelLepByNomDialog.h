#pragma once
// The cable selection by continuous current (template 122): the chosen connections in a list, checked and
// chosen for the selected row or for all rows, the dialog staying open after each run; and its command.

#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

class CLepSelectionRun;

class CSelLepByNomDialog : public CDialog {
 public:
  explicit CSelLepByNomDialog(CWnd* pParent = nullptr);

  // The connections to list; owned by the command.
  resbuf* m_pElemList = nullptr;
  bool m_bReselect = false;

  // 1 when the connection is (now) adequate; writes the row's section, mark and state. run: the selection of
  // every row this one is part of.
  int SelectLep(const ads_name lep, bool interactive, int row, CLepSelectionRun* run = nullptr);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnSelectSelected();
  void OnSelectAll();
  void OnReselect();
  DECLARE_MESSAGE_MAP()

 private:
  void FillRow(int row, const ads_name lep);

  CListCtrl m_List;
  CButton m_Reselect;
};

// The command SelectLepByInom.
void SelectLepByInom();
