#pragma once
// The results of a short-circuit calculation: the calculated elements, the sources of the chosen element, the
// phase, neutral and protective paths of the chosen chain with every link's impedances and, per fault, its
// current, heated resistance and end temperature; and the choice of one of 24 currents for the report table.
// The dialog only reads the records it is given.

#include "calculations/shortcircuit/ShortRecords.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/MessageMap.h"

enum {
  IDD_CALC_SHORT = 146,
  IDC_SHORT_ELEMS = 1766,
  IDC_SHORT_SOURCES = 1588,
  IDC_SHORT_PHASE_LINKS = 2021,
  IDC_SHORT_NEUTRAL_LINKS = 1050,
  IDC_SHORT_PROTECTIVE_LINKS = 432,
  IDC_SHORT_CURRENTS = 1059,
  IDC_SHORT_TO_TABLE = 1653
};

// Modal results: IDOK for "Выйти", IDCANCEL when cancelled, kShortReportResult plus the current kind's index
// (0 to 23) for "Выйти и отобразить результаты в таблице".
constexpr int kShortReportResult = 10;

class CCalcShortDialog : public CDialog {
 public:
  explicit CCalcShortDialog(CWnd* pParent = nullptr);
  ~CCalcShortDialog() override;

  ShortElemRec* m_pShortElems = nullptr;   // the caller's list; it stays alive while the dialog runs
  ads_name m_SelectedElem = {0, 0};        // element of the row last clicked in the elements list
  ads_name m_SelectedSource = {0, 0};      // source of the row last clicked in the sources list

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnClickElems(NMHDR* pNMHDR, LRESULT* pResult);
  void OnClickSources(NMHDR* pNMHDR, LRESULT* pResult);
  void OnToTable();
  DECLARE_MESSAGE_MAP()

  CListCtrl m_ElemList, m_SourceList, m_PhaseList, m_NeutralList, m_ProtectiveList;
  CListBox m_CurrentKinds;

 private:
  const ShortElemRec* FindSelectedElem() const;
  // The chain of the chosen element from the chosen source; null when either is not chosen.
  const ShortSourceChainRec* FindSelectedChain() const;
};

// The 24 current kinds in their fixed order: 6 × fault kind + 3 for an arc fault + position (0 input,
// 1 output, 2 point).
const wchar_t* ShortCurrentKindText(int item);

// Adds the dialog's template to a resource module (once).
void AddCalcShortResources(HINSTANCE module);
