#pragma once
// The level of the insert dialogs that every element of the single-line scheme passes through: its electrical
// catalogue data, its inputs and outputs as ElemSupply values with the pole, phase and network controls that edit
// them, its short-circuit, contact and node conditions and its reference element, with their records. The
// catalogue operations follow the states of a scheme group change dialog (none: compare and copy everything).

#include <vector>

#include "catalogue/ElemSupply.h"
#include "catalogue/SchemeElemCatalogData.h"
#include "elements/insertion/ElemInsertDialog.h"
#include "elements/insertion/SchemeElemsChangeDialog.h"

class CSchemeElemSet;

enum : int {
  IDC_SCHEME_COMPOSITION = 40641,
  IDC_SCHEME_INPUT_COMPOSITION = 40642,
  IDC_SCHEME_OUTPUT_COMPOSITION = 40643,
  IDC_SCHEME_INPUTS = 40644,
  IDC_SCHEME_OUTPUTS = 40645,
  IDC_SCHEME_PHASES = 40646,
  IDC_SCHEME_PHYS_L1 = 40647,  // to 40652: L1, L2, L3, PEN, N, PE
  IDC_SCHEME_PEN = 40653,
  IDC_SCHEME_N = 40654,
  IDC_SCHEME_PE = 40655,
  IDC_SCHEME_VIRTUAL_PEN = 40656,
  IDC_SCHEME_VIRTUAL_N = 40657,
  IDC_SCHEME_VIRTUAL_PE = 40658,
  IDC_SCHEME_PEN2 = 40659,  // the second group: PEN, N, PE with their virtual poles
  IDC_SCHEME_INPUT_PEN = 40674,  // PEN, N, PE of the current input; 40677 to 40679 of the current output
  IDC_SCHEME_OUTPUT_PEN = 40677,
  IDC_SCHEME_SINGLE_POLUS = 40680,
  IDC_SCHEME_POLUS_BY_SUPPLY = 1599,
  IDC_SCHEME_REF_TEXT = 1716,
  IDC_SCHEME_NETWORK = 40685,
  IDC_SCHEME_INPUT_NETWORK = 1516,
  IDC_SCHEME_OUTPUT_NETWORK = 1515,
  IDC_SCHEME_ADD_INPUT = 1518,
  IDC_SCHEME_REMOVE_INPUT = 1519,
  IDC_SCHEME_ACTIVE_INPUT = 1521,
  IDC_SCHEME_ADD_OUTPUT = 1523,
  IDC_SCHEME_REMOVE_OUTPUT = 1524,
  IDC_SCHEME_ACTIVE_OUTPUT = 1525,
  IDC_SCHEME_SHORT = 40681,
  IDC_SCHEME_CONTACT = 40682,
  IDC_SCHEME_KNOT = 40683,
  IDC_SCHEME_VIRTUAL_HELP = 40684,
};

// Its scheme marking part and scheme specification part are read and written with the element.
class CSchemeElemInsertDialog : public CElemInsertDialog,
                                public CSchemeElemCatalogData,
                                public CSchemeElemMarkingData,
                                public CSchemeElemSpecMarkingData {
 public:
  CSchemeElemInsertDialog(UINT nIDTemplate, CWnd* pParent = nullptr);
  ~CSchemeElemInsertDialog() override;

  int CheckData();
  void ReadElemData(NcDbObjectId elem, NcDbObjectId label, bool keepDrawData);
  void WriteElemData(NcDbObjectId& elem, NcDbObjectId& label, bool groupChange, bool skipDrawCodes);
  void ReadElemCatalogData(NcDbObjectId elem, NcDbObjectId label, const CSchemeElemsChangeDialog& change);
  void CopyCatalogData(const CSchemeElemSet& row, const CSchemeElemsChangeDialog* change);
  bool IsCatalogEqual(const CSchemeElemSet& row, const CSchemeElemsChangeDialog* change);
  // The element's rating against the network of its current port.
  bool IsVoltageAgreed() const;
  double GetUnom() const;
  int GetNetMode() const;

  // Counts of the current port (input, else output), the current input and the current output, capped at 1
  // per pole for a single-pole element; each stored in its cache.
  int GetPolusCnt();
  int GetInputPolusCnt();
  int GetOutputPolusCnt();
  int GetPolusCntNoPE();
  int GetInputPolusCntNoPE();
  int GetOutputPolusCntNoPE();
  int GetElemPhaseCnt();
  int GetInputPhaseCnt();
  int GetOutputPhaseCnt();
  int GetSupplyPolusCnt(const ElemSupply& port);
  int GetSupplyPolusCntNoPE(const ElemSupply& port) const;
  int GetSupplyPhaseCnt(const ElemSupply& port) const;
  void Recount();

  // Port operations of the lists' buttons, also callable by the derived dialogs.
  void AddPort(bool output);
  void RemovePort(bool output, int row);
  void MakePortActive(bool output, int row);
  void SelectPort(bool output, int row);
  // The composition text applied to a port.
  static void ApplyComposition(ElemSupply& port, const CString& text);
  // A network result (voltages and mode) applied to a port.
  static void ApplyNetwork(ElemSupply& port, const ElemSupply& network);

  std::vector<ElemSupply> m_aInputs;
  std::vector<ElemSupply> m_aOutputs;
  int m_nPolusCnt = 0, m_nInputPolusCnt = 0, m_nOutputPolusCnt = 0;
  int m_nPolusCntNoPE = 0, m_nInputPolusCntNoPE = 0, m_nOutputPolusCntNoPE = 0;
  int m_nPhaseCnt = 0, m_nInputPhaseCnt = 0, m_nOutputPhaseCnt = 0;
  int PolePENFlag = 0, PoleNFlag = 0, PolePEFlag = 0;
  int m_bSinglePolus = 0;
  CString m_sWhatText;
  int m_nCurInput = 0;
  int m_nActiveInput = 0;
  int m_nCurOutput = 0;
  int m_nActiveOutput = 0;
  int m_bPolusBySupply = 1;
  // Short-circuit conditions.
  int m_nArcMode = 3;
  double m_dArcResistance = 15.0;
  double m_dConductorDistance = 5.0;
  BYTE m_bShortOnN = 0;
  BYTE m_bShortOnPE = 0;
  int m_nShortTimeManual = 0;
  double m_dShortTime = 0.5;
  double m_dShortAccuracy = 100.0;
  int m_nShortIterations = 10;
  int m_nShortHeating = 0;
  double m_dShortDistance = 0.0;
  BYTE m_bShortDistanceInMetres = 0;
  // Graphic-contact conditions.
  int m_nContactRule = 0;
  int m_nContactForCableJournal = 1;
  double m_dContactZone = 0.1;
  // Node properties.
  int m_nKnotMode = 0;
  CString m_sKnotLevelText;
  int m_nKnotLevel = 0;
  double m_dKnotKsP = -1.0;
  double m_dKnotKsQ = -1.0;
  CString m_sKnotGroup, m_sKnotSubgroup, m_sKnotProfile, m_sKnotRoom;
  BYTE m_bKnotSaveCalc = 0;
  ads_name m_refElem = {0, 0};
  BYTE m_bAskRefElem = 0;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnSpecMarking() override;
  void OnCancel() override;

  void OnPhases();
  void OnComposition();
  void OnInputComposition();
  void OnOutputComposition();
  // The composition chosen in the combo, applied to one port.
  void ApplyComboComposition(int comboId, ElemSupply* port);
  void OnNetwork();
  void OnInputNetwork();
  void OnOutputNetwork();
  void OnPhysPoles(UINT nID);
  void OnPEN();
  void OnN();
  void OnPE();
  void OnVirtualPEN();
  void OnVirtualN();
  void OnVirtualPE();
  void OnSinglePolus();
  void OnSecondGroup(UINT nID);
  void OnAddInput() { AddPort(false); }
  void OnAddOutput() { AddPort(true); }
  void OnRemoveInput();
  void OnRemoveOutput();
  void OnActiveInput();
  void OnActiveOutput();
  void OnInputsClick(NMHDR* pNMHDR, LRESULT* pResult);
  void OnOutputsClick(NMHDR* pNMHDR, LRESULT* pResult);
  void OnVirtualHelp();
  void OnContactConditions();
  void OnKnotConditions();
  void OnShortConditions();
  DECLARE_MESSAGE_MAP()

 private:
  enum class PortCount { Poles, PolesNoPE, Phases };
  int CountOf(const ElemSupply* port, PortCount what) const;
  ElemSupply* CurrentInput();
  ElemSupply* CurrentOutput();
  const ElemSupply* CurrentPort() const;
  // Each side's current port, for the handlers that act on both.
  template <class F>
  void ForCurrentPorts(F f);
  void FillPortList(bool output);
  void FillCompositionCombo(int id, const ElemSupply* port);
  void FillCompositionCombos();
  void RefreshPoleBoxes();
  // The network dialog on one side's current port; nothing without a port or when it is cancelled.
  void EditPortNetwork(ElemSupply* port);
  void EnableByMode();
  void ShowPhysPoles();
  int SelectedRow(bool output) const;
  void ApplyFunctionalBox(int id, ElemSupply::Flag flag, int count);
  // One box of a group that sets a pole and its virtual pole together, on the ports chosen.
  void ApplyPairedBox(int firstId, int which, bool inputs, bool outputs);
};

// The pole group rule of the check boxes PEN, N, PE of a dialog (when the PEN box exists): a ticked PEN unticks
// and disables N and PE; an unticked one enables PE, and N unless the network has no neutral (1, 11, 21).
void ApplyPolusGroupRule(CWnd* dlg, int netMode, int penBox, int nBox, int peBox);

// The catalogue's first value of a list text of allowed values (unset when the list has none).
double FirstListValue(const CString& list);
