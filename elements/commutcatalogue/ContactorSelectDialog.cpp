/*
 * Lets the user pick a contactor or starter from the catalogue, with choices of coil voltage,
 * additional contacts and climatic execution that reshape the mark shown in the current row.
 * Opening declares the columns, runs the family query, fills the list while comparing each row
 * with the device, and then fills the choices. A later change of row or of one of these choices
 * composes the mark again from the record's template. Acceptance lets the common base copy the row
 * and then adds the contactor's own properties.
 */
#include "elements/commutcatalogue/ContactorSelectDialog.h"

#include <cwchar>

#include "elements/commut/CommutCatalogQuery.h"
#include "elements/commut/CommutMarkTemplates.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/commut/SettingTexts.h"
#include "elements/commutcatalogue/CommutSchemeLevel.h"
#include "elements/commutcatalogue/ListColumns.h"
#include "platform/mfc/DataExchange.h"
#include "shell/NumberTexts.h"

BEGIN_MESSAGE_MAP(CContactorSelectDialog, CCommutCommonSelectDialog)
  ON_CBN_SELCHANGE(IDC_COMMUT_COIL_UNOM, &CContactorSelectDialog::OnSelchangeCoil)
  ON_CBN_SELCHANGE(IDC_COMMUT_ADD_CONTACTS, &CContactorSelectDialog::OnSelchangeContacts)
  ON_CBN_SELCHANGE(IDC_CLIMA_EXECUTION, &CContactorSelectDialog::OnSelchangeClima)
  ON_NOTIFY(NM_CLICK, IDC_ELEM_LIST, &CContactorSelectDialog::OnClickContactorList)
  ON_NOTIFY(LVN_KEYDOWN, IDC_ELEM_LIST, &CContactorSelectDialog::OnKeydownContactorList)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CContactorSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CContactorSelectDialog::OnChangeRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CContactorSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

CContactorSelectDialog::CContactorSelectDialog(CWnd* pParent)
    : CCommutCommonSelectDialog(IDD_CONTACTOR_SELECT, pParent), m_Set(nullptr) {}

void CContactorSelectDialog::DoDataExchange(CDataExchange* pDX) {
  CCommutCommonSelectDialog::DoDataExchange(pDX);
  if (GetDlgItem(IDC_COMMUT_COIL_UNOM)) DDX_Control(pDX, IDC_COMMUT_COIL_UNOM, m_CoilUnom);
}

BOOL CContactorSelectDialog::OnInitDialog() {
  m_pCommutSet = &m_Set;
  if (!CCommutCommonSelectDialog::OnInitDialog()) return FALSE;
  m_strCoilText = Device().CoilUnom;
  // Fixed before the columns are built: the same flag adds two columns here and two cells in
  // FillList, and the two must agree.
  m_bStarter = Device().m_strKind == kCommutKindStarter;

  int* s = m_nSlots;
  // The order must be that of the cells in FillList; an entry added on one side alone shifts all
  // the cells after it. The class stands at index 0, which leaves 0 free to mean "no such column"
  // for the option columns.
  std::vector<CommutListColumn> columns = {
      {L"Класс", false, 10, nullptr, nullptr},
      {L"Серия", false, 10, L"Серия", &s[SlotSeria]},
      {L"Марка", false, 10, L"Марка", &s[SlotMark]},
      {L"Описание", false, 10, L"Описание", &s[SlotDescription]},
      {L"Материал бокса", false, 10, nullptr, nullptr},
      {L"IP", false, 10, nullptr, &s[SlotProtRate]},
      {L"Климат.условия", false, 10, L"Климатические условия и категория применения по ГОСТ 15150",
       &s[SlotClimaExecution]},
      {L"Мех-м управл.", false, 10, nullptr, nullptr},
      {L"Размещ.мех-ма управл.", false, 10, nullptr, nullptr},
      {L"Плоскость управл.", false, 10, nullptr, nullptr},
      {L"Сигнальн.устр-во", false, 10, nullptr, &m_nSignalDeviceColumn},
      {L"Место установки", true, 10, kInstPlaceHint, &s[SlotInstPlace]},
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
      {L"Пит.полюса", false, 10, nullptr, nullptr},
      {L"Схема", false, 10, nullptr, nullptr},
      {L"Sмин", false, 10, nullptr, nullptr},
      {L"Sмакс", false, 10, nullptr, nullptr},
      {L"Управление катушкой", false, 10, nullptr, &m_nCoilColumn},
      {L"Доп.контакты", false, 10, nullptr, &m_nAddContactsColumn},
  };
  // Only the starter table has the built-in protection and the control connection.
  if (m_bStarter)
    columns.insert(columns.end(), {{L"Встроен.защита", false, 10, nullptr, nullptr},
                                   {L"Подключение управления", false, 10, nullptr, nullptr}});
  columns.insert(columns.end(), {{L"L", false, 10, nullptr, nullptr},
                                 {L"B", false, 10, nullptr, nullptr},
                                 {L"H", false, 10, nullptr, nullptr}});
  InsertCommutColumns(*this, std::move(columns));
  if (!OpenCommutCatalog()) return FALSE;
  FillList();
  FinishListFill();
  RefreshRowCombos();
  // There may be no current row, for instance in an empty list, and then there is no cell to take
  // the coil voltages from.
  if (m_nCurrentRow >= 0 && m_nCurrentRow < m_List.GetItemCount())
    FillCoilVoltageCombo(m_List.GetItemText(m_nCurrentRow, m_nCoilColumn));
  // Comes last, because the mark is composed from the texts that the fills above may have changed.
  RefreshMarkCell();
  return TRUE;
}

// Also runs after a deletion. If several rows admit the device, the last of them becomes current;
// if none does, m_nCurrentRow is not changed here.
void CContactorSelectDialog::FillList() {
  m_List.DeleteAllItems();
  // The keys are record numbers, which mean other records once the table has been queried or
  // filled again.
  m_ComposedMarks.clear();
  if (!m_Set.IsOpen()) return;
  const CCommutElemData& d = Device();
  // The level keeps the address of these states, so they have to live until the loop ends.
  CSwitchsChangeDialog states;
  const SchemeCatalogLevel scheme = MakeCommutSchemeLevel(*m_pInsertDialog, &states);
  int n = 0;
  for (m_Set.MoveFirst(); !m_Set.IsEOF(); m_Set.MoveNext(), ++n) {
    CContactorSet& r = m_Set;
    // The comparison rewrites the row image's rating and mark (composed with the device's options),
    // which the row then shows.
    if (IsContactorCatalogEqual(d, r, scheme)) m_nCurrentRow = n;
    // Remembers the text the cell will show, so that ReadRowCells can tell a composed mark from
    // one typed by the user.
    m_ComposedMarks[n] = r.Mark;
    // The two empty strings hold the places of "Размещ.мех-ма управл." and "Плоскость управл.";
    // without them the signalling device and all later cells would move two columns to the left.
    std::vector<CString> cells = {
        r.ClassName, r.Seria, r.Mark, r.Description, r.CoverNat, r.ProtRate, r.ClimaExecution,
        r.SwitchMechanismDrive, CString(), CString(), r.SignalDevice, r.InstPlace, r.InstDevice,
        CommutCellNumber(r.VarUnom), CommutCellNumber(r.ConstUnom), CommutCellNumber(r.Ith),
        CommutCellNumber(r.Ithe), CommutCellNumber(r.Inom), r.IOffNomList, r.IOnNomList, r.IcmList,
        CommutCellNumber(r.Icw), FormatInt(r.SupplyPolusCnt), r.ConnectScheme, r.WireSMinText, r.WireSMaxText,
        r.CoilUnomList, r.AddContacts};
    if (m_bStarter) cells.insert(cells.end(), {r.InsProtectDevList, r.ControlConnectionType});
    // The last cell is the record number, counted from 0.
    cells.insert(cells.end(), {CommutCellNumber(r.SizeL1), CommutCellNumber(r.SizeB1), CommutCellNumber(r.SizeH1),
                               r.Factory, r.Country, r.Catalog, r.CatalogNumber, r.Standard, r.BaseCondImageFile,
                               FormatInt(n)});
    InsertCommutRow(m_List, n, cells.data(), static_cast<int>(cells.size()));
  }
}

void CContactorSelectDialog::FillCoilVoltageCombo(const CString& strList) {
  FillComboFromList(m_CoilUnom, strList, m_strCoilText);
}

// Composes from the record's template each time, never from the cell, so repeated changes do not
// expand a mark that is already expanded. The recordset has to stand on the current row's record;
// at its end the cell is left alone.
void CContactorSelectDialog::RefreshMarkCell() {
  const int row = m_nCurrentRow;
  if (row < 0 || row >= m_List.GetItemCount() || !m_Set.IsOpen() || m_Set.IsEOF()) return;
  CString mark;
  ExpandContactorMarkTemplate(Device(), mark, m_Set.Mark, m_strClimaExecution, m_strCoilText, m_strAddContacts);
  m_List.SetItemText(row, m_nSlots[SlotMark], mark);
  // Kept in step with the cell, otherwise ReadRowCells would take the recomposed mark for an edit
  // and store it over the template.
  m_ComposedMarks[RowRecord(row)] = mark;
}

// The fills come before the mark: when the new row does not offer the held coil voltage or
// contacts, they take another entry, and the mark must show that one.
void CContactorSelectDialog::RefreshRow() {
  if (m_Set.IsOpen() && !m_Set.IsEOF()) {
    FillCoilVoltageCombo(m_Set.CoilUnomList);
    FillAddContactsCombo(m_Set.AddContacts);
    FillSignalDeviceCombo(m_Set.SignalDevice);
  }
  RefreshMarkCell();
}

void CContactorSelectDialog::OnSelchangeCoil() {
  if (m_CoilUnom.GetCurSel() >= 0) m_CoilUnom.GetLBText(m_CoilUnom.GetCurSel(), m_strCoilText);
  RefreshMarkCell();
}

// The derived message map is searched first and its entry hides the base's, so the base handler
// has to be called here to update the held text.
void CContactorSelectDialog::OnSelchangeContacts() {
  OnSelchangeAddContacts();
  RefreshMarkCell();
}

void CContactorSelectDialog::OnSelchangeClima() {
  OnSelchangeCondCombo();
  RefreshMarkCell();
}

// The list handler runs first, so that RefreshRow reads the record of the clicked row and not of
// the previous one.
void CContactorSelectDialog::OnClickContactorList(NMHDR* pNMHDR, LRESULT* pResult) {
  OnClickList(pNMHDR, pResult);
  RefreshRow();
}

void CContactorSelectDialog::OnKeydownContactorList(NMHDR* pNMHDR, LRESULT* pResult) {
  OnKeydownList(pNMHDR, pResult);
  RefreshRow();
}

void CContactorSelectDialog::OnOK() {
  // Keys the list handler does not follow (PageDown and the like) move the selection alone: the options
  // and the mark taken are those of the selected row.
  if (FollowSelectedRow()) RefreshRow();
  int row = 0;
  // Without a selected record the dialog stays open and the device keeps its data, since nothing
  // has been cleared yet.
  if (!MoveToSelectedRecord(&m_Set, row)) return;
  CCommutElemData& d = Device();
  // Cleared before the copy so that properties of the former row do not linger in fields the new
  // row does not set. The choices made here are safe in the dialog's own strings.
  d.ClearCatalogData();
  CCommutCommonSelectDialog::OnOK();
  // Set after the base's acceptance, which assigned the protection rate from the chosen
  // conditions; here the row's own value replaces it.
  d.ProtRate = m_Set.ProtRate;
  d.CoilUnom = m_strCoilText;
  d.ConnectScheme = m_Set.ConnectScheme;
  d.SwitchMechanismDrive = m_Set.SwitchMechanismDrive;
  d.AddContacts = m_Set.AddContacts;
  // A row without a rating for the device's category and voltage leaves it unset, as the row's own
  // comparison reads it; a 0 would make the device contradict its row.
  const CString inom = m_List.GetItemText(row, m_nInomColumn);
  // The cell is used because it shows the rating the comparison worked out in FillList. A cell
  // "25" gives 25, an empty one kCatalogUnset.
  d.Inom = inom.IsEmpty() ? kCatalogUnset : std::wcstod(inom.GetString(), nullptr);
  // Must follow the base's acceptance, which put the record's template into the device's mark; the
  // composed text replaces it here.
  TakeRowMark(row);
  m_Set.Close();
}

void CContactorSelectDialog::OnAddRecord() {
  CContactorSet added(&m_pInsertDialog->m_db);
  // The callback runs once the edited cells are in m_Set. CopyCommutRecord is followed by the coil
  // voltages and control connection, which are copied separately.
  AddRecord(added, [&] {
    CopyCommutRecord(added, m_Set);
    added.CoilUnomList = m_Set.CoilUnomList;
    added.ControlConnectionType = m_Set.ControlConnectionType;
  });
}

void CContactorSelectDialog::OnDeleteRecord() {
  // Refilling renumbers the rows, since the records after the deleted one have moved up.
  if (DeleteRecord()) FillList();
}
