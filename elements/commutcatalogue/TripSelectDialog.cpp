#include "elements/commutcatalogue/TripSelectDialog.h"

#include "drawingdata/UnsetValue.h"
#include "elements/commut/CommutMarkTemplates.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/commut/SettingTexts.h"
#include "elements/commutcatalogue/BreakerSelectDialog.h"
#include "elements/commutcatalogue/CommutSchemeLevel.h"
#include "elements/commutcatalogue/ListColumns.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

namespace {

CString Dec2(double v) { return IsSet(v) ? FormatDouble(v, 2) : CString(); }

}  // namespace

const int CTripSelectDialog::kSettingIDs[kSettingCount] = {507, 431, 1588, 513, 508, 509, 510, 776,
                                                           519, 520, 511, 522, 720, 523, 514};

BEGIN_MESSAGE_MAP(CTripSelectDialog, CCommutCommonSelectDialog)
  ON_CONTROL_RANGE(LBN_SELCHANGE, 431, 523, &CTripSelectDialog::OnSelchangeSetting)
  ON_CONTROL_RANGE(LBN_SELCHANGE, 720, 776, &CTripSelectDialog::OnSelchangeSetting)
  ON_CONTROL_RANGE(LBN_SELCHANGE, 1588, 1588, &CTripSelectDialog::OnSelchangeSetting)
  ON_NOTIFY(NM_CLICK, IDC_ELEM_LIST, &CTripSelectDialog::OnClickTripList)
  ON_NOTIFY(LVN_KEYDOWN, IDC_ELEM_LIST, &CTripSelectDialog::OnKeydownTripList)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CTripSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CTripSelectDialog::OnChangeRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CTripSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

CTripSelectDialog::CTripSelectDialog(CWnd* pParent)
    : CCommutCommonSelectDialog(IDD_TRIP_SELECT, pParent), CTripSettingRoutines(2), m_Set(nullptr) {}

double& CTripSelectDialog::Chosen(Setting s) {
  CFullTripCatalogData& t = m_Trip;
  double* values[kSettingCount] = {&t.I0Val,    &t.I1Val,     &t.I1rVal,    &t.T1fVal,      &t.I2Val,
                                   &t.T2fOnVal, &t.T2fOffVal, &t.I2GVal,    &t.T2fGOnVal,   &t.T2fGOffVal,
                                   &t.I3MainVal, &t.T3MainVal, &t.I3GMainVal, &t.T3GMainVal, &t.IDnVal};
  return *values[s];
}

void CTripSelectDialog::DoDataExchange(CDataExchange* pDX) {
  CCommutCommonSelectDialog::DoDataExchange(pDX);
  for (int i = 0; i < kSettingCount; ++i)
    if (GetDlgItem(kSettingIDs[i])) DDX_Control(pDX, kSettingIDs[i], m_lbSetting[i]);
  if (GetDlgItem(1683)) DDX_Control(pDX, 1683, m_lbSTDCurve);
}

BOOL CTripSelectDialog::OnInitDialog() {
  m_pCommutSet = &m_Set;
  if (!CCommutCommonSelectDialog::OnInitDialog()) return FALSE;
  const CCommutElemData& d = Device();
  // The device's settings, T3G among them, preselected where the rows offer them; In is the device's.
  static_cast<CFullTripCatalogData&>(m_Trip) = static_cast<const CFullTripCatalogData&>(d);
  int* s = m_nSlots;
  InsertCommutColumns(*this, {
      {L"Серия", false, 10, L"Серия", &s[SlotSeria]},
      {L"Марка", false, 10, L"Марка", &s[SlotMark]},
      {L"Описание", false, 12, L"Описание", &s[SlotDescription]},
      {L"Iном", false, 10, nullptr, nullptr},
      {L"Icw", false, 10, nullptr, nullptr},
      {L"Кол.полюсов", false, 10, nullptr, nullptr},
      {L"Состав полюсов", false, 10, nullptr, nullptr},
      {L"Кол.полюсов с расцеплением", false, 10, nullptr, nullptr},
      {L"~Uном", false, 10, nullptr, nullptr},
      {L"=Uном", false, 10, nullptr, nullptr},
      {L"I0", false, 10, nullptr, nullptr},
      {L"Расц.LTD", false, 10, nullptr, nullptr},
      {L"База I1", false, 10, nullptr, nullptr},
      {L"I1", false, 10, nullptr, nullptr},
      {L"База I1r", false, 10, nullptr, nullptr},
      {L"I1r", false, 10, nullptr, nullptr},
      {L"Врем-токов.завис-ть", false, 10, nullptr, nullptr},
      {L"База I1f", false, 10, nullptr, nullptr},
      {L"I1f", false, 10, nullptr, nullptr},
      {L"Т1f", false, 10, nullptr, nullptr},
      {L"DT1нижн", false, 10, nullptr, nullptr},
      {L"DT1верх", false, 10, nullptr, nullptr},
      {L"Мгнов.отсечка", false, 10, nullptr, nullptr},
      {L"Откл.", false, 10, nullptr, nullptr},
      {L"База I3осн", false, 10, nullptr, nullptr},
      {L"I3осн", false, 10, nullptr, nullptr},
      {L"DI3нижн", false, 10, nullptr, nullptr},
      {L"DI3верх", false, 10, nullptr, nullptr},
      {L"Т3осн", false, 10, nullptr, nullptr},
      {L"DТ3нижн", false, 10, nullptr, nullptr},
      {L"DТ3верх", false, 10, nullptr, nullptr},
      {L"Мгнов.расц.G", false, 10, nullptr, nullptr},
      {L"Откл.", false, 10, nullptr, nullptr},
      {L"База I3G", false, 10, nullptr, nullptr},
      {L"I3G", false, 10, nullptr, nullptr},
      {L"DI3Gнижн", false, 10, nullptr, nullptr},
      {L"DI3Gверх", false, 10, nullptr, nullptr},
      {L"T3G", false, 10, nullptr, nullptr},
      {L"DТ3G нижн", false, 10, nullptr, nullptr},
      {L"DТ3G верх", false, 10, nullptr, nullptr},
      {L"Диф.расцепитель", false, 10, nullptr, nullptr},
      {L"Inm", false, 10, nullptr, nullptr},
      {L"Inc", false, 10, nullptr, nullptr},
      {L"IDc", false, 10, nullptr, nullptr},
      {L"Iдиф", false, 10, nullptr, nullptr},
      {L"Расц.STD", false, 10, nullptr, nullptr},
      {L"Откл.", false, 10, nullptr, nullptr},
      {L"База I2", false, 10, nullptr, nullptr},
      {L"I2", false, 10, nullptr, nullptr},
      {L"DI2нижн", false, 10, nullptr, nullptr},
      {L"DI2верх", false, 10, nullptr, nullptr},
      {L"База I2f", false, 10, nullptr, nullptr},
      {L"I2f", false, 10, nullptr, nullptr},
      {L"T2fOn", false, 10, nullptr, nullptr},
      {L"DT2 нижн", false, 10, nullptr, nullptr},
      {L"DT2 верх", false, 10, nullptr, nullptr},
      {L"T2fOff", false, 10, nullptr, nullptr},
      {L"DT2 нижн", false, 10, nullptr, nullptr},
      {L"DT2 верх", false, 10, nullptr, nullptr},
      {L"Расц.STDG", false, 10, nullptr, nullptr},
      {L"Откл.", false, 10, nullptr, nullptr},
      {L"База I2G", false, 10, nullptr, nullptr},
      {L"I2G", false, 10, nullptr, nullptr},
      {L"DI2нижн", false, 10, nullptr, nullptr},
      {L"DI2верх", false, 10, nullptr, nullptr},
      {L"База I2fG", false, 10, nullptr, nullptr},
      {L"I2fG", false, 10, nullptr, nullptr},
      {L"T2fGOn", false, 10, nullptr, nullptr},
      {L"DT2 нижн", false, 10, nullptr, nullptr},
      {L"DT2 верх", false, 10, nullptr, nullptr},
      {L"T2fGOff", false, 10, nullptr, nullptr},
      {L"DT2 нижн", false, 10, nullptr, nullptr},
      {L"DT2 верх", false, 10, nullptr, nullptr},
      {L"Кривая STD", false, 10, nullptr, nullptr},
      {L"Кривая STDG", false, 10, nullptr, nullptr},
      {L"Кривая DIF", false, 10, nullptr, nullptr},
      {L"L", false, 10, nullptr, nullptr},
      {L"B", false, 10, nullptr, nullptr},
      {L"H", false, 10, nullptr, nullptr},
      {L"S мин", false, 10, nullptr, nullptr},
      {L"S макс", false, 10, nullptr, nullptr},
  });
  if (!OpenCommutCatalog()) return FALSE;
  FillTripList();
  FinishListFill();
  RefreshRowCombos();
  UpdateSettingLists();
  return TRUE;
}

void CTripSelectDialog::FillTripList() {
  m_List.DeleteAllItems();
  if (!m_Set.IsOpen()) return;
  CInsertCommutDialog& dlg = *m_pInsertDialog;
  const CCommutElemData& d = Device();
  CCircuitBreakersChangeDialog states;
  const SchemeCatalogLevel scheme = MakeCommutSchemeLevel(dlg, &states);
  int n = 0;
  for (m_Set.MoveFirst(); !m_Set.IsEOF(); m_Set.MoveNext(), ++n) {
    const CTripSet& r = m_Set;
    if (!r.Mark.IsEmpty() && IsTripCatalogEqual(d, r, BreakerCatalogStates(states), scheme)) m_nCurrentRow = n;
    auto off = [](const CString& type, BOOL flag) { return type.IsEmpty() ? CString() : CString(flag ? L"Да" : L"Нет"); };
    const CString cells[] = {
        r.Seria, r.Mark, r.Description, CommutCellNumber(r.Inom), CommutCellNumber(r.Icw), FormatInt(r.SupplyPolusCnt),
        r.PolusSet, FormatInt(r.BreakPolusCount), Dec2(r.VarUnom), Dec2(r.ConstUnom), r.I0List, r.LTDBreaker,
        r.I1From, r.I1List, r.I1rFrom, r.I1rList, r.LTDName, r.I1fFrom, r.I1f, r.T1fList, r.DT1Low, r.DT1Upp,
        r.INSTMainBreaker, off(r.INSTMainBreaker, r.INSTMainOff), r.I3MainFrom, r.I3MainList,
        CommutCellNumber(r.DI3MainLow), CommutCellNumber(r.DI3MainUpp), r.T3MainList, r.DT3MainLow, r.DT3MainUpp,
        r.INSTGMainBreaker, off(r.INSTGMainBreaker, r.INSTGMainOff), r.I3GMainFrom, r.I3GMainList,
        CommutCellNumber(r.DI3GMainLow), CommutCellNumber(r.DI3GMainUpp), r.T3GMainList, r.DT3GMainLow,
        r.DT3GMainUpp, r.DifBreaker, CommutCellNumber(r.Inm), CommutCellNumber(r.Inc), CommutCellNumber(r.IDc),
        r.IDnList, r.STDBreaker, off(r.STDBreaker, r.STDOff), r.I2From, r.I2List, CommutCellNumber(r.DI2Low),
        CommutCellNumber(r.DI2Upp), r.I2fFrom, r.I2f, r.T2fOnList, r.DT2OnLow, r.DT2OnUpp, r.T2fOffList, r.DT2OffLow,
        r.DT2OffUpp, r.STDGBreaker, off(r.STDGBreaker, r.STDGOff), r.I2GFrom, r.I2GList, CommutCellNumber(r.DI2GLow),
        CommutCellNumber(r.DI2GUpp), r.I2fGFrom, r.I2fG, r.T2fGOnList, r.DT2GOnLow, r.DT2GOnUpp, r.T2fGOffList,
        r.DT2GOffLow, r.DT2GOffUpp, r.STDName, r.STDGName, r.DIFName, CommutCellNumber(r.SizeL1),
        CommutCellNumber(r.SizeB1), CommutCellNumber(r.SizeH1), CommutCellNumber(r.WireSMin),
        CommutCellNumber(r.WireSMax), r.Factory, r.Country, r.Catalog, r.CatalogNumber, r.Standard,
        r.BaseCondImageFile, FormatInt(n)};
    InsertCommutRow(m_List, n, cells, static_cast<int>(std::size(cells)));
  }
}

void CTripSelectDialog::UpdateSettingLists() {
  if (m_List.GetNextItem(-1, LVNI_SELECTED) < 0 || !m_Set.IsOpen() || m_Set.IsEOF()) return;
  const CTripSet& r = m_Set;
  CFullTripCatalogData& t = m_Trip;
  EvalPlain(m_lbSetting[kI0], r.I0List, t.IbnVal, 0.01, t.I0Val);
  EvalSetting(m_lbSetting[kI1], r.I1List, r.I1From, t.I1Val);
  EvalSetting(m_lbSetting[kI1r], r.I1rList, r.I1rFrom, t.I1rVal);
  EvalFixed(GetDlgItem(517), r.I1f, r.I1fFrom, t.I1fVal);
  EvalPlain(m_lbSetting[kT1], r.T1fList, 1.0, 0.01, t.T1fVal);
  EvalSetting(m_lbSetting[kI2], r.I2List, r.I2From, t.I2Val);
  EvalFixed(GetDlgItem(518), r.I2f, r.I2fFrom, t.I2fVal);
  EvalPlain(m_lbSetting[kT2On], r.T2fOnList, 1.0, 0.001, t.T2fOnVal);
  EvalPlain(m_lbSetting[kT2Off], r.T2fOffList, 1.0, 0.001, t.T2fOffVal);
  EvalSetting(m_lbSetting[kI2G], r.I2GList, r.I2GFrom, t.I2GVal);
  EvalFixed(GetDlgItem(777), r.I2fG, r.I2fGFrom, t.I2fGVal);
  EvalPlain(m_lbSetting[kT2GOn], r.T2fGOnList, 1.0, 0.001, t.T2fGOnVal);
  EvalPlain(m_lbSetting[kT2GOff], r.T2fGOffList, 1.0, 0.001, t.T2fGOffVal);
  EvalSetting(m_lbSetting[kI3], r.I3MainList, r.I3MainFrom, t.I3MainVal);
  EvalPlain(m_lbSetting[kT3], r.T3MainList, 1.0, 0.001, t.T3MainVal);
  EvalSetting(m_lbSetting[kI3G], r.I3GMainList, r.I3GMainFrom, t.I3GMainVal);
  EvalPlain(m_lbSetting[kT3G], r.T3GMainList, 1.0, 0.001, t.T3GMainVal);
  EvalPlain(m_lbSetting[kIDn], r.IDnList, 1.0, 0.01, t.IDnVal);
}

void CTripSelectDialog::OnSelchangeSetting(UINT nID) {
  for (int i = 0; i < kSettingCount; ++i) {
    if (kSettingIDs[i] != static_cast<int>(nID)) continue;
    if (ReadSelected(m_lbSetting[i], Chosen(static_cast<Setting>(i)))) UpdateSettingLists();
    return;
  }
}

void CTripSelectDialog::OnClickTripList(NMHDR* pNMHDR, LRESULT* pResult) {
  OnClickList(pNMHDR, pResult);
  UpdateSettingLists();
  *pResult = 0;
}

void CTripSelectDialog::OnKeydownTripList(NMHDR* pNMHDR, LRESULT* pResult) {
  OnKeydownList(pNMHDR, pResult);
  UpdateSettingLists();
}

void CTripSelectDialog::OnOK() {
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
  // Checked before anything is written: a refused unit leaves the device as it was, also on cancel.
  if (const wchar_t* message = VoltageMismatch(m_nNetMode, m_dSupplyUnom, m_Set.VarUnom, m_Set.ConstUnom)) {
    AfxMessageBox(message);
    return;
  }
  CCommutElemData& d = Device();
  const CTripSet& r = m_Set;
  const CFullTripCatalogData& t = m_Trip;
  d.ClearCatalogData();
  d.Inom = r.Inom;
  d.WireSMin = r.WireSMin;
  d.WireSMax = r.WireSMax;
  d.PolusSet = r.PolusSet;
  d.Icw = r.Icw;
  d.IDc = r.IDc;
  d.KbLTDLow = r.KbLTDLow;
  d.KbLTDUpp = r.KbLTDUpp;
  d.TripMark.Empty();
  d.LTDBreaker = r.LTDBreaker;
  CopyRowTolerances(d, r, r);
  // The chosen settings; In and the reserve instantaneous setting come back as the device had them.
  CopyChosenSettings(d, t);
  d.STDBreaker = r.STDBreaker;
  d.STDName = r.STDName;
  d.STDGBreaker = r.STDGBreaker;
  d.STDGName = r.STDGName;
  d.INSTMainBreaker = r.INSTMainBreaker;
  d.INSTGMainBreaker = r.INSTGMainBreaker;
  d.DifBreaker = r.DifBreaker;
  d.DIFName = r.DIFName;
  d.Inm = r.Inm;
  d.DifValue2 = kCatalogUnset;  // the table has no IΔn0 list
  CCommutCommonSelectDialog::OnOK();
  m_Set.Close();
}

void CTripSelectDialog::OnAddRecord() {
  CTripSet added(&m_pInsertDialog->m_db);
  AddRecord(added, [&] {
    CopyCommutRecord(added, m_Set);
    static_cast<CFullTripCatalogData&>(added) = m_Set;
  });
}

void CTripSelectDialog::OnDeleteRecord() {
  if (DeleteRecord()) FillTripList();
}
