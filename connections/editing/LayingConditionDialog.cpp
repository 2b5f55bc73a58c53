/*
 * Edits the laying conditions of one connection as a table and turns the rows back into the array
 * the caller handed over. The caller sets m_Conditions, m_ConnectionId and the length settings
 * first; OnInitDialog picks the editable columns and Fill writes the cells. Adding, deleting,
 * copying and typing change the cells and leave m_Conditions alone until OnOK, where TakeRows
 * rebuilds the records and the total length is checked. Switching the compact view refills the
 * list from m_Conditions, not from the cells.
 */
#include "connections/editing/LayingConditionDialog.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <vector>

#include "connections/editing/LayingDialogs.h"
#include "drawingdata/EntityChecks.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"
#include "shell/NumberTexts.h"

namespace {

using namespace KvDialogStyle;

// OnAdd writes this text and TakeRows compares the elevation cell with it literally, so both must
// use the same string.
constexpr const wchar_t* kUnchanged = L"Не изменять";

// Reads the number at the start of the text and ignores the rest; an empty cell, "-" or other text
// without a number gives 0.
double NumberOf(const CString& text) { return std::wcstod(text.GetString(), nullptr); }

// Equal within the rounding of decimal inputs summed in doubles (0.1 + 64.1 + 35.8 is not exactly 100).
bool SameTotal(double total, double target) { return std::fabs(total - target) <= 1e-9 * std::max(1.0, std::fabs(target)); }

// Only the first number is tested and padded: with many set, "3,12" becomes "03,12", while "12,3"
// stays as it is.
CString WithLeadingZero(const CString& text, bool many) {
  if (!many || text.IsEmpty() || text[0] == L'0' || NumberOf(text) >= 10) return text;
  return L"0" + text;
}

// Fragments, length and rise are left out because CompactLayingConditions combines exactly those
// when two records match. Elevations are compared without tolerance.
bool SameConditions(const CConnectionLayingConditionStruct& a, const CConnectionLayingConditionStruct& b) {
  return a.m_strIndividual == b.m_strIndividual && a.m_strGroup == b.m_strGroup &&
         a.m_strPlacement == b.m_strPlacement && a.m_dElevation == b.m_dElevation &&
         a.m_strRiseIndividual == b.m_strRiseIndividual && a.m_strRiseGroup == b.m_strRiseGroup &&
         a.m_strRisePlacement == b.m_strRisePlacement;
}

// Empty parts are dropped: "1, 3,,4" gives 1, 3 and 4, and an empty text gives no parts at all.
std::vector<CString> SplitFragments(const CString& text) {
  std::vector<CString> parts;
  int start = 0;
  while (start <= text.GetLength()) {
    int comma = text.Find(L',', start);
    if (comma < 0) comma = text.GetLength();
    CString part = text.Mid(start, comma - start);
    part.Trim();
    if (!part.IsEmpty()) parts.push_back(part);
    start = comma + 1;
  }
  return parts;
}

}  // namespace

// ---- The list ---------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CConnectionLayingListCtrl, CKVListCtrl)
  ON_NOTIFY_REFLECT(LVN_ENDLABELEDITW, &CConnectionLayingListCtrl::OnEndLabelEdit)
END_MESSAGE_MAP()

void CConnectionLayingListCtrl::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult) {
  // Noted before the base handler runs, so the code after it does not depend on what that handler
  // leaves in m_nEditColumn.
  const int column = m_nEditColumn;
  const int row = reinterpret_cast<NMLVDISPINFO*>(pNMHDR)->item.iItem;
  CKVListCtrl::OnEndLabelEdit(pNMHDR, pResult);
  auto number = [this](int r, int c) { return NumberOf(GetItemText(r, c)); };
  auto dashes = [this](int r) {
    for (int c = kLayRiseIndividual; c <= kLayRisePlacement; ++c) SetItemText(r, c, L"-");
  };
  if (column == kLayElevation) {
    if (row > 0) {
      const double d = number(row, kLayElevation) - number(row - 1, kLayElevation);
      if (d == 0) {
        SetItemText(row, kLayRise, L"0");
        dashes(row);
      } else {
        SetItemText(row, kLayRise, FormatDouble(d, 3));
        // With a rise the containers can be filled in, so dashes give way to empty cells; names
        // already entered stay.
        for (int c = kLayRiseIndividual; c <= kLayRisePlacement; ++c)
          if (GetItemText(row, c) == L"-") SetItemText(row, c, L"");
      }
    }
    // This elevation is also the base of the next row's rise: with rows at 2, 3 and 5, changing 3
    // to 4 turns the rises 1 and 2 into 2 and 1.
    if (row + 1 < GetItemCount()) {
      const double d2 = number(row + 1, kLayElevation) - number(row, kLayElevation);
      if (d2 != 0) {
        SetItemText(row + 1, kLayRise, FormatDouble(d2, 3));
        for (int c = kLayRiseIndividual; c <= kLayRisePlacement; ++c) SetItemText(row + 1, c, L"");
      }
    }
  } else if (column >= kLayRiseIndividual && column <= kLayRisePlacement && number(row, kLayRise) == 0) {
    // Anything typed into a rise container of a row whose rise is 0 is overwritten with "-".
    dashes(row);
  }
}

// Expects one record per fragment in fragment order, because numbers and rises come from positions
// and neighbours in the input. Take lengths 10, 5, 4 at elevations 2, 3, 2, the first and third
// alike in all containers: the result is a row "1,3" with length 14 and rise 0 + (2 - 3) = -1, and
// a row "2" with length 5 and rise 1. The output is emptied first, so it must not be the input
// array.
void CompactLayingConditions(const CConnectionLayingConditionArray& in, CConnectionLayingConditionArray& out) {
  out.RemoveAll();
  for (INT_PTR i = 0; i < in.GetSize(); ++i) {
    CConnectionLayingConditionStruct e = in[i];
    if (e.m_strFragments.IsEmpty()) {
      e.m_dLength = 0;
      e.m_dRise = 0;
      out.Add(e);
      continue;
    }
    // Taken from the input, since the neighbour in the output may already be a merged row of other
    // fragments.
    const double rise = i == 0 ? 0.0 : in[i].m_dElevation - in[i - 1].m_dElevation;
    CString number;
    number.Format(L"%d", static_cast<int>(i + 1));
    INT_PTR found = -1;
    // Rows without fragment numbers are passed over; otherwise a numbered record could be added to
    // one of them and its list would begin with a comma.
    for (INT_PTR j = 0; j < out.GetSize() && found < 0; ++j)
      if (!out[j].m_strFragments.IsEmpty() && SameConditions(out[j], e)) found = j;
    if (found >= 0) {
      out[found].m_dLength += e.m_dLength;
      out[found].m_dRise += rise;
      out[found].m_strFragments += L"," + number;
    } else {
      e.m_dRise = rise;
      e.m_strFragments = number;
      out.Add(e);
    }
  }
}

// ---- The dialog -------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CConnectionLayingConditionDialog, CDialog)
  ON_BN_CLICKED(IDC_LAYING_ADD, &CConnectionLayingConditionDialog::OnAdd)
  ON_BN_CLICKED(IDC_LAYING_DELETE, &CConnectionLayingConditionDialog::OnDelete)
  ON_BN_CLICKED(IDC_LAYING_COMPACT, &CConnectionLayingConditionDialog::OnCompact)
  ON_BN_CLICKED(IDC_LAYING_COPY_INDIVIDUAL, &CConnectionLayingConditionDialog::OnCopyIndividual)
  ON_BN_CLICKED(IDC_LAYING_COPY_GROUP, &CConnectionLayingConditionDialog::OnCopyGroup)
  ON_BN_CLICKED(IDC_LAYING_COPY_PLACEMENT, &CConnectionLayingConditionDialog::OnCopyPlacement)
  ON_BN_CLICKED(IDC_LAYING_HELP, &CConnectionLayingConditionDialog::OnHelp)
  ON_NOTIFY(NM_DBLCLK, IDC_LAYING_CONDITION_LIST, &CConnectionLayingConditionDialog::OnDblclkList)
END_MESSAGE_MAP()

CConnectionLayingConditionDialog::CConnectionLayingConditionDialog(CWnd* pParent)
    : CDialog(IDD_CONNECTION_LAYING_CONDITION, pParent) {}

void CConnectionLayingConditionDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LAYING_CONDITION_LIST, m_List);
  DDX_Check(pDX, IDC_LAYING_COMPACT, m_nCompact);
}

BOOL CConnectionLayingConditionDialog::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_List to its window; the list cannot be
  // used before that.
  CDialog::OnInitDialog();
  m_nRowCount = static_cast<int>(m_Conditions.GetSize());
  m_List.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  CRect rect;
  m_List.GetWindowRect(&rect);
  const int width = rect.Width() / 10;
  const wchar_t* titles[kLayColumnCount] = {L"№", L"Фрагменты", L"Индивидуально", L"Группой", L"Размещением",
                                            L"На отметке", L"Длина", L"Перепад Н", L"Индивидуально", L"Группой",
                                            L"Размещением"};
  // Integer division makes the key column 0 wide in a list under 10000 pixels: at 760 pixels the
  // other columns get 76 and the key is present but hidden.
  for (int c = 0; c < kLayColumnCount; ++c) m_List.InsertColumn(c, titles[c], LVCFMT_CENTER, c == 0 ? width / 1000 : width);
  // Must be set before IsConnectObject is asked below, which compares this name.
  m_strClassName = GetObjDxfName(m_ConnectionId);
  m_List.m_EditColumns.RemoveAll();
  // The rise is not offered for editing, as it follows from the elevations in OnEndLabelEdit.
  for (int c : {kLayIndividual, kLayGroup, kLayPlacement, kLayElevation, kLayRiseIndividual, kLayRiseGroup,
                kLayRisePlacement})
    m_List.m_EditColumns.Add(c);
  if (!IsConnectObject()) m_List.m_EditColumns.Add(kLayFragments), m_List.m_EditColumns.Add(kLayLength);
  Fill(m_Conditions);
  return TRUE;
}

// With more than nine records, keys and leading fragment numbers below 10 get a zero: ten records
// have the keys 00 to 09, nine have 0 to 8.
void CConnectionLayingConditionDialog::Fill(const CConnectionLayingConditionArray& conditions) {
  m_List.DeleteAllItems();
  const bool many = conditions.GetSize() > 9;
  for (INT_PTR i = 0; i < conditions.GetSize(); ++i) {
    const CConnectionLayingConditionStruct& e = conditions[i];
    CString key;
    key.Format(many && i < 10 ? L"0%d" : L"%d", static_cast<int>(i));
    const int row = m_List.InsertItem(static_cast<int>(i), key);
    m_List.SetItemText(row, kLayFragments, WithLeadingZero(e.m_strFragments, many));
    m_List.SetItemText(row, kLayIndividual, e.m_strIndividual);
    m_List.SetItemText(row, kLayGroup, e.m_strGroup);
    m_List.SetItemText(row, kLayPlacement, e.m_strPlacement);
    m_List.SetItemText(row, kLayElevation, FormatDouble(e.m_dElevation, 3));
    m_List.SetItemText(row, kLayLength, FormatDouble(e.m_dLength, 3));
    m_List.SetItemText(row, kLayRise, FormatDouble(e.m_dRise, 3));
    m_List.SetItemText(row, kLayRiseIndividual, e.m_strRiseIndividual);
    m_List.SetItemText(row, kLayRiseGroup, e.m_strRiseGroup);
    m_List.SetItemText(row, kLayRisePlacement, e.m_strRisePlacement);
  }
  m_nRowCount = m_List.GetItemCount();
}

// Row -1 reads as 0, because TakeRows subtracts the row above from each row, the first included.
double CConnectionLayingConditionDialog::Number(int row, int column) {
  return row < 0 ? 0.0 : NumberOf(m_List.GetItemText(row, column));
}

// The number goes into the key column and the fragments cell stays empty, so TakeRows gives the
// new row a place the numbered rows leave free, unless fragment numbers are entered first.
void CConnectionLayingConditionDialog::OnAdd() {
  int largest = 0;
  for (int r = 0; r < m_List.GetItemCount(); ++r) largest = std::max(largest, static_cast<int>(Number(r, kLayFragments)));
  CString key;
  if (!IsConnectObject()) key.Format(L"%d", largest + 1);
  const int row = m_List.InsertItem(m_List.GetItemCount(), key);
  const wchar_t* container = IsConnectObject() ? kUnchanged : L"";
  for (int c : {kLayIndividual, kLayGroup, kLayPlacement}) m_List.SetItemText(row, c, container);
  m_List.SetItemText(row, kLayElevation, IsConnectObject() ? kUnchanged : L"0");
  m_List.SetItemText(row, kLayLength, L"0");
  m_List.SetItemText(row, kLayRise, L"0");
  for (int c = kLayRiseIndividual; c <= kLayRisePlacement; ++c) m_List.SetItemText(row, c, L"-");
  ++m_nRowCount;
}

void CConnectionLayingConditionDialog::OnDelete() {
  std::vector<int> selected;
  for (POSITION pos = m_List.GetFirstSelectedItemPosition(); pos;) selected.push_back(m_List.GetNextSelectedItem(pos));
  if (selected.empty()) {
    AfxMessageBox(L"Не выбраны условия для удаления", MB_OK);
    return;
  }
  // From the bottom up: deleting a row shifts those below it, so ascending order would make the
  // remaining indexes point at the wrong rows.
  std::sort(selected.rbegin(), selected.rend());
  for (int r : selected) m_List.DeleteItem(r);
  // The rows left are renumbered without gaps in the order of their old numbers: 4, 1, 3 become 3,
  // 1, 2.
  std::vector<int> values;
  for (int r = 0; r < m_List.GetItemCount(); ++r) values.push_back(static_cast<int>(Number(r, kLayFragments)));
  std::vector<int> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  const bool many = values.size() > 9;
  for (int r = 0; r < m_List.GetItemCount(); ++r) {
    // The last position of the value, from 1.
    const int position = static_cast<int>(std::upper_bound(sorted.begin(), sorted.end(), values[r]) - sorted.begin());
    CString text;
    text.Format(many && position < 10 ? L"0%d" : L"%d", position);
    m_List.SetItemText(r, kLayFragments, text);
  }
  m_nRowCount -= static_cast<int>(selected.size());
}

void CConnectionLayingConditionDialog::OnCompact() {
  // The check box has already switched itself; this brings its new state into m_nCompact.
  UpdateData(TRUE);
  if (!m_nCompact) {
    Fill(m_Conditions);
    return;
  }
  CConnectionLayingConditionArray compact;
  CompactLayingConditions(m_Conditions, compact);
  Fill(compact);
}

// The topmost selected row is the source and the other selected rows receive its text, so a single
// selected row changes nothing.
void CConnectionLayingConditionDialog::CopyColumn(int column) {
  POSITION pos = m_List.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(L"Не выбраны условия для копирования", MB_OK);
    return;
  }
  const CString text = m_List.GetItemText(m_List.GetNextSelectedItem(pos), column);
  while (pos) m_List.SetItemText(m_List.GetNextSelectedItem(pos), column, text);
}

void CConnectionLayingConditionDialog::OnHelp() {
  AfxMessageBox(
      L"   Изменение условий прокладки выполняется непосредственно редактированием списка.\n   При этом для соединений-объектов такой способ применяется, если точно известны номера фрагментов, подлежащих редактированию. Если номера фрагментов точно не известны, необходимо кнопкой \"Добавить/изменить\" добавить строки с наборами условий прокладки, а затем отредактировать записи этих строк. По выходу из диалога программа потребует указать фрагменты с новыми наборами условий прокладки. Если для какого-либо условия из набора будет указано \"Не изменять\", то именно это условие после редактирования останется прежним.\n    Для остальных элементов (отрезков, полилиний, блоков и пр.) добавление строк с наборами условий приводит к формированию новых единых для всех фрагментов списков условий, даже, если эти элементы фрагментированы (полилинии, мультилинии)",
      MB_OK);
}

void CConnectionLayingConditionDialog::OnDblclkList(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 0;
  const int column = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR)->iSubItem;
  // Zero means a column without a method to choose. A rise column uses the same code as its
  // counterpart: 4 individual, 6 group, 7 placement.
  int kind = 0;
  if (column == kLayIndividual || column == kLayRiseIndividual) kind = 4;
  if (column == kLayGroup || column == kLayRiseGroup) kind = 6;
  if (column == kLayPlacement || column == kLayRisePlacement) kind = 7;
  POSITION pos = m_List.GetFirstSelectedItemPosition();
  if (!kind || !pos) return;
  const int row = m_List.GetNextSelectedItem(pos);
  CString text;
  if (ChooseLayingMethod(kind, text, this)) m_List.SetItemText(row, column, text);
}

// Checks all fragment numbers before out or total is changed. Rows A "1,3", B "" and C "2" need 2
// + 1 + 1 = 4 places; the numbers claim 1, 3 and 2, B takes the free place 4, and out becomes A,
// C, A, B.
bool CConnectionLayingConditionDialog::TakeRows(CConnectionLayingConditionArray& out, double& total) {
  const int rows = m_List.GetItemCount();
  std::vector<std::vector<CString>> parts(rows);
  int slots = 0;
  for (int r = 0; r < rows; ++r) {
    parts[r] = SplitFragments(m_List.GetItemText(r, kLayFragments));
    slots += parts[r].empty() ? 1 : static_cast<int>(parts[r].size());
  }
  // Numbered rows take their places; the others fill the places left, so no row lands beyond the list.
  std::vector<bool> taken(slots, false);
  for (const std::vector<CString>& row : parts)
    for (const CString& p : row) {
      double n = 0;
      // The range tests must stand before the look into taken, which 0 or slots + 1 would index
      // outside its bounds.
      if (!ReadWholeNumber(p, n) || n < 1 || n > slots || n != std::floor(n) || taken[static_cast<int>(n) - 1]) {
        CString message;
        message.Format(L"Номер фрагмента \"%s\" задан неверно: допустимы неповторяющиеся номера от 1 до %d",
                       p.GetString(), slots);
        AfxMessageBox(message, MB_OK);
        return false;
      }
      taken[static_cast<int>(n) - 1] = true;
    }
  out.SetSize(slots);
  total = 0;
  bool lengthsAreNumbers = true;
  // The search for a free place cannot run past the end: the numbers are distinct and within 1 to
  // slots, so exactly as many places stay free as there are rows without numbers.
  int nextFree = 0;
  for (int r = 0; r < rows; ++r) {
    CConnectionLayingConditionStruct e;
    e.m_strIndividual = m_List.GetItemText(r, kLayIndividual);
    e.m_strGroup = m_List.GetItemText(r, kLayGroup);
    e.m_strPlacement = m_List.GetItemText(r, kLayPlacement);
    e.m_dRise = Number(r, kLayElevation) - Number(r - 1, kLayElevation);
    CString* rise[3] = {&e.m_strRiseIndividual, &e.m_strRiseGroup, &e.m_strRisePlacement};
    // A record without rise holds "-" in all three rise containers; with a rise, a dash left in
    // the cell becomes an empty text.
    for (int k = 0; k < 3; ++k) {
      const CString text = m_List.GetItemText(r, kLayRiseIndividual + k);
      *rise[k] = e.m_dRise == 0 ? CString(L"-") : text == L"-" ? CString() : text;
    }
    const CString elevation = m_List.GetItemText(r, kLayElevation);
    // The unchanged text needs its own marker, since NumberOf would read it as elevation 0.
    e.m_dElevation = elevation == kUnchanged ? kLayingElevationUnset : NumberOf(elevation);
    double length = 0;
    lengthsAreNumbers &= ReadWholeNumber(m_List.GetItemText(r, kLayLength), length);
    e.m_dLength = length;
    total += length;
    if (parts[r].empty()) {
      while (taken[nextFree]) ++nextFree;
      taken[nextFree] = true;
      out[nextFree] = e;
      continue;
    }
    for (const CString& p : parts[r]) {
      e.m_strFragments = p;
      out[static_cast<int>(NumberOf(p)) - 1] = e;
    }
  }
  // A NaN fails the comparison in SameTotal, so OnOK refuses the table of a primitive; for a
  // ZT_CONNECT the total is not checked.
  if (!lengthsAreNumbers) total = std::nan("");
  return true;
}

void CConnectionLayingConditionDialog::OnOK() {
  if (m_List.GetItemCount() == 0) return;
  CConnectionLayingConditionArray rows;
  double total = 0;
  if (!TakeRows(rows, total)) return;
  if (!IsConnectObject()) {
    // The mode chooses the target: 60 and 40 pass as percentages, while otherwise the rows must
    // add up to m_dLength.
    if (m_nLengthMode && !SameTotal(total, 100.0)) {
      AfxMessageBox(L"Для соединения-стандартного КАД-примитива (полилинии, мультилинии..) суммарная длина по условиям "
                    L"прокладки должна быть равна 100",
                    MB_OK);
      return;
    }
    if (!m_nLengthMode && !SameTotal(total, m_dLength)) {
      AfxMessageBox(L"Для соединения-стандартного КАД-примитива (полилинии, мультилинии..) суммарная длина по условиям "
                    L"прокладки должна быть равна установленной длине соединения",
                    MB_OK);
      return;
    }
  }
  // Reached only when the checks have passed, so a refused table leaves the array as it was and
  // the dialog open.
  m_Conditions.Copy(rows);
  CDialog::OnOK();
}

void AddLayingConditionDialogResources(HINSTANCE module) {
  KvDialogTemplate t{IDD_CONNECTION_LAYING_CONDITION, L"IDD_CONNECTION_LAYING_CONDITION", L"Способы прокладки", kDialog,
                     {}, {}};
  // LVS_EDITLABELS allows the in-place editing whose end OnEndLabelEdit handles; LVS_SHOWSELALWAYS
  // keeps the selected rows marked while a button has the focus.
  t.items.push_back({IDC_LAYING_CONDITION_LIST, L"SysListView32",
                     WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_EDITLABELS, L"",
                     {10, 10, 760, 250}});
  t.items.push_back({-1, L"Static", WS_VISIBLE,
                     L"Длина: для КАД-примитива в процентах от измеренной длины или в метрах установленной длины",
                     {10, 256, 760, 272}});
  const struct {
    int id;
    const wchar_t* text;
  } buttons[] = {{IDC_LAYING_ADD, L"Добавить/изменить условия"}, {IDC_LAYING_DELETE, L"Удалить условия"},
                 {IDC_LAYING_COPY_INDIVIDUAL, L"Индивидуальных"}, {IDC_LAYING_COPY_GROUP, L"Групповых"},
                 {IDC_LAYING_COPY_PLACEMENT, L"Размещения"}, {IDC_LAYING_HELP, L"?"}};
  // Buttons are 118 wide with gaps of 6, so the six run from 10 to 748, inside the dialog's 770.
  int x = 10;
  for (const auto& b : buttons) {
    t.items.push_back({b.id, L"Button", kPush, b.text, {x, 280, x + 118, 302}});
    x += 124;
  }
  t.items.push_back({IDC_LAYING_COMPACT, L"Button", WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, L"отобразить компактно",
                     {10, 310, 250, 326}});
  t.items.push_back({IDOK, L"Button", kPush | WS_GROUP | BS_DEFPUSHBUTTON, L"Принять ", {260, 334, 380, 356}});
  t.items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {400, 334, 520, 356}});
  t.rect = {0, 0, 770, 366};
  KvAddDialogTemplate(module, t);
}
