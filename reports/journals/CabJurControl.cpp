/*
 * Lets the user correct a cable journal that stands in the drawing as a table. CabJurControl has
 * the table picked, copies its cells into a linked list of rows and runs the dialog until it is
 * cancelled or finished. The dialog shows two such lists side by side; a carry changes both the
 * row in memory and its line on screen, and the drawing table is written to only in OnOK. List
 * items and rows are tied by position alone: item i of the table's list is row m_nHeaderRows + i,
 * so the header count and the shown list have to change together.
 */
#include "reports/journals/CabJurControl.h"

#include <vector>

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "reports/common/ReportTable.h"
#include "shell/TemporaryResourceOverride.h"

BEGIN_MESSAGE_MAP(CCabJurControlDialog, CDialog)
  ON_BN_CLICKED(IDC_CAB_JUR_REBUILD, &CCabJurControlDialog::OnRebuild)
  ON_BN_CLICKED(IDC_CAB_JUR_CARRY, &CCabJurControlDialog::OnCarry)
  ON_BN_CLICKED(IDC_CAB_JUR_ALL_FIELDS, &CCabJurControlDialog::OnAllFields)
  ON_BN_CLICKED(IDC_CAB_JUR_HIDE_HEADERS, &CCabJurControlDialog::OnHideHeaders)
END_MESSAGE_MAP()

namespace {

// The field checks by column: name, start, end, laying, mark, length.
constexpr int kFieldChecks[CableJournalListRow::kFields] = {IDC_CAB_JUR_TAKE_NAME,   IDC_CAB_JUR_TAKE_START,
                                                            IDC_CAB_JUR_TAKE_END,    IDC_CAB_JUR_TAKE_LAYING,
                                                            IDC_CAB_JUR_TAKE_MARK,   IDC_CAB_JUR_TAKE_LENGTH};

// Follows index links from head. In a list of three rows, index 2 gives the last one, index 3 runs
// off the end and gives null, and a negative index skips the loop and is turned into null by the
// final test.
CableJournalListRow* RowAt(CableJournalListRow* head, int index) {
  for (; head && index > 0; --index) head = head->next;
  return index == 0 ? head : nullptr;
}

// The indices are copied out in list order, so front() is the topmost selected line.
// GetNextSelectedItem moves pos on and makes it null after the last item; with nothing selected
// the vector is empty.
std::vector<int> SelectedItems(const CListCtrl& list) {
  std::vector<int> items;
  for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;) items.push_back(list.GetNextSelectedItem(pos));
  return items;
}

}  // namespace

CableJournalListRow* NewCableJournalListRow() { return new CableJournalListRow(); }

void FreeCableJournalListRows(CableJournalListRow*& head) {
  while (head) {
    // The link has to be read before the delete, since the row that holds it is gone afterwards.
    CableJournalListRow* next = head->next;
    delete head;
    head = next;
  }
}

CCabJurControlDialog::CCabJurControlDialog(CWnd* pParent) : CDialog(IDD_CAB_JUR_CONTROL, pParent) {}

// The row lists are plain pointers that the dialog does not release: whoever runs it frees both
// after the last DoModal, as CabJurControl does.
CCabJurControlDialog::~CCabJurControlDialog() = default;

void CCabJurControlDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CAB_JUR_TABLE_LIST, m_listTable);
  DDX_Control(pDX, IDC_CAB_JUR_DRAWING_LIST, m_listDrawing);
  // m_checkFields[c] governs fields[c] and list column c, so kFieldChecks has to keep the order of
  // the row's fields.
  for (int c = 0; c < CableJournalListRow::kFields; ++c) DDX_Control(pDX, kFieldChecks[c], m_checkFields[c]);
  DDX_Control(pDX, IDC_CAB_JUR_HEADER_ROWS, m_editHeaderRows);
}

// Rebuilds the list from empty, which also drops its selection. With five rows and a skip of 2,
// rows 2, 3 and 4 become items 0, 1 and 2; TableRow adds the same shift back.
void CCabJurControlDialog::FillList(CKVListCtrl& list, const CableJournalListRow* rows, int skip) {
  list.DeleteAllItems();
  int item = 0;
  for (const CableJournalListRow* r = rows; r; r = r->next) {
    if (skip-- > 0) continue;
    list.InsertItem(item, r->fields[0]);
    for (int c = 1; c < CableJournalListRow::kFields; ++c) list.SetItemText(item, c, r->fields[c]);
    ++item;
  }
}

// Runs at each DoModal, so a second showing starts from the rows and the header count the last one
// left. The base call comes first because it attaches the list controls through DoDataExchange.
BOOL CCabJurControlDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  static const struct {
    const wchar_t* title;
    int format;
  } kColumns[CableJournalListRow::kFields] = {{L"Имя", LVCFMT_CENTER},          {L"Начало", LVCFMT_LEFT},
                                              {L"Конец", LVCFMT_CENTER},        {L"Способ прокл.", LVCFMT_CENTER},
                                              {L"Марка", LVCFMT_LEFT},          {L"Длина", LVCFMT_LEFT}};
  for (CKVListCtrl* list : {&m_listTable, &m_listDrawing}) {
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    CRect rect;
    list->GetWindowRect(&rect);
    // The width is shared out by integer division: a list 500 pixels wide gets six columns of 83,
    // with 2 pixels left over.
    for (int c = 0; c < CableJournalListRow::kFields; ++c)
      list->InsertColumn(c, kColumns[c].title, kColumns[c].format, rect.Width() / CableJournalListRow::kFields);
  }
  FillList(m_listTable, m_pTableRows, m_nHeaderRows);
  FillList(m_listDrawing, m_pDrawingRows, 0);
  CString count;
  count.Format(L"%d", m_nHeaderRows);
  m_editHeaderRows.SetWindowText(count);
  return TRUE;
}

CableJournalListRow* CCabJurControlDialog::TableRow(int item) const { return RowAt(m_pTableRows, m_nHeaderRows + item); }

// No shift is needed here, as the drawing's list is filled with a skip of 0.
CableJournalListRow* CCabJurControlDialog::DrawingRow(int item) const { return RowAt(m_pDrawingRows, item); }

// Only the checked columns are copied, so with no check set nothing changes. tableItem counts the
// shown lines: SetItemText takes it as it is, while TableRow adds the hidden rows.
void CCabJurControlDialog::CarryFields(const CableJournalListRow& from, int tableItem) {
  CableJournalListRow* to = TableRow(tableItem);
  if (!to) return;
  for (int c = 0; c < CableJournalListRow::kFields; ++c) {
    if (m_checkFields[c].GetCheck() != BST_CHECKED) continue;
    to->fields[c] = from.fields[c];
    m_listTable.SetItemText(tableItem, c, from.fields[c]);
  }
}

// The selection decides how rows are paired. Lines selected in one list alone look for their names
// in the other; with lines selected in both, names are not compared at all.
void CCabJurControlDialog::OnCarry() {
  const std::vector<int> table = SelectedItems(m_listTable), drawing = SelectedItems(m_listDrawing);
  if (table.empty() && drawing.empty()) {
    AfxMessageBox(L"Не выбраны группы в исходном списке");
    return;
  }
  CString text;
  if (table.empty()) {
    for (int d : drawing) {
      const CableJournalListRow* from = DrawingRow(d);
      if (!from) continue;
      // A match ends the search, so among equal names the topmost shown row takes the fields.
      // Hidden header rows are not searched.
      int found = -1;
      for (int i = 0; i < m_listTable.GetItemCount() && found < 0; ++i)
        if (TableRow(i) && TableRow(i)->fields[0] == from->fields[0]) found = i;
      if (found >= 0) {
        CarryFields(*from, found);
        continue;
      }
      text.Format(L"В целевом списке не найдена группа/кабель %s", from->fields[0].GetString());
      AfxMessageBox(text);
    }
    return;
  }
  if (drawing.empty()) {
    for (int t : table) {
      const CableJournalListRow* to = TableRow(t);
      if (!to) continue;
      // The first drawing row of that name is taken. A name that is not there is reported, and the
      // loop goes on with the next selected line.
      const CableJournalListRow* from = m_pDrawingRows;
      while (from && from->fields[0] != to->fields[0]) from = from->next;
      if (from) {
        CarryFields(*from, t);
        continue;
      }
      text.Format(L"В исходном списке не найдена группа/кабель %s", to->fields[0].GetString());
      AfxMessageBox(text);
    }
    return;
  }
  // One drawing line goes to the topmost selected table line, even under another name. Several
  // drawing lines against a table selection carry nothing.
  if (drawing.size() == 1)
    if (const CableJournalListRow* from = DrawingRow(drawing.front())) CarryFields(*from, table.front());
}

void CCabJurControlDialog::OnAllFields() {
  for (CButton& check : m_checkFields) check.SetCheck(BST_CHECKED);
}

void CCabJurControlDialog::OnHideHeaders() {
  // None of the table's rows up to all of them; a refused text keeps the rows hidden as they were.
  int rows = 0;
  for (const CableJournalListRow* r = m_pTableRows; r; r = r->next) ++rows;
  // Starts from the present value and reaches the member only after a successful reading.
  int count = m_nHeaderRows;
  if (!KvReadDlgNumber(this, IDC_CAB_JUR_HEADER_ROWS, KvNumberDomain{0.0, static_cast<double>(rows)}, count)) return;
  m_nHeaderRows = count;
  // The list is filled again at once, because TableRow already counts from the new m_nHeaderRows.
  FillList(m_listTable, m_pTableRows, m_nHeaderRows);
}

// Ends with IDOK just as OnOK does; the two flags tell CabJurControl which button it was. The
// table is not written here.
void CCabJurControlDialog::OnRebuild() {
  m_bRebuild = 1;
  m_bFinished = 0;
  EndDialog(IDOK);
}

void CCabJurControlDialog::OnOK() {
  NcDbObjectPointer<NcDbTable> table(m_tableId, NcDb::kForWrite);
  if (!table) {
    // The edits stay in the lists: the user may close the drawing's other use of the table and try again.
    AfxMessageBox(L"Таблица кабельного журнала не открывается для записи: изменения не записаны");
    return;
  }
  // Set only after the table has opened, so a refusal leaves both the dialog and its flags as they
  // were.
  m_bFinished = 1;
  m_bRebuild = 0;
  // Row number and list row start at the same place: with 2 header rows hidden, the first cells
  // written are in table row 2 and the headers stay untouched. The loop leaves it to NextTableRow
  // to move row on.
  int row = m_nHeaderRows;
  for (const CableJournalListRow* r = RowAt(m_pTableRows, m_nHeaderRows); r; r = r->next) {
    for (int c = 0; c < CableJournalListRow::kFields; ++c)
      table->setTextString(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(c), r->fields[c]);
    NextTableRow(table.object(), row);
  }
  table->close();
  EndDialog(IDOK);
}

void CabJurControl() {
  CTemporaryResourceOverride resources;
  CCabJurControlDialog dlg;
  ads_name ent;
  ads_point pt;
  if (ncedEntSel(L"\nУКАЖИТЕ ТАБЛИЦУ КАБЕЛЬНОГО ЖУРНАЛА", ent, pt) != RTNORM ||
      ncdbGetObjectId(dlg.m_tableId, ent) != Nc::eOk) {
    AfxMessageBox(L"Ошибки при указании примитива");
    return;
  }
  {
    // The inner block ends the reading before the dialog runs, since OnOK has to open the same
    // table for writing. Leaving from within it loses nothing, as no row has been made yet.
    NcDbObjectPointer<NcDbTable> table(dlg.m_tableId, NcDb::kForRead);
    if (!table) {
      AfxMessageBox(L"Указанный примитив не является таблицей");
      return;
    }
    // tail is the address of the link to fill next, at first the head and then the last row's
    // next, so rows are appended in table order without walking the list.
    CableJournalListRow** tail = &dlg.m_pTableRows;
    for (std::uint32_t r = 0; r < table->numRows(); ++r) {
      *tail = NewCableJournalListRow();
      for (int c = 0; c < CableJournalListRow::kFields; ++c)
        (*tail)->fields[c] = table->textString(r, static_cast<std::uint32_t>(c), NcDb::kIgnoreMtextFormat).c_str();
      tail = &(*tail)->next;
    }
  }
  // Cancel leaves the loop with the drawing table unchanged. A rebuild drops the drawing's rows
  // and shows the dialog again, with the table's rows and their edits kept.
  while (dlg.DoModal() == IDOK) {
    if (dlg.m_bRebuild) FreeCableJournalListRows(dlg.m_pDrawingRows);
    if (dlg.m_bFinished) break;
  }
  // Freeing leaves a null head, so this call does no harm after a release inside the loop.
  FreeCableJournalListRows(dlg.m_pDrawingRows);
  FreeCableJournalListRows(dlg.m_pTableRows);
}

void AddCabJurControlResources(HINSTANCE module) {
  using namespace KvDialogStyle;
  // A template the module already has is kept, so a repeated call adds nothing.
  if (KvFindDialogTemplate(module, IDD_CAB_JUR_CONTROL)) return;
  // LVS_SHOWSELALWAYS keeps the selection of one list visible while the focus is in the other; a
  // carry depends on both selections.
  constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS;
  // Item rectangles are left, top, right, bottom: the lists at 7 to 300 and 320 to 613 are both
  // 293 units wide.
  KvAddDialogTemplate(
      module, {IDD_CAB_JUR_CONTROL, L"IDD_CAB_JUR_CONTROL", L"Контроль кабельного журнала", kDialog, {0, 0, 620, 330},
               {{-1, L"Static", kStatic, L"Данные таблицы-кабельного журнала", {7, 7, 300, 17}},
                {IDC_CAB_JUR_TABLE_LIST, L"SysListView32", kReport, L"", {7, 20, 300, 240}},
                {-1, L"Static", kStatic, L"Данные чертежа", {320, 7, 613, 17}},
                {IDC_CAB_JUR_DRAWING_LIST, L"SysListView32", kReport, L"", {320, 20, 613, 240}},
                {IDC_CAB_JUR_CARRY, L"Button", kPush, L"<---Передать/Получить", {7, 246, 140, 260}},
                {IDC_CAB_JUR_TAKE_NAME, L"Button", kCheck, L"имя", {150, 246, 200, 256}},
                {IDC_CAB_JUR_TAKE_START, L"Button", kCheck, L"источник", {205, 246, 270, 256}},
                {IDC_CAB_JUR_TAKE_END, L"Button", kCheck, L"приёмник", {275, 246, 340, 256}},
                {IDC_CAB_JUR_TAKE_LAYING, L"Button", kCheck, L"условия прокладки", {345, 246, 450, 256}},
                {IDC_CAB_JUR_TAKE_MARK, L"Button", kCheck, L"марку", {455, 246, 510, 256}},
                {IDC_CAB_JUR_TAKE_LENGTH, L"Button", kCheck, L"длину", {515, 246, 570, 256}},
                {IDC_CAB_JUR_ALL_FIELDS, L"Button", kPush, L"все", {575, 244, 613, 258}},
                {-1, L"Static", kStatic, L"кол-во строк", {7, 270, 70, 280}},
                {IDC_CAB_JUR_HEADER_ROWS, L"Edit", kEdit, L"", {75, 268, 115, 282}},
                {IDC_CAB_JUR_HIDE_HEADERS, L"Button", kPush, L"Скрыть строки заголовков", {120, 268, 260, 282}},
                {IDC_CAB_JUR_REBUILD, L"Button", kPush, L"Сформировать по кабельному журналу", {320, 268, 520, 282}},
                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"OK", {460, 306, 530, 320}},
                {IDCANCEL, L"Button", kPush, L"Отказаться", {540, 306, 610, 320}}}});
}
