/*
 * Lets the user pick, add, edit or delete a catalogue row for strips, rods and busbars, and
 * carries the chosen row back to the caller. Each dialog inserts its columns, opens the owner's
 * table and fills the list, where the order of cells must follow the order of columns. On OK the
 * row is copied into the owner's m_ElemData, and for busbars also into the owner's line when there
 * is one. SelectMetalRow, installed as the connection dialog's row selection, chooses the dialog
 * by kind, merges an accepted result into the connection and passes other kinds to the previously
 * installed selection.
 */
#include "supports/metalware/MetalwareSelectDialogs.h"

#include <memory>

#include "catalogue/BaseLepSet.h"
#include "catalogue/KVRecordset.h"
#include "connections/data/ConnectionDialogServices.h"
#include "connections/data/ConnectionsChangeDialog.h"
#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/LineSelectDialogs.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/WinUser.h"
#include "shell/NumberTexts.h"

namespace {

// A size cell: at most three decimals, empty when unset.
CString Size(double v) { return IsSet(v) ? FormatDouble(v, 3) : CString(); }

// Registers a column in the base's slot table (or not) and gives it its help text: its heading for the
// registered columns, nothing for the others.
void InsertColumn(CSelectListCtrl& list, int& column, const wchar_t* heading, int* slot, int divisor, bool left) {
  // Stands in for the slot when the caller passes none, so such a column leaves the slot table
  // untouched.
  int ignored = -1;
  list.InsertColumnByShare(column, heading, slot ? *slot : ignored, left ? LVCFMT_LEFT : LVCFMT_CENTER, divisor, column);
  // A hint is added for each column, even an empty one, so that the hints keep the same order and
  // count as the columns inserted here.
  list.m_Hints.Add(slot ? CString(heading) : CString());
  ++column;
}

// "Стандарт" to "Номер записи", the closing columns of the three lists.
void InsertMakerColumns(CSelectListCtrl& list, int (&slots)[CElemSelectDialog::SlotCount], int& column, int divisor) {
  using D = CElemSelectDialog;
  // FillMakerCells writes its cells in this same order. A column moved or added here needs the
  // same change there.
  InsertColumn(list, column, L"Стандарт", &slots[D::SlotStandard], divisor, true);
  InsertColumn(list, column, L"Производитель", &slots[D::SlotFactory], divisor, false);
  InsertColumn(list, column, L"Страна", &slots[D::SlotCountry], divisor, false);
  InsertColumn(list, column, L"Каталог", &slots[D::SlotCatalog], divisor, false);
  InsertColumn(list, column, L"Номер", &slots[D::SlotCatalogNumber], divisor, false);
  InsertColumn(list, column, L"Номер записи", &slots[D::SlotRecordNumber], 1000, false);
}

// The column index carries on from the dialog's own cells. For a strip, class, series and mark
// take 0 to 2, width and thickness 3 and 4, so the standard lands in 5 and the record number in
// 10.
void FillMakerCells(CSelectListCtrl& list, int row, int& column, const CElemCatalogData& d) {
  for (const CString* text : {&d.Standard, &d.Factory, &d.Country, &d.Catalog, &d.CatalogNumber})
    list.SetItemText(row, column++, *text);
  // This is the zero-based position in the list, not a key from the table, so it changes when the
  // rows are listed in another order or one is deleted.
  list.SetItemText(row, column++, FormatInt(row));
}

// The closing fields every member copies.
void CopyMakers(CElemCatalogData& target, const CElemCatalogData& row) {
  // Sizes and material are not copied here; each dialog adds those it has. Callers reset the
  // target first, so fields that neither step sets keep their defaults.
  target.Seria = row.Seria;
  target.Mark = row.Mark;
  target.Standard = row.Standard;
  target.Factory = row.Factory;
  target.Country = row.Country;
  target.Catalog = row.Catalog;
  target.CatalogNumber = row.CatalogNumber;
}

// The caller as the parent while it is on screen.
CWnd* ParentOf(CWnd& caller) { return caller.GetSafeHwnd() ? &caller : nullptr; }

CString AllRows(const CString& table) { return L"SELECT * FROM \"" + SqlName(table) + L"\""; }

}  // namespace

// ---- Strip and rod -----------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMetalwareSelectDialog, CElemSelectDialog)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CMetalwareSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CMetalwareSelectDialog::OnEditRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CMetalwareSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

CMetalwareSelectDialog::CMetalwareSelectDialog(CElemSelectOwner& owner, CElemInsertDialog& caller, CElemSet& set)
    : CElemSelectDialog(IDD_ELEM_SELECT, ParentOf(caller)), m_Owner(owner), m_Caller(caller), m_rSet(set) {
  // The base class works through its own pointers, which must name the same owner and recordset as
  // the references held here.
  m_pOwner = &owner;
  m_pCatalogSet = &set;
}

BOOL CMetalwareSelectDialog::OnInitDialog() {
  if (!CElemSelectDialog::OnInitDialog()) return TRUE;
  int column = 0;
  InsertColumn(m_List, column, L"Класс", nullptr, 10, true);
  InsertColumn(m_List, column, L"Серия", &m_nSlots[SlotSeria], 10, false);
  InsertColumn(m_List, column, L"Марка", &m_nSlots[SlotMark], 10, false);
  // The derived dialog's columns go between the mark and the maker columns. InsertOwnColumns and
  // FillOwnCells must advance the index by the same number, or the closing cells land under the
  // wrong headings.
  InsertOwnColumns(column);
  InsertMakerColumns(m_List, m_nSlots, column, 10);
  g_strSQL = AllRows(m_Owner.m_strCatalogTable);
  // The query has no placeholder, so parameters left from an earlier one must go.
  m_SQLParams.clear();
  m_rSet.m_pDatabase = &m_Owner.m_ElemDb;
  // When the table can't be opened, the dialog still comes up, with its headings and no rows.
  if (!OpenPropertyTable()) return TRUE;
  FillList();
  return TRUE;
}

void CMetalwareSelectDialog::FillList() {
  m_List.DeleteAllItems();
  m_Listed.clear();
  CMetalwareChangeDialog states;
  int row = 0;
  // A closed or empty recordset is never moved. The list then stays empty, but FinishListFill
  // still runs.
  if (m_rSet.IsOpen() && m_rSet.GetRecordCount() > 0) {
    for (m_rSet.MoveFirst(); !m_rSet.IsEOF(); m_rSet.MoveNext(), ++row) {
      // The row equal to the caller's present data becomes the current one. If several are equal
      // the last wins, and if none is, m_nCurrentRow keeps its value.
      if (m_Caller.IsCatalogEqual(m_rSet, &states)) m_nCurrentRow = row;
      m_List.InsertItem(row, m_rSet.ClassName);
      m_List.SetItemText(row, 1, m_rSet.Seria);
      m_List.SetItemText(row, 2, m_rSet.Mark);
      int column = 3;
      FillOwnCells(row, column);
      FillMakerCells(m_List, row, column, m_rSet);
      // Filled in step with the list, so entry n is the mark shown in row n.
      m_Listed.push_back(m_rSet.Mark);
    }
  }
  FinishListFill();
}

void CMetalwareSelectDialog::OnOK() {
  // With no record to stand on, the handler returns before the base OnOK and the dialog stays
  // open. Otherwise the fields are copied before Close, while the set still stands on the chosen
  // row.
  if (!SelectCurrentRecord(&m_rSet)) return;
  CElemCatalogData& target = m_Owner.m_ElemData;
  target.SetDefault();
  CopyMakers(target, m_rSet);
  CopyInto(target);
  m_rSet.Close();
  CElemSelectDialog::OnOK();
}

void CMetalwareSelectDialog::OnAddRecord() {
  std::unique_ptr<CElemSet> added = MakeSet();
  int row = 0;
  if (!BeginAddRecord(added.get(), row)) return;
  FillRowCatalogColumns(row);
  // The casts limit the assignment to the catalogue data, so the new recordset keeps its own
  // connection and state. They are needed because both sides are known here only through the
  // common base class.
  static_cast<CElemCatalogData&>(*added) = static_cast<const CElemCatalogData&>(m_rSet);
  UpdateRecord(added.get(), TRUE, m_strEditTable);
  if (added->IsOpen()) added->Close();
}

void CMetalwareSelectDialog::OnEditRecord() {
  int row = 0;
  if (!MoveToSelectedRecord(&m_rSet, row)) return;
  if (!EditRecord(&m_rSet)) return;
  FillRowCatalogColumns(row);
  // FALSE updates the existing record, where the add handler passes TRUE for a new one. The list
  // isn't refilled here; only the selected record is handled.
  UpdateRecord(&m_rSet, FALSE, m_Owner.m_strCatalogTable);
}

void CMetalwareSelectDialog::OnDeleteRecord() {
  DeleteSelectedRecord(&m_rSet);
  // The set is queried again before refilling, so that list rows, m_Listed and record numbers
  // agree with the table once more.
  if (m_rSet.IsOpen()) m_rSet.Requery();
  FillList();
}

// m_Set is constructed after the base class, so the base constructor may only bind the reference
// and store the address, not use the recordset.
CMetalwareFlatsSelectDialog::CMetalwareFlatsSelectDialog(CElemSelectOwner& owner, CElemInsertDialog& caller)
    : CMetalwareSelectDialog(owner, caller, m_Set) {}

void CMetalwareFlatsSelectDialog::InsertOwnColumns(int& column) {
  InsertColumn(m_List, column, L"Ширина", nullptr, 10, false);
  InsertColumn(m_List, column, L"Толщина", nullptr, 10, false);
}

void CMetalwareFlatsSelectDialog::FillOwnCells(int row, int& column) {
  m_List.SetItemText(row, column++, Size(m_Set.SizeB1));
  m_List.SetItemText(row, column++, Size(m_Set.SizeH1));
}

void CMetalwareFlatsSelectDialog::CopyInto(CElemCatalogData& target) {
  target.SizeB1 = m_Set.SizeB1;
  target.SizeH1 = m_Set.SizeH1;
  // The material has no column in this list but must still be passed on, since SelectMetalRow
  // takes the conductor material from it.
  target.ConstructNat = m_Set.ConstructNat;
}

std::unique_ptr<CElemSet> CMetalwareFlatsSelectDialog::MakeSet() {
  return std::make_unique<CMetalwareFlatsSet>(&m_Owner.m_ElemDb);
}

CMetalwareStickSelectDialog::CMetalwareStickSelectDialog(CElemSelectOwner& owner, CElemInsertDialog& caller)
    : CMetalwareSelectDialog(owner, caller, m_Set) {}

// One own column against the strip's two, so for rods the standard is in column 4 instead of 5.
void CMetalwareStickSelectDialog::InsertOwnColumns(int& column) {
  InsertColumn(m_List, column, L"Диаметр", nullptr, 10, false);
}

void CMetalwareStickSelectDialog::FillOwnCells(int row, int& column) {
  m_List.SetItemText(row, column++, Size(m_Set.SizeB1));
}

void CMetalwareStickSelectDialog::CopyInto(CElemCatalogData& target) {
  target.SizeB1 = m_Set.SizeB1;
  target.ConstructNat = m_Set.ConstructNat;
}

std::unique_ptr<CElemSet> CMetalwareStickSelectDialog::MakeSet() {
  return std::make_unique<CMetalwareStickSet>(&m_Owner.m_ElemDb);
}

// ---- Busbars -----------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CEltechwareFlatsSelectDialog, CSchemeElemSelectDialog)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CEltechwareFlatsSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CEltechwareFlatsSelectDialog::OnEditRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CEltechwareFlatsSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

CEltechwareFlatsSelectDialog::CEltechwareFlatsSelectDialog(CConnectionSelectOwner& owner,
                                                           CInsertConnectionDialog& caller)
    : CSchemeElemSelectDialog(IDD_ELEM_SELECT, ParentOf(caller)), m_Owner(owner), m_Caller(caller) {
  m_pOwner = &owner;
  m_pSchemeOwner = &owner;
  // The catalogue and scheme parts of the base classes share one recordset, so a move made through
  // either pointer moves both.
  m_pCatalogSet = &m_Set;
  m_pSchemeSet = &m_Set;
}

BOOL CEltechwareFlatsSelectDialog::OnInitDialog() {
  if (!CSchemeElemSelectDialog::OnInitDialog()) return TRUE;
  int column = 0;
  InsertColumn(m_List, column, L"Класс", nullptr, 9, true);
  InsertColumn(m_List, column, L"Серия", &m_nSlots[SlotSeria], 9, false);
  InsertColumn(m_List, column, L"Марка", &m_nSlots[SlotMark], 9, false);
  for (const wchar_t* heading : {L"Материал", L"Ширина", L"Толщина", L"Форма", L"R"})
    InsertColumn(m_List, column, heading, nullptr, 9, false);
  InsertMakerColumns(m_List, m_nSlots, column, 9);
  g_strSQL = AllRows(m_Owner.m_strCatalogTable);
  m_SQLParams.clear();
  // The filter and its parameter are added together, keeping one value for the one placeholder.
  // With kAllSeries neither is added.
  if (m_Owner.m_strSeriaSelection != kAllSeries) {
    g_strSQL += L" WHERE Seria=?";
    m_SQLParams.push_back(m_Owner.m_ElemData.Seria);
  }
  // This must come after the optional WHERE. Rows are sorted by the product of width and
  // thickness, so 40 x 4 (160) comes before 30 x 10 (300).
  g_strSQL += L" ORDER BY SizeB1*SizeH1";
  m_Set.m_pDatabase = &m_Owner.m_ElemDb;
  if (!OpenPropertyTable()) return TRUE;
  FillList();
  return TRUE;
}

void CEltechwareFlatsSelectDialog::FillList() {
  m_List.DeleteAllItems();
  m_Listed.clear();
  CMetalwareChangeDialog states;
  int row = 0;
  if (m_Set.IsOpen() && m_Set.GetRecordCount() > 0) {
    for (m_Set.MoveFirst(); !m_Set.IsEOF(); m_Set.MoveNext(), ++row) {
      if (m_Caller.IsCatalogEqual(m_Set, &states)) m_nCurrentRow = row;
      m_List.InsertItem(row, m_Set.ClassName);
      int column = 1;
      // The texts follow the headings for columns 1 to 7, so the maker cells start at column 8.
      for (const CString& text : {m_Set.Seria, m_Set.Mark, m_Set.ConductNat, Size(m_Set.SizeB1), Size(m_Set.SizeH1),
                                  m_Set.ConductForm, m_Set.R > 9e-11 ? FormatDouble(m_Set.R, 3) : CString()})
        m_List.SetItemText(row, column++, text);
      FillMakerCells(m_List, row, column, m_Set);
      m_Listed.push_back(m_Set.Mark);
    }
  }
  FinishListFill();
}

void CEltechwareFlatsSelectDialog::OnOK() {
  if (!SelectCurrentRecord(&m_Set)) return;
  CElemCatalogData& target = m_Owner.m_ElemData;
  target.SetDefault();
  CopyMakers(target, m_Set);
  target.SizeB1 = m_Set.SizeB1;
  target.SizeH1 = m_Set.SizeH1;
  // An owner without a line gets only the catalogue data; the electrical values have nowhere to
  // go.
  if (CConnectionElemData* line = m_Owner.m_pLine) {
    line->VarUnom = line->ConstUnom = m_Set.Unom;
    line->ConductNat = m_Set.ConductNat;
    line->ConductForm = m_Set.ConductForm;
    line->ConductorForm = m_Set.ConductForm;
    line->Q = m_Set.Q;
    line->RC20 = m_Set.R;
    // These three take a fixed 1e-10 instead of a value from the row. The qualified name states
    // which base class's X is meant.
    line->X50 = line->LoopX = line->CConnectionDopCatalogData::X = 1e-10;
  }
  m_Set.Close();
  CSchemeElemSelectDialog::OnOK();
}

void CEltechwareFlatsSelectDialog::OnAddRecord() {
  CEltechwareFlatsSet added(&m_Owner.m_ElemDb);
  int row = 0;
  if (!BeginAddRecord(&added, row)) return;
  FillRowCatalogColumns(&m_Set, row);
  // Both sides are the same concrete class, so its own assignment runs, not the one limited to
  // catalogue data that the strip and rod dialogs use.
  added = m_Set;
  UpdateRecord(&added, TRUE, m_strEditTable);
  if (added.IsOpen()) added.Close();
}

void CEltechwareFlatsSelectDialog::OnEditRecord() {
  int row = 0;
  if (!MoveToSelectedRecord(&m_Set, row)) return;
  if (!EditRecord(&m_Set)) return;
  FillRowCatalogColumns(&m_Set, row);
  UpdateRecord(&m_Set, FALSE, m_Owner.m_strCatalogTable);
  // Reached only after an edit went through; the owner's own catalogue set is then reopened.
  m_Owner.OpenCatalogSet();
}

void CEltechwareFlatsSelectDialog::OnDeleteRecord() {
  DeleteSelectedRecord(&m_Set);
  if (m_Set.IsOpen()) m_Set.Requery();
  FillList();
}

// ---- Callers -----------------------------------------------------------------------------------------------

bool RunMetalwareFlatsSelection(CElemInsertDialog& caller, CElemSelectOwner& owner) {
  CMetalwareFlatsSelectDialog select(owner, caller);
  return select.DoModal() == IDOK;
}

namespace {

// Holds the services that were in place before installation; SelectMetalRow hands the kinds it
// doesn't know to them.
ConnectionDialogServices g_Previous;

bool SelectMetalRow(CInsertConnectionDialog& dlg) {
  CConnectionElemData& d = dlg.m_Lep;
  const bool strip = d.Kind == kMetalwareKindFlats, rod = d.Kind == kMetalwareKindStick;
  if (!strip && !rod && d.Kind != kLepKindBusbar) return g_Previous.SelectCatalogRow(dlg);
  std::unique_ptr<CConnectionSelectOwner> owner = MakeConnectionSelectOwner(dlg);
  // The dialog works on the owner's copy, seeded with the present data. The busbar list needs this
  // for its series filter, and the rows' comparison with the caller stays separate from it.
  owner->m_ElemData = static_cast<const CElemCatalogData&>(d);
  INT_PTR result = IDCANCEL;
  if (strip) {
    CMetalwareFlatsSelectDialog select(*owner, dlg);
    result = select.DoModal();
  } else if (rod) {
    CMetalwareStickSelectDialog select(*owner, dlg);
    result = select.DoModal();
  } else {
    CEltechwareFlatsSelectDialog select(*owner, dlg);
    result = select.DoModal();
  }
  if (result != IDOK) return false;
  // Kept before the assignment below, which may overwrite fields of d. The strip and rod flags
  // were also worked out beforehand, so the later steps follow the kind the user started with.
  const CString kind = d.Kind;
  static_cast<CElemCatalogData&>(d) = owner->m_ElemData;
  // The strip's and the rod's material is the connection's conductor material.
  if (strip || rod) d.ConductNat = d.ConstructNat;
  // Runs after the chosen row's data are in d, so the resistances are worked out from the new
  // values.
  if (kind == kLepKindBusbar) d.CalcResistances();
  dlg.FromLep();
  // Both the window and the mark field are checked, so a dialog without a window still gets its
  // data.
  if (dlg.GetSafeHwnd() && dlg.GetDlgItem(IDC_ELEM_MARK)) dlg.SetDlgItemText(IDC_ELEM_MARK, d.Mark);
  return true;
}

}  // namespace

void InstallMetalwareSelection() {
  ConnectionDialogServices services;
  services.SelectCatalogRow = SelectMetalRow;
  // Wired a second time (the module loaded again), the choice must not fall back on itself.
  const ConnectionDialogServices previous = SetConnectionDialogServices(services);
  // If A was installed at first, the first call stores A. A second call gets SelectMetalRow back
  // and leaves A in place; storing it would make the selection call itself without end for other
  // kinds.
  if (previous.SelectCatalogRow != SelectMetalRow) g_Previous = previous;
}
