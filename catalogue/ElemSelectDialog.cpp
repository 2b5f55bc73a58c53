/*
 * Lets the user choose a catalogue row for an element and hands the choice to the owner.
 * OpenPropertyTable opens the recordset, FinishListFill settles the filled list, and each click or
 * navigation key moves the recordset to the matching record and refreshes the conditions and the
 * symbol preview. Choices stay in the dialog's own members until OnOK copies them to m_pOwner.
 * m_nSlots maps a column's meaning to its list index, and the record-number column ties a row to
 * its record. Further methods add, edit and delete records, check values against catalogue lists
 * and show edit counts.
 */
#include "catalogue/ElemSelectDialog.h"

#include <cmath>
#include <cstdlib>

#include "catalogue/KVRecordset.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/Gdi.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/OdbcApi.h"
#include "shell/FieldValidation.h"
#include "shell/Globals.h"
#include "shell/UgoPreview.h"

namespace {

constexpr const wchar_t* kNoRowSelected = L"Не выбран элемент списка";

// A table name as an SQL identifier between double quotes.
CString QuotedTable(const CString& table) {
  CString out;
  // The result is a complete query for all rows, without filter or order, and not just the quoted
  // name.
  out.Format(L"SELECT * FROM \"%s\"", SqlName(table).GetString());
  return out;
}

// Takes ownership of the exception: the text is formatted first because Delete frees it, and
// callers must not use e afterwards. The format has to accept a string and then an int.
void ShowDbError(const wchar_t* format, CDBException* e) {
  CString message;
  message.Format(format, e->m_strError.GetString(), static_cast<int>(e->m_nRetCode));
  e->Delete();
  AfxMessageBox(message, MB_OK);
}

// The items of a list text split at commas, trimmed.
void SplitItems(const CString& text, CStringArray& items) { CElemSet::ParseStringList(text, items, L','); }

// The catalogue data of a recordset: the element recordsets carry it as a further base.
CElemCatalogData* CatalogDataOf(CElemSet* pSet) { return dynamic_cast<CElemCatalogData*>(pSet); }

}  // namespace

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CSelectListCtrl, CKVListCtrl)
  ON_NOTIFY_REFLECT(NM_RCLICK, &CSelectListCtrl::OnRClick)
END_MESSAGE_MAP()

void CSelectListCtrl::OnRClick(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
  m_nClickedColumn = item->iSubItem;
  // The bounds are tested before the lookup, since a click can report a column that has no entry
  // in m_Hints. Such a column, or one with an empty hint, shows nothing.
  if (m_nClickedColumn >= 0 && m_nClickedColumn < m_Hints.GetSize() && !m_Hints[m_nClickedColumn].IsEmpty())
    AfxMessageBox(m_Hints[m_nClickedColumn], MB_OK);
  *pResult = 0;
}

// ---------------------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CElemSelectDialog, CDialog)

BEGIN_MESSAGE_MAP(CElemSelectDialog, CDialog)
  ON_WM_PAINT()
  ON_NOTIFY(NM_CLICK, IDC_ELEM_LIST, &CElemSelectDialog::OnClickList)
  ON_NOTIFY(LVN_KEYDOWN, IDC_ELEM_LIST, &CElemSelectDialog::OnKeydownList)
  ON_CBN_SELCHANGE(IDC_PROT_RATE, &CElemSelectDialog::OnSelchangeProtRate)
  ON_CBN_SELCHANGE(IDC_CLIMA_EXECUTION, &CElemSelectDialog::OnSelchangeCondCombo)
  ON_CBN_SELCHANGE(IDC_INST_PLACE, &CElemSelectDialog::OnSelchangeInstPlace)
  ON_CBN_SELCHANGE(IDC_INST_DEVICE, &CElemSelectDialog::OnSelchangeInstDevice)
  ON_LBN_SELCHANGE(IDC_UGO_LIST, &CElemSelectDialog::OnSelchangeUgoList)
END_MESSAGE_MAP()

CElemSelectDialog::CElemSelectDialog(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent) {
  // -1 stands for a column that the list does not have; 0 would not do, being the index of the
  // first column.
  for (int& slot : m_nSlots) slot = -1;
}

void CElemSelectDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ELEM_LIST, m_List);
  // Templates of derived dialogs may lack the condition controls.
  if (GetDlgItem(IDC_UGO_PREVIEW)) DDX_Control(pDX, IDC_UGO_PREVIEW, m_Preview);
  // A control skipped here never gets a window, and the GetSafeHwnd tests in FillConditionCombos
  // and OnPaint rely on that to leave it alone.
  if (GetDlgItem(IDC_INST_PLACE)) DDX_Control(pDX, IDC_INST_PLACE, m_InstPlaceCombo);
  if (GetDlgItem(IDC_INST_DEVICE)) DDX_Control(pDX, IDC_INST_DEVICE, m_InstDeviceCombo);
  if (GetDlgItem(IDC_PROT_RATE)) DDX_Control(pDX, IDC_PROT_RATE, m_ProtRateCombo);
  if (GetDlgItem(IDC_CLIMA_EXECUTION)) DDX_Control(pDX, IDC_CLIMA_EXECUTION, m_ClimaCombo);
  if (GetDlgItem(IDC_UGO_LIST)) DDX_Control(pDX, IDC_UGO_LIST, m_UgoList);
}

BOOL CElemSelectDialog::OnInitDialog() {
  // The base call runs DoDataExchange, so m_List is attached to its window before the code below
  // uses it.
  CDialog::OnInitDialog();
  if (!TableExists(m_pOwner->m_strCatalogTable)) {
    CString message;
    message.Format(L"Таблица базовых свойств \"%s\" отсутствует", m_pOwner->m_strCatalogTable.GetString());
    AfxMessageBox(message, MB_OK);
    // EndDialog only marks the dialog for closing, and the dialog goes away after initialisation
    // returns. The list must not be filled after this FALSE.
    EndDialog(IDCANCEL);
    return FALSE;
  }
  CString caption;
  caption.Format(L"Выбор элемента %s", m_pOwner->m_ElemData.ClassName.GetString());
  SetWindowText(caption);
  m_List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  // Working copies of the owner's conditions and symbol; cancelling the dialog leaves the owner's
  // values as they were.
  m_strInstPlace = m_pOwner->m_ElemData.InstPlace;
  m_strInstDevice = m_pOwner->m_ElemData.InstDevice;
  m_strProtRate = m_pOwner->m_ElemData.ProtRate;
  m_strClimaExecution = m_pOwner->m_ElemData.ClimaExecution;
  m_strUgoName = m_pOwner->m_ElemData.BaseCondImageFile;
  m_strUgoPath = m_pOwner->m_strUgoPath;
  CRect rect;
  GetWindowRect(&rect);
  m_List.m_dReferenceWidth = rect.Width();
  return TRUE;
}

BOOL CElemSelectDialog::TableExists(CString strTable) {
  CDatabase& db = m_pOwner->m_ElemDb;
  // Without an open connection there is nothing to ask, so the table counts as present.
  if (!db.IsOpen()) return TRUE;
  return CatalogTableExists(db, strTable);
}

// Tries the query in g_strSQL with m_SQLParams, which must both be set beforehand, and then, if
// the user agrees, the whole table. TRUE means m_pCatalogSet is open on rows. Each FALSE comes
// after EndDialog(IDCANCEL), so the caller must stop there.
BOOL CElemSelectDialog::OpenPropertyTable() {
  // The branches below read 1 as rows found, 0 as a query that matched none, and other results as
  // a failure that closes the dialog.
  int result = m_pCatalogSet->OpenSQL(KVQuery{CString(g_strSQL), m_SQLParams}, TRUE);
  if (result == 1) return TRUE;
  if (result != 0) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  if (AfxMessageBox(L"В таблице свойств нет записей с установленными в диалоге свойствами.\nВозможно в таблице нет "
                    L"записей\nВозможно записи с выбранным классом элемента отсутствуют в таблице\nДля схемных "
                    L"элементов возможно отсутствуют записи с выбранными составом фазных и нулевых полюсов или "
                    L"параметрами сети\nДля соединений возможно, что некоторые нулевые полюса распределены на "
                    L"дополнительные жилы или проводящие оболочки, которых нет у выбранных серий.\n\nПоказать "
                    L"содержимое таблицы?",
                    MB_YESNO) != IDYES) {
    m_pCatalogSet->Close();
    EndDialog(IDCANCEL);
    return FALSE;
  }
  m_pCatalogSet->Close();
  // The unfiltered rows need not suit the element, so they may be viewed but not accepted.
  if (CWnd* ok = GetDlgItem(IDOK)) ok->EnableWindow(FALSE);
  // Replaces the shared query text, so code that reads g_strSQL afterwards gets the unfiltered
  // query.
  g_strSQL = QuotedTable(m_pOwner->m_strCatalogTable);
  result = m_pCatalogSet->OpenSQL(CString(g_strSQL), FALSE, TRUE);
  if (result == 1) return TRUE;
  if (result != 0) {
    EndDialog(IDCANCEL);
    return FALSE;
  }
  AfxMessageBox(L"В таблице свойств нет записей", MB_OK);
  if (AfxMessageBox(L"Создать запись по умолчанию?", MB_YESNO) != IDYES) {
    m_pCatalogSet->Close();
    EndDialog(IDCANCEL);
    return FALSE;
  }
  // A row of the table's defaults: a statement of its own, since the recordset has no field to write.
  try {
    CString table = m_pOwner->m_strCatalogTable;
    // A double quote inside a quoted SQL identifier is written twice: a"b becomes "a""b" in the
    // statement.
    table.Replace(L"\"", L"\"\"");
    CString sql;
    sql.Format(L"INSERT INTO \"%s\" DEFAULT VALUES", table.GetString());
    m_pOwner->m_ElemDb.ExecuteSQL(sql);
    CString message;
    message.Format(L"Запись добавлена в таблицу \"%s\"", m_pOwner->m_strCatalogTable.GetString());
    AfxMessageBox(message, MB_OK);
  } catch (CDBException* e) {
    ShowDbError(L"ДЛЯ РАЗРАБОТЧИКА: Исключение при добавлении записи: Сообщение=\"%s\". Код=%d", e);
  }
  // The dialog closes even after a successful insert, with the new row not shown; it has to be
  // opened again to list it.
  if (m_pCatalogSet->IsOpen()) m_pCatalogSet->Close();
  EndDialog(IDCANCEL);
  return FALSE;
}

// Call it once the rows, the columns and m_nSlots are in place. It restores the current row, moves
// the recordset to it, sizes the columns and registers the editable ones.
void CElemSelectDialog::FinishListFill() {
  int count = m_List.GetItemCount();
  // Keeps the remembered row inside the refilled list: with 5 rows, row 7 becomes 4. For an empty
  // list count - 1 is -1, which the next line raises to 0.
  if (m_nCurrentRow >= count) m_nCurrentRow = count - 1;
  if (m_nCurrentRow < 0) m_nCurrentRow = 0;
  if (count > 0) {
    m_List.SetItemState(m_nCurrentRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_List.EnsureVisible(m_nCurrentRow, TRUE);
    if (m_pCatalogSet && m_pCatalogSet->IsOpen()) MoveToRow(m_pCatalogSet, m_nCurrentRow);
  }
  int columns = static_cast<CListCtrl&>(m_List).GetHeaderCtrl()->GetItemCount();
  for (int c = 0; c < columns; ++c) {
    // The description and the record number keep the widths they already have; the other columns
    // are fitted to their contents and headers.
    if (c == m_nSlots[SlotDescription] || c == m_nSlots[SlotRecordNumber]) continue;
    m_List.SetColumnWidth(c, LVSCW_AUTOSIZE_USEHEADER);
  }
  // Cleared first, so that filling the list again does not register the columns twice.
  m_List.m_EditColumns.RemoveAll();
  const Slot editable[] = {SlotExSeria, SlotSeria, SlotMark, SlotDescription, SlotProtRate, SlotClimaExecution,
                           SlotFactory, SlotCountry, SlotCatalog, SlotCatalogNumber, SlotStandard, SlotRecordNumber};
  for (Slot s : editable) m_List.m_EditColumns.Add(m_nSlots[s]);
  // The item data moves with its row, so it still tells the row's place at the time of filling if
  // the list is reordered.
  for (int r = 0; r < count; ++r) m_List.SetItemData(r, static_cast<DWORD_PTR>(r));
}

// Converts a list row into a zero-based record number. Without a record-number column, or for a
// row outside the list, the row index itself is returned, so -1 stays -1 and MoveToRow refuses it.
int CElemSelectDialog::RowRecordNumber(int nRow) {
  if (nRow < 0 || nRow >= m_List.GetItemCount() || m_nSlots[SlotRecordNumber] < 0) return nRow;
  return static_cast<int>(std::wcstol(m_List.GetItemText(nRow, m_nSlots[SlotRecordNumber]), nullptr, 10));
}

BOOL CElemSelectDialog::MoveToRow(CElemSet* pSet, int nRow) {
  if (!pSet || !pSet->IsOpen()) return FALSE;
  int record = RowRecordNumber(nRow);
  if (record < 0 || record >= pSet->GetRecordCount()) return FALSE;
  // Absolute positions count from 1 while record numbers count from 0: record 0 is position 1.
  pSet->SetAbsolutePosition(record + 1);
  return TRUE;
}

void CElemSelectDialog::FollowCurrentRow() {
  // The record-number cell of a row that exists; a row outside the list leaves the recordset.
  if (m_nSlots[SlotRecordNumber] != 0 && m_nCurrentRow >= 0 && m_nCurrentRow < m_List.GetItemCount()) {
    m_nCurrentRecord = RowRecordNumber(m_nCurrentRow);
    MoveToRow(m_pCatalogSet, m_nCurrentRow);
  }
  // Has to follow the move, because the combos are filled from the members that the recordset
  // loaded for the new record.
  FillConditionCombos();
  Invalidate();
}

void CElemSelectDialog::OnClickList(NMHDR*, LRESULT* pResult) {
  // With no row selected this is -1, and FollowCurrentRow then leaves the recordset where it
  // stands.
  m_nCurrentRow = m_List.GetNextItem(-1, LVNI_SELECTED);
  FollowCurrentRow();
  *pResult = 0;
}

void CElemSelectDialog::OnKeydownList(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR);
  int count = m_List.GetItemCount();
  // The key notification arrives before the list reacts, so this is still the old row and the
  // switch works out the new one. In a list of 5 rows, Down on row 4 gives 5, which is brought
  // back to 4.
  m_nCurrentRow = m_List.GetNextItem(-1, LVNI_SELECTED);
  switch (key->wVKey) {
    case VK_UP: --m_nCurrentRow; break;
    case VK_DOWN: ++m_nCurrentRow; break;
    case VK_HOME: m_nCurrentRow = 0; break;
    case VK_END: m_nCurrentRow = count - 1; break;
    default: *pResult = 0; return;
  }
  // The row stays inside the list: the list itself moves its selection there after this
  // notification, so the handler only follows it.
  if (m_nCurrentRow >= count) m_nCurrentRow = count - 1;
  // In an empty list the row ends up as 0, which the bounds test in FollowCurrentRow turns away.
  if (m_nCurrentRow < 0) m_nCurrentRow = 0;
  FollowCurrentRow();
  *pResult = 0;
}

// Offers the conditions and symbols listed by the recordset's current record, so the recordset
// must already stand on the wanted row. It does nothing for a recordset without catalogue data, a
// closed one or one at its end.
void CElemSelectDialog::FillConditionCombos() {
  CElemCatalogData* pData = CatalogDataOf(m_pCatalogSet);
  if (!pData || !m_pCatalogSet->IsOpen() || m_pCatalogSet->IsEOF()) return;
  // Here text is both the wanted value and the result. Without a combo, a row listing "IP20,IP54"
  // keeps "IP54" but turns "IP65" into "IP20", and an empty list empties the text.
  auto fill = [](CComboBox& combo, bool shown, const CString& list, CString& text) {
    CStringArray items;
    SplitItems(list, items);
    if (!shown || !combo.GetSafeHwnd()) {
      // A condition the dialog offers no combo for still follows the row as its combo would: the device
      // keeps its value where the row lists it and takes the row's first otherwise, so that the row taken
      // matches the device at its next check.
      for (INT_PTR i = 0; i < items.GetSize(); ++i)
        if (items[i] == text) return;
      text = items.GetSize() > 0 ? items[0] : CString();
      return;
    }
    combo.ResetContent();
    for (INT_PTR i = 0; i < items.GetSize(); ++i) combo.AddString(items[i]);
    SelectComboItemByText(&combo, text);
  };
  const CElemCatalogData& data = *pData;
  fill(m_InstPlaceCombo, m_nSlots[SlotInstPlace] >= 0, data.InstPlace, m_strInstPlace);
  fill(m_ProtRateCombo, m_nSlots[SlotProtRate] >= 0, data.ProtRate, m_strProtRate);
  fill(m_ClimaCombo, m_nSlots[SlotClimaExecution] >= 0, data.ClimaExecution, m_strClimaExecution);
  if (m_nSlots[SlotUgo] >= 0 && m_UgoList.GetSafeHwnd()) {
    m_UgoList.ResetContent();
    CStringArray items;
    SplitItems(data.BaseCondImageFile, items);
    for (INT_PTR i = 0; i < items.GetSize(); ++i) m_UgoList.AddString(items[i]);
    SelectListBoxItemByText(&m_UgoList, m_strUgoName);
    // The row's symbol is the one the preview shows; a missing one is told on the command line.
    if (!FindUgoFileInBase(m_strUgoName, g_strElementsPath, m_strUgoPath, false)) m_strUgoPath.Empty();
    // The preview is drawn in OnPaint from m_strUgoPath, so a changed path becomes visible only
    // through a repaint.
    if (m_Preview.GetSafeHwnd()) Invalidate();
  }
}

void CElemSelectDialog::OnPaint() {
  // The paint DC is needed even though nothing draws on it: creating it validates the window, and
  // without it Windows would keep sending WM_PAINT.
  CPaintDC dc(this);
  if (m_Preview.GetSafeHwnd()) GetUgoFilePath(&m_Preview, m_strUgoPath);
}

// These handlers read the chosen item by index, because a combo's edit text may still be the old
// one when the notification arrives. They change only the dialog's copies, which OnOK passes on.
void CElemSelectDialog::OnSelchangeProtRate() { m_ProtRateCombo.GetLBText(m_ProtRateCombo.GetCurSel(), m_strProtRate); }
void CElemSelectDialog::OnSelchangeCondCombo() { m_ClimaCombo.GetLBText(m_ClimaCombo.GetCurSel(), m_strClimaExecution); }
void CElemSelectDialog::OnSelchangeInstPlace() { m_InstPlaceCombo.GetLBText(m_InstPlaceCombo.GetCurSel(), m_strInstPlace); }
void CElemSelectDialog::OnSelchangeInstDevice() {
  m_InstDeviceCombo.GetLBText(m_InstDeviceCombo.GetCurSel(), m_strInstDevice);
}

void CElemSelectDialog::OnSelchangeUgoList() {
  // GetCurSel is negative when nothing is selected, and GetText needs a valid index.
  if (m_UgoList.GetCount() <= 0 || m_UgoList.GetCurSel() < 0) return;
  m_UgoList.GetText(m_UgoList.GetCurSel(), m_strUgoName);
  if (FindUgoFileInBase(m_strUgoName, g_strElementsPath, m_strUgoPath, false)) Invalidate();
}

// Copies the choices to the owner and closes the dialog. Declining the symbol question keeps only
// the old symbol; the conditions are still taken over.
void CElemSelectDialog::OnOK() {
  CElemSelectOwner& owner = *m_pOwner;
  // An empty or unchanged symbol name is never a replacement, and the question appears only if the
  // owner already has a symbol to lose.
  bool replace = !m_strUgoName.IsEmpty() && m_strUgoName != owner.m_ElemData.BaseCondImageFile;
  if (replace && !owner.m_ElemData.BaseCondImageFile.IsEmpty())
    replace = AfxMessageBox(L"Заменить УГО?", MB_YESNO) == IDYES;
  if (replace) {
    owner.m_ElemData.BaseCondImageFile = m_strUgoName;
    owner.m_strUgoName = m_strUgoName;
    owner.m_strUgoPath = m_strUgoPath;
    owner.RepaintUgo();
  }
  owner.m_ElemData.ClimaExecution = m_strClimaExecution;
  owner.m_ElemData.ProtRate = m_strProtRate;
  owner.m_ElemData.InstPlace = m_strInstPlace;
  owner.m_ElemData.InstDevice = m_strInstDevice;
  // Mark is not set in this method, so the window shows whatever m_ElemData.Mark holds by now.
  if (owner.m_pMarkWnd && owner.m_pMarkWnd->GetSafeHwnd()) owner.m_pMarkWnd->SetWindowText(owner.m_ElemData.Mark);
  owner.m_nFromCatalog = 1;
  CDialog::OnOK();
}

// Makes the selected row current and moves pSet to its record. TRUE only says that a row was
// selected; the result of the move is not passed on.
BOOL CElemSelectDialog::SelectCurrentRecord(CElemSet* pSet) {
  m_nCurrentRow = m_List.GetNextItem(-1, LVNI_SELECTED);
  if (m_nCurrentRow < 0) {
    AfxMessageBox(kNoRowSelected, MB_OK);
    return FALSE;
  }
  m_nCurrentRecord = RowRecordNumber(m_nCurrentRow);
  if (pSet && pSet->IsOpen()) MoveToRow(pSet, m_nCurrentRow);
  return TRUE;
}

// Unlike SelectCurrentRecord, it leaves m_nCurrentRow and m_nCurrentRecord alone and returns FALSE
// when the move fails.
BOOL CElemSelectDialog::MoveToSelectedRecord(CElemSet* pSet, int& nRow) {
  nRow = m_List.GetNextItem(-1, LVNI_SELECTED);
  if (nRow < 0) {
    AfxMessageBox(kNoRowSelected, MB_OK);
    return FALSE;
  }
  return MoveToRow(pSet, nRow);
}

void CElemSelectDialog::DeleteSelectedRecord(CElemSet* pSet) {
  int row = m_List.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) {
    AfxMessageBox(kNoRowSelected, MB_OK);
    return;
  }
  try {
    // The move stands inside the try block because positioning a recordset can raise CDBException
    // just as Delete can.
    if (!MoveToRow(pSet, row)) return;
    // Only the database record goes; the list keeps its row and its record numbers until the
    // caller fills it again.
    pSet->Delete();
    CString message;
    message.Format(L"Удалена строка из таблицы %s", m_pOwner->m_strCatalogTable.GetString());
    AfxMessageBox(message, MB_OK);
  } catch (CDBException* e) {
    ShowDbError(L"ДЛЯ РАЗРАБОТЧИКА: Исключение при удалении записи \": Сообщение=\"%s\". Код=%d", e);
  }
}

// Finds the editable table of the element's class, opens pEditSet on it and starts a new record.
// After TRUE the record is still pending: the caller fills the fields and finishes with
// UpdateRecord. nRow returns the selected list row.
BOOL CElemSelectDialog::BeginAddRecord(CElemSet* pEditSet, int& nRow) {
  nRow = m_List.GetNextItem(-1, LVNI_SELECTED);
  if (nRow < 0) {
    AfxMessageBox(kNoRowSelected, MB_OK);
    return FALSE;
  }
  MoveToRow(m_pCatalogSet, nRow);
  const CElemSelectOwner& owner = *m_pOwner;
  // The names and table lists are parallel arrays, so the loop stops at the shorter one. A class
  // entry without a suitable table does not end the search, as a later entry may have the same
  // name.
  for (INT_PTR i = 0; i < owner.m_ClassNames.GetSize() && i < owner.m_ClassTables.GetSize(); ++i) {
    if (owner.m_ClassNames[i] != owner.m_ElemData.ClassName || owner.m_ClassTables[i].IsEmpty()) continue;
    CStringArray tables;
    SplitItems(owner.m_ClassTables[i], tables);
    bool found = false;
    for (INT_PTR t = 0; t < tables.GetSize() && !found; ++t) {
      // The editable table is recognised by this text anywhere in its name, and the first match in
      // the comma-separated list wins.
      if (tables[t].Find(L"РБД для") < 0) continue;
      m_strEditTable = tables[t];
      found = true;
    }
    if (found) break;
  }
  CString message;
  if (m_strEditTable.IsEmpty()) {
    message.Format(L"Для класса \"%s\" в таблице классов не указана таблица редактируемых базовых свойств. Данные не "
                   L"могут быть добавлены",
                   owner.m_ElemData.ClassName.GetString());
    AfxMessageBox(message, MB_OK);
    return FALSE;
  }
  if (!TableExists(m_strEditTable)) {
    message.Format(L"Таблица редактируемых базовых свойств \"%s\" отсутствует. Данные не могут быть добавлены",
                   m_strEditTable.GetString());
    AfxMessageBox(message, MB_OK);
    return FALSE;
  }
  m_strEditTableSQL = QuotedTable(m_strEditTable);
  int result = pEditSet->OpenSQL(m_strEditTableSQL, FALSE, FALSE);
  // 0 is accepted as well as 1, since an empty table can still receive its first record.
  if (result != 1 && result != 0) return FALSE;
  try {
    pEditSet->AddNew();
  } catch (CDBException* e) {
    ShowDbError(L"ДЛЯ РАЗРАБОТЧИКА: Исключение при добавлении записи: Сообщение=\"%s\". Код=%d", e);
    return FALSE;
  }
  return TRUE;
}

// Opens the record on which pSet stands for changes; position it first, then set the fields and
// call UpdateRecord to write them.
BOOL CElemSelectDialog::EditRecord(CElemSet* pSet) {
  try {
    pSet->Edit();
  } catch (CDBException* e) {
    CString message;
    message.Format(L"ДЛЯ РАЗРАБОТЧИКА: Исключение при редактировании записи: Сообщение=\"%s\". Код=%d",
                   e->m_strError.GetString(), static_cast<int>(e->m_nRetCode));
    AfxMessageBox(message, MB_OK);
    e->Delete();
    return FALSE;
  }
  return TRUE;
}

// Finishes what EditRecord or BeginAddRecord started and tells the user the outcome. bAdded and
// strTable only choose the wording and do not affect what is written.
BOOL CElemSelectDialog::UpdateRecord(CElemSet* pSet, BOOL bAdded, CString strTable) {
  BOOL updated = FALSE;
  try {
    // Update returns FALSE without an exception when no field has changed, which is why an edit
    // then reports that nothing was altered.
    updated = pSet->Update();
  } catch (CDBException* e) {
    CString message;
    message.Format(L"Исключение при обновлении записи таблицы \"%s\": Сообщение=\"%s\". Код=%d", strTable.GetString(),
                   e->m_strError.GetString(), static_cast<int>(e->m_nRetCode));
    e->Delete();
    AfxMessageBox(message, MB_OK);
    return FALSE;
  }
  CString message;
  if (updated)
    message.Format(bAdded ? L"Запись добавлена в таблицу \"%s\"" : L"Запись сохранена в таблице \"%s\"",
                   strTable.GetString());
  else
    message = bAdded ? L"Ошибки при добавлении записи" : L"В доступных к изменению полях не выполнено никаких изменений";
  AfxMessageBox(message, MB_OK);
  return updated;
}

// Copies the cells of a list row into the fields of pSet. Run it between the start of an edit or
// addition and UpdateRecord, because the framework compares the fields with their values at the
// start to decide what to write.
void CElemSelectDialog::FillRowCatalogColumns(CElemSet* pSet, int nRow) {
  struct Copy {
    Slot slot;
    CString CElemCatalogData::*field;
  };
  static const Copy copies[] = {
      {SlotSeria, &CElemCatalogData::Seria},
      {SlotExSeria, &CElemCatalogData::ExtSeria},
      {SlotMark, &CElemCatalogData::Mark},
      {SlotDescription, &CElemCatalogData::Description},
      {SlotProtRate, &CElemCatalogData::ProtRate},
      {SlotClimaExecution, &CElemCatalogData::ClimaExecution},
      {SlotFactory, &CElemCatalogData::Factory},
      {SlotCountry, &CElemCatalogData::Country},
      {SlotCatalog, &CElemCatalogData::Catalog},
      {SlotCatalogNumber, &CElemCatalogData::CatalogNumber},
      {SlotStandard, &CElemCatalogData::Standard},
  };
  CElemCatalogData* pData = CatalogDataOf(pSet);
  if (!pData) return;
  CElemCatalogData& data = *pData;
  for (const Copy& c : copies) {
    // A column that the list lacks leaves its field as it is in the recordset.
    if (m_nSlots[c.slot] >= 0) data.*c.field = m_List.GetItemText(nRow, m_nSlots[c.slot]);
  }
}

// Tells whether dValue is among the listed values. If the list parses to 10, 16 and 25, then 16
// gives TRUE, while 20 gives FALSE and, with bSetFirst, becomes 10. The FALSE is kept after the
// replacement, so the caller learns that the value did not fit.
BOOL CElemSelectDialog::CheckValueInList(const CString& strList, double& dValue, double dFactor, double dStep,
                                         BOOL bSetFirst) {
  if (strList == L"Нет" || strList.IsEmpty()) {
    // An empty list is matched only by an unset value. With bSetFirst any other value is reset and
    // the answer is TRUE, unlike a replacement from a filled list.
    if (IsUnset(dValue)) return TRUE;
    if (!bSetFirst) return FALSE;
    dValue = kCatalogUnset;
    return TRUE;
  }
  // The engine's parse puts each item on the grid without losing values already on it (1.15 stays 1.15).
  CArray<double, double> values;
  CElemSet::ParseDoubleList(strList, dFactor, dStep, values, L',');
  for (INT_PTR i = 0; i < values.GetSize(); ++i) {
    // Compared with a small absolute tolerance, since parsed decimals need not be bit-for-bit
    // equal to the stored number.
    if (std::fabs(values[i] - dValue) < 0.0001) return TRUE;
  }
  if (bSetFirst && values.GetSize() > 0) dValue = values[0];
  return FALSE;
}

// The text counterpart of CheckValueInList, with the same results for empty lists and
// replacements. Items are trimmed and must then match exactly: for "B, C", the value "C" passes,
// while "D" gives FALSE and becomes "B" if bSetFirst is set.
BOOL CElemSelectDialog::CheckStringInList(const CString& strList, CString& strValue, BOOL bSetFirst) {
  if (strList == L"Нет" || strList.IsEmpty()) {
    if (strValue.IsEmpty()) return TRUE;
    if (!bSetFirst) return FALSE;
    strValue.Empty();
    return TRUE;
  }
  CStringArray items;
  SplitItems(strList, items);
  for (INT_PTR i = 0; i < items.GetSize(); ++i) {
    if (items[i] == strValue) return TRUE;
  }
  if (bSetFirst && items.GetSize() > 0) strValue = items[0];
  return FALSE;
}

// ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CElementsRedactMessageDialog, CDialog)
  ON_BN_CLICKED(6, &CElementsRedactMessageDialog::OnSaveAll)
  ON_BN_CLICKED(7, &CElementsRedactMessageDialog::OnSaveOther)
END_MESSAGE_MAP()

void CElementsRedactMessageDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Both counts use a domain that includes zero, so having no failed elements is a valid state.
  DDX_Number(pDX, IDC_REDACT_COUNT, m_nElemCount, KvDomain::NonNegative);
  DDX_Number(pDX, IDC_REDACT_FAILED, m_nFailedCount, KvDomain::NonNegative);
}
