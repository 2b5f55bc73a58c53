#pragma once
// The network parameters dialog: the network mode of a supply (radio buttons) and a row of its
// three nominal voltages (source, three-phase, single-phase) from the table of standard voltages.

#include "catalogue/ElemSupply.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/Dialog.h"
#include "catalogue/LepElectricTables.h"

enum { IDD_NET_PARAM = 244, IDC_NET_SOURCE_LIST = 1812, IDC_NET_PHASE_LIST = 1813, IDC_NET_SINGLE_LIST = 1814 };

// The network modes and their radio buttons, in the order of the dialog's members.
struct NetModeButton {
  int nMode;
  UINT nID;
};
inline constexpr NetModeButton kNetModeButtons[8] = {{0, 570},  {1, 569},   {11, 571}, {12, 922},
                                                      {13, 577}, {21, 572}, {22, 923}, {23, 578}};

// The first of the 18 columns of "Номинальные напряжения" that hold the triple of a mode; -1 for
// a mode outside the table.
int NetModeFirstColumn(int nMode);

// "Номинальные напряжения": six triples of voltages by position; NULL becomes the unset value.
class CUnomSetEx : public CLepTableSet<CRecordset> {
 public:
  explicit CUnomSetEx(CDatabase* pDatabase = nullptr);
  void DoFieldExchange(CFieldExchange* pFX) override;

  double Values[18];
};

class CNetParamDialog : public CDialog {
 public:
  explicit CNetParamDialog(CWnd* pParent = nullptr);
  ~CNetParamDialog() override;

  CUnomSetEx m_UnomSet;
  CButton m_ModeButtons[8];
  double m_dUnomSource = 0.0;
  int m_nNetMode = 0;
  double m_dUnom1 = 0.0;      // single-phase receivers
  double m_dUnomPhase = 0.0;  // three-phase receivers and the network
  CListBox m_SourceList, m_PhaseList, m_SingleList;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnMode(UINT nID);
  void OnSourceChange();
  void OnPhaseChange();
  void OnSingleChange();
  void FillLists();
  void SelectRow(int nRow, CListBox* pSkip);
  DECLARE_MESSAGE_MAP()
};

// The network button of the scheme-element dialogs: the supply's network edited in the dialog and
// taken back unless the user cancels; TRUE when taken.
BOOL EditSupplyNetwork(ElemSupply& supply, CWnd* pParent = nullptr);

void AddNetParamResources(HINSTANCE module);
