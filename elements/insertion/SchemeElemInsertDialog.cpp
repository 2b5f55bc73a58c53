#include "elements/insertion/SchemeElemInsertDialog.h"

#include <cmath>

#include "catalogue/ElemSet.h"
#include "catalogue/NetParamDialog.h"
#include "catalogue/SchemeElemSet.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/insertion/ElemSpecMarkingDialog.h"
#include "elements/insertion/ElemSupplies.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/NewElemSupply.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "shell/TemporaryResourceOverride.h"
#include "platform/mfc/ListCtrl.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/win/WinUser.h"

namespace {

using F = ElemSupply::Flag;
using S = CSchemeElemCatalogData;

int Cap(int count, bool single) { return single && count > 0 ? 1 : count; }

}  // namespace


void ApplyPolusGroupRule(CWnd* dlg, int mode, int pen, int n, int pe) {
  UpdateNeutralChecks(mode, static_cast<CButton*>(dlg->GetDlgItem(pen)), static_cast<CButton*>(dlg->GetDlgItem(n)),
                      static_cast<CButton*>(dlg->GetDlgItem(pe)));
}

double FirstListValue(const CString& list) {
  CArray<double, double> values;
  CElemSet::ParseDoubleList(list, values, L',');
  return values.GetSize() > 0 ? values[0] : kCatalogUnset;
}

CSchemeElemInsertDialog::CSchemeElemInsertDialog(UINT nIDTemplate, CWnd* pParent)
    : CElemInsertDialog(nIDTemplate, pParent) {
  for (int i = 20; i <= 30; ++i) m_nOrder[i] = i + 1;
}

CSchemeElemInsertDialog::~CSchemeElemInsertDialog() = default;

BEGIN_MESSAGE_MAP(CSchemeElemInsertDialog, CElemInsertDialog)
  ON_BN_CLICKED(IDC_SCHEME_PHASES, &CSchemeElemInsertDialog::OnPhases)
  ON_CBN_SELCHANGE(IDC_SCHEME_COMPOSITION, &CSchemeElemInsertDialog::OnComposition)
  ON_CBN_SELCHANGE(IDC_SCHEME_INPUT_COMPOSITION, &CSchemeElemInsertDialog::OnInputComposition)
  ON_CBN_SELCHANGE(IDC_SCHEME_OUTPUT_COMPOSITION, &CSchemeElemInsertDialog::OnOutputComposition)
  ON_BN_CLICKED(IDC_SCHEME_NETWORK, &CSchemeElemInsertDialog::OnNetwork)
  ON_BN_CLICKED(IDC_SCHEME_INPUT_NETWORK, &CSchemeElemInsertDialog::OnInputNetwork)
  ON_BN_CLICKED(IDC_SCHEME_OUTPUT_NETWORK, &CSchemeElemInsertDialog::OnOutputNetwork)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_SCHEME_PHYS_L1, IDC_SCHEME_PHYS_L1 + 5, &CSchemeElemInsertDialog::OnPhysPoles)
  ON_BN_CLICKED(IDC_SCHEME_PEN, &CSchemeElemInsertDialog::OnPEN)
  ON_BN_CLICKED(IDC_SCHEME_N, &CSchemeElemInsertDialog::OnN)
  ON_BN_CLICKED(IDC_SCHEME_PE, &CSchemeElemInsertDialog::OnPE)
  ON_BN_CLICKED(IDC_SCHEME_VIRTUAL_PEN, &CSchemeElemInsertDialog::OnVirtualPEN)
  ON_BN_CLICKED(IDC_SCHEME_VIRTUAL_N, &CSchemeElemInsertDialog::OnVirtualN)
  ON_BN_CLICKED(IDC_SCHEME_VIRTUAL_PE, &CSchemeElemInsertDialog::OnVirtualPE)
  ON_BN_CLICKED(IDC_SCHEME_SINGLE_POLUS, &CSchemeElemInsertDialog::OnSinglePolus)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_SCHEME_PEN2, IDC_SCHEME_PEN2 + 2, &CSchemeElemInsertDialog::OnSecondGroup)
  ON_CONTROL_RANGE(BN_CLICKED, IDC_SCHEME_INPUT_PEN, IDC_SCHEME_OUTPUT_PEN + 2, &CSchemeElemInsertDialog::OnSecondGroup)
  ON_BN_CLICKED(IDC_SCHEME_ADD_INPUT, &CSchemeElemInsertDialog::OnAddInput)
  ON_BN_CLICKED(IDC_SCHEME_ADD_OUTPUT, &CSchemeElemInsertDialog::OnAddOutput)
  ON_BN_CLICKED(IDC_SCHEME_REMOVE_INPUT, &CSchemeElemInsertDialog::OnRemoveInput)
  ON_BN_CLICKED(IDC_SCHEME_REMOVE_OUTPUT, &CSchemeElemInsertDialog::OnRemoveOutput)
  ON_BN_CLICKED(IDC_SCHEME_ACTIVE_INPUT, &CSchemeElemInsertDialog::OnActiveInput)
  ON_BN_CLICKED(IDC_SCHEME_ACTIVE_OUTPUT, &CSchemeElemInsertDialog::OnActiveOutput)
  ON_NOTIFY(NM_CLICK, IDC_SCHEME_INPUTS, &CSchemeElemInsertDialog::OnInputsClick)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_SCHEME_INPUTS, &CSchemeElemInsertDialog::OnInputsClick)
  ON_NOTIFY(NM_CLICK, IDC_SCHEME_OUTPUTS, &CSchemeElemInsertDialog::OnOutputsClick)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_SCHEME_OUTPUTS, &CSchemeElemInsertDialog::OnOutputsClick)
  ON_BN_CLICKED(IDC_SCHEME_VIRTUAL_HELP, &CSchemeElemInsertDialog::OnVirtualHelp)
  ON_BN_CLICKED(IDC_SCHEME_CONTACT, &CSchemeElemInsertDialog::OnContactConditions)
  ON_BN_CLICKED(IDC_SCHEME_SHORT, &CSchemeElemInsertDialog::OnShortConditions)
  ON_BN_CLICKED(IDC_SCHEME_KNOT, &CSchemeElemInsertDialog::OnKnotConditions)
END_MESSAGE_MAP()

void CSchemeElemInsertDialog::OnSpecMarking() {
  CTemporaryResourceOverride resources;
  CSchemeElemSpecMarkingDialog dlg(IDD_SCHEME_ELEM_SPEC_MARKING, this);
  dlg.m_pSpecData = this;
  dlg.m_pSchemeSpecData = this;
  dlg.DoModal();
}

ElemSupply* CSchemeElemInsertDialog::CurrentInput() {
  return m_nCurInput >= 0 && m_nCurInput < static_cast<int>(m_aInputs.size()) ? &m_aInputs[m_nCurInput] : nullptr;
}

ElemSupply* CSchemeElemInsertDialog::CurrentOutput() {
  return m_nCurOutput >= 0 && m_nCurOutput < static_cast<int>(m_aOutputs.size()) ? &m_aOutputs[m_nCurOutput]
                                                                                  : nullptr;
}

const ElemSupply* CSchemeElemInsertDialog::CurrentPort() const {
  auto* self = const_cast<CSchemeElemInsertDialog*>(this);
  if (!m_aInputs.empty()) return self->CurrentInput();
  return self->CurrentOutput();
}

void CSchemeElemInsertDialog::DoDataExchange(CDataExchange* pDX) {
  CElemInsertDialog::DoDataExchange(pDX);
  if (GetDlgItem(IDC_SCHEME_SINGLE_POLUS)) DDX_Check(pDX, IDC_SCHEME_SINGLE_POLUS, m_bSinglePolus);
  if (GetDlgItem(IDC_SCHEME_POLUS_BY_SUPPLY)) DDX_Check(pDX, IDC_SCHEME_POLUS_BY_SUPPLY, m_bPolusBySupply);
}

BOOL CSchemeElemInsertDialog::OnInitDialog() {
  CElemInsertDialog::OnInitDialog();
  for (int id : {IDC_SCHEME_INPUTS, IDC_SCHEME_OUTPUTS}) {
    auto* list = static_cast<CListCtrl*>(GetDlgItem(id));
    if (!list) continue;
    list->SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    list->InsertColumn(0, L"Номер", LVCFMT_LEFT, 60);
    list->InsertColumn(1, L"Активн.", LVCFMT_CENTER, 60);
    list->InsertColumn(2, L"Подкл.", LVCFMT_LEFT, 1);
  }
  if (!m_bEdit && !m_bTemplateFromElem) {
    for (ElemSupply& p : m_aInputs) SetNewElemPoles(p);
    for (ElemSupply& p : m_aOutputs) SetNewElemPoles(p);
  }
  if (m_bEdit) {
    m_nCurInput = m_nActiveInput >= 0 ? m_nActiveInput : 0;
    m_nCurOutput = m_nActiveOutput >= 0 ? m_nActiveOutput : 0;
  }
  // A stored index beyond the ports (a drawing of an older version) falls back to the first port.
  if (m_nCurInput >= static_cast<int>(m_aInputs.size())) m_nCurInput = 0;
  if (m_nCurOutput >= static_cast<int>(m_aOutputs.size())) m_nCurOutput = 0;
  FillPortList(false);
  FillPortList(true);
  if (GetDlgItem(IDC_SCHEME_PHASES)) {
    const ElemSupply* port = CurrentPort();
    CheckDlgButton(IDC_SCHEME_PHASES, port && port->Has(F::kPhasesPresent) ? BST_CHECKED : BST_UNCHECKED);
  }
  if (m_bEdit && GetDlgItem(IDC_SCHEME_REF_TEXT)) {
    CString text;
    if (IsValidEName(m_refElem)) GetElemString(m_refElem, L"KVE_DRAW", 2, text);
    SetDlgItemText(IDC_SCHEME_REF_TEXT, text);
  }
  FillCompositionCombos();
  if (GetDlgItem(IDC_SCHEME_SINGLE_POLUS)) CheckDlgButton(IDC_SCHEME_SINGLE_POLUS, m_bSinglePolus);
  EnableByMode();
  RefreshPoleBoxes();
  ShowPhysPoles();
  Recount();
  return TRUE;
}

void CSchemeElemInsertDialog::OnOK() { CElemInsertDialog::OnOK(); }

void CSchemeElemInsertDialog::OnCancel() { CElemInsertDialog::OnCancel(); }

int CSchemeElemInsertDialog::CheckData() {
  if (GetDlgItem(IDC_SCHEME_SINGLE_POLUS)) m_bSinglePolus = IsDlgButtonChecked(IDC_SCHEME_SINGLE_POLUS) ? 1 : 0;
  return CElemInsertDialog::CheckData() ? 1 : 0;
}

// ---- Counts ----

// One count of a port, capped for a single-pole element; 0 without a port.
int CSchemeElemInsertDialog::CountOf(const ElemSupply* port, PortCount what) const {
  if (!port) return 0;
  const int n = what == PortCount::Poles ? port->PolusCount()
                : what == PortCount::PolesNoPE ? port->PolusCountNoPE()
                                               : port->PhaseCount();
  return Cap(n, m_bSinglePolus);
}

int CSchemeElemInsertDialog::GetSupplyPolusCnt(const ElemSupply& port) {
  return m_nPolusCnt = CountOf(&port, PortCount::PolesNoPE);
}
int CSchemeElemInsertDialog::GetSupplyPolusCntNoPE(const ElemSupply& port) const {
  return CountOf(&port, PortCount::PolesNoPE);
}
int CSchemeElemInsertDialog::GetSupplyPhaseCnt(const ElemSupply& port) const {
  return CountOf(&port, PortCount::Phases);
}
int CSchemeElemInsertDialog::GetPolusCnt() { return m_nPolusCnt = CountOf(CurrentPort(), PortCount::Poles); }
int CSchemeElemInsertDialog::GetInputPolusCnt() {
  return m_nInputPolusCnt = CountOf(CurrentInput(), PortCount::Poles);
}
int CSchemeElemInsertDialog::GetOutputPolusCnt() {
  return m_nOutputPolusCnt = CountOf(CurrentOutput(), PortCount::Poles);
}
int CSchemeElemInsertDialog::GetPolusCntNoPE() {
  return m_nPolusCntNoPE = CountOf(CurrentPort(), PortCount::PolesNoPE);
}
int CSchemeElemInsertDialog::GetInputPolusCntNoPE() {
  return m_nInputPolusCntNoPE = CountOf(CurrentInput(), PortCount::PolesNoPE);
}
int CSchemeElemInsertDialog::GetOutputPolusCntNoPE() {
  return m_nOutputPolusCntNoPE = CountOf(CurrentOutput(), PortCount::PolesNoPE);
}
int CSchemeElemInsertDialog::GetElemPhaseCnt() { return m_nPhaseCnt = CountOf(CurrentPort(), PortCount::Phases); }
int CSchemeElemInsertDialog::GetInputPhaseCnt() {
  return m_nInputPhaseCnt = CountOf(CurrentInput(), PortCount::Phases);
}
int CSchemeElemInsertDialog::GetOutputPhaseCnt() {
  return m_nOutputPhaseCnt = CountOf(CurrentOutput(), PortCount::Phases);
}

void CSchemeElemInsertDialog::Recount() {
  GetPolusCnt();
  GetInputPolusCnt();
  GetOutputPolusCnt();
  GetPolusCntNoPE();
  GetInputPolusCntNoPE();
  GetOutputPolusCntNoPE();
  GetElemPhaseCnt();
  GetInputPhaseCnt();
  GetOutputPhaseCnt();
  const ElemSupply* p = CurrentPort();
  PolePENFlag = p && p->Has(F::kPolePEN);
  PoleNFlag = p && p->Has(F::kPoleN);
  PolePEFlag = p && p->Has(F::kPolePE);
}

double CSchemeElemInsertDialog::GetUnom() const {
  const ElemSupply* p = CurrentPort();
  return p ? p->NominalVoltage(m_bSinglePolus != 0) : 0.0;
}

int CSchemeElemInsertDialog::GetNetMode() const {
  const ElemSupply* p = CurrentPort();
  return p ? p->NetMode : 0;
}

bool CSchemeElemInsertDialog::IsVoltageAgreed() const {
  const ElemSupply* port = CurrentPort();
  if (!port) return true;
  int p = port->PhaseCount();
  if (m_bSinglePolus && p > 0) p = 1;
  if (p == 0) return true;
  if (port->NetMode < 20) {
    const double u1 = IsUnset(port->Unom1) ? port->UnomPhase / std::sqrt(3.0) : port->Unom1;
    if (p == 1) return IsUnset(VarUnom) || VarUnom >= u1;
    if (p == 2 || p == 3) return IsUnset(VarUnom) || VarUnom >= port->UnomPhase;
    return false;
  }
  if (port->NetMode > 20) return p == 1 && (IsUnset(ConstUnom) || ConstUnom >= port->Unom1);
  return false;
}
