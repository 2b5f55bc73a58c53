#pragma once
// The check of placed current transformers (template 253): heating by the largest working primary current
// of the norm table, thermal withstand of the short-circuit current for the times of the main and reserve
// protection, dynamic withstand of the peak current; the edit of chosen rows and their print; its command.
// Nothing is written into the transformers.

#include <vector>

#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

class CMeasureTransformerCalcDialog : public CDialog {
 public:
  explicit CMeasureTransformerCalcDialog(CWnd* pParent = nullptr);

  // The transformers to list; owned by the command.
  resbuf* m_pElemList = nullptr;

  void FillTransformerList();
  void CalcTransformerRow(int row, const ads_name transformer);
  // The 22 printed cells of a row.
  std::vector<CString> PrintedCells(int row) const;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnRedact();
  void OnPrint();
  DECLARE_MESSAGE_MAP()

 private:
  CListCtrl m_List;
};

void MeasureTransformerCalc();
