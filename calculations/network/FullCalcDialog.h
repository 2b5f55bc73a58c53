#pragma once
// The result dialog of the full network calculation (template 123): the calculated knots of the active
// source, the loads of the chosen knot, and for the chosen knot or load the voltage and current of every
// phase pole, the voltages between poles, the neutral current and, for a load, its voltage level.
// The calculation results belong to the driver; the dialog owns the receiver list of the current knot.

#include "calculations/loads/Complex.h"
#include "calculations/loads/LoadNodes.h"
#include "calculations/network/KnotReceivers.h"
#include "calculations/network/NetworkRecords.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

struct ShortFaultTask;
struct SourceNetEntry;

class CFullCalcDialog : public CDialog {
 public:
  explicit CFullCalcDialog(CWnd* pParent = nullptr);
  ~CFullCalcDialog() override;

  // Given by the driver; not owned.
  PowerCalcResult* m_pNetResult = nullptr;
  const LoadCalcNode* m_pLoadNodes = nullptr;
  resbuf* m_pCalcChain = nullptr;  // the engine's entity-name chain of the source
  const ShortFaultTask* m_pFault = nullptr;
  const resbuf* m_pBoards = nullptr;  // every distribution device
  int m_nCalcMode = 0;                // 0 static, 1 start
  int m_nDisplayMode = 0;             // 0 on loads, 1 on knots
  // The stored entry of the source, whose result and chain a cable change replaces; may be null.
  SourceNetEntry* m_pNetEntry = nullptr;

  const PowerCalcKnot* CurrentKnot() const { return m_pKnot; }
  const PowerCalcReceiver* CurrentLoad() const { return m_pLoad; }

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnClickKnotList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnKeydownKnotList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnSelchangeLoadList();
  void OnPhasorMode();
  void OnCheckNormal() { CheckLoadVoltages(0); }
  void OnCheckEmergency() { CheckLoadVoltages(1); }
  void OnClickCheckList(NMHDR* pNMHDR, LRESULT* pResult);
  void OnLineFilter() { FillLineList(); }
  void OnSectionUp() { SetStep(true, false, false, false); }
  void OnSectionDown() { SetStep(false, true, false, false); }
  void OnCountUp() { SetStep(false, false, true, false); }
  void OnCountDown() { SetStep(false, false, false, true); }
  DECLARE_MESSAGE_MAP()

 public:
  // Every load ("Электроприемник") of the network against its permitted deviation in the mode (0 normal,
  // 1 emergency); loads below the norm into the list 734, the others reported and taken off the highlight
  // layer; the count in a message box.
  void CheckLoadVoltages(int mode);
  // The cable connections on the way from the starting point back to the source into the list 1297.
  void FillLineList();
  // The step of the flags on the selected line, then the network recalculated and the dialog refreshed.
  void ApplyLineChange();

 protected:

  void FillKnotList();
  void FillLoadList();
  void ShowValues();
  void ChooseKnotRow(int row);
  void SetStep(bool incQ, bool decQ, bool incN, bool decN) {
    m_bIncSection = incQ, m_bDecSection = decQ, m_bIncCount = incN, m_bDecCount = decN;
    ApplyLineChange();
  }
  void LineRowValues(int row, const ads_name lep, int sectionDecimals);

  const PowerCalcKnot* m_pKnot = nullptr;
  PowerCalcReceiver* m_pReceivers = nullptr;  // owned
  const PowerCalcReceiver* m_pLoad = nullptr;
  ads_name m_StartElem = {0, 0};  // where the line list starts
  bool m_bHasStart = false;
  int m_nPhasorMode = 0;          // 0 aligned, 1 as calculated
  resbuf* m_pLines = nullptr;     // owned: the connections of the list 1297 in row order
  bool m_bIncSection = false, m_bIncCount = false, m_bDecSection = false, m_bDecCount = false;
  int m_nCountCol = 1, m_nSectionCol = 2, m_nLengthCol = 3, m_nLossCol = 4, m_nUnomCol = 5, m_nConstructionCol = 6;

  CListCtrl m_KnotList;
  CListCtrl m_CheckList;
  CListCtrl m_LineList;
  CListBox m_LoadList;
  CButton m_PhasorMode;
};

// Whether the element is the knot's own or lies on one of its phase branches or ends one of them.
bool KnotHoldsElem(const PowerCalcKnot* knot, const ads_name elem);
