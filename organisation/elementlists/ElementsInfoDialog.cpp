#include "organisation/elementlists/ElementsInfoDialog.h"
#include "drawingdata/ENameChain.h"
#include "organisation/elementlists/ViewElemPropDialog.h"

#include <cwchar>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/MessageMap.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/win/WinUser.h"
#include "shell/NumberTexts.h"

namespace {

const int kHiddenAlways[] = {1301, 1433, 1432, 1434, 1435, 1436, 1665, 1656};
const int kHiddenInPickMode[] = {IDC_ELEM_INFO_DELETE, IDC_ELEM_INFO_EDIT, IDC_ELEM_INFO_SELECT,
                                 IDC_ELEM_INFO_SELECT_LABELS, IDC_ELEM_INFO_SELECT_OBJECTS, 1656, IDC_ELEM_INFO_HELP,
                                 IDC_ELEM_INFO_SOURCE_WORKING, IDC_ELEM_INFO_SOURCE_ADDED, IDC_ELEM_INFO_SOURCE_ALL};
const int kDrawingActions[] = {IDOK, IDC_ELEM_INFO_SELECT, IDC_ELEM_INFO_SELECT_LABELS, IDC_ELEM_INFO_SELECT_OBJECTS,
                               IDC_ELEM_INFO_DELETE};

// The number that begins a cell's text (a point as decimal separator, a comma ends it); 0 without one.
double LeadingNumber(const CString& text) {
  CString head = text;
  const int comma = head.Find(L',');
  if (comma >= 0) head = head.Left(comma);
  wchar_t* end = nullptr;
  const double v = std::wcstod(head.GetString(), &end);
  return end == head.GetString() ? 0.0 : v;
}

// The number of digits of n (at least one).
int Digits(int n) {
  int d = 1;
  for (; n >= 10; n /= 10) ++d;
  return d;
}

}  // namespace

BEGIN_MESSAGE_MAP(CElementsInfoDialog, CDialog)
    ON_BN_CLICKED(IDC_ELEM_INFO_SELECT, &CElementsInfoDialog::OnSelectElems)
    ON_BN_CLICKED(IDC_ELEM_INFO_SELECT_LABELS, &CElementsInfoDialog::OnSelectElemsAndLabels)
    ON_BN_CLICKED(IDC_ELEM_INFO_SELECT_OBJECTS, &CElementsInfoDialog::OnSelectObjects)
    ON_BN_CLICKED(IDC_ELEM_INFO_SUM, &CElementsInfoDialog::SumSelectedRows)
    ON_BN_CLICKED(IDC_ELEM_INFO_COLUMNS, &CElementsInfoDialog::OnChangeColumns)
    ON_BN_CLICKED(IDC_ELEM_INFO_SOURCE, &CElementsInfoDialog::OnSourceFragment)
    ON_BN_CLICKED(IDC_ELEM_INFO_SOURCE_WORKING, &CElementsInfoDialog::OnSourceWorkingDrawing)
    ON_BN_CLICKED(IDC_ELEM_INFO_SOURCE_ADDED, &CElementsInfoDialog::OnSourceAdded)
    ON_BN_CLICKED(IDC_ELEM_INFO_SOURCE_ALL, &CElementsInfoDialog::OnSourceAll)
    ON_BN_CLICKED(IDC_ELEM_INFO_PATHS, &CElementsInfoDialog::OnChangePaths)
    ON_MESSAGE(WM_KVLIST_EDITED, &CElementsInfoDialog::OnCellEdited)
    ON_BN_CLICKED(IDC_ELEM_INFO_DELETE, &CElementsInfoDialog::OnDeleteRows)
    ON_BN_CLICKED(IDC_ELEM_INFO_EDIT, &CElementsInfoDialog::OnGroupEdit)
    ON_BN_CLICKED(IDC_ELEM_INFO_KINDS, &CElementsInfoDialog::OnChooseKinds)
    ON_BN_CLICKED(IDC_ELEM_INFO_EMBEDDED, &CElementsInfoDialog::OnShowEmbedded)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_ELEM_INFO_UP, IDC_ELEM_INFO_UP + 3, &CElementsInfoDialog::OnMoveRows)
    ON_BN_CLICKED(IDC_ELEM_INFO_HELP, &CElementsInfoDialog::OnHelp)
END_MESSAGE_MAP()

CElementsInfoDialog::CElementsInfoDialog(CWnd* pParent) : CDialog(IDD_ELEMENTS_INFO, pParent) {
  m_aGroupTicks.fill(true);
  for (int i : {12, 13, 28, 29}) m_aGroupTicks[i] = false;
  for (auto& row : m_Table.cells) row[1] = L"-";
  const wchar_t* const families[] = {L"Схемный элемент", L"Обеспечивающий элемент", L"Вспомогательный элемент",
                                     L"Элемент графиков"};
  for (int row = 1; row <= 4; ++row) {
    m_Table[row][1] = families[row - 1];
    m_Table[row][2].Empty();
    m_Table[row][4].Empty();
    m_Table[row][6].Empty();
  }
  m_aColumnPos.fill(-1);
  m_aSumRow.fill(-1);
  // The additional drawings: the leading 300 entries of the list settings.
  NcDbObjectId dict, rec;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (db && GetDicEntryId(db->namedObjectsDictionaryId(), L"KV_ELEM_INFO_CONDITION", rec)) {
    resbuf* chain = GetXrecChain(rec);
    for (const resbuf* rb = chain; rb && rb->restype == 300; rb = rb->rbnext) m_aAddPaths.Add(rb->resval.rstring);
    if (chain) ncutRelRb(chain);
  }
  (void)dict;
}

CElementsInfoDialog::~CElementsInfoDialog() {
  DeleteSideDatabases();
  FreeRb(m_pElemList);
  FreeRb(m_pSelectedList);
}

void CElementsInfoDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ELEM_INFO_LIST, m_List);
  DDX_Control(pDX, IDC_ELEM_INFO_SUMS, m_Sums);
  DDX_Control(pDX, IDC_ELEM_INFO_TOTAL, m_Total);
  DDX_Control(pDX, IDC_ELEM_INFO_HIDDEN, m_Hidden);
  DDX_Check(pDX, IDC_ELEM_INFO_WRITE, m_nWriteCheck);
  DDX_Radio(pDX, IDC_ELEM_INFO_SOURCE, m_nSource);
}

BOOL CElementsInfoDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int id : kHiddenAlways)
    if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  m_bNewSelection = false;
  m_nAction = -1;
  FreeRb(m_pSelectedList);
  CheckDlgButton(IDC_ELEM_INFO_EMBEDDED, m_nShowEmbedded ? BST_CHECKED : BST_UNCHECKED);
  m_List.SetExtendedStyle(m_List.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  m_List.EnableMultipleSort(TRUE);
  m_Sums.SetExtendedStyle(m_Sums.GetExtendedStyle() | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  CRect rect;
  m_Sums.GetClientRect(&rect);
  m_Sums.InsertColumn(0, L"Параметр", LVCFMT_LEFT, rect.Width() * 2 / 3);
  m_Sums.InsertColumn(1, L"Сумма", LVCFMT_LEFT, rect.Width() / 3);
  if (m_nPickMode == 1) {
    if (CWnd* ok = GetDlgItem(IDOK)) ok->SetWindowText(L"Принять");
    for (int id : kHiddenInPickMode)
      if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
  }
  BuildListColumns();
  FillElemInfoList();
  OpenAdditionalDrawings(false);
  return TRUE;
}

bool CElementsInfoDialog::CollectSelectedElems() {
  if (m_List.GetSelectedCount() == 0) {
    AfxMessageBox(L"Не выбраны элементы списка", MB_OK);
    return false;
  }
  FreeRb(m_pSelectedList);
  resbuf* tail = nullptr;
  int count = 0;
  POSITION pos = m_List.GetFirstSelectedItemPosition();
  while (pos) {
    const int row = m_List.GetNextSelectedItem(pos);
    ads_name name;
    GetENameFromListCtrl(&m_List, row, m_aColumnPos[kColId0], name);
    AppendEName(m_pSelectedList, tail, name);
    ++count;
  }
  m_nSelectedCount = count;
  return true;
}

void CElementsInfoDialog::EndWithAction(int action) {
  if (!CollectSelectedElems()) return;
  CloseAdditionalDrawings();
  m_nAction = action;
  EndDialog(IDOK);
}

void CElementsInfoDialog::OnOK() { EndWithAction(0); }
void CElementsInfoDialog::OnSelectElems() { EndWithAction(1); }
void CElementsInfoDialog::OnSelectElemsAndLabels() { EndWithAction(2); }
void CElementsInfoDialog::OnSelectObjects() { EndWithAction(3); }

void CElementsInfoDialog::EnableDrawingActions(bool enable) {
  for (int id : kDrawingActions)
    if (CWnd* w = GetDlgItem(id)) w->EnableWindow(enable ? TRUE : FALSE);
}

void CElementsInfoDialog::OnSourceFragment() {
  m_nSource = 0;
  EnableDrawingActions(true);
  DiscardSideDatabases();
  m_bNewSelection = true;
  CDialog::OnOK();
}

void CElementsInfoDialog::OnSourceWorkingDrawing() {
  m_nSource = 0;
  EnableDrawingActions(true);
  DiscardSideDatabases();
  FreeRb(m_pElemList);
  m_pElemList =
      GetElemList(ncdbHostApplicationServices()->workingDatabase(), m_nShowEmbedded != 0, 1, ElemFilterTexts{}, false);
  FillElemInfoList();
}

void CElementsInfoDialog::OnCancel() {
  UpdateData(TRUE);
  for (CString& t : m_aSumTexts) t.Empty();
  if (m_Sums.GetItemCount() > 0) m_aSumTexts[1] = m_Sums.GetItemText(0, 1);
  const int rows[] = {m_aSumRow[kColLength], m_aSumRow[kColTotalLength], m_aSumRow[kColCount]};
  for (int i = 0; i < 3; ++i)
    if (rows[i] >= 0) m_aSumTexts[2 + i] = m_Sums.GetItemText(rows[i], 1);
  const int selected = m_Sums.GetNextItem(-1, LVNI_SELECTED);
  if (selected >= 0) m_aSumTexts[0] = m_Sums.GetItemText(selected, 1);
  CloseAdditionalDrawings();
  EndDialog(IDCANCEL);
}

int CElementsInfoDialog::EnsureListColumn(int p, const CString& header, bool show, int format, int width,
                                          int* remember) {
  CString present;
  if (p < m_List.GetHeaderCtrl().GetItemCount()) {
    wchar_t text[51] = {};
    LVCOLUMN col{};
    col.mask = LVCF_TEXT;
    col.pszText = text;
    col.cchTextMax = 51;
    if (m_List.GetColumn(p, &col)) present = text;
  }
  const bool there = !present.IsEmpty() && present == header;
  if (!show) {
    if (there) m_List.DeleteColumn(p);
    return p;
  }
  if (remember) *remember = p;
  if (!there) m_List.InsertColumn(p, header, format, width);
  return p + 1;
}

void CElementsInfoDialog::BuildListColumns() {
  CRect rect;
  m_List.GetWindowRect(&rect);
  const int w = rect.Width();
  m_aColumnPos.fill(-1);
  m_aSumRow.fill(-1);
  m_Sums.DeleteAllItems();
  m_Sums.InsertItem(0, L"Количество");
  m_List.m_EditColumns.RemoveAll();
  int p = 0;
  for (int c = 1; c <= kElemInfoColumnCount; ++c) {
    const ElemInfoColumn& col = kElemInfoColumns[c];
    int width = w / 10;
    if (c == kColNumber) width = w / 50;
    if (c == kColEmbedded || c == kColLabel) width = w / 30;
    if (c == kColFile) width = w / 1000;
    if (c == kColId0 || c == kColId1) width = w / 10 / 1000;
    const bool shown = m_Switches.Shown(c);
    const CString header = m_Switches.Header(c);
    // A column named by the user (record, tag, parameter) that was renamed or emptied goes under its old
    // name, or it would stay behind with stale cells.
    if (!m_aShownHeaders[c].IsEmpty() && m_aShownHeaders[c] != header)
      p = EnsureListColumn(p, m_aShownHeaders[c], false, LVCFMT_LEFT, width);
    m_aShownHeaders[c] = shown ? header : CString();
    p = EnsureListColumn(p, header, shown, col.centred ? LVCFMT_CENTER : LVCFMT_LEFT, width, &m_aColumnPos[c]);
    if (!shown) continue;
    if (col.sumTitle) {
      m_aSumRow[c] = m_Sums.GetItemCount();
      m_Sums.InsertItem(m_aSumRow[c], col.sumTitle);
    }
    if (col.editable) m_List.m_EditColumns.Add(m_aColumnPos[c]);
  }
}

void CElementsInfoDialog::FillElemInfoList() {
  m_List.DeleteAllItems();
  const std::vector<RowColumn> columns = RowColumns();
  int n = 0;
  CRecordNameBook book;
  for (const resbuf* rb = m_pElemList; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME || !IsValidEName(rb->resval.rlname)) continue;
    // The listed object's records serve its row as well, and tell first whether it is a label.
    CElemRecordSet recs(IdFromEName(rb->resval.rlname), book);
    int role = 0;
    recs.GetInt(L"KVE_WHAT", 60, role);
    ads_name elem;
    ads_name_set(rb->resval.rlname, elem);
    if (role == 1 && GetLabelElem(rb->resval.rlname, elem) == -1) continue;
    const wchar_t* codes[4] = {L"", L"", L"", L""};
    {
      const ElemRecordNames names = GetElemRecordNames(recs);
      const int read[4] = {1, 2, 4, 6};
      for (int i = 0; i < 4; ++i) recs.GetText(names.what, read[i], codes[i]);
    }
    bool listed = false;
    for (int row = 1; row < 30 && !listed; ++row) {
      if (m_Table[row][1] == L"-") continue;
      const int columns[4] = {1, 2, 4, 6};
      bool match = true;
      for (int i = 0; i < 4 && match; ++i)
        match = m_Table[row][columns[i]].IsEmpty() || m_Table[row][columns[i]] == codes[i];
      listed = match;
    }
    if (!listed || (GetObjKind(rb->resval.rlname) == 0 && !m_nShowEmbedded)) continue;
    WriteRow(columns, elem, rb->resval.rlname, n, true, &recs, &book);
    ++n;
  }
  FitColumnWidths();
  const int digits = std::min(6, Digits(std::max(0, n - 1)));
  for (int row = 0; row < n; ++row) {
    CString number = FormatInt(row);
    if (number.GetLength() < digits) number.Insert(0, CString(L'0', digits - number.GetLength()).GetString());
    m_List.SetItemText(row, m_aColumnPos[kColNumber], number);
  }
  m_Total.SetWindowText(FormatInt(n));
}

std::vector<CElementsInfoDialog::RowColumn> CElementsInfoDialog::RowColumns() const {
  std::vector<RowColumn> columns;
  const bool control = m_aColumnPos[kColControlCurrent] >= 0;
  for (const bool recordsOnly : {true, false})
    for (int c = 1; c <= kElemInfoColumnCount; ++c) {
      const int at = m_aColumnPos[c];
      if (at < 0 || c == kColNumber || c == kColControlCurrent || c == kColId0 || c == kColId1) continue;
      if (CElemInfoRowCells::ReadsOnlyRecords(c) != recordsOnly) continue;
      bool copied = false;
      for (int i = 0; i < 6; ++i)
        copied = copied || (control && kControlCurrentColumns[i] == c && m_Switches.control[i]);
      columns.push_back({c, at, copied, recordsOnly});
    }
  return columns;
}

void CElementsInfoDialog::FillElemInfoRow(const ads_name elem, const ads_name listed, int index, bool create) {
  WriteRow(RowColumns(), elem, listed, index, create);
}

void CElementsInfoDialog::WriteRow(const std::vector<RowColumn>& columns, const ads_name elem, const ads_name listed,
                                   int index, bool create, CElemRecordSet* listedRecs, CRecordNameBook* book) {
  if (!IsValidEName(elem)) return;
  if (create) {
    m_List.InsertItem(index, FormatInt(index));
    m_List.SetItemData(index, static_cast<DWORD_PTR>(index));
    if (m_aColumnPos[kColId0] >= 0) SetENameToListCtrl(&m_List, index, m_aColumnPos[kColId0], listed);
  }
  ElemInfoRowObjects row;
  ads_name_set(elem, row.elem);
  ads_name_set(listed, row.listed);
  CElemInfoRowCells cells(row, m_Switches, listedRecs, book);
  CListCtrl::KvRowTexts texts = m_List.KvTextsOfRow(index);
  const int control = m_aColumnPos[kColControlCurrent];
  for (const RowColumn& col : columns) {
    const wchar_t* text = cells.Text(col.column, col.recordsOnly);
    if (!text) continue;
    // A new row's cells are empty already (but for the item text at position 0).
    if (!create || *text || col.at == 0) texts.Set(col.at, text);
    if (!col.control) continue;
    // The tied currents copy their value into the control column, the last one shown winning.
    if (col.column == kColRelease1r) {
      double v = 0;
      if (cells.ElemReal(L"KVE_COMMUTREC_LTD", 45, v)) {
        texts.Set(control, FormatDouble(v, 5));
        continue;
      }
    }
    texts.Set(control, text);
  }
}

void CElementsInfoDialog::SumSelectedRows() {
  if (m_List.GetSelectedCount() == 0) {
    AfxMessageBox(L"Не выбраны элементы списка", MB_OK);
    return;
  }
  if (m_List.GetHeaderCtrl().GetItemCount() == 0) return;
  m_Sums.SetItemText(0, 1, FormatInt(static_cast<int>(m_List.GetSelectedCount())));
  for (int c = 1; c <= kElemInfoColumnCount; ++c) {
    if (m_aSumRow[c] < 0) continue;
    double total = 0;
    POSITION pos = m_List.GetFirstSelectedItemPosition();
    while (pos) total += LeadingNumber(m_List.GetItemText(m_List.GetNextSelectedItem(pos), m_aColumnPos[c]));
    m_Sums.SetItemText(m_aSumRow[c], 1, FormatDouble(total, 5));
  }
}

void CElementsInfoDialog::OnChangeColumns() {
  CViewElemPropDialog dlg(this);
  dlg.m_pOwner = this;
  dlg.OptionsFromSwitches(m_Switches);
  if (dlg.DoModal() != IDOK) return;
  dlg.OptionsToSwitches(m_Switches);
  BuildListColumns();
  for (int row = 0; row < m_List.GetItemCount(); ++row) {
    ads_name listed, elem;
    GetENameFromListCtrl(&m_List, row, m_aColumnPos[kColId0], listed);
    if (GetLabelElem(listed, elem) == -1) ads_name_set(listed, elem);
    FillElemInfoRow(elem, listed, row, false);
  }
  FitColumnWidths();
}

void CElementsInfoDialog::FitColumnWidths() {
  for (int c = 1; c <= kElemInfoColumnCount; ++c)
    if (m_aColumnPos[c] >= 0 && c != kColId0 && c != kColId1)
      m_List.SetColumnWidth(m_aColumnPos[c], LVSCW_AUTOSIZE_USEHEADER);
}
