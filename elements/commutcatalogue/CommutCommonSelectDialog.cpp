/*
 * Carries the work the kind dialogs share: it snapshots the device dialog into an owner, queries
 * the device's catalogue table, keeps the option texts of the current row and writes the accepted
 * row into the device. A derived dialog first sets m_pCommutSet; OnInitDialog then builds the
 * owner, and OpenCommutCatalog opens the recordset that the fills, row actions and OnOK read.
 * Plain properties go straight from the record into the device, while the chosen conditions come
 * back through m_owner. The list row, m_nCurrentRow and the recordset position have to point at
 * the same record, which RowRecord and FollowSelectedRow serve.
 */
#include "elements/commutcatalogue/CommutCommonSelectDialog.h"

#include <cwchar>

#include "catalogue/KVRecordset.h"
#include "elements/commut/CommutCatalogQuery.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/commut/TCCNameSelectDialog.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "shell/FieldValidation.h"

namespace {

// A connection of its own to the database the device dialog's connection is on.
void ConnectLike(CDatabaseEx& db, const CDatabase& like) {
  // With the source connection closed, db stays closed too, so the owner's connection may
  // legitimately never be open.
  if (!like.IsOpen()) return;
  try {
    db.OpenEx(like.GetConnect(), CDatabase::noOdbcDialog);
  } catch (CDBException* e) {
    // MFC throws this exception by pointer, so the handler has to delete it. A failed connection
    // is not passed on: db stays closed and the owner is still constructed.
    e->Delete();
  }
}

}  // namespace

// Takes a snapshot of the device when the selection opens. Conditions written into m_ElemData
// later do not reach the device until OnOK copies them back.
CCommutSelectOwner::CCommutSelectOwner(CInsertCommutDialog& dlg) {
  const CCommutElemData& d = dlg.Device();
  m_strCatalogTable = dlg.m_sTable;
  m_ElemData = static_cast<const CElemCatalogData&>(d);
  // The cast limits the assignment to the scheme part of the owner; the element part was copied
  // separately into m_ElemData.
  static_cast<CSchemeElemCatalogData&>(*this) = static_cast<const CSchemeElemCatalogData&>(d);
  m_ClassNames.Copy(dlg.m_aClassNames);
  m_ClassTables.Copy(dlg.m_aClassTables);
  m_InSupplies = d.Inputs;
  m_OutSupplies = d.Outputs;
  m_nCurrentIn = d.CurInput;
  m_nCurrentOut = d.CurOutput;
  m_bSinglePole = dlg.m_bSinglePolus;
  m_strUgoName = d.BaseCondImageFile;
  ConnectLike(m_ElemDb, dlg.m_db);
}

CCommutSelectOwner::~CCommutSelectOwner() {
  if (m_ElemDb.IsOpen()) m_ElemDb.Close();
}

// Inputs take precedence, and outputs count only when there are no inputs. A current index outside
// the ports gives 0, which OpenCommutCatalog takes as "no pole filter": with two inputs and index
// 2 the result is 0.
int GetCommutSupplyPoles(CInsertCommutDialog& dlg) {
  const auto& ports = !dlg.m_aInputs.empty() ? dlg.m_aInputs : dlg.m_aOutputs;
  const int current = !dlg.m_aInputs.empty() ? dlg.m_nCurInput : dlg.m_nCurOutput;
  if (current < 0 || current >= static_cast<int>(ports.size())) return 0;
  return dlg.GetSupplyPolusCntNoPE(ports[static_cast<std::size_t>(current)]);
}

BEGIN_MESSAGE_MAP(CCommutCommonSelectDialog, CSchemeElemSelectDialog)
  ON_CBN_SELCHANGE(IDC_COMMUT_SIGNAL_DEVICE, &CCommutCommonSelectDialog::OnSelchangeSignalDevice)
  ON_CBN_SELCHANGE(IDC_COMMUT_ADD_CONTACTS, &CCommutCommonSelectDialog::OnSelchangeAddContacts)
  ON_LBN_SELCHANGE(IDC_COMMUT_TCC_LIST, &CCommutCommonSelectDialog::OnSelchangeTCC)
  ON_BN_CLICKED(IDC_COMMUT_TCC_SET, &CCommutCommonSelectDialog::OnSetTCC)
END_MESSAGE_MAP()

CCommutCommonSelectDialog::CCommutCommonSelectDialog(UINT nIDTemplate, CWnd* pParent)
    : CSchemeElemSelectDialog(nIDTemplate, pParent) {}

// The recordset m_pCommutSet points at is a member of the derived dialog, gone by now: it closes itself.
CCommutCommonSelectDialog::~CCommutCommonSelectDialog() = default;

CCommutElemData& CCommutCommonSelectDialog::Device() { return m_pInsertDialog->Device(); }

void CCommutCommonSelectDialog::DoDataExchange(CDataExchange* pDX) {
  CSchemeElemSelectDialog::DoDataExchange(pDX);
  // The kinds' templates do not all hold these controls, and DDX_Control fails on a missing one. A
  // control skipped here has no window, which is why the fills test GetSafeHwnd first.
  if (GetDlgItem(IDC_COMMUT_SIGNAL_DEVICE)) DDX_Control(pDX, IDC_COMMUT_SIGNAL_DEVICE, m_cbSignalDevice);
  if (GetDlgItem(IDC_COMMUT_ADD_CONTACTS)) DDX_Control(pDX, IDC_COMMUT_ADD_CONTACTS, m_cbAddContacts);
  if (GetDlgItem(IDC_COMMUT_TCC_LIST)) DDX_Control(pDX, IDC_COMMUT_TCC_LIST, m_lbTCC);
}

BOOL CCommutCommonSelectDialog::OnInitDialog() {
  // Both pointers are dereferenced from here on, so a dialog started without either is cancelled
  // at once.
  if (!m_pInsertDialog || !m_pCommutSet) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  // The owner and the recordset are handed to the base before its OnInitDialog runs on them.
  // m_owner keeps the ownership; m_pSchemeOwner is only a view of it and must not be deleted.
  m_owner = std::make_unique<CCommutSelectOwner>(*m_pInsertDialog);
  m_pSchemeOwner = m_owner.get();
  m_pSchemeSet = m_pCommutSet;
  if (!CSchemeElemSelectDialog::OnInitDialog()) return FALSE;
  const CCommutElemData& d = Device();
  // The held texts start from the device's own values, so the first fills look for what the device
  // already has. They also survive the clearing of the device's catalogue data on acceptance.
  m_strSignalDevice = d.SignalDevice;
  m_strAddContacts = d.AddContacts;
  m_strTCCName = d.LTDName;
  return TRUE;
}

BOOL CCommutCommonSelectDialog::OpenCommutCatalog(const wchar_t* polesColumn, const wchar_t* orderBy) {
  CInsertCommutDialog& dlg = *m_pInsertDialog;
  const CCommutElemData& d = Device();
  // The recordset works on the device dialog's own connection, not on the one the owner opened.
  m_pCommutSet->m_pDatabase = &dlg.m_db;
  m_pCommutSet->m_strRecClass = d.m_strKind;
  // Series filter: the insert dialog's series choice, or the device's series when none was made.
  const CString filter = d.ListSeria.IsEmpty() ? d.Seria : d.ListSeria;
  KVQuery query;
  query.strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName=? AND (Seria=? OR ?='%s')", SqlName(dlg.m_sTable).GetString(),
                      kAllSeries);
  // A device without a supply port yet (a new one) is not filtered by poles.
  const int poles = GetCommutSupplyPoles(dlg);
  // For 3 poles the condition is SupplyPolusCnt=3 when m_bPolusBySupply is set, and
  // SupplyPolusCnt>=3 otherwise, which also admits four-pole rows.
  if (poles > 0)
    query.strSQL.AppendFormat(L" AND %s%s%d", polesColumn, dlg.m_bPolusBySupply ? L"=" : L">=", poles);
  if (orderBy) query.strSQL.AppendFormat(L" ORDER BY %s", orderBy);
  // The order must follow the question marks: class, device series, filter. When the filter equals
  // kAllSeries, the last test holds for every row and the series no longer restricts the list. The
  // table name cannot be bound as a parameter, so it goes into the text through SqlName.
  query.params = {d.ClassName, d.Seria, filter};
  g_strSQL = query.strSQL;
  // 1 means rows were found and 0 that nothing fits; any other value ends the dialog. A missing
  // table is given 2, so the query is not run against it.
  const int opened = CatalogTableExists(dlg.m_db, dlg.m_sTable) ? m_pCommutSet->OpenSQL(query) : 2;
  if (opened == 1) return TRUE;
  if (opened != 0) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  // Nothing fits: the base asks whether to show the whole table (and opens it), on a query that is empty
  // as the family query was.
  g_strSQL.Format(L"SELECT * FROM \"%s\" WHERE 0=1", SqlName(dlg.m_sTable).GetString());
  return OpenPropertyTable();
}

// Without the control the method returns before touching strHeld, so a kind that lacks the combo
// still gives the device's own text back on acceptance.
void CCommutCommonSelectDialog::FillComboFromList(CComboBox& combo, const CString& strList, CString& strHeld) {
  if (!combo.GetSafeHwnd()) return;
  combo.ResetContent();
  CStringArray items;
  CElemSet::ParseStringList(strList, items, L',');
  for (INT_PTR i = 0; i < items.GetSize(); ++i) combo.AddString(items[i]);
  SelectComboItemByText(&combo, strHeld);
}

void CCommutCommonSelectDialog::FillSignalDeviceCombo(const CString& strList) {
  FillComboFromList(m_cbSignalDevice, strList, m_strSignalDevice);
}

void CCommutCommonSelectDialog::FillAddContactsCombo(const CString& strList) {
  FillComboFromList(m_cbAddContacts, strList, m_strAddContacts);
}

void CCommutCommonSelectDialog::FillTCCList(const CString& strList) {
  if (!m_lbTCC.GetSafeHwnd()) return;
  m_lbTCC.ResetContent();
  CStringArray items;
  CElemSet::ParseStringList(strList, items, L',');
  // A list that is empty or starts with "Нет" offers no characteristic: the held name is then the
  // single entry, and the button for picking a curve is enabled. With "B,C" both entries are shown
  // and the button is disabled.
  const bool offered = items.GetSize() > 0 && items[0] != L"Нет" && !items[0].IsEmpty();
  if (offered) {
    for (INT_PTR i = 0; i < items.GetSize(); ++i) m_lbTCC.AddString(items[i]);
  } else {
    m_lbTCC.AddString(m_strTCCName);
  }
  SelectListBoxItemByText(&m_lbTCC, m_strTCCName);
  if (CWnd* set = GetDlgItem(IDC_COMMUT_TCC_SET)) set->EnableWindow(offered ? FALSE : TRUE);
}

// The conditions are refilled even without a current record, but the option lists are record
// fields and need one.
void CCommutCommonSelectDialog::RefreshRowCombos() {
  FillConditionCombos();
  if (!m_pCommutSet->IsOpen() || m_pCommutSet->IsEOF()) return;
  if (m_nSignalDeviceColumn > 0) FillSignalDeviceCombo(m_pCommutSet->SignalDevice);
  if (m_nAddContactsColumn > 0) FillAddContactsCombo(m_pCommutSet->AddContacts);
}

// GetCurSel gives -1 when nothing is selected; the held text then stays as it was.
void CCommutCommonSelectDialog::OnSelchangeSignalDevice() {
  if (m_cbSignalDevice.GetCurSel() >= 0) m_cbSignalDevice.GetLBText(m_cbSignalDevice.GetCurSel(), m_strSignalDevice);
}

void CCommutCommonSelectDialog::OnSelchangeAddContacts() {
  if (m_cbAddContacts.GetCurSel() >= 0) m_cbAddContacts.GetLBText(m_cbAddContacts.GetCurSel(), m_strAddContacts);
}

void CCommutCommonSelectDialog::OnSelchangeTCC() {
  if (m_lbTCC.GetCurSel() >= 0) m_lbTCC.GetText(m_lbTCC.GetCurSel(), m_strTCCName);
}

void CCommutCommonSelectDialog::OnSetTCC() {
  CTCCNameSelectDialog curves(this);
  curves.m_pInsertDialog = m_pInsertDialog;
  curves.m_strCurveName = m_strTCCName;
  if (curves.DoModal() != IDOK) return;
  m_strTCCName = curves.m_strCurveName;
  // An empty list takes the branch without offers, so the curve just picked is shown and the
  // button stays enabled for another pick.
  FillTCCList(CString());
}

// The record number is counted from 0 and kept as text in its own column, so a row finds its
// record even where list order and record order differ. Without that column the row index itself
// serves.
int CCommutCommonSelectDialog::RowRecord(int nRow) {
  const int column = m_nSlots[SlotRecordNumber];
  if (column < 0) return nRow;
  return static_cast<int>(std::wcstol(m_List.GetItemText(nRow, column).GetString(), nullptr, 10));
}

// The recordset must already stand on the chosen record, because each property is read from its
// current fields.
void CCommutCommonSelectDialog::OnOK() {
  CCommutElemData& d = Device();
  const CCommutCommonSet& s = *m_pCommutSet;
  d.Seria = s.Seria;
  d.ExtSeria = s.ExtSeria;
  d.Mark = s.Mark;
  d.Description = s.Description;
  d.ConstructNat = s.ConstructNat;
  d.ExtConstruct = s.ExtConstruct;
  d.InsConstruct = s.InsConstruct;
  d.ClimaExecution = s.ClimaExecution;
  d.UVProtect = s.UVProtect;
  d.InstPlace = s.InstPlace;
  d.InstDevice = s.InstDevice;
  d.VarUnom = s.VarUnom;
  d.ConstUnom = s.ConstUnom;
  d.SizeL1 = s.SizeL1;
  d.SizeB1 = s.SizeB1;
  d.SizeH1 = s.SizeH1;
  d.SizeC1 = s.SizeC1;
  d.SizeC1Text = s.SizeC1Text;
  d.Factory = s.Factory;
  d.Country = s.Country;
  d.Catalog = s.Catalog;
  d.CatalogNumber = s.CatalogNumber;
  d.Standard = s.Standard;
  d.BaseCondImageFile = s.BaseCondImageFile;
  // The further properties a device is matched with its row by: without them a device taken from a row
  // would contradict that row at its next check.
  d.BreakProtMark = s.BreakProtMark;
  d.BlockComposition = s.BlockComposition;
  d.Weight = s.Weight;
  d.ElectrProtRate = s.ElectrProtRate;
  // These two come from the held choices: the record's SignalDevice is the comma list of all
  // options, not the one picked.
  d.SignalDevice = m_strSignalDevice;
  d.LTDName = m_strTCCName;
  // The device templates have no mating control: the mating is the chosen row's, so that the device
  // agrees with its own row when it is matched again.
  m_strInstDevice = s.InstDevice;
  // The owner still has the mark from when the dialog opened, so it gets the new one before the
  // base's acceptance runs.
  m_owner->m_ElemData.Mark = d.Mark;
  CSchemeElemSelectDialog::OnOK();
  // The base wrote the chosen conditions into the owner: the device takes them.
  const CElemCatalogData& chosen = m_owner->m_ElemData;
  // These replace the row's values assigned above, so they have to follow the base call.
  d.ClimaExecution = chosen.ClimaExecution;
  d.ProtRate = chosen.ProtRate;
  d.InstPlace = chosen.InstPlace;
  d.InstDevice = chosen.InstDevice;
  d.BaseCondImageFile = chosen.BaseCondImageFile;
}

// FillRowCatalogColumns overwrites the record's mark with the cell's text, so the template is
// saved first. Storing the composed text would fix one device's options in the catalogue for all
// devices; a mark that differs from the composed one counts as an edit and is kept.
void CCommutCommonSelectDialog::ReadRowCells(int nRow) {
  const CString templateMark = m_pCommutSet->Mark;
  FillRowCatalogColumns(m_pCommutSet, nRow);
  const auto composed = m_ComposedMarks.find(RowRecord(nRow));
  if (composed != m_ComposedMarks.end() && m_pCommutSet->Mark == composed->second) m_pCommutSet->Mark = templateMark;
}

// A failed move or edit ends the action before any cell is read. QueryCatalog runs after the
// update, so it works on the changed table.
void CCommutCommonSelectDialog::ChangeRecord() {
  int row = 0;
  if (!MoveToSelectedRecord(m_pCommutSet, row)) return;
  if (!EditRecord(m_pCommutSet)) return;
  ReadRowCells(row);
  UpdateRecord(m_pCommutSet, FALSE, m_pInsertDialog->m_sTable);
  m_pInsertDialog->QueryCatalog();
}

// The edited cells go into the dialog's recordset first, and copyRecord then carries them into the
// added one; in the other order the new record would miss the edits. The added set is closed on
// both paths, as a failed start may have left it open.
void CCommutCommonSelectDialog::AddRecord(CCommutCommonSet& added, const std::function<void()>& copyRecord) {
  int row = 0;
  added.m_strRecClass = m_pCommutSet->m_strRecClass;
  if (!BeginAddRecord(&added, row)) {
    if (added.IsOpen()) added.Close();
    return;
  }
  ReadRowCells(row);
  copyRecord();
  UpdateRecord(&added, TRUE, m_strEditTable);
  added.Close();
}

// The row is looked up before the deletion, which may remove the selection. TRUE means that a row
// was selected and the question was answered with yes; the caller then refills its list.
bool CCommutCommonSelectDialog::DeleteRecord() {
  const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
  if (row >= 0) {
    // A deleted catalogue row cannot be brought back: ask first.
    CString question;
    question.Format(L"Удалить выбранную запись из таблицы \"%s\"?", m_pInsertDialog->m_sTable.GetString());
    if (AfxMessageBox(question, MB_YESNO) != IDYES) return false;
  }
  DeleteSelectedRecord(m_pCommutSet);
  return row >= 0;
}

// Record numbers start at 0 and SetAbsolutePosition counts from 1, so record 0 is position 1. No
// selection, or the row that is already current, leaves the recordset where it is.
bool CCommutCommonSelectDialog::FollowSelectedRow() {
  const int selected = m_List.GetNextItem(-1, LVNI_SELECTED);
  if (selected < 0 || selected == m_nCurrentRow) return false;
  m_nCurrentRow = selected;
  m_pCommutSet->SetAbsolutePosition(RowRecord(selected) + 1);
  return true;
}

// The cell is read because it shows the composed mark, while the record holds the template.
void CCommutCommonSelectDialog::TakeRowMark(int nRow) {
  CCommutElemData& d = Device();
  d.Mark = m_List.GetItemText(nRow, m_nSlots[SlotMark]);
  if (m_pInsertDialog->GetSafeHwnd() && m_pInsertDialog->GetDlgItem(IDC_ELEM_MARK))
    m_pInsertDialog->SetDlgItemText(IDC_ELEM_MARK, d.Mark);
}
