#include "elements/commutcatalogue/SwitchSelectDialog.h"

#include <cwchar>

#include "elements/commut/CommutMarkTemplates.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/commut/SettingTexts.h"
#include "elements/commutcatalogue/CommutSchemeLevel.h"
#include "elements/commutcatalogue/ListColumns.h"
#include "platform/mfc/DataExchange.h"
#include "shell/NumberTexts.h"

const int CSwitchSelectDialog::kOptionIDs[kOptionCount] = {1732, 1733, 1734, 1735, 1736, 1739, 1740};

BEGIN_MESSAGE_MAP(CSwitchSelectDialog, CCommutCommonSelectDialog)
  ON_CBN_SELCHANGE(IDC_CLIMA_EXECUTION, &CSwitchSelectDialog::OnSelchangeClima)
  ON_CONTROL_RANGE(CBN_SELCHANGE, 1732, 1740, &CSwitchSelectDialog::OnSelchangeOption)
  ON_NOTIFY(NM_CLICK, IDC_ELEM_LIST, &CSwitchSelectDialog::OnClickSwitchList)
  ON_NOTIFY(LVN_KEYDOWN, IDC_ELEM_LIST, &CSwitchSelectDialog::OnKeydownSwitchList)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CSwitchSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CSwitchSelectDialog::OnChangeRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CSwitchSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

CSwitchSelectDialog::CSwitchSelectDialog(CWnd* pParent)
    : CCommutCommonSelectDialog(IDD_SWITCH_SELECT, pParent), m_Set(nullptr) {}

void CSwitchSelectDialog::DoDataExchange(CDataExchange* pDX) {
  CCommutCommonSelectDialog::DoDataExchange(pDX);
  for (int i = 0; i < kOptionCount; ++i)
    if (GetDlgItem(kOptionIDs[i])) DDX_Control(pDX, kOptionIDs[i], m_cbOption[i]);
}

BOOL CSwitchSelectDialog::OnInitDialog() {
  m_pCommutSet = &m_Set;
  if (!CCommutCommonSelectDialog::OnInitDialog()) return FALSE;
  const CCommutElemData& d = Device();
  const CString* options[kOptionCount] = {&d.SwitchMechanismDrive, &d.SwitchMechanismPlace, &d.OperatingPlane,
                                          &d.ConnectSide,          &d.ConnectConstruct,     &d.EarthContacts,
                                          &d.InsProtectDev};
  for (int i = 0; i < kOptionCount; ++i) m_strOption[i] = *options[i];
  m_strAddContacts = d.AddContacts;

  int* s = m_nSlots;
  int* o = m_nOptionColumn;
  InsertCommutColumns(*this, {
      {L"Класс", false, 10, nullptr, nullptr},
      {L"Серия", false, 10, L"Серия", &s[SlotSeria]},
      {L"Расширенная серия", false, 10, L"Серия", &s[SlotExSeria]},
      {L"Марка", false, 10, L"Марка", &s[SlotMark]},
      {L"Описание", false, 10, L"Описание", &s[SlotDescription]},
      {L"IP", false, 10, nullptr, &s[SlotProtRate]},
      {L"Климат.условия", false, 10, L"Климатические условия и категория применения по ГОСТ 15150",
       &s[SlotClimaExecution]},
      {L"Мех-м управл.", false, 10, nullptr, &o[kDrive]},
      {L"Размещ.мех-ма управл.", false, 10, nullptr, &o[kPlace]},
      {L"Плоскость управл.", false, 10, nullptr, &o[kPlane]},
      {L"Сигнальн.устр-во", false, 10, nullptr, nullptr},
      {L"Место установки", true, 10, kInstPlaceHint, &s[SlotInstPlace]},
      {L"Сторона присоед-ния", true, 20, nullptr, &o[kSide]},
      {L"Конструкц.присоед-ния", true, 20, nullptr, &o[kConstruct]},
      {L"Сопряжение", false, 10, L"Сопряжение с конкретным устройством/прибором, их серии, марки", nullptr},
      {L"~Uном", false, 10, nullptr, nullptr},
      {L"=Uном", false, 10, nullptr, nullptr},
      {L"Тепл.ток", false, 10, nullptr, nullptr},
      {L"Тепл.ток в корпусе", false, 10, nullptr, nullptr},
      {L"Iном", false, 10, nullptr, &m_nInomColumn},
      {L"Откл.спос-ть", false, 10, nullptr, nullptr},
      {L"Вкл.спос-ть", false, 10, nullptr, nullptr},
      {L"Вкл.спос-ть на КЗ", false, 10, nullptr, nullptr},
      {L"1-сек КЗ", false, 10, nullptr, nullptr},
      {L"Встроен.защита", false, 10, nullptr, &o[kProtect]},
      {L"Пит.полюса", false, 10, nullptr, nullptr},
      {L"Схема", false, 10, nullptr, nullptr},
      {L"Sмин", false, 10, nullptr, nullptr},
      {L"Sмакс", false, 10, nullptr, nullptr},
      {L"Заземляющ.контакты", false, 10, nullptr, &o[kEarth]},
      {L"Доп.контакты", false, 10, nullptr, &m_nAddContactsColumn},
      {L"L", false, 10, nullptr, nullptr},
      {L"B", false, 10, nullptr, nullptr},
      {L"H", false, 10, nullptr, nullptr},
  });
  if (!OpenCommutCatalog()) return FALSE;
  FillList();
  FinishListFill();
  RefreshRowCombos();
  FillOptionCombos(false);
  RefreshMarkCell();
  return TRUE;
}

void CSwitchSelectDialog::FillList() {
  m_List.DeleteAllItems();
  m_ComposedMarks.clear();
  if (!m_Set.IsOpen()) return;
  CInsertCommutDialog& dlg = *m_pInsertDialog;
  const CCommutElemData& d = Device();
  CSwitchsChangeDialog states;
  const SchemeCatalogLevel scheme = MakeCommutSchemeLevel(dlg, &states);
  int n = 0;
  for (m_Set.MoveFirst(); !m_Set.IsEOF(); m_Set.MoveNext(), ++n) {
    CSwitchSet& r = m_Set;
    const double inom = ParseSettingValue(d.UseCategory, d.GetUnom(), r.InomList);
    const double dcUnom = ParseSettingValueByPolus(d.SeriesPolusCount, r.ConstUnomText);
    const CString cells[] = {
        r.ClassName, r.Seria, r.ExtSeria, r.Mark, r.Description, r.ProtRate, r.ClimaExecution,
        r.SwitchMechanismDrive, r.SwitchMechanismPlace, r.OperatingPlane, r.SignalDevice, r.InstPlace, r.ConnectSide,
        r.ConnectConstruct, r.InstDevice, CommutCellNumber(r.VarUnom), CommutCellNumber(dcUnom),
        CommutCellNumber(r.Ith), CommutCellNumber(r.Ithe), CommutCellNumber(inom), r.IOffNomList, r.IOnNomList,
        r.IcmList, CommutCellNumber(r.Icw), r.InsProtectDevList, FormatInt(r.SupplyPolusCnt), r.ConnectScheme,
        r.WireSMinText, r.WireSMaxText, r.EarthContacts, r.AddContacts, CommutCellNumber(r.SizeL1),
        CommutCellNumber(r.SizeB1), CommutCellNumber(r.SizeH1), r.Factory, r.Country, r.Catalog, r.CatalogNumber,
        r.Standard, r.BaseCondImageFile, FormatInt(n)};
    InsertCommutRow(m_List, n, cells, static_cast<int>(std::size(cells)));
    // After the row is written: the comparison rewrites the row image's rating and mark.
    if (IsSwitchCatalogEqual(d, r, scheme)) m_nCurrentRow = n;
  }
}

void CSwitchSelectDialog::FillOptionCombos(bool withAddContacts) {
  const int row = m_nCurrentRow;
  if (row < 0 || row >= m_List.GetItemCount()) return;
  for (int i = 0; i < kOptionCount; ++i)
    FillComboFromList(m_cbOption[i], m_List.GetItemText(row, m_nOptionColumn[i]), m_strOption[i]);
  if (withAddContacts) FillAddContactsCombo(m_List.GetItemText(row, m_nAddContactsColumn));
}

void CSwitchSelectDialog::RefreshMarkCell() {
  const int row = m_nCurrentRow;
  if (row < 0 || row >= m_List.GetItemCount() || !m_Set.IsOpen() || m_Set.IsEOF()) return;
  CString mark;
  ExpandSwitchMarkTemplate(Device(), mark, m_Set.Mark, m_strOption[kDrive], m_strClimaExecution, m_strOption[kPlace],
                           m_strOption[kConstruct], m_strOption[kSide], m_strAddContacts, m_strOption[kEarth],
                           m_strOption[kProtect]);
  m_List.SetItemText(row, m_nSlots[SlotMark], mark);
  m_ComposedMarks[RowRecord(row)] = mark;
}

void CSwitchSelectDialog::OnSelchangeClima() {
  OnSelchangeCondCombo();
  RefreshMarkCell();
}

void CSwitchSelectDialog::OnSelchangeOption(UINT nID) {
  if (nID == IDC_COMMUT_ADD_CONTACTS) {
    OnSelchangeAddContacts();
    RefreshMarkCell();
    return;
  }
  for (int i = 0; i < kOptionCount; ++i) {
    if (kOptionIDs[i] != static_cast<int>(nID)) continue;
    CComboBox& combo = m_cbOption[i];
    if (combo.GetCurSel() >= 0) combo.GetLBText(combo.GetCurSel(), m_strOption[i]);
    // The operating plane takes no part in the mark.
    if (i != kPlane) RefreshMarkCell();
  }
}

void CSwitchSelectDialog::OnClickSwitchList(NMHDR* pNMHDR, LRESULT* pResult) {
  OnClickList(pNMHDR, pResult);
  FillOptionCombos(true);
  RefreshMarkCell();
}

void CSwitchSelectDialog::OnKeydownSwitchList(NMHDR* pNMHDR, LRESULT* pResult) {
  OnKeydownList(pNMHDR, pResult);
  FillOptionCombos(true);
  RefreshMarkCell();
}

void CSwitchSelectDialog::OnOK() {
  // Keys the list handler does not follow (PageDown and the like) move the selection alone: the options
  // and the mark taken are those of the selected row.
  if (FollowSelectedRow()) {
    FillOptionCombos(true);
    RefreshMarkCell();
  }
  int row = 0;
  if (!MoveToSelectedRecord(&m_Set, row)) return;
  CCommutElemData& d = Device();
  d.ClearCatalogData();
  CCommutCommonSelectDialog::OnOK();
  CString* options[kOptionCount] = {&d.SwitchMechanismDrive, &d.SwitchMechanismPlace, &d.OperatingPlane,
                                    &d.ConnectSide,          &d.ConnectConstruct,     &d.EarthContacts,
                                    &d.InsProtectDev};
  for (int i = 0; i < kOptionCount; ++i) *options[i] = m_strOption[i];
  d.AddContacts = m_strAddContacts;
  // A row that gives no rating for the device's category and voltage leaves the rating unset, as the
  // row's own comparison reads it; a 0 would make the device contradict its row.
  const CString inom = m_List.GetItemText(row, m_nInomColumn);
  d.Inom = inom.IsEmpty() ? kCatalogUnset : std::wcstod(inom.GetString(), nullptr);
  TakeRowMark(row);
  m_Set.Close();
}

void CSwitchSelectDialog::OnAddRecord() {
  CSwitchSet added(&m_pInsertDialog->m_db);
  AddRecord(added, [&] { CopyCommutRecord(added, m_Set); });
}

void CSwitchSelectDialog::OnDeleteRecord() {
  if (DeleteRecord()) FillList();
}
