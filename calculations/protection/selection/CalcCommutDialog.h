#pragma once
// The protective-device calculation dialog (template 127, "Расчёт коммутационных элементов"): one row per
// device with its scheme values and verdicts, the selection and check of one or every device against the
// catalogue, the suitable catalogue variants, and the panes of the current device: protected connections
// (with the cable steps and the conductor temperatures), the minimum short-circuit elements, the start
// loads, the trip times at its overcurrents and the selectivity with the devices above it.
// Everything the dialog changes is written into the element records at once; OK and Cancel write nothing.

#include <map>
#include <memory>
#include <vector>

#include "calculations/protection/selection/CircuitWalkMemo.h"
#include "calculations/protection/selection/CommutCalcNode.h"
#include "calculations/protection/selection/CommutCatalogMemo.h"
#include "catalogue/CircuitBreakerSet.h"
#include "catalogue/DatabaseEx.h"
#include "elements/commut/CommutSettingsList.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/List.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/nrx/Resbuf.h"

enum : int {
  IDD_CALC_COMMUT = 127,
  IDC_COMMUT_CALC_LIST = 1326,
  IDC_COMMUT_CANDIDATE_LIST = 1189,
  IDC_COMMUT_LEP_LIST = 1370,
  IDC_COMMUT_MIN_SHORT_LIST = 1373,
  IDC_COMMUT_START_LIST = 1375,
  IDC_COMMUT_SELECTIVITY_LIST = 1867,
  IDC_COMMUT_TRIP_TIME_LIST = 1891,
  IDC_COMMUT_TEMPERATURE_LIST = 719,
  IDC_COMMUT_SELECT_ONE = 1327,
  IDC_COMMUT_SELECT_ALL = 1328,
  IDC_COMMUT_CHECK_ONE = 1329,
  IDC_COMMUT_CHECK_ALL = 1330,
  IDC_COMMUT_SHOW_BASE = 1344,
  IDC_COMMUT_EDIT = 540,
  IDC_COMMUT_APPLY_CANDIDATE = 1733,
  IDC_COMMUT_COUNT_UP = 1371,
  IDC_COMMUT_SECTION_UP = 1372,
  IDC_COMMUT_COUNT_DOWN = 1377,
  IDC_COMMUT_SECTION_DOWN = 1378,
  IDC_COMMUT_FROM_LIST = 1732,
  IDC_COMMUT_RESELECT = 1725,
  IDC_COMMUT_OFF_SENSITIVITY = 1734,
  IDC_COMMUT_OFF_OVERLOAD = 1735,
  IDC_COMMUT_OFF_START = 1736,
  IDC_COMMUT_OFF_BREAKING = 1737,
  IDC_COMMUT_OFF_NETWORK = 775,
};

// The fixation boxes in the order of the fixation flags: I0, I1, I1r, T1f, I2, T2fOn, T2fOff, I2G, T2fGOn,
// T2fGOff, I3Main, I3GMain, I3Rez, Idif.
extern const int kCommutFixBoxes[kCommutFixFlagCount];

void AddCommutCalcResources(HINSTANCE module);

class CCalcCommutDialog : public CDialog {
 public:
  explicit CCalcCommutDialog(CWnd* pParent = nullptr);
  ~CCalcCommutDialog() override;

  // The calculation list (owned) and its current entry.
  CommutCalcNode* m_pCalcList = nullptr;
  // Where the next entry goes: the list is only ever appended to.
  CommutCalcNode** m_ppCalcTail = &m_pCalcList;
  CommutCalcNode* m_pCurrent = nullptr;
  // Appends an entry of the element at the end of the list.
  void AddEntry(const ads_name elem);
  // The entry at the row (null past the end).
  CommutCalcNode* EntryAt(int row) const;

  // Set at start; the "Выбор из списка" box.
  BOOL m_bSelectFromList = TRUE;
  int m_nReselect = 0;  // "выбрать заново"
  // "Отключение проверки" and the remaining check state of the current row.
  CommutCheckState m_Check;
  BOOL m_bFixed[kCommutFixFlagCount] = {};
  int m_nCurRow = 0;
  ads_name m_RunElem = {0, 0};
  resbuf* m_pProtectedLepChain = nullptr;
  // The passing combinations of the last selection that listed them, one per row of list 1189; they point
  // into m_pCombinations, which the dialog owns until the next selection, the list always and its
  // combinations unless they are borrowed from the run's catalogue answers (m_CatalogMemo).
  std::vector<CCircuitBreakerSet*> m_Candidates;
  CPtrList* m_pCombinations = nullptr;
  bool m_bCombinationsBorrowed = false;
  std::vector<double> m_TimeRows;
  int m_nBreakingColumn = 10, m_nTimeColumn = 14;

  std::map<CString, std::unique_ptr<CDatabaseEx>> m_Catalogs;
  CCommutCatalogMemo m_CatalogMemo;  // the catalogue answers of the run under way, on m_Catalogs
  CListCtrl m_CommutList, m_CandidateList, m_LepList, m_MinShortList, m_StartList, m_SelectivityList,
      m_TripTimeList, m_TemperatureList;

  // Each device row: the entry's scheme values, the check of its present device, its 27 cells.
  void ShowCommutCheckRow(int row, bool insert);
  // The walks of a refill of every row share what they read (the scheme does not change meanwhile).
  CCircuitWalkMemo* m_pWalkMemo = nullptr;
  // The panes of the current entry, always in this order.
  void ShowCommutCircuitLists();
  void ShowOvercurrentTimes();
  void ShowSelectivityTable();
  void ShowPanes() {
    ShowCommutCircuitLists();
    ShowOvercurrentTimes();
    ShowSelectivityTable();
  }
  // The catalogue database of that file, opened once for the dialog's life; null when it does not open.
  CDatabase* CatalogDatabase(const CString& file);
  // Reads the fixation boxes into the flags.
  void ReadFixationBoxes();
  // Empties the candidates and frees the combinations they point into.
  void ClearCandidates();
  // The cable step of the chosen protected connection (one flag set), then short circuits recalculated and
  // every row rebuilt.
  void StepProtectedLep(bool incSection, bool decSection, bool incCount, bool decCount);
  // The conductor temperatures of the chosen protected connection into list 719.
  void FillTemperatureTable();

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnSelectOne() { RunOne(false); }
  void OnSelectAll() { RunAll(false); }
  void OnCheckOne() { RunOne(true); }
  void OnCheckAll() { RunAll(true); }
  void OnShowBase();
  void OnClickCommutList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnClickCandidateList(NMHDR* pNMHDR, LRESULT* pResult) { (void)pNMHDR, *pResult = 0; }
  void OnApplyCandidate();
  void OnEdit();
  void OnFromList() { m_bSelectFromList = IsDlgButtonChecked(IDC_COMMUT_FROM_LIST) ? TRUE : FALSE; }
  void OnReselect() { m_nReselect = IsDlgButtonChecked(IDC_COMMUT_RESELECT) ? 1 : 0; }
  void OnOffSensitivity() { m_Check.SensOff = IsDlgButtonChecked(IDC_COMMUT_OFF_SENSITIVITY) ? TRUE : FALSE; }
  void OnOffOverload() { m_Check.OverloadOff = IsDlgButtonChecked(IDC_COMMUT_OFF_OVERLOAD) ? TRUE : FALSE; }
  void OnOffBreaking() { m_Check.BreakOff = IsDlgButtonChecked(IDC_COMMUT_OFF_BREAKING) ? TRUE : FALSE; }
  void OnOffStart() { m_Check.StartOff = IsDlgButtonChecked(IDC_COMMUT_OFF_START) ? TRUE : FALSE; }
  void OnOffNetwork() { m_Check.NetOff = IsDlgButtonChecked(IDC_COMMUT_OFF_NETWORK) ? TRUE : FALSE; }
  void OnSectionUp() { StepProtectedLep(true, false, false, false); }
  void OnSectionDown() { StepProtectedLep(false, true, false, false); }
  void OnCountUp() { StepProtectedLep(false, false, true, false); }
  void OnCountDown() { StepProtectedLep(false, false, false, true); }
  void OnClickLepList(NMHDR* pNMHDR, LRESULT* pResult) {
    (void)pNMHDR;
    FillTemperatureTable();
    *pResult = 0;
  }
  DECLARE_MESSAGE_MAP()

 public:
  // The chosen row of the device list, or -1 after "Не выбран элемент списка".
  int ChosenRow();
  void RunOne(bool checkOnly);
  void RunAll(bool checkOnly);
  // Rebuilds every row, selects row 0 and shows its panes.
  void RefillRows();
  void InitColumns();
};
