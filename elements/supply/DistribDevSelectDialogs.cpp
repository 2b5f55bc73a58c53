#include "elements/supply/DistribDevSelectDialogs.h"

#include <cwchar>
#include <iterator>
#include <vector>

#include "catalogue/KVRecordset.h"
#include "catalogue/ListSelection.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/MessageBox.h"
#include "elements/supply/InsertDistribDevDialog.h"
#include "shell/NumberTexts.h"

namespace {

constexpr const wchar_t* kPlaceTip =
    L"Место установки относительно поверхностей наружных пространств, помещений, оборудования:\n"
    L" -на поверхность(в т.ч. стен, потолков..),\n -в монолитный пол/стену,\n -в перегородку,\n -в фальшпол,\n"
    L" -в землю,\n -другое";
constexpr const wchar_t* kDeviceTip = L"Сопряжение с конкретным устройством/прибором, их серии, марки";
constexpr const wchar_t* kAllSeriesText = L"Все серии";

struct Column {
  const wchar_t* header;
  int format;
  int divisor;
  int slot;          // a CElemSelectDialog slot, -1 for none
  bool ownTip;       // the header is the tip
  const wchar_t* tip;
};

using E = CElemSelectDialog;
constexpr int C = LVCFMT_CENTER;
constexpr int L = LVCFMT_LEFT;

// The columns in their order, each with its tip (the list shows it on a right click).
void InsertColumns(CElemSelectDialog& dlg, CSelectListCtrl& list, std::vector<Column> columns) {
  // Both lists end with the maker columns, the symbol and the row number, each with its header as tip.
  const Column tail[] = {{L"Производитель", LVCFMT_CENTER, 10, E::SlotFactory, true, nullptr},
                         {L"Страна", LVCFMT_CENTER, 10, E::SlotCountry, true, nullptr},
                         {L"Каталог", LVCFMT_CENTER, 10, E::SlotCatalog, true, nullptr},
                         {L"Номер", LVCFMT_CENTER, 10, E::SlotCatalogNumber, true, nullptr},
                         {L"Стандарт", LVCFMT_LEFT, 10, E::SlotStandard, true, nullptr},
                         {L"УГО", LVCFMT_CENTER, 10, E::SlotUgo, true, nullptr},
                         {L"Номер записи", LVCFMT_CENTER, 1000, E::SlotRecordNumber, true, nullptr}};
  columns.insert(columns.end(), std::begin(tail), std::end(tail));
  int index = 0;
  list.m_Hints.RemoveAll();
  for (const Column& c : columns) {
    int unused = -1;
    list.InsertColumnByShare(index, c.header, c.slot >= 0 ? dlg.m_nSlots[c.slot] : unused, c.format, c.divisor, index);
    list.m_Hints.Add(c.tip ? CString(c.tip) : c.ownTip ? CString(c.header) : CString());
    ++index;
  }
}

CString IfSet(double value, int decimals) { return IsSet(value) ? FormatDouble(value, decimals) : CString(); }

// The width, depth and height columns of the device list, which the user may edit.
constexpr int kWidthColumn = 8, kDepthColumn = 9, kHeightColumn = 10;

// A size cell as a number: empty gives the unset value; anything but a whole number (a decimal comma
// included) is refused and nothing is stored.
bool ReadSizeCell(const CString& text, double& value) {
  if (text.IsEmpty()) {
    value = kCatalogUnset;
    return true;
  }
  wchar_t* end = nullptr;
  const double v = std::wcstod(text.GetString(), &end);
  if (end == text.GetString() || *end != L'\0' || text.Find(L',') >= 0) {
    AfxMessageBox(L"Введите число.", MB_OK);
    return false;
  }
  value = v;
  return true;
}

}  // namespace

BEGIN_MESSAGE_MAP(CDistribDevSelectDialog, CSchemeElemSelectDialog)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CDistribDevSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CDistribDevSelectDialog::OnChangeRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CDistribDevSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

CDistribDevSelectDialog::CDistribDevSelectDialog(CWnd* pParent) : CSchemeElemSelectDialog(IDD_ELEM_SELECT, pParent) {}

KVQuery CDistribDevSelectDialog::BuildQuery() const {
  const CInsertDistribDevDialog& d = *m_pDistrib;
  KVQuery q;
  if (!d.Seria.IsEmpty()) {
    const ElemSupply* in = d.m_nCurInput >= 0 && d.m_nCurInput < static_cast<int>(d.m_aInputs.size())
                               ? &d.m_aInputs[d.m_nCurInput]
                               : nullptr;
    const CString chosen = d.ListSeria.IsEmpty() ? d.Seria : d.ListSeria;
    q.strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName=? AND (Seria=? OR ?=?) AND Unom>=%f",
                    SqlName(d.m_sTable).GetString(), in ? d.SupplyUnom(*in) : 0.0);
    q.params = {d.ClassName, d.Seria, chosen, kAllSeriesText};
  } else {
    q.strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName=? AND Unom>=%f", SqlName(d.m_sTable).GetString(),
                    IsSet(m_dSupplyUnom) ? m_dSupplyUnom : 0.0);
    q.params = {d.ClassName};
  }
  return q;
}

BOOL CDistribDevSelectDialog::OnInitDialog() {
  m_pSchemeOwner = &m_pDistrib->m_SelectOwner;
  m_pSchemeSet = &m_Set;
  if (!CSchemeElemSelectDialog::OnInitDialog()) return TRUE;
  InsertColumns(*this, m_List,
                {{L"Серия", C, 10, E::SlotSeria, false, nullptr},
                 {L"Марка", L, 20, E::SlotMark, false, nullptr},
                 {L"Описание", C, 10, E::SlotDescription, false, nullptr},
                 {L"IP", C, 10, E::SlotProtRate, false, nullptr},
                 {L"Климат.условия", C, 10, E::SlotClimaExecution, false, nullptr},
                 {L"Маркировка взрывозащиты", C, 10, -1, true, nullptr},
                 {L"Место установки", L, 10, E::SlotInstPlace, false, kPlaceTip},
                 {L"Сопряжение", C, 10, -1, false, kDeviceTip},
                 {L"Ширина", C, 10, -1, false, nullptr},
                 {L"Глубина", C, 10, -1, false, nullptr},
                 {L"Высота", C, 10, -1, false, nullptr},
                 {L"Электрозащита", C, 10, -1, false, nullptr},
                 {L"Uном", C, 10, -1, false, nullptr},
                 {L"Iном", C, 10, -1, false, nullptr}});
  m_Set.m_pDatabase = &m_pDistrib->m_SelectOwner.m_ElemDb;
  const KVQuery query = BuildQuery();
  g_strSQL = query.strSQL;
  m_SQLParams = query.params;
  if (OpenPropertyTable()) FillList();
  return TRUE;
}

void CDistribDevSelectDialog::FillList() {
  m_List.DeleteAllItems();
  const CDistribDevsChangeDialog fresh;
  int row = 0;
  for (m_Set.MoveFirst(); !m_Set.IsEOF(); m_Set.MoveNext(), ++row) {
    if (m_pDistrib->IsCatalogEqual(m_Set, fresh)) m_nCurrentRow = row;
    const CString cells[] = {m_Set.Seria,          m_Set.Mark,          m_Set.Description,      m_Set.ProtRate,
                             m_Set.ClimaExecution, m_Set.BreakProtMark, m_Set.InstPlace,        m_Set.InstDevice,
                             IfSet(m_Set.SizeB1, 2), IfSet(m_Set.SizeL1, 2), IfSet(m_Set.SizeH1, 2),
                             m_Set.ElectricalProtect, IfSet(m_Set.Unom, 2), IfSet(m_Set.Inom, 2), m_Set.Factory,
                             m_Set.Country,        m_Set.Catalog,       m_Set.CatalogNumber,    m_Set.Standard,
                             m_Set.BaseCondImageFile, FormatInt(row)};
    m_List.InsertItem(row, cells[0]);
    for (int i = 1; i < static_cast<int>(std::size(cells)); ++i) m_List.SetItemText(row, i, cells[i]);
  }
  FinishListFill();
  for (int column : {kWidthColumn, kDepthColumn, kHeightColumn}) m_List.m_EditColumns.Add(column);
}

bool CDistribDevSelectDialog::ReadSizeCells(int row) {
  double width = 0.0, depth = 0.0, height = 0.0;
  if (!ReadSizeCell(m_List.GetItemText(row, kWidthColumn), width) ||
      !ReadSizeCell(m_List.GetItemText(row, kDepthColumn), depth) ||
      !ReadSizeCell(m_List.GetItemText(row, kHeightColumn), height))
    return false;
  m_Set.SizeB1 = width;
  m_Set.SizeL1 = depth;
  m_Set.SizeH1 = height;
  return true;
}

void CDistribDevSelectDialog::OnAddRecord() {
  CDistribDevSet added(m_Set.m_pDatabase);
  int row = 0;
  if (!BeginAddRecord(&added, row)) return;
  FillRowCatalogColumns(&m_Set, row);
  if (ReadSizeCells(row)) {
    static_cast<CSchemeElemSet&>(added) = m_Set;
    added.ElectricalProtect = m_Set.ElectricalProtect;
    UpdateRecord(&added, TRUE, m_strEditTable);
  }
  added.Close();
}

void CDistribDevSelectDialog::OnChangeRecord() {
  int row = 0;
  if (!MoveToSelectedRecord(&m_Set, row) || !EditRecord(&m_Set)) return;
  FillRowCatalogColumns(&m_Set, row);
  if (!ReadSizeCells(row)) {
    m_Set.CancelUpdate();
    return;
  }
  UpdateRecord(&m_Set, FALSE, m_pDistrib->m_sTable);
  m_pDistrib->FillSeriaList();
}

void CDistribDevSelectDialog::OnDeleteRecord() {
  DeleteSelectedRecord(&m_Set);
  FillList();
}

namespace {

// What both dialogs hand over of the chosen row.
void TakeRow(CSchemeElemSelectOwner& owner, const CSchemeElemSet& row, double unom) {
  CElemCatalogData& e = owner.m_ElemData;
  e.ClassName = row.ClassName;
  e.Seria = row.Seria;
  e.Mark = row.Mark;
  e.Description = row.Description;
  e.ConstructNat = row.ConstructNat;
  e.InstPlace = row.InstPlace;
  e.InstDevice = row.InstDevice;
  e.ProtRate = row.ProtRate;
  e.ClimaExecution = row.ClimaExecution;
  e.BreakProtMark = row.BreakProtMark;
  e.SizeL1 = row.SizeL1;
  e.SizeB1 = row.SizeB1;
  e.SizeH1 = row.SizeH1;
  e.Factory = row.Factory;
  e.Country = row.Country;
  e.Catalog = row.Catalog;
  e.CatalogNumber = row.CatalogNumber;
  e.Standard = row.Standard;
  owner.Unom = owner.VarUnom = owner.ConstUnom = unom;
  owner.m_nFromCatalog = 1;
}

}  // namespace

void CDistribDevSelectDialog::OnOK() {
  if (MoveToChosenRecord(m_List, m_nSlots[SlotRecordNumber], m_Set) < 0) return;
  TakeRow(m_pDistrib->m_SelectOwner, m_Set, m_Set.Unom);
  m_Set.Close();
  CSchemeElemSelectDialog::OnOK();
}

BEGIN_MESSAGE_MAP(CSplitBoxSelectDialog, CSchemeElemSelectDialog)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CSplitBoxSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CSplitBoxSelectDialog::OnChangeRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CSplitBoxSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

CSplitBoxSelectDialog::CSplitBoxSelectDialog(CWnd* pParent) : CSchemeElemSelectDialog(IDD_ELEM_SELECT, pParent) {}

KVQuery CSplitBoxSelectDialog::BuildQuery() const {
  const CInsertDistribDevDialog& d = *m_pDistrib;
  KVQuery q;
  if (d.ClassName.IsEmpty() || d.ClassName == L"любого типа") {
    q.strSQL.Format(L"SELECT * FROM \"%s\"", SqlName(d.m_sTable).GetString());
  } else {
    const CString chosen = d.ListSeria.IsEmpty() ? d.Seria : d.ListSeria;
    q.strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName=? AND (Seria=? OR ?=?)", SqlName(d.m_sTable).GetString());
    q.params = {d.ClassName, d.Seria, chosen, kAllSeriesText};
  }
  return q;
}

BOOL CSplitBoxSelectDialog::OnInitDialog() {
  m_pSchemeOwner = &m_pDistrib->m_SelectOwner;
  m_pSchemeSet = &m_Set;
  if (!CSchemeElemSelectDialog::OnInitDialog()) return TRUE;
  InsertColumns(*this, m_List,
                {{L"Класс", C, 10, -1, false, nullptr},
                 {L"Серия", C, 10, E::SlotSeria, true, nullptr},
                 {L"Марка", C, 10, E::SlotMark, true, nullptr},
                 {L"Описание", C, 10, E::SlotDescription, true, nullptr},
                 {L"Материал", C, 10, -1, true, nullptr},
                 {L"Место установки", L, 10, E::SlotInstPlace, false, kPlaceTip},
                 {L"Сопряжение", C, 10, -1, false, kDeviceTip},
                 {L"Климат исп.", C, 10, E::SlotClimaExecution, false, nullptr},
                 {L"IP", C, 10, E::SlotProtRate, false, nullptr},
                 {L"Маркировка взрывозащиты", C, 10, -1, true, nullptr},
                 {L"Кол-во вводов", C, 10, -1, false, nullptr},
                 {L"Способ ввода", C, 10, -1, false, nullptr},
                 {L"Кол-во и сеч.клемм", C, 10, -1, false, nullptr},
                 {L"Кол-во и сеч.проводов", C, 10, -1, false, nullptr},
                 {L"Глубина", C, 10, -1, false, nullptr},
                 {L"Ширина", C, 10, -1, false, nullptr},
                 {L"Высота", C, 10, -1, false, nullptr}});
  m_Set.m_pDatabase = &m_pDistrib->m_SelectOwner.m_ElemDb;
  const KVQuery query = BuildQuery();
  g_strSQL = query.strSQL;
  m_SQLParams = query.params;
  if (OpenPropertyTable()) FillList();
  return TRUE;
}

void CSplitBoxSelectDialog::FillList() {
  m_List.DeleteAllItems();
  const CDistribDevsChangeDialog fresh;
  int row = 0;
  for (m_Set.MoveFirst(); !m_Set.IsEOF(); m_Set.MoveNext(), ++row) {
    if (m_pDistrib->IsCatalogEqual(m_Set, fresh)) m_nCurrentRow = row;
    const CString cells[] = {m_Set.ClassName, m_Set.Seria, m_Set.Mark, m_Set.Description, m_Set.ConstructNat,
                             m_Set.InstPlace, m_Set.InstDevice, m_Set.ClimaExecution, m_Set.ProtRate,
                             m_Set.BreakProtMark, FormatInt(m_Set.CabelEnterCount), m_Set.CabelEnterWay,
                             m_Set.KlemSectAndCount, m_Set.WireSectAndCount, IfSet(m_Set.SizeL1, 4),
                             IfSet(m_Set.SizeB1, 4), IfSet(m_Set.SizeH1, 4), m_Set.Factory, m_Set.Country,
                             m_Set.Catalog, m_Set.CatalogNumber, m_Set.Standard, m_Set.BaseCondImageFile,
                             FormatInt(row)};
    m_List.InsertItem(row, cells[0]);
    for (int i = 1; i < static_cast<int>(std::size(cells)); ++i) m_List.SetItemText(row, i, cells[i]);
  }
  FinishListFill();
}

void CSplitBoxSelectDialog::OnAddRecord() {
  CSplitBoxSet added(m_Set.m_pDatabase);
  int row = 0;
  if (!BeginAddRecord(&added, row)) return;
  FillRowCatalogColumns(&m_Set, row);
  added = m_Set;
  UpdateRecord(&added, TRUE, m_strEditTable);
  added.Close();
}

void CSplitBoxSelectDialog::OnChangeRecord() {
  int row = 0;
  if (!MoveToSelectedRecord(&m_Set, row) || !EditRecord(&m_Set)) return;
  FillRowCatalogColumns(&m_Set, row);
  UpdateRecord(&m_Set, FALSE, m_pDistrib->m_sTable);
  m_pDistrib->FillSeriaList();
}

void CSplitBoxSelectDialog::OnDeleteRecord() {
  DeleteSelectedRecord(&m_Set);
  FillList();
}

void CSplitBoxSelectDialog::OnOK() {
  if (MoveToChosenRecord(m_List, m_nSlots[SlotRecordNumber], m_Set) < 0) return;
  TakeRow(m_pDistrib->m_SelectOwner, m_Set, m_Set.BoxUnom);
  m_Set.Close();
  CSchemeElemSelectDialog::OnOK();
}
