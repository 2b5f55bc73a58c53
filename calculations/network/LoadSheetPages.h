#pragma once
// The three pages of the load result sheet, each showing the sheet's current node: as a whole, at the
// nominal and at the actual voltage (node page, template 154), by receiver group and subgroup with their
// demand coefficients (group page, 153), and by the structures below it (structure page, 160). Each page
// keeps its current node and a created flag; the sheet sets the node and redraws the pages already made.
// The pages only show the calculation's records; the node page writes two ratios into a board.

#include <vector>

#include "calculations/loads/LoadNodes.h"
#include "calculations/network/NetworkRecords.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/PropertySheet.h"
#include "platform/nrx/Resbuf.h"
#include "shell/KVListCtrl.h"

// What every page of the sheet keeps: its current node (given by the sheet, not owned) and whether its window
// has been made; ShowNode fills the page from the node and does nothing without one.
class CLoadSheetPage : public CPropertyPage {
 public:
  explicit CLoadSheetPage(UINT nIDTemplate) : CPropertyPage(nIDTemplate) {}

  LoadNode* m_pLoadNode = nullptr;
  bool m_bCreated = false;

  virtual void ShowNode() = 0;
  // Makes the node current and redraws the page when it has been made.
  void SetNode(LoadNode* node) {
    m_pLoadNode = node;
    if (m_bCreated) ShowNode();
  }
};

class CViewPowerCalcKnotPrPage : public CLoadSheetPage {
 public:
  CViewPowerCalcKnotPrPage();

  // Given by the sheet; not owned.
  const PowerCalcKnot* m_pNetNode = nullptr;
  LoadNode* m_pLoadNodes = nullptr;
  const resbuf* m_pBoards = nullptr;
  CListCtrl* m_pNodeList = nullptr;
  // The nodes chosen for a load table, in the node list's row order; valid once m_bChosen is set.
  std::vector<LoadNode*> m_ChosenNodes;
  bool m_bChosen = false;

  void ShowNode() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnMakeLoadTable();
  void OnSaveToDevice();
  DECLARE_MESSAGE_MAP()

 private:
  void ShowNetValues();
  CEdit m_KP, m_KQ;
};

class CViewPowerCalcGroupPrPage : public CLoadSheetPage {
 public:
  CViewPowerCalcGroupPrPage();

  void ShowNode() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnItemChangedList(NMHDR* pNMHDR, LRESULT* pResult) { (void)pNMHDR, *pResult = 0; }
  DECLARE_MESSAGE_MAP()

 private:
  CKVListCtrl m_List;
};

class CViewPowerCalcBuildPrPage : public CLoadSheetPage {
 public:
  CViewPowerCalcBuildPrPage();

  void ShowNode() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

 private:
  CListCtrl m_List;
};
