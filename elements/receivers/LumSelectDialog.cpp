/*
 * Lets the user pick a luminaire and copies its data into the receiver dialog. The rows come from
 * photometric files in series folders when the interface code is the LDT or IES one, and from a
 * catalogue table otherwise. Choosing another series refills the list from the same source. On
 * acceptance the record number leads back to a path in m_Files or to a record of m_Set, which
 * therefore stays open after a table fill.
 */
#include <algorithm>
#include <cwchar>
#include <iterator>
#include <memory>

#include "catalogue/KVRecordset.h"
#include "elements/insertion/ElemInsertDialog.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/ReceiverSelectDialogs.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/win/WinUser.h"
#include "shell/NumberTexts.h"

namespace {

// The order here is also the order of kHeaders and of both cells arrays in FillRows, so a new
// column needs its place in all of them, before ColCount.
enum Column { ColSeria, ColMark, ColFactory, ColDescription, ColLamps, ColLampType, ColLampPower, ColFlux, ColFile,
              ColRecordNumber, ColCount };
const wchar_t* const kHeaders[ColCount] = {L"Серия",      L"Марка",        L"Производитель", L"Описание",
                                           L"Кол.ламп",   L"Тип лампы",    L"Pлампы, Вт",    L"Поток лампы, лм",
                                           L"Файл",       L"Номер записи"};

// A value from 7777777777.0 up counts as not set and gives an empty cell; OnOK applies the same
// limit to the powers.
CString IfSet(double value, int decimals) { return value < 7777777777.0 ? FormatDouble(value, decimals) : CString(); }

}  // namespace

BEGIN_MESSAGE_MAP(CLumSelectDialog, CReceiverSelectDialog)
  ON_CBN_SELCHANGE(IDC_LUM_SERIES, &CLumSelectDialog::OnSeries)
END_MESSAGE_MAP()

CLumSelectDialog::CLumSelectDialog(CWnd* pParent) : CReceiverSelectDialog(IDD_LUM_SELECT, pParent) {}

bool CLumSelectDialog::Photometric() const {
  return m_pReceiver->m_sInterfaceCode == L"КИ.СВЕТИЛЬНИК.LDT" || m_pReceiver->m_sInterfaceCode == L"КИ.СВЕТИЛЬНИК.IES";
}

BOOL CLumSelectDialog::OnInitDialog() {
  if (!Start(m_Set)) return FALSE;
  CInsertReceiverDialog& r = *m_pReceiver;
  // Series, mark and record number pass their own member of m_nSlots to the call; the other
  // columns pass a local that is dropped after the turn.
  for (int i = 0; i < ColCount; ++i) {
    int unused = -1;
    int* slot = i == ColSeria ? &m_nSlots[SlotSeria] : i == ColMark ? &m_nSlots[SlotMark] :
                i == ColRecordNumber ? &m_nSlots[SlotRecordNumber] : &unused;
    m_List.InsertColumnByShare(i, kHeaders[i], *slot, LVCFMT_CENTER, i == ColRecordNumber ? 1000 : 10, i);
  }
  // The series: the folders of the photometric kinds, the table's series otherwise; "Все серии" last.
  auto* series = static_cast<CComboBox*>(GetDlgItem(IDC_LUM_SERIES));
  std::vector<CString> names;
  if (Photometric()) {
    CString root;
    GetCatalogBasePath(root, r.m_sDatabase, r.m_sTable, CString());
    // When the path is not a plain one no folder is listed, and the combo offers just the entry
    // for all series.
    if (r.HasPlainPhotometricPath()) names = ListPhotometricFolder(root, nullptr);
  } else if (m_owner->m_ElemDb.IsOpen() && CatalogTableExists(m_owner->m_ElemDb, r.m_sTable)) {
    CLumSet rows(&m_owner->m_ElemDb);
    CString sql;
    sql.Format(L"SELECT  * FROM \"%s\" ORDER BY Seria", SqlName(r.m_sTable).GetString());
    if (rows.OpenSQL(KVQuery{sql, {}}) == 1) {
      // Comparing with the names gathered so far drops duplicates and keeps the sorted order: rows
      // A, A, B give A, B.
      for (; !rows.IsEOF(); rows.MoveNext())
        if (std::find(names.begin(), names.end(), rows.Seria) == names.end()) names.push_back(rows.Seria);
      rows.Close();
    }
  }
  names.push_back(kAllSeries);
  for (const CString& n : names) series->AddString(n);
  // The receiver's own series is preselected if the combo holds it; an empty or unknown one falls
  // back to all series. FillRows reads m_strSeries, so this has to come first.
  m_strSeries = r.Seria.IsEmpty() || series->FindStringExact(-1, r.Seria) < 0 ? CString(kAllSeries) : r.Seria;
  series->SetCurSel(series->FindStringExact(-1, m_strSeries));
  FillRows();
  return TRUE;
}

void CLumSelectDialog::OnSeries() {
  auto* series = static_cast<CComboBox*>(GetDlgItem(IDC_LUM_SERIES));
  if (series->GetCurSel() < 0) return;
  series->GetLBText(series->GetCurSel(), m_strSeries);
  FillRows();
}

void CLumSelectDialog::FillRows() {
  CInsertReceiverDialog& r = *m_pReceiver;
  m_List.DeleteAllItems();
  m_Files.clear();
  // Row 0 stays current unless a row below matches what the receiver already holds.
  m_nCurrentRow = 0;
  int row = 0;
  auto add = [&](const CString (&cells)[ColCount]) {
    m_List.InsertItem(row, cells[0]);
    for (int i = 1; i < ColCount; ++i) m_List.SetItemText(row, i, cells[i]);
    ++row;
  };
  if (Photometric() && r.HasPlainPhotometricPath()) {
    const wchar_t* extension = r.m_sInterfaceCode == L"КИ.СВЕТИЛЬНИК.LDT" ? L".LDT" : L".IES";
    CString root;
    GetCatalogBasePath(root, r.m_sDatabase, r.m_sTable, CString());
    std::vector<CString> folders;
    if (m_strSeries != kAllSeries) folders.push_back(m_strSeries);
    else folders = ListPhotometricFolder(root, nullptr);
    for (const CString& s : folders) {
      for (const CString& name : ListPhotometricFolder(root + L"\\" + s, extension)) {
        const CString path = root + L"\\" + s + L"\\" + name;
        auto data = std::make_unique<LumDataStruct>();
        // A file that can't be read or has no lamp set is skipped before its path is stored and
        // its row counted, which keeps m_Files in step with the record numbers. With a bad second
        // file of three, the third gets number 1 and m_Files[1].
        if (!r.ReadPhotometricFile(path, *data, false) || data->LampSetCount < 1) continue;
        const LumLampSet& lamp = data->LampSets[0];
        // The series is compared too, because the same file name can occur in two folders.
        if (name == r.m_sIdentity9 && s == r.Seria) m_nCurrentRow = row;
        const CString cells[ColCount] = {s, data->Mark, data->Factory, data->Description, FormatInt(lamp.LampCount),
                                         lamp.LampType, FormatDouble(lamp.Value1, 2),
                                         FormatDouble(lamp.FluxPerLamp, 1), name, FormatInt(row)};
        m_Files.push_back(path);
        add(cells);
      }
    }
  } else if (m_owner->m_ElemDb.IsOpen() && CatalogTableExists(m_owner->m_ElemDb, r.m_sTable)) {
    if (m_Set.IsOpen()) m_Set.Close();
    CString sql;
    // With all series chosen, the second test compares that text with itself and lets each series
    // through. With a series chosen it is false, and Seria=? decides alone. The pole count limits
    // the rows in both cases.
    sql.Format(L"SELECT  * FROM \"%s\" WHERE PolusCnt=%d AND (Seria=? OR ?=?) ORDER BY Seria",
               SqlName(r.m_sTable).GetString(), r.CurrentPoleCount());
    if (m_Set.OpenSQL(KVQuery{sql, {m_strSeries, m_strSeries, kAllSeries}}) == 1) {
      for (; !m_Set.IsEOF(); m_Set.MoveNext()) {
        if (r.IsLumRowEqual(m_Set, nullptr)) m_nCurrentRow = row;
        // The table branch leaves the lamp flux cell empty, and a lamp power that is not set shows
        // as empty too.
        const CString cells[ColCount] = {m_Set.Seria, m_Set.Mark, m_Set.Factory, m_Set.Description,
                                         FormatInt(m_Set.LampCount), m_Set.LampType, IfSet(m_Set.LampPower, 2),
                                         CString(), m_Set.CurveFile, FormatInt(row)};
        add(cells);
      }
    }
  }
  FinishListFill();
}

void CLumSelectDialog::OnOK() {
  if (!SelectCurrentRecord(m_Set.IsOpen() ? &m_Set : nullptr)) return;
  CInsertReceiverDialog& r = *m_pReceiver;
  if (Photometric()) {
    // The record number is used as an index into m_Files, so it is checked against the size first;
    // out of range, the dialog stays open.
    if (m_nCurrentRecord < 0 || m_nCurrentRecord >= static_cast<int>(m_Files.size())) return;
    const CString& path = m_Files[static_cast<std::size_t>(m_nCurrentRecord)];
    // FillRows compares these two with the file and folder names to find the current row when the
    // dialog opens again.
    r.m_sIdentity9 = m_List.GetItemText(m_nCurrentRow, ColFile);
    r.Seria = m_List.GetItemText(m_nCurrentRow, ColSeria);
    r.CopyLumFileData(path, nullptr);
    // The nominal power is that of all the lamps: 2 lamps of 36 W give 72. A lamp power that is
    // not set counts as 0.
    r.Pnom = r.LampCount * (r.LampPower < 7777777777.0 ? r.LampPower : 0.0);
  } else {
    if (!m_Set.IsOpen()) return;
    r.CopyLumCatalogData(m_Set, nullptr);
    // The table's Pnom is multiplied by 1000 to match the lamp powers, so 0.072 gives 72. If it is
    // not set, lamp count times lamp power is used as for the files.
    r.Pnom = m_Set.Pnom < 7777777777.0 ? m_Set.Pnom * 1000.0
                                       : r.LampCount * (r.LampPower < 7777777777.0 ? r.LampPower : 0.0);
    r.CosFi = m_Set.CosFi;
    // Closed after the last read, since CosFi and Pnom come straight from the current record.
    m_Set.Close();
  }
  CDialog::OnOK();
}

void AddLumSelectTemplate(HINSTANCE module) {
  constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  // Registers the layout under the id the constructor passes to its base. Rectangles are left,
  // top, right, bottom, so the accept button is 90 wide and 24 high; the height of the series
  // combo includes its dropped list.
  KvAddDialogTemplate(
      module, {IDD_LUM_SELECT, L"IDD_LUM_SELECT", L"Выбор светильника", WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME,
               {0, 0, 760, 470},
               {{-1, L"Static", WS_VISIBLE, L"Серия", {10, 10, 80, 24}},
                {IDC_LUM_SERIES, L"ComboBox", WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, L"",
                 {90, 8, 400, 200}},
                {IDC_ELEM_LIST, L"SysListView32",
                 WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, L"",
                 {10, 34, 750, 410}},
                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {560, 420, 650, 444}},
                {IDCANCEL, L"Button", kPush, L"Отказаться", {660, 420, 750, 444}}}});
}
