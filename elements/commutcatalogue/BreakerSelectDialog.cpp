#include "elements/commutcatalogue/BreakerSelectDialog.h"

#include <cwchar>

#include "drawingdata/UnsetValue.h"
#include "elements/commut/CommutMarkTemplates.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/commut/SettingTexts.h"
#include "elements/commutcatalogue/BreakerColumns.h"
#include "elements/commutcatalogue/CommutSchemeLevel.h"
#include "elements/commutcatalogue/ListColumns.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

const wchar_t* const kMsgVarUnomMismatch = L"Номинальное напряжение по переменному току не соответствует напряжению сети";
const wchar_t* const kMsgConstUnomMismatch =
    L"Номинальное напряжение по постоянному току не соответствует напряжению сети";

const wchar_t* VoltageMismatch(int nNetMode, double dNetUnom, double dVarUnom, double dConstUnom) {
  if (!IsSet(dNetUnom)) return nullptr;
  if (nNetMode < 20 && IsSet(dVarUnom) && dNetUnom > dVarUnom) return kMsgVarUnomMismatch;
  if (nNetMode > 20 && IsSet(dConstUnom) && dNetUnom > dConstUnom) return kMsgConstUnomMismatch;
  return nullptr;
}

bool IsBreakerRowOfDevice(CInsertCommutDialog& dlg, const CCircuitBreakerSet& rs) {
  if (rs.Mark.IsEmpty()) return false;
  CCircuitBreakersChangeDialog states;
  return IsBreakerCatalogEqual(dlg.Device(), rs, BreakerCatalogStates(states), MakeCommutSchemeLevel(dlg, &states)) !=
         FALSE;
}

const int CCircuitBreakerSelectDialog::kSettingIDs[kSettingCount] = {521, 507, 431, 1588, 513, 508, 509, 510, 776,
                                                                     519, 520, 511, 522, 720, 523, 512, 514};

BEGIN_MESSAGE_MAP(CCircuitBreakerSelectDialog, CCommutCommonSelectDialog)
  ON_CONTROL_RANGE(LBN_SELCHANGE, 431, 523, &CCircuitBreakerSelectDialog::OnSelchangeSetting)
  ON_CONTROL_RANGE(LBN_SELCHANGE, 720, 776, &CCircuitBreakerSelectDialog::OnSelchangeSetting)
  ON_CONTROL_RANGE(LBN_SELCHANGE, 1588, 1588, &CCircuitBreakerSelectDialog::OnSelchangeSetting)
  ON_NOTIFY(NM_CLICK, IDC_ELEM_LIST, &CCircuitBreakerSelectDialog::OnClickBreakerList)
  ON_NOTIFY(LVN_KEYDOWN, IDC_ELEM_LIST, &CCircuitBreakerSelectDialog::OnKeydownBreakerList)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CCircuitBreakerSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CCircuitBreakerSelectDialog::OnChangeRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CCircuitBreakerSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

CCircuitBreakerSelectDialog::CCircuitBreakerSelectDialog(CWnd* pParent)
    : CCommutCommonSelectDialog(IDD_CIRCUIT_BREAKER_SELECT, pParent), CTripSettingRoutines(6), m_Set(nullptr) {}

double& CCircuitBreakerSelectDialog::Chosen(Setting s) {
  CFullTripCatalogData& t = m_Trip;
  double* values[kSettingCount] = {&t.IbnVal,     &t.I0Val,      &t.I1Val,       &t.I1rVal,       &t.T1fVal,
                                   &t.I2Val,      &t.T2fOnVal,   &t.T2fOffVal,   &t.I2GVal,       &t.T2fGOnVal,
                                   &t.T2fGOffVal, &t.I3MainVal,  &t.T3MainVal,   &t.I3GMainVal,   &t.T3GMainVal,
                                   &t.I3RezVal,   &t.IDnVal};
  return *values[s];
}

void CCircuitBreakerSelectDialog::DoDataExchange(CDataExchange* pDX) {
  CCommutCommonSelectDialog::DoDataExchange(pDX);
  for (int i = 0; i < kSettingCount; ++i)
    if (GetDlgItem(kSettingIDs[i])) DDX_Control(pDX, kSettingIDs[i], m_lbSetting[i]);
  if (GetDlgItem(1683)) DDX_Control(pDX, 1683, m_lbSTDCurve);
}

BOOL CCircuitBreakerSelectDialog::OnInitDialog() {
  m_pCommutSet = &m_Set;
  if (!CCommutCommonSelectDialog::OnInitDialog()) return FALSE;
  // The device's settings are preselected where the rows offer them; T3G too, so that reopening and
  // accepting keeps the device's own.
  const CCommutElemData& d = Device();
  CFullTripCatalogData& t = m_Trip;
  t.IbnVal = d.IbnVal;
  t.I0Val = d.I0Val;
  t.I1Val = d.I1Val;
  t.I1rVal = d.I1rVal;
  t.I1fVal = d.I1fVal;
  t.T1fVal = d.T1fVal;
  t.I2Val = d.I2Val;
  t.I2fVal = d.I2fVal;
  t.T2fOnVal = d.T2fOnVal;
  t.T2fOffVal = d.T2fOffVal;
  t.I2GVal = d.I2GVal;
  t.I2fGVal = d.I2fGVal;
  t.T2fGOnVal = d.T2fGOnVal;
  t.T2fGOffVal = d.T2fGOffVal;
  t.I3MainVal = d.I3MainVal;
  t.T3MainVal = d.T3MainVal;
  t.I3GMainVal = d.I3GMainVal;
  t.T3GMainVal = d.T3GMainVal;
  t.I3RezVal = d.I3RezVal;
  t.IDnVal = d.IDnVal;
  InsertBreakerColumns(*this);
  if (!OpenCommutCatalog(L"PolusCount", L"Mark, Inom, I0List, I1List")) return FALSE;
  FillBreakerList();
  FinishListFill();
  RefreshRowCombos();
  UpdateSettingLists();
  return TRUE;
}

void CCircuitBreakerSelectDialog::FillBreakerList() {
  m_List.DeleteAllItems();
  if (!m_Set.IsOpen()) return;
  const double unom = Device().GetUnom();
  int n = 0;
  for (m_Set.MoveFirst(); !m_Set.IsEOF(); m_Set.MoveNext(), ++n) {
    if (IsBreakerRowOfDevice(*m_pInsertDialog, m_Set)) m_nCurrentRow = n;
    const std::vector<CString> cells = BreakerRowCells(m_Set, unom, n);
    InsertCommutRow(m_List, n, cells.data(), static_cast<int>(cells.size()));
  }
}

CString CCircuitBreakerSelectDialog::Cell(int nRow, int nColumn) const { return m_List.GetItemText(nRow, nColumn); }

void CCircuitBreakerSelectDialog::UpdateSettingLists() {
  const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) return;
  if (m_Set.IsOpen() && !m_Set.IsEOF()) FillTCCList(m_Set.LTDName);
  auto c = [&](int column) { return Cell(row, column); };
  CFullTripCatalogData& t = m_Trip;
  namespace B = BreakerColumn;
  EvalPlain(m_lbSetting[kIn], c(B::IbnList), 1.0, 0.01, t.IbnVal);
  EvalPlain(m_lbSetting[kI0], c(B::I0List), t.IbnVal, 0.01, t.I0Val);
  EvalSetting(m_lbSetting[kI1], c(B::I1List), c(B::I1From), t.I1Val);
  EvalSetting(m_lbSetting[kI1r], c(B::I1rList), c(B::I1rFrom), t.I1rVal);
  EvalFixed(GetDlgItem(517), c(B::I1f), c(B::I1fFrom), t.I1fVal);
  EvalPlain(m_lbSetting[kT1], c(B::T1fList), 1.0, 0.01, t.T1fVal);
  EvalSetting(m_lbSetting[kI2], c(B::I2List), c(B::I2From), t.I2Val);
  EvalFixed(GetDlgItem(518), c(B::I2f), c(B::I2fFrom), t.I2fVal);
  EvalPlain(m_lbSetting[kT2On], c(B::T2fOnList), 1.0, 0.001, t.T2fOnVal);
  EvalPlain(m_lbSetting[kT2Off], c(B::T2fOffList), 1.0, 0.001, t.T2fOffVal);
  EvalSetting(m_lbSetting[kI2G], c(B::I2GList), c(B::I2GFrom), t.I2GVal);
  EvalFixed(GetDlgItem(777), c(B::I2fG), c(B::I2fGFrom), t.I2fGVal);
  EvalPlain(m_lbSetting[kT2GOn], c(B::T2fGOnList), 1.0, 0.001, t.T2fGOnVal);
  EvalPlain(m_lbSetting[kT2GOff], c(B::T2fGOffList), 1.0, 0.001, t.T2fGOffVal);
  EvalSetting(m_lbSetting[kI3], c(B::I3MainList), c(B::I3MainFrom), t.I3MainVal);
  EvalPlain(m_lbSetting[kT3], c(B::T3MainList), 1.0, 0.001, t.T3MainVal);
  EvalSetting(m_lbSetting[kI3G], c(B::I3GMainList), c(B::I3GMainFrom), t.I3GMainVal);
  EvalPlain(m_lbSetting[kT3G], c(B::T3GMainList), 1.0, 0.001, t.T3GMainVal);
  EvalSetting(m_lbSetting[kI3Rez], c(B::I3RezList), c(B::I3RezFrom), t.I3RezVal);
  EvalPlain(m_lbSetting[kIDn], c(B::IDnList), 1.0, 0.01, t.IDnVal);
}

void CCircuitBreakerSelectDialog::OnSelchangeSetting(UINT nID) {
  for (int i = 0; i < kSettingCount; ++i) {
    if (kSettingIDs[i] != static_cast<int>(nID)) continue;
    // I3G (720) stores its selection like every other list: the value shown is the value kept.
    if (ReadSelected(m_lbSetting[i], Chosen(static_cast<Setting>(i)))) UpdateSettingLists();
    return;
  }
}

void CCircuitBreakerSelectDialog::OnClickBreakerList(NMHDR* pNMHDR, LRESULT* pResult) {
  OnClickList(pNMHDR, pResult);
  if (m_List.GetNextItem(-1, LVNI_SELECTED) < 0) return;
  UpdateSettingLists();
  *pResult = 0;
}

void CCircuitBreakerSelectDialog::OnKeydownBreakerList(NMHDR* pNMHDR, LRESULT* pResult) {
  OnKeydownList(pNMHDR, pResult);
  if (m_List.GetNextItem(-1, LVNI_SELECTED) < 0) return;
  UpdateSettingLists();
  *pResult = 0;
}

bool CCircuitBreakerSelectDialog::CheckVoltage() {
  const wchar_t* message = VoltageMismatch(m_nNetMode, m_dSupplyUnom, m_Set.VarUnom, m_Set.ConstUnom);
  if (message) AfxMessageBox(message);
  return message == nullptr;
}

void CCircuitBreakerSelectDialog::OnOK() {
  // A selection the list handlers did not follow (keys other than the arrows, Home and End): the record,
  // symbol and settings taken are those of the selected row.
  const int selected = m_List.GetNextItem(-1, LVNI_SELECTED);
  if (selected >= 0 && selected != m_nCurrentRow) {
    LRESULT result = 0;
    OnClickList(nullptr, &result);
    UpdateSettingLists();
  }
  int row = 0;
  if (!MoveToSelectedRecord(&m_Set, row)) return;
  m_nCurrentRow = row;
  // Checked before anything is written: a refused breaker leaves the device as it was, also on cancel.
  if (!CheckVoltage()) return;
  CCommutElemData& d = Device();
  const CCircuitBreakerSet& r = m_Set;
  const CFullTripCatalogData& t = m_Trip;
  d.ClearCatalogData();
  d.IpksVal = d.IcnVal = d.IcuVal = d.IcsVal = kCatalogUnset;
  if (m_nNetMode != 20) {
    const int first = m_nNetMode < 20 ? BreakerColumn::VarIpks : BreakerColumn::ConstIpks;
    double* capacities[] = {&d.IpksVal, &d.IcnVal, &d.IcuVal, &d.IcsVal};
    for (int i = 0; i < 4; ++i) {
      const CString cell = Cell(row, first + i);
      if (!cell.IsEmpty()) *capacities[i] = CatalogCapacityKA(std::wcstod(cell.GetString(), nullptr));
    }
  }
  d.Inom = r.Inom;
  d.Icw = r.Icw;
  d.Kv = r.Kv;
  d.PolusCount = r.PolusCount;
  d.PolusSet = r.PolusSet;
  d.TripMark = r.BreakerMark;
  CopyRowTolerances(d, r, r);
  CopyChosenSettings(d, t);
  // The releases: long-time delay.
  d.LTDBreaker = r.LTDBreaker;
  d.KbLTDLow = r.KbLTDLow;
  d.KbLTDUpp = r.KbLTDUpp;
  // Instantaneous, main and earth.
  d.INSTMainBreaker = r.INSTMainBreaker;
  d.INSTMainOff = r.INSTMainOff;
  d.INSTGMainBreaker = r.INSTGMainBreaker;
  d.INSTGMainOff = r.INSTGMainOff;
  // Residual-current release.
  d.DifBreaker = r.DifBreaker;
  d.Inm = r.Inm;
  d.Im = r.Im;
  d.IDm = r.IDm;
  d.Imc = r.Imc;
  d.IDc = r.IDc;
  d.DifValue2 = EvaluateIDn0(r.IDn0List, r.IDnList, t.IDnVal);
  // Short-time delay, main and earth.
  d.STDBreaker = r.STDBreaker;
  d.STDOff = r.STDOff;
  d.STDGBreaker = r.STDGBreaker;
  d.STDGOff = r.STDGOff;
  // Reserve instantaneous release: its time is not offered.
  d.INSTRezBreaker = r.INSTRezBreaker;
  d.INSTRezOff = r.INSTRezOff;
  d.T3RezVal = kCatalogUnset;
  d.STDName = r.STDName;
  d.STDGName = r.STDGName;
  d.DIFName = r.DIFName;
  // The common acceptance: catalogue data ([Catalog] included), conditions, curve name, and the end.
  CCommutCommonSelectDialog::OnOK();
  m_Set.Close();
}

void CCircuitBreakerSelectDialog::OnAddRecord() {
  CCircuitBreakerSet added(&m_pInsertDialog->m_db);
  AddRecord(added, [&] {
    CopyCommutRecord(added, m_Set);
    static_cast<CFullTripCatalogData&>(added) = m_Set;
  });
}

void CCircuitBreakerSelectDialog::OnDeleteRecord() {
  if (DeleteRecord()) FillBreakerList();
}
