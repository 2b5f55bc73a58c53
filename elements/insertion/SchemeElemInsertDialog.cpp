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

const wchar_t* const kElectrical = L"KVE_ELECTRICAL_CHAR";
const wchar_t* const kConstruction = L"KVE_CONSTRUCTION";
const wchar_t* const kConstruction2 = L"KVE_CONSTRUCTION2";
const wchar_t* const kCondition = L"KVE_CONDITION";

// The electrical catalogue fields kept in the element's records.
struct RealField {
  const wchar_t* rec;
  int code;
  double S::*member;
};
const RealField kReals[] = {{kElectrical, 39, &S::Snom}, {kElectrical, 40, &S::VarUnom}, {kElectrical, 41, &S::ConstUnom},
                            {kElectrical, 42, &S::CosFi}, {kElectrical, 44, &S::Inom},   {kElectrical, 48, &S::X},
                            {kElectrical, 49, &S::R},     {kElectrical, 52, &S::X0},     {kElectrical, 53, &S::R0},
                            {kElectrical, 145, &S::TShort1sIDop}, {kElectrical, 146, &S::DShortIDop},
                            {kConstruction, 52, &S::LongTDop}};
struct TextField {
  const wchar_t* rec;
  int code;
  CString S::*member;
};
const TextField kTexts[] = {{kElectrical, 6, &S::ElectrProtRate}, {kConstruction, 2, &S::ConductNat},
                            {kConstruction, 3, &S::IzolNat},      {kConstruction, 4, &S::PolusSet},
                            {kConstruction2, 301, &S::WireStructure}};

// The conditions kept in "KVE_CONDITION", read and written alike.
using D = CSchemeElemInsertDialog;
struct CondReal {
  int code;
  double D::*member;
};
struct CondInt {
  int code;
  int D::*member;
};
struct CondByte {
  int code;
  BYTE D::*member;
};
struct CondText {
  int code;
  CString D::*member;
};
const CondReal kCondReals[] = {{54, &D::m_dArcResistance}, {55, &D::m_dConductorDistance}, {140, &D::m_dShortTime},
                               {56, &D::m_dShortDistance},  {144, &D::m_dShortAccuracy},   {148, &D::m_dKnotKsP},
                               {149, &D::m_dKnotKsQ}};
const CondInt kCondInts[] = {{71, &D::m_nArcMode},   {175, &D::m_nShortHeating}, {177, &D::m_nShortIterations},
                             {78, &D::m_nKnotMode},  {79, &D::m_nKnotLevel}};
const CondByte kCondBytes[] = {{75, &D::m_bShortDistanceInMetres}, {176, &D::m_bKnotSaveCalc}};
const CondText kCondTexts[] = {{305, &D::m_sKnotLevelText}, {306, &D::m_sKnotGroup},  {307, &D::m_sKnotSubgroup},
                               {308, &D::m_sKnotProfile},   {309, &D::m_sKnotRoom}};

int Cap(int count, bool single) { return single && count > 0 ? 1 : count; }

// An unticked virtual box takes its functional box out; a ticked one lets it be chosen.
void GateFunctional(CWnd* dlg, int virtualBox, int functionalBox) {
  auto* functional = static_cast<CButton*>(dlg->GetDlgItem(functionalBox));
  if (!dlg->GetDlgItem(virtualBox) || !functional) return;
  const bool on = dlg->IsDlgButtonChecked(virtualBox) != 0;
  functional->EnableWindow(on);
  if (!on) functional->SetCheck(BST_UNCHECKED);
}

bool CompositionMatches(const CString& text, const ElemSupply& port) {
  if (port.NetMode < 20) {
    const wchar_t* names[] = {L"L1", L"L2", L"L3"};
    for (int i = 0; i < 3; ++i)
      if ((text.Find(names[i]) >= 0) != port.Has(static_cast<F>(F::kL1 + i))) return false;
    return true;
  }
  return (text.Find(L"L+") >= 0) == port.Has(F::kL1) && (text.Find(L"L-") >= 0) == port.Has(F::kL2);
}

void SetPole(ElemSupply& port, F flag, int countIndex, bool on) {
  // A pole switched on gets one physical pole; one switched off has none.
  if (on && !port.Has(flag)) port.PhysPoles(countIndex) = 1;
  if (!on) port.PhysPoles(countIndex) = 0;
  port.Set(flag, on);
}

// The ports of one end (0 inputs, 1 outputs) as the dialog keeps them.
void ReadPorts(NcDbObjectId elem, int end, std::vector<ElemSupply>& ports) {
  CArray<ElemSupply> list;
  ReadElemSupplies(elem, end, list);
  ports.clear();
  for (int i = 0; i < list.GetSize(); ++i) {
    ports.push_back(list[i]);
    ports.back().Set(F::kPhasesPresent, ports.back().PhaseCount() > 0);
  }
}

void WritePorts(NcDbObjectId elem, int end, const std::vector<ElemSupply>& ports) {
  ads_name name;
  if (ncdbGetAdsName(name, elem) != Nc::eOk) return;
  CArray<ElemSupply> list;
  for (const ElemSupply& port : ports) list.Add(port);
  WriteElemSupplies(name, end, list);
}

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

template <class Fn>
void CSchemeElemInsertDialog::ForCurrentPorts(Fn f) {
  if (ElemSupply* in = CurrentInput()) f(*in, false);
  if (ElemSupply* out = CurrentOutput()) f(*out, true);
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

// ---- Records ----

void CSchemeElemInsertDialog::ReadElemData(NcDbObjectId elem, NcDbObjectId label, bool keepDrawData) {
  CElemInsertDialog::ReadElemData(elem, label, keepDrawData);
  ReadPorts(elem, 0, m_aInputs);
  ReadPorts(elem, 1, m_aOutputs);
  GetElemInt(elem, kConstruction, 60, m_bSinglePolus);
  GetElemString(elem, L"KVE_WHAT", 3, m_sWhatText);
  for (const TextField& f : kTexts) GetElemString(elem, f.rec, f.code, this->*f.member);
  for (const RealField& f : kReals) GetElemReal(elem, f.rec, f.code, this->*f.member);
  GetElemInt(elem, kElectrical, 60, PhaseCnt);
  if (!IsUnset(Snom) && !IsUnset(CosFi)) {
    Pnom = Snom * CosFi;
    Qnom = Snom * std::sin(std::acos(CosFi));
  }
  for (const CondReal& c : kCondReals) GetElemReal(elem, kCondition, c.code, this->*c.member);
  for (const CondInt& c : kCondInts) GetElemInt(elem, kCondition, c.code, this->*c.member);
  for (const CondByte& c : kCondBytes) {
    int v = 0;
    if (GetElemInt(elem, kCondition, c.code, v)) this->*c.member = static_cast<BYTE>(v);
  }
  for (const CondText& c : kCondTexts) GetElemString(elem, kCondition, c.code, this->*c.member);
  int active = 0;
  if (GetElemInt(elem, kCondition, 65, active)) m_nActiveInput = active - 1;
  if (GetElemInt(elem, kCondition, 66, active)) m_nActiveOutput = active - 1;
  if (m_bEdit) {
    if (!GetElemEName(elem, kCondition, 333, m_refElem) || !IsValidEName(m_refElem)) ncdbGetAdsName(m_refElem, elem);
  }
  GetElemInt(elem, kCondition, 77, m_bPolusBySupply);
  GetElemInt(elem, kCondition, 74, m_nContactRule);
  GetElemInt(elem, kCondition, 73, m_nContactForCableJournal);
  GetElemReal(elem, kCondition, 40, m_dContactZone);
  CSchemeElemMarkingData::ReadFromElem(label);
  CSchemeElemSpecMarkingData::ReadFromElem(elem);
}

void CSchemeElemInsertDialog::WriteElemData(NcDbObjectId& elem, NcDbObjectId& label, bool groupChange,
                                            bool skipDrawCodes) {
  CElemInsertDialog::WriteElemData(elem, label, groupChange, skipDrawCodes);
  for (const wchar_t* rec : {kElectrical, L"KVE_CALC_ELECTRICAL_CHAR", L"KVE_CALC_SHORT_CHAR1", L"KVE_CALC_SHORT_CHAR2"})
    if (!HasExtDicRec(elem, rec)) CreateDefaultElemRec(elem, rec);
  WritePorts(elem, 0, m_aInputs);
  WritePorts(elem, 1, m_aOutputs);
  SetElemInt(elem, kConstruction, 60, m_bSinglePolus);
  SetElemString(elem, L"KVE_WHAT", 3, m_sWhatText);
  if (m_bWriteCatalogue) {
    for (const TextField& f : kTexts) SetElemString(elem, f.rec, f.code, this->*f.member);
    for (const RealField& f : kReals) SetElemReal(elem, f.rec, f.code, this->*f.member);
    SetElemInt(elem, kElectrical, 60, PhaseCnt);
  }
  for (const CondReal& c : kCondReals) SetElemReal(elem, kCondition, c.code, this->*c.member);
  for (const CondInt& c : kCondInts) SetElemInt(elem, kCondition, c.code, this->*c.member);
  for (const CondByte& c : kCondBytes) SetElemInt(elem, kCondition, c.code, this->*c.member);
  for (const CondText& c : kCondTexts) SetElemString(elem, kCondition, c.code, this->*c.member);
  SetElemInt(elem, kCondition, 65, m_nActiveInput + 1);
  SetElemInt(elem, kCondition, 66, m_nActiveOutput + 1);
  ads_name self;
  ncdbGetAdsName(self, elem);
  if (!m_bEdit) ads_name_set(self, m_refElem);
  if (m_bAskRefElem && GetObjKind(elem) == 1) {
    ads_name picked;
    ads_point at;
    if (ncedEntSel(L"\nЭЛЕМЕНТ ДЛЯ ССЫЛКИ", picked, at) == RTNORM && HasExtDicRec(picked, L"KVE_WHAT"))
      ads_name_set(picked, m_refElem);
    else
      ads_name_set(self, m_refElem);
  }
  SetElemEName(elem, kCondition, 333, m_refElem);
  SetElemInt(elem, kCondition, 74, m_nContactRule);
  SetElemInt(elem, kCondition, 73, m_nContactForCableJournal);
  SetElemReal(elem, kCondition, 40, m_dContactZone);
  SetElemInt(elem, kCondition, 77, m_bPolusBySupply);
  CSchemeElemMarkingData::WriteToElem(label);
  CSchemeElemSpecMarkingData::WriteToElem(elem);
}

void CSchemeElemInsertDialog::ReadElemCatalogData(NcDbObjectId elem, NcDbObjectId label,
                                                  const CSchemeElemsChangeDialog& change) {
  CElemInsertDialog::ReadElemCatalogData(elem, label, change);
  GetElemInt(elem, kCondition, 77, m_bPolusBySupply);
  const int* mark = change.m_bMark;
  // The ports: the dialog's current port against the element's port of the same number.
  for (bool output : {false, true}) {
    std::vector<ElemSupply> own;
    ReadPorts(elem, output ? 1 : 0, own);
    ElemSupply* port = output ? CurrentOutput() : CurrentInput();
    const int index = output ? m_nCurOutput : m_nCurInput;
    if (!port || index >= static_cast<int>(own.size())) continue;
    const ElemSupply& theirs = own[index];
    if (!mark[kMarkNetwork]) {
      port->UnomSource = theirs.UnomSource;
      port->UnomPhase = theirs.UnomPhase;
      port->Unom1 = theirs.Unom1;
      port->NetMode = theirs.NetMode;
    }
    if (!mark[kMarkPhases]) {
      for (int i = 0; i < 3; ++i) port->Set(static_cast<F>(F::kL1 + i), theirs.Has(static_cast<F>(F::kL1 + i)));
      port->Set(F::kPhasesPresent, port->PhaseCount() > 0);
    }
    if (!mark[kMarkVirtualPEN]) port->Set(F::kVirtualPEN, theirs.Has(F::kVirtualPEN));
    if (!mark[kMarkVirtualN]) port->Set(F::kVirtualN, theirs.Has(F::kVirtualN));
    if (!mark[kMarkVirtualPE]) port->Set(F::kVirtualPE, theirs.Has(F::kVirtualPE));
    if (!mark[kMarkPEN]) port->Set(F::kPolePEN, theirs.Has(F::kPolePEN));
    if (!mark[kMarkN]) port->Set(F::kPoleN, theirs.Has(F::kPoleN));
    if (!mark[kMarkPE]) port->Set(F::kPolePE, theirs.Has(F::kPolePE));
  }
  // The single fields the group edit keeps.
  CSchemeElemInsertDialog ownData(0);
  ownData.ReadElemData(elem, label, true);
  const int* state = change.m_nGroupState;
  if (!mark[kMarkSinglePolus]) m_bSinglePolus = ownData.m_bSinglePolus;
  if (state[kGroupUnom] == 0) {
    VarUnom = ownData.VarUnom;
    Unom = ownData.VarUnom;
    ConstUnom = ownData.ConstUnom;
  }
  if (state[kGroupInom] == 0) Inom = ownData.Inom;
  if (state[kGroupPower] == 0 && state[kGroupQnom] == 0) Snom = ownData.Snom;
  if (state[kGroupCos] == 0) CosFi = ownData.CosFi;
  if (!IsUnset(Snom) && !IsUnset(CosFi)) {
    Pnom = Snom * CosFi;
    Qnom = Snom * std::sin(std::acos(CosFi));
  }
  if (state[kGroupConductNat] == 0) ConductNat = ownData.ConductNat;
  if (state[kGroupIzolNat] == 0) IzolNat = ownData.IzolNat;
  if (!change.m_nPolusSetState) PolusSet = ownData.PolusSet;
  if (!mark[kMarkPhases]) PhaseCnt = ownData.PhaseCnt;
  if (state[kGroupProtect] == 0) ElectrProtRate = ownData.ElectrProtRate;
  const int* free = change.m_nSchemeFreeState;
  if (free[kFreeX] == 0) X = ownData.X;
  if (free[kFreeR] == 0) R = ownData.R;
  if (free[kFreeX0] == 0) X0 = ownData.X0;
  if (free[kFreeR0] == 0) R0 = ownData.R0;
  if (state[kGroupThermal] == 0) TShort1sIDop = ownData.TShort1sIDop;
  if (state[kGroupDynamic] == 0) DShortIDop = ownData.DShortIDop;
  if (free[kFreeLongTDop] == 0) LongTDop = ownData.LongTDop;
  if (!mark[kMarkContact]) {
    m_nContactRule = ownData.m_nContactRule;
    m_nContactForCableJournal = ownData.m_nContactForCableJournal;
    m_dContactZone = ownData.m_dContactZone;
  }
  if (!mark[kMarkKnotMode]) m_nKnotMode = ownData.m_nKnotMode;
  if (!mark[kMarkKnotLevelText]) m_sKnotLevelText = ownData.m_sKnotLevelText;
  if (!mark[kMarkKnotLevel]) m_nKnotLevel = ownData.m_nKnotLevel;
  if (!mark[kMarkKnotKsP]) m_dKnotKsP = ownData.m_dKnotKsP;
  if (!mark[kMarkKnotKsQ]) m_dKnotKsQ = ownData.m_dKnotKsQ;
  if (!mark[kMarkKnotGroup]) m_sKnotGroup = ownData.m_sKnotGroup;
  if (!mark[kMarkKnotSubgroup]) m_sKnotSubgroup = ownData.m_sKnotSubgroup;
  if (!mark[kMarkKnotProfile]) m_sKnotProfile = ownData.m_sKnotProfile;
  if (!mark[kMarkKnotRoom]) m_sKnotRoom = ownData.m_sKnotRoom;
  if (!mark[kMarkKnotSaveCalc]) m_bKnotSaveCalc = ownData.m_bKnotSaveCalc;
  if (!mark[kMarkArcMode]) m_nArcMode = ownData.m_nArcMode;
  if (!mark[kMarkArcResistance]) m_dArcResistance = ownData.m_dArcResistance;
  if (!mark[kMarkConductorDistance]) m_dConductorDistance = ownData.m_dConductorDistance;
  if (!mark[kMarkShortTime]) m_dShortTime = ownData.m_dShortTime;
  if (!mark[kMarkRefElem]) {
    GetElemEName(elem, kCondition, 333, m_refElem);
    m_bAskRefElem = 0;
  }
  if (!change.m_bCheck[kCheckMarking]) static_cast<CSchemeElemMarkingData&>(*this) = ownData;
  if (!change.m_bCheck[kCheckSpecMarking]) static_cast<CSchemeElemSpecMarkingData&>(*this) = ownData;
}

void CSchemeElemInsertDialog::CopyCatalogData(const CSchemeElemSet& row, const CSchemeElemsChangeDialog* change) {
  CElemInsertDialog::CopyCatalogData(row, change);
  auto catalogue = [change](int group) { return !change || change->m_nGroupState[group] == 2; };
  auto freeState = [change](int s) { return !change || change->m_nSchemeFreeState[s] == 2; };
  if (catalogue(kGroupPower)) Pnom = row.Pnom, Qnom = row.Qnom, Snom = row.Snom;
  if (catalogue(kGroupCos)) CosFi = row.CosFi;
  if (catalogue(kGroupAfterCos)) AuxReal1 = row.AuxReal1;
  if (catalogue(kGroupUnom)) {
    Unom = row.Unom;
    VarUnom = row.VarUnom;
    ConstUnom = IsUnset(row.ConstUnom) ? FirstListValue(row.ConstUnomText) : row.ConstUnom;
  }
  if (!change || change->m_nPolusSetState == 2) PolusSet = row.PolusSet;
  if (catalogue(kGroupInom)) Inom = IsUnset(row.Inom) ? FirstListValue(row.InomList) : row.Inom;
  if (freeState(kFreeWireSMin)) WireSMin = row.WireSMin;
  if (freeState(kFreeWireSMax)) {
    WireSMax = row.WireSMax;
    WireSMinText = row.WireSMinText;
    WireSMaxText = row.WireSMaxText;
  }
  if (catalogue(kGroupProtect)) ElectrProtRate = row.ElectrProtRate;
  if (freeState(kFreeR)) R = row.R;
  if (freeState(kFreeX)) X = row.X;
  if (freeState(kFreeR0)) R0 = row.R0;
  if (freeState(kFreeX0)) X0 = row.X0;
  if (catalogue(kGroupConductNat)) ConductNat = row.ConductNat;
  if (catalogue(kGroupIzolNat)) IzolNat = row.IzolNat;
  if (catalogue(kGroupThermal) && !IsUnset(row.TShort1sIDop)) TShort1sIDop = row.TShort1sIDop;
  if (catalogue(kGroupDynamic) && !IsUnset(row.DShortIDop)) DShortIDop = row.DShortIDop;
  if (freeState(kFreeTShortTDop)) TShortTDop = row.TShortTDop;
  if (freeState(kFreeLongTDop)) LongTDop = row.LongTDop;
}

bool CSchemeElemInsertDialog::IsCatalogEqual(const CSchemeElemSet& row, const CSchemeElemsChangeDialog* change) {
  auto compared = [change](int group) { return !change || change->m_nGroupState[group] != 2; };
  if (!CElemInsertDialog::IsCatalogEqual(row, change)) return false;
  if (compared(kGroupCos) && CosFi != row.CosFi) return false;
  if (compared(kGroupUnom)) {
    const int mode = GetNetMode();
    if (mode == 20) return false;
    if (mode < 20 ? VarUnom != row.VarUnom : ConstUnom != row.ConstUnom) return false;
  } else {
    Unom = IsUnset(row.Unom) ? FirstListValue(row.ConstUnomText) : row.Unom;
  }
  if (!IsVoltageAgreed()) return false;
  if (compared(kGroupInom) && Inom != row.Inom) {
    CArray<double, double> allowed;
    CElemSet::ParseDoubleList(row.InomList, allowed, L',');
    if (row.InomList.IsEmpty() || !CElemSet::IsValueInList(Inom, allowed)) return false;
  }
  if (compared(kGroupProtect) && ElectrProtRate != row.ElectrProtRate) return false;
  return true;
}

// ---- Ports ----

void CSchemeElemInsertDialog::FillPortList(bool output) {
  auto* list = static_cast<CListCtrl*>(GetDlgItem(output ? IDC_SCHEME_OUTPUTS : IDC_SCHEME_INPUTS));
  if (!list) return;
  list->DeleteAllItems();
  const auto& ports = output ? m_aOutputs : m_aInputs;
  const int active = output ? m_nActiveOutput : m_nActiveInput;
  for (int i = 0; i < static_cast<int>(ports.size()); ++i) {
    CString name;
    if (output && !ports[i].Text.IsEmpty())
      name = ports[i].Text;
    else
      name.Format(output ? L"выход%d" : L"вход%d", i + 1);
    list->InsertItem(i, name);
    list->SetItemText(i, 1, i == active ? L"да" : L"нет");
  }
}

int CSchemeElemInsertDialog::SelectedRow(bool output) const {
  auto* list = static_cast<CListCtrl*>(GetDlgItem(output ? IDC_SCHEME_OUTPUTS : IDC_SCHEME_INPUTS));
  return list ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
}

void CSchemeElemInsertDialog::AddPort(bool output) {
  auto& ports = output ? m_aOutputs : m_aInputs;
  ElemSupply port = NewElemSupply();
  if (const ElemSupply* current = output ? CurrentOutput() : CurrentInput()) {
    for (F f : {F::kL1, F::kL2, F::kL3, F::kVirtualPEN, F::kVirtualN, F::kVirtualPE}) port.Set(f, current->Has(f));
    port.NetMode = current->NetMode;
    port.UnomSource = current->UnomSource;
    port.UnomPhase = current->UnomPhase;
    port.Unom1 = current->Unom1;
  }
  port.Text.Empty();
  ports.push_back(port);
  if (auto* list = static_cast<CListCtrl*>(GetDlgItem(output ? IDC_SCHEME_OUTPUTS : IDC_SCHEME_INPUTS))) {
    CString name;
    name.Format(output ? L"выход%d" : L"вход%d", static_cast<int>(ports.size()));
    const int row = list->InsertItem(list->GetItemCount(), name);
    list->SetItemText(row, 1, L"нет");
  }
}

void CSchemeElemInsertDialog::RemovePort(bool output, int row) {
  auto& ports = output ? m_aOutputs : m_aInputs;
  if (row < 0 || row >= static_cast<int>(ports.size()) || ports.size() < 2) return;
  ports.erase(ports.begin() + row);
  int& current = output ? m_nCurOutput : m_nCurInput;
  if (current == row)
    current = 0;
  else if (current > row)
    --current;
  // The first port is shown active afterwards, and the stored active index says the same, so that it never
  // names a port that is gone.
  (output ? m_nActiveOutput : m_nActiveInput) = 0;
  FillPortList(output);
  if (auto* list = static_cast<CListCtrl*>(GetDlgItem(output ? IDC_SCHEME_OUTPUTS : IDC_SCHEME_INPUTS)))
    list->SetItemState(current, LVIS_SELECTED, LVIS_SELECTED);
}

void CSchemeElemInsertDialog::MakePortActive(bool output, int row) {
  const auto& ports = output ? m_aOutputs : m_aInputs;
  if (row < 0 || row >= static_cast<int>(ports.size())) return;
  (output ? m_nActiveOutput : m_nActiveInput) = row;
  if (auto* list = static_cast<CListCtrl*>(GetDlgItem(output ? IDC_SCHEME_OUTPUTS : IDC_SCHEME_INPUTS)))
    for (int i = 0; i < list->GetItemCount(); ++i) list->SetItemText(i, 1, i == row ? L"да" : L"нет");
}

void CSchemeElemInsertDialog::SelectPort(bool output, int row) {
  const auto& ports = output ? m_aOutputs : m_aInputs;
  if (row < 0 || row >= static_cast<int>(ports.size())) return;
  (output ? m_nCurOutput : m_nCurInput) = row;
  if (output) FillCompositionCombo(IDC_SCHEME_OUTPUT_COMPOSITION, CurrentOutput());
}

void CSchemeElemInsertDialog::OnRemoveInput() { RemovePort(false, SelectedRow(false)); }
void CSchemeElemInsertDialog::OnRemoveOutput() { RemovePort(true, SelectedRow(true)); }
void CSchemeElemInsertDialog::OnActiveInput() { MakePortActive(false, SelectedRow(false)); }
void CSchemeElemInsertDialog::OnActiveOutput() { MakePortActive(true, SelectedRow(true)); }

void CSchemeElemInsertDialog::OnInputsClick(NMHDR*, LRESULT* pResult) {
  if (int row = SelectedRow(false); row >= 0) SelectPort(false, row);
  if (pResult) *pResult = 0;
}

void CSchemeElemInsertDialog::OnOutputsClick(NMHDR*, LRESULT* pResult) {
  if (int row = SelectedRow(true); row >= 0) SelectPort(true, row);
  if (pResult) *pResult = 0;
}

// ---- Phases and compositions ----

void CSchemeElemInsertDialog::FillCompositionCombo(int id, const ElemSupply* port) {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(id));
  if (!combo) return;
  combo->ResetContent();
  if (!port || !port->Has(F::kPhasesPresent)) return;
  resbuf* list = GetPhaseCompositionList(true, true, true, port->NetMode);
  int chosen = -1;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    const int at = combo->AddString(rb->resval.rstring);
    if (CompositionMatches(rb->resval.rstring, *port)) chosen = at;
  }
  ncutRelRb(list);
  combo->SetCurSel(chosen >= 0 ? chosen : (combo->GetCount() > 0 ? 0 : -1));
}

void CSchemeElemInsertDialog::FillCompositionCombos() {
  FillCompositionCombo(IDC_SCHEME_COMPOSITION, CurrentPort());
  FillCompositionCombo(IDC_SCHEME_INPUT_COMPOSITION, CurrentInput());
  FillCompositionCombo(IDC_SCHEME_OUTPUT_COMPOSITION, CurrentOutput());
}

void CSchemeElemInsertDialog::ApplyComposition(ElemSupply& port, const CString& text) {
  if (port.NetMode < 20) {
    const wchar_t* names[] = {L"L1", L"L2", L"L3"};
    for (int i = 0; i < 3; ++i) SetPole(port, static_cast<F>(F::kL1 + i), i, text.Find(names[i]) >= 0);
  } else {
    SetPole(port, F::kL1, 0, text.Find(L"L+") >= 0);
    SetPole(port, F::kL2, 1, text.Find(L"L-") >= 0);
    SetPole(port, F::kL3, 2, false);
  }
}

void CSchemeElemInsertDialog::OnComposition() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SCHEME_COMPOSITION));
  if (!combo || combo->GetCurSel() < 0) return;
  CString text;
  combo->GetLBText(combo->GetCurSel(), text);
  ForCurrentPorts([&](ElemSupply& port, bool) { ApplyComposition(port, text); });
  ShowPhysPoles();
  Recount();
}

void CSchemeElemInsertDialog::ApplyComboComposition(int comboId, ElemSupply* port) {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(comboId));
  if (!combo || combo->GetCurSel() < 0 || !port) return;
  CString text;
  combo->GetLBText(combo->GetCurSel(), text);
  ApplyComposition(*port, text);
  ShowPhysPoles();
  Recount();
}

void CSchemeElemInsertDialog::OnInputComposition() {
  ApplyComboComposition(IDC_SCHEME_INPUT_COMPOSITION, CurrentInput());
}

void CSchemeElemInsertDialog::OnOutputComposition() {
  ApplyComboComposition(IDC_SCHEME_OUTPUT_COMPOSITION, CurrentOutput());
}

void CSchemeElemInsertDialog::OnPhases() {
  const bool on = IsDlgButtonChecked(IDC_SCHEME_PHASES) != 0;
  if (!on) {
    for (int id : {IDC_SCHEME_COMPOSITION, IDC_SCHEME_INPUT_COMPOSITION, IDC_SCHEME_OUTPUT_COMPOSITION})
      if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
    ForCurrentPorts([](ElemSupply& port, bool) {
      port.Set(F::kPhasesPresent, false);
      for (int i = 0; i < 3; ++i) SetPole(port, static_cast<F>(F::kL1 + i), i, false);
    });
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_SCHEME_COMPOSITION))) combo->ResetContent();
  } else {
    ForCurrentPorts([](ElemSupply& port, bool) {
      port.Set(F::kPhasesPresent, true);
      SetPole(port, F::kL1, 0, true);
      SetPole(port, F::kL2, 1, true);
      SetPole(port, F::kL3, 2, port.NetMode == 0 || port.NetMode == 1);
      port.PhysPoles(0) = port.PhysPoles(1) = 1;
      if (port.Has(F::kL3)) port.PhysPoles(2) = 1;
    });
    FillCompositionCombos();
    if (CWnd* w = GetDlgItem(IDC_SCHEME_COMPOSITION)) w->EnableWindow(TRUE);
  }
  ShowPhysPoles();
  Recount();
}

void CSchemeElemInsertDialog::ShowPhysPoles() {
  const ElemSupply* port = CurrentPort();
  if (!port) return;
  const F flags[] = {F::kL1, F::kL2, F::kL3, F::kPolePEN, F::kPoleN, F::kPolePE};
  for (int i = 0; i < 6; ++i) {
    CWnd* edit = GetDlgItem(IDC_SCHEME_PHYS_L1 + i);
    if (!edit) continue;
    edit->EnableWindow(port->Has(flags[i]));
    CString text;
    text.Format(L"%d", port->PhysPoles(i));
    CString shown;
    GetDlgItemText(IDC_SCHEME_PHYS_L1 + i, shown);
    if (shown != text) SetDlgItemText(IDC_SCHEME_PHYS_L1 + i, text);
  }
}

void CSchemeElemInsertDialog::OnPhysPoles(UINT nID) {
  CWnd* edit = GetDlgItem(static_cast<int>(nID));
  // Only what the user types counts; the program's own fills of the edit do not.
  if (!edit || CWnd::GetFocus() != edit) return;
  CString text;
  GetDlgItemText(static_cast<int>(nID), text);
  const int count = static_cast<int>(std::wcstod(text.GetString(), nullptr));
  const int index = static_cast<int>(nID) - IDC_SCHEME_PHYS_L1;
  ForCurrentPorts([&](ElemSupply& port, bool) { port.PhysPoles(index) = count; });
}

void CSchemeElemInsertDialog::OnSinglePolus() {
  m_bSinglePolus = IsDlgButtonChecked(IDC_SCHEME_SINGLE_POLUS) ? 1 : 0;
  Recount();
}

// ---- Pole boxes ----

void CSchemeElemInsertDialog::RefreshPoleBoxes() {
  const ElemSupply* port = CurrentPort();
  if (!port) return;
  const struct {
    int id;
    F flag;
  } boxes[] = {{IDC_SCHEME_PEN, F::kPolePEN},          {IDC_SCHEME_N, F::kPoleN},
               {IDC_SCHEME_PE, F::kPolePE},            {IDC_SCHEME_VIRTUAL_PEN, F::kVirtualPEN},
               {IDC_SCHEME_VIRTUAL_N, F::kVirtualN},   {IDC_SCHEME_VIRTUAL_PE, F::kVirtualPE}};
  for (const auto& b : boxes)
    if (GetDlgItem(b.id)) CheckDlgButton(b.id, port->Has(b.flag) ? BST_CHECKED : BST_UNCHECKED);
  ApplyPolusGroupRule(this, port->NetMode, IDC_SCHEME_PEN, IDC_SCHEME_N, IDC_SCHEME_PE);
  ApplyPolusGroupRule(this, port->NetMode, IDC_SCHEME_VIRTUAL_PEN, IDC_SCHEME_VIRTUAL_N, IDC_SCHEME_VIRTUAL_PE);
  GateFunctional(this, IDC_SCHEME_VIRTUAL_PEN, IDC_SCHEME_PEN);
  GateFunctional(this, IDC_SCHEME_VIRTUAL_N, IDC_SCHEME_N);
  GateFunctional(this, IDC_SCHEME_VIRTUAL_PE, IDC_SCHEME_PE);
  // The groups that set a pole with its virtual pole: of both current ports, of the input, of the output.
  const F functional[] = {F::kPolePEN, F::kPoleN, F::kPolePE};
  auto show = [this, &functional](int first, const ElemSupply* p) {
    if (!p) return;
    for (int i = 0; i < 3; ++i)
      if (GetDlgItem(first + i)) CheckDlgButton(first + i, p->Has(functional[i]) ? BST_CHECKED : BST_UNCHECKED);
    ApplyPolusGroupRule(this, p->NetMode, first, first + 1, first + 2);
  };
  show(IDC_SCHEME_PEN2, port);
  show(IDC_SCHEME_INPUT_PEN, CurrentInput());
  show(IDC_SCHEME_OUTPUT_PEN, CurrentOutput());
}

void CSchemeElemInsertDialog::EnableByMode() {
  ForCurrentPorts([this](ElemSupply& port, bool output) {
    const bool neutral = !IsNoNeutralMode(port.NetMode);
    const int side = output ? IDC_SCHEME_OUTPUT_PEN : IDC_SCHEME_INPUT_PEN;
    const int boxes[] = {IDC_SCHEME_PEN,  IDC_SCHEME_N,        IDC_SCHEME_VIRTUAL_PEN, IDC_SCHEME_VIRTUAL_N,
                         IDC_SCHEME_PEN2, IDC_SCHEME_PEN2 + 1, side,                   side + 1};
    for (int id : boxes)
      if (CWnd* w = GetDlgItem(id)) w->EnableWindow(neutral);
    if (GetDlgItem(IDC_SCHEME_PEN) && GetDlgItem(IDC_SCHEME_VIRTUAL_PEN) && !IsDlgButtonChecked(IDC_SCHEME_VIRTUAL_PEN))
      GetDlgItem(IDC_SCHEME_PEN)->EnableWindow(FALSE);
  });
}

void CSchemeElemInsertDialog::ApplyFunctionalBox(int id, F flag, int count) {
  const bool on = GetDlgItem(id) && IsDlgButtonChecked(id);
  ForCurrentPorts([&](ElemSupply& port, bool output) {
    SetPole(port, flag, count, on);
    if (on && flag == F::kPolePEN) {
      SetPole(port, F::kPoleN, 4, false);
      SetPole(port, F::kPolePE, 5, false);
      if (output) port.Set(F::kVirtualN, false), port.Set(F::kVirtualPE, false);
    }
  });
  ShowPhysPoles();
  Recount();
}

void CSchemeElemInsertDialog::OnPEN() {
  ApplyFunctionalBox(IDC_SCHEME_PEN, F::kPolePEN, 3);
  if (const ElemSupply* port = CurrentPort())
    ApplyPolusGroupRule(this, port->NetMode, IDC_SCHEME_PEN, IDC_SCHEME_N, IDC_SCHEME_PE);
}

void CSchemeElemInsertDialog::OnN() { ApplyFunctionalBox(IDC_SCHEME_N, F::kPoleN, 4); }

void CSchemeElemInsertDialog::OnPE() { ApplyFunctionalBox(IDC_SCHEME_PE, F::kPolePE, 5); }

void CSchemeElemInsertDialog::OnVirtualPEN() {
  GateFunctional(this, IDC_SCHEME_VIRTUAL_PEN, IDC_SCHEME_PEN);
  if (const ElemSupply* port = CurrentPort())
    ApplyPolusGroupRule(this, port->NetMode, IDC_SCHEME_VIRTUAL_PEN, IDC_SCHEME_VIRTUAL_N, IDC_SCHEME_VIRTUAL_PE);
  const bool on = IsDlgButtonChecked(IDC_SCHEME_VIRTUAL_PEN) != 0;
  ForCurrentPorts([on](ElemSupply& port, bool) { port.Set(F::kVirtualPEN, on); });
  OnVirtualN();
  OnVirtualPE();
  OnPEN();
  OnN();
  OnPE();
}

void CSchemeElemInsertDialog::OnVirtualN() {
  GateFunctional(this, IDC_SCHEME_VIRTUAL_N, IDC_SCHEME_N);
  const bool on = GetDlgItem(IDC_SCHEME_VIRTUAL_N) && IsDlgButtonChecked(IDC_SCHEME_VIRTUAL_N);
  ForCurrentPorts([on](ElemSupply& port, bool) { port.Set(F::kVirtualN, on); });
  OnN();
}

void CSchemeElemInsertDialog::OnVirtualPE() {
  GateFunctional(this, IDC_SCHEME_VIRTUAL_PE, IDC_SCHEME_PE);
  const bool on = GetDlgItem(IDC_SCHEME_VIRTUAL_PE) && IsDlgButtonChecked(IDC_SCHEME_VIRTUAL_PE);
  ForCurrentPorts([on](ElemSupply& port, bool) { port.Set(F::kVirtualPE, on); });
  OnPE();
}

void CSchemeElemInsertDialog::ApplyPairedBox(int firstId, int which, bool inputs, bool outputs) {
  const int id = firstId + which;
  const bool on = IsDlgButtonChecked(id) != 0;
  const F functional[] = {F::kPolePEN, F::kPoleN, F::kPolePE};
  const F virtuals[] = {F::kVirtualPEN, F::kVirtualN, F::kVirtualPE};
  auto apply = [&](ElemSupply& port) {
    SetPole(port, functional[which], 3 + which, on);
    port.Set(virtuals[which], on);
    if (on && which == 0) {
      for (int other : {1, 2}) {
        SetPole(port, functional[other], 3 + other, false);
        port.Set(virtuals[other], false);
      }
    }
  };
  if (ElemSupply* in = CurrentInput(); in && inputs) apply(*in);
  if (ElemSupply* out = CurrentOutput(); out && outputs) apply(*out);
  if (const ElemSupply* port = CurrentPort())
    ApplyPolusGroupRule(this, port->NetMode, firstId, firstId + 1, firstId + 2);
  ShowPhysPoles();
  Recount();
}

void CSchemeElemInsertDialog::OnSecondGroup(UINT nID) {
  const int id = static_cast<int>(nID);
  if (id >= IDC_SCHEME_OUTPUT_PEN)
    ApplyPairedBox(IDC_SCHEME_OUTPUT_PEN, id - IDC_SCHEME_OUTPUT_PEN, false, true);
  else if (id >= IDC_SCHEME_INPUT_PEN)
    ApplyPairedBox(IDC_SCHEME_INPUT_PEN, id - IDC_SCHEME_INPUT_PEN, true, false);
  else
    ApplyPairedBox(IDC_SCHEME_PEN2, id - IDC_SCHEME_PEN2, true, true);
}

void CSchemeElemInsertDialog::OnVirtualHelp() {
  AfxMessageBox(L"В отличие от функциональных полюсов виртуальные полюса физически не присутствуют в элементе.\n"
                L"Они вводятся для упрощения построения расчетной модели");
}

// The editors belong to the scheme subsystem; no control of this dialog shows their values.
void CSchemeElemInsertDialog::OnContactConditions() { GetInsertionServices().EditContactConditions(*this); }

void CSchemeElemInsertDialog::OnKnotConditions() { GetInsertionServices().EditKnotConditions(*this); }

void CSchemeElemInsertDialog::OnShortConditions() { GetInsertionServices().EditShortConditions(*this); }

// ---- Network ----

void CSchemeElemInsertDialog::ApplyNetwork(ElemSupply& port, const ElemSupply& network) {
  const bool changed = port.NetMode != network.NetMode;
  port.UnomSource = network.UnomSource;
  port.UnomPhase = network.UnomPhase;
  port.Unom1 = network.Unom1;
  port.NetMode = network.NetMode;
  if (!changed) return;
  const int mode = port.NetMode;
  SetPole(port, F::kL2, 1, mode != 12 && mode != 22);
  SetPole(port, F::kL3, 2, mode == 0 || mode == 1);
  const bool neutral = !IsNoNeutralMode(mode);
  port.Set(F::kVirtualN, neutral);
  port.Set(F::kVirtualPEN, false);
  port.Set(F::kPoleN, neutral);
  port.PolusN = neutral ? 1 : 0;
  port.Set(F::kPolePEN, false);
  port.PolusP = 0;
}

void CSchemeElemInsertDialog::OnNetwork() {
  const ElemSupply* current = CurrentPort();
  if (!current) return;
  ElemSupply network = *current;
  if (!EditSupplyNetwork(network, this)) return;
  ForCurrentPorts([&](ElemSupply& port, bool) { ApplyNetwork(port, network); });
  FillCompositionCombos();
  EnableByMode();
  RefreshPoleBoxes();
  ShowPhysPoles();
}

void CSchemeElemInsertDialog::OnInputNetwork() {
  ElemSupply* port = CurrentInput();
  if (!port) return;
  ElemSupply network = *port;
  if (!EditSupplyNetwork(network, this)) return;
  ApplyNetwork(*port, network);
  FillCompositionCombos();
  RefreshPoleBoxes();
}

void CSchemeElemInsertDialog::OnOutputNetwork() {
  ElemSupply* port = CurrentOutput();
  if (!port) return;
  ElemSupply network = *port;
  if (!EditSupplyNetwork(network, this)) return;
  ApplyNetwork(*port, network);
  FillCompositionCombos();
  RefreshPoleBoxes();
}
