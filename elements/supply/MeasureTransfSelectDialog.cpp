/*
 * Lets the user pick a catalogue row and refine it into one set of values, which the insert dialog
 * receives on OK. OnInitDialog copies the insert dialog's current data into members, opens m_set
 * with BuildQuery and fills the list. From then on the detail controls are filled from the text of
 * the selected list row, not from the recordset. The handlers write each choice into the member
 * copies, and Chosen picks which winding record they touch. OnOK is the step that copies these
 * members and the chosen record back, so it must run while m_set is still open.
 */
#include "elements/supply/MeasureTransfSelectDialog.h"

#include <algorithm>

#include "drawingdata/UnsetValue.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/MessageBox.h"
#include "shell/FieldValidation.h"
#include "shell/NumberTexts.h"

namespace {

using E = CElemSelectDialog;

constexpr const wchar_t* kPlaceTip =
    L"Место установки относительно поверхностей наружных пространств, помещений, оборудования:\n"
    L" -на поверхность(в т.ч. стен, потолков..),\n -в монолитный пол/стену,\n -в перегородку,\n -в фальшпол,\n"
    L" -в землю,\n -другое";

// The transformer's own list columns, in the order of m_nCol.
enum OwnColumn {
  // These values index m_nCol, which holds list column positions, so code can ask for a column by
  // meaning while the visible order is set by the table in OnInitDialog. A new value must stay
  // below the size of m_nCol.
  kColNormWork, kColNormOverload, kColMeasureCnt, kColMeasureInom, kColMeasurePres, kColMeasureSnom, kColProtectCnt,
  kColProtectInom, kColProtectPres, kColProtectSnom, kColNormThermal, kColThermal, kColNormDynamic, kColDynamic
};

// Replaces the whole content, which also drops the selection, so callers select an item again
// afterwards. A missing control is ignored.
void FillListBox(CListBox* list, const std::vector<CString>& items) {
  if (!list) return;
  list->ResetContent();
  for (const CString& item : items) list->AddString(item);
}

// Works as FillListBox does, for a combo box: the old items and selection go, and a null control
// is ignored.
void FillCombo(CComboBox* combo, const std::vector<CString>& items) {
  if (!combo) return;
  combo->ResetContent();
  for (const CString& item : items) combo->AddString(item);
}

// Gives an empty string both for a missing list and for one without a selection, as GetCurSel is
// then negative. OnWindingList relies on this to ignore such notifications.
CString SelectedText(CListBox* list) {
  CString text;
  if (list && list->GetCurSel() >= 0) list->GetText(list->GetCurSel(), text);
  return text;
}

}  // namespace

// The ranges depend on the numeric ids in the header. The winding lists are 1038-1039, 1042 and
// 1044-1046; they are mapped in three pieces so that the withstand list 1040 and the power edits
// 1041 and 1043 stay out of OnWindingList. The norm range 680-684 also covers 683, which OnNorm
// ignores. Renumbering a control can silently drop it from its handler or send it to the wrong
// one.
BEGIN_MESSAGE_MAP(CMeasureTransfSelectDialog, CSchemeElemSelectDialog)
  ON_NOTIFY(NM_CLICK, IDC_ELEM_LIST, &CMeasureTransfSelectDialog::OnClickRows)
  ON_LBN_SELCHANGE(IDC_MT_PRIMARY, &CMeasureTransfSelectDialog::OnPrimary)
  ON_CONTROL_RANGE(LBN_SELCHANGE, IDC_MT_MEASURE_INOM, IDC_MT_MEASURE_PRES, &CMeasureTransfSelectDialog::OnWindingList)
  ON_CONTROL_RANGE(LBN_SELCHANGE, IDC_MT_PROTECT_SNOM, IDC_MT_PROTECT_SNOM, &CMeasureTransfSelectDialog::OnWindingList)
  ON_CONTROL_RANGE(LBN_SELCHANGE, IDC_MT_PROTECT_INOM, IDC_MT_MEASURE_SNOM, &CMeasureTransfSelectDialog::OnWindingList)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_MT_MEASURE_NUMBER, IDC_MT_PROTECT_NUMBER, &CMeasureTransfSelectDialog::OnWindingNumber)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_MT_NORM_WORK, IDC_MT_NORM_DYNAMIC, &CMeasureTransfSelectDialog::OnNorm)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CMeasureTransfSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CMeasureTransfSelectDialog::OnChangeRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CMeasureTransfSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

CMeasureTransfSelectDialog::CMeasureTransfSelectDialog(CWnd* pParent)
    : CSchemeElemSelectDialog(IDD_MEASURE_TRANSF_SELECT, pParent) {}

// Builds a parameterized query; only the table name goes into the text, through SqlName, because a
// placeholder cannot stand for an identifier. The voltage condition is a lower bound: with a
// supply of 380, a row rated 660 passes and one rated 220 does not.
KVQuery CMeasureTransfSelectDialog::BuildQuery() const {
  const CInsertVarSchemeElemDialog& d = *m_pVar;
  KVQuery q;
  q.strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName=? AND (Seria=? OR ?='Все серии') AND PolusCnt=? And VarUnom>=?",
                  SqlName(d.m_sTable).GetString());
  // The order must follow the question marks. The third value is compared with 'Все серии': when
  // the list choice is that text, the OR holds for any series; when the choice is empty, the
  // series itself is passed and the filter normally stays on that series.
  q.params = {d.ClassName, d.Seria, d.ListSeria.IsEmpty() ? d.Seria : d.ListSeria, QueryNumber(d.m_nPolusCnt),
              QueryNumber(m_dSupplyUnom)};
  return q;
}

// Prepares the member copies, the columns and the recordset, in that order, and then fills the
// controls. The later steps need the earlier ones: rows need columns, and the details need rows.
BOOL CMeasureTransfSelectDialog::OnInitDialog() {
  CInsertVarSchemeElemDialog& d = *m_pVar;
  // The base class is handed the owner and the recordset before its own OnInitDialog runs.
  m_pSchemeOwner = &d.m_SelectOwner;
  m_pSchemeSet = &m_set;
  if (!CSchemeElemSelectDialog::OnInitDialog()) return TRUE;
  // The dialog works on copies from here on, so choices made in it reach the insert dialog only
  // through OnOK.
  m_dInom = d.Inom;
  m_dThermal = d.TShort1sIDop;
  m_dDynamic = d.DShortIDop;
  for (int i = 0; i < kNormCount; ++i) m_sNorm[i] = d.m_sNorm[i];
  std::copy(std::begin(d.m_Measure), std::end(d.m_Measure), m_Measure);
  std::copy(std::begin(d.m_Protect), std::end(d.m_Protect), m_Protect);
  // The position in this table is the list column number and must match the order of the cells
  // array in FillList, 31 entries in both. A column names either a base class slot, an entry of
  // m_nCol, or neither (-1 in both).
  const struct {
    const wchar_t* header;
    int format, divisor, slot, own;
    const wchar_t* tip;
  } columns[] = {{L"Класс", LVCFMT_CENTER, 10, -1, -1, L""},
                 {L"Серия", LVCFMT_CENTER, 10, E::SlotSeria, -1, L"Серия"},
                 {L"Марка", LVCFMT_CENTER, 10, E::SlotMark, -1, L"Марка"},
                 {L"Описание", LVCFMT_CENTER, 10, E::SlotDescription, -1, L"Описание"},
                 {L"IP", LVCFMT_CENTER, 10, E::SlotProtRate, -1, L""},
                 {L"Климат.условия", LVCFMT_CENTER, 10, E::SlotClimaExecution, -1,
                  L"Климатические условия и категория применения по ГОСТ 15150"},
                 {L"Маркировка взрывозащиты", LVCFMT_CENTER, 10, -1, -1, L"Маркировка взрывозащиты"},
                 {L"Место установки", LVCFMT_LEFT, 10, E::SlotInstPlace, -1, kPlaceTip},
                 {L"Uном", LVCFMT_CENTER, 10, -1, -1, L"Номинальное напряжение"},
                 {L"Iном", LVCFMT_CENTER, 10, -1, -1, L"Номинальный ток"},
                 {L"Нормы по раб.току", LVCFMT_CENTER, 10, -1, kColNormWork, L""},
                 {L"Нормы по перегрузке", LVCFMT_CENTER, 10, -1, kColNormOverload, L""},
                 {L"Кол-во обмоток измерения", LVCFMT_LEFT, 5, -1, kColMeasureCnt, L""},
                 {L"Iизм.ном", LVCFMT_CENTER, 5, -1, kColMeasureInom, L""},
                 {L"Точность обмоток измрения", LVCFMT_CENTER, 5, -1, kColMeasurePres, L""},
                 {L"Мощность обмоток измерения", LVCFMT_CENTER, 5, -1, kColMeasureSnom, L""},
                 {L"Кол-во обмоток защиты", LVCFMT_LEFT, 5, -1, kColProtectCnt, L""},
                 {L"Iном обмоток защиты", LVCFMT_CENTER, 5, -1, kColProtectInom, L""},
                 {L"Точность обмоток защиты", LVCFMT_CENTER, 5, -1, kColProtectPres, L""},
                 {L"Мощность обмоток защиты", LVCFMT_CENTER, 5, -1, kColProtectSnom, L""},
                 {L"Нормы по термической стойкости", LVCFMT_CENTER, 5, -1, kColNormThermal, L""},
                 {L"Термическая стойкость", LVCFMT_CENTER, 5, -1, kColThermal, L""},
                 {L"Нормы по динамической стойкости", LVCFMT_CENTER, 5, -1, kColNormDynamic, L""},
                 {L"Динамическая стойкость", LVCFMT_CENTER, 5, -1, kColDynamic, L""},
                 {L"Производитель", LVCFMT_CENTER, 10, E::SlotFactory, -1, L"Производитель"},
                 {L"Страна", LVCFMT_CENTER, 10, E::SlotCountry, -1, L"Страна"},
                 {L"Каталог", LVCFMT_CENTER, 10, E::SlotCatalog, -1, L"Каталог"},
                 {L"Номер", LVCFMT_CENTER, 10, E::SlotCatalogNumber, -1, L"Номер"},
                 {L"Стандарт", LVCFMT_LEFT, 10, E::SlotStandard, -1, L"Стандарт"},
                 {L"УГО", LVCFMT_CENTER, 10, E::SlotUgo, -1, L"УГО"},
                 {L"Номер записи", LVCFMT_CENTER, 1000, E::SlotRecordNumber, -1, L"Номер записи"}};
  int index = 0;
  m_List.m_Hints.RemoveAll();
  for (const auto& c : columns) {
    int unused = -1;
    // Picks the variable that goes with the column: the base slot first, then the dialog's own
    // entry, otherwise a throwaway for columns that are not looked up through either array.
    int& target = c.slot >= 0 ? m_nSlots[c.slot] : c.own >= 0 ? m_nCol[c.own] : unused;
    m_List.InsertColumnByShare(index, c.header, target, c.format, c.divisor, index);
    m_List.m_Hints.Add(c.tip);
    ++index;
  }
  m_set.m_pDatabase = &d.m_SelectOwner.m_ElemDb;
  const KVQuery query = BuildQuery();
  g_strSQL = query.strSQL;
  const int opened = m_set.OpenSQL(query);
  // A result of 1 goes straight on to filling the list, 0 tries a replacement query, and anything
  // else cancels the dialog.
  if (opened != 1) {
    if (opened != 0) {
      EndDialog(IDCANCEL);
      return TRUE;
    }
    // The condition 0=1 is false for every row, so this query gives the table's columns with no
    // records.
    g_strSQL.Format(L"SELECT * FROM \"%s\" WHERE 0=1", SqlName(d.m_sTable).GetString());
    if (!OpenPropertyTable()) return TRUE;
  }
  // FillRowDetails comes last because it reads the text of the selected row, which exists only
  // after the list is filled.
  FillList();
  FinishListFill();
  FillRowDetails();
  return TRUE;
}

// Walks m_set from the first record to the end, so list row n is the n-th record counted from 0.
// The recordset is left past the last record; code that needs a particular record must move to it
// again, as OnChangeRecord and OnOK do first.
void CMeasureTransfSelectDialog::FillList() {
  m_List.DeleteAllItems();
  // A fresh holder: the windings and documents are compared, with class, series and mark.
  const CChangeMeasureTransfDialog holder;
  int row = 0;
  for (m_set.MoveFirst(); !m_set.IsEOF(); m_set.MoveNext(), ++row) {
    // There is no break, so when several records match, the last one becomes the current row.
    if (m_pVar->IsKindCatalogEqual(m_set, holder)) m_nCurrentRow = row;
    const CMeasureTransfSet& s = m_set;
    // The order follows the columns table in OnInitDialog; a shifted entry would make RowCell
    // return another column's text. An unset voltage is shown as a blank cell, and the last cell
    // is the row number.
    const CString cells[] = {s.ClassName, s.Seria, s.Mark, s.Description, s.ProtRate, s.ClimaExecution,
                             s.BreakProtMark, s.InstPlace,
                             IsSet(s.VarUnom) ? FormatDouble(s.VarUnom, 1) : CString(), s.InomList,
                             s.I1MaxWorkNormDocList, s.IOverloadNormDocList, FormatInt(s.Measure.Count),
                             s.Measure.InomList, s.Measure.PresList, s.Measure.SnomList, FormatInt(s.Protect.Count),
                             s.Protect.InomList, s.Protect.PresList, s.Protect.SnomList, s.MaxRMSIDopNormDocList,
                             s.MaxRMSIDopList, s.MaxPickIDopNormDocList, s.MaxPickIDopList, s.Factory, s.Country,
                             s.Catalog, s.CatalogNumber, s.Standard, s.BaseCondImageFile, FormatInt(row)};
    m_List.InsertItem(row, cells[0]);
    for (int i = 1; i < static_cast<int>(std::size(cells)); ++i) m_List.SetItemText(row, i, cells[i]);
  }
}

// A negative column also gives an empty string, so a column that was not found behaves like an
// empty cell.
CString CMeasureTransfSelectDialog::RowCell(int column) const {
  const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
  return row < 0 || column < 0 ? CString() : m_List.GetItemText(row, column);
}

// Winding numbers count from 1 and the arrays from 0. The number is clamped first, so 0 gives the
// first record and a number past the end gives the last. The result is a reference: assigning
// through it changes the member copy that OnOK hands over.
MeasureWindingData& CMeasureTransfSelectDialog::Chosen(bool measure) {
  if (measure) return m_Measure[std::clamp(m_nMeasureNumber, 1, kMeasureWindingMax) - 1];
  return m_Protect[std::clamp(m_nProtectNumber, 1, kProtectWindingMax) - 1];
}

// Rebuilds all controls that depend on the selected row and tries to restore the choices held in
// the members. It first handles the norms, then the primary current with its withstand currents,
// then the windings.
void CMeasureTransfSelectDialog::FillRowDetails() {
  // The loop index also selects m_sNorm, while OnNorm uses kNormWork, kNormOverload, kNormThermal
  // and kNormDynamic for the same array, so this order must agree with those constants.
  const struct {
    int id, column;
  } norms[kNormCount] = {{IDC_MT_NORM_WORK, m_nCol[kColNormWork]},
                         {IDC_MT_NORM_OVERLOAD, m_nCol[kColNormOverload]},
                         {IDC_MT_NORM_THERMAL, m_nCol[kColNormThermal]},
                         {IDC_MT_NORM_DYNAMIC, m_nCol[kColNormDynamic]}};
  for (int i = 0; i < kNormCount; ++i) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(norms[i].id));
    FillCombo(combo, CatalogListItems(RowCell(norms[i].column)));
    if (combo) SelectComboItemByText(combo, m_sNorm[i]);
  }
  auto* primary = static_cast<CListBox*>(GetDlgItem(IDC_MT_PRIMARY));
  // Column 9 is the rated current list, counted from 0 in the columns table. It is a fixed
  // position rather than an m_nCol entry, so a column inserted before it requires a change here.
  const std::vector<CString> currents = CatalogListItems(RowCell(9));
  FillListBox(primary, currents);
  if (primary) SelectListBoxItemByReal(primary, m_dInom);
  // The index matters more than the value, because the withstand lists are parallel to the primary
  // currents. With currents 100, 200 and 400 and 200 selected, the index is 1 and the second
  // thermal and second dynamic values belong to it.
  const int at = primary ? primary->GetCurSel() : -1;
  const struct {
    int id, column;
    double* value;
    const wchar_t* message;
  } withstand[] = {{IDC_MT_THERMAL, m_nCol[kColThermal], &m_dThermal,
                    L"Ошибка в базе. Для выбранного устройства количество значений токов термической стойкости не "
                    L"соответствует количеству значений номинальных первичных токов"},
                   {IDC_MT_DYNAMIC, m_nCol[kColDynamic], &m_dDynamic,
                    L"Ошибка в базе. Для выбранного устройства количество значений токов динамической стойкости не "
                    L"соответствует количеству значений номинальных первичных токов"}};
  for (const auto& w : withstand) {
    const std::vector<CString> values = CatalogListItems(RowCell(w.column));
    auto* list = static_cast<CListBox*>(GetDlgItem(w.id));
    FillListBox(list, values);
    // With different lengths the positions cannot be paired, so the user is told, nothing is
    // selected in that list and the stored withstand value stays as it was.
    if (values.size() != currents.size()) {
      AfxMessageBox(w.message);
      continue;
    }
    if (at >= 0 && at < static_cast<int>(values.size())) {
      if (list) list->SetCurSel(at);
      *w.value = CatalogListNumber(values[at]);
    }
  }
  const auto windings = [&](bool measure, int cntColumn, int inomCol, int presCol, int snomCol, int comboId) {
    // A catalogue count beyond the winding records is held to them.
    const int max = measure ? kMeasureWindingMax : kProtectWindingMax;
    // The count limits the loops below, so it must not exceed the size of the winding array.
    const int count = std::clamp(static_cast<int>(CatalogListNumber(RowCell(cntColumn))), 0, max);
    (measure ? m_nMeasureCnt : m_nProtectCnt) = count;
    std::vector<CString> numbers;
    // The combo offers numbers from 1, so a count of 3 gives 1, 2 and 3; OnWindingNumber reads the
    // chosen text back as the winding number.
    for (int k = 1; k <= count; ++k) numbers.push_back(FormatInt(k));
    auto* combo = static_cast<CComboBox*>(GetDlgItem(comboId));
    FillCombo(combo, numbers);
    const std::vector<CString> inoms = CatalogListItems(RowCell(inomCol));
    const std::vector<CString> press = CatalogListItems(RowCell(presCol));
    const std::vector<CString> snoms = CatalogListItems(RowCell(snomCol));
    MeasureWindingData* w = measure ? m_Measure : m_Protect;
    for (int k = 0; k < count; ++k) {
      // Only fields without a value take the first catalogue item. Values that came from the
      // insert dialog or were chosen earlier are kept.
      if (IsUnset(w[k].Inom) && !inoms.empty()) w[k].Inom = CatalogListNumber(inoms[0]);
      if (w[k].Pres.IsEmpty() && !press.empty()) w[k].Pres = press[0];
      if (IsUnset(w[k].Snom) && !snoms.empty()) w[k].Snom = CatalogListNumber(snoms[0]);
    }
    if (combo && combo->GetCount() > 0) SelectComboItemByInt(combo, measure ? m_nMeasureNumber : m_nProtectNumber);
  };
  windings(true, m_nCol[kColMeasureCnt], m_nCol[kColMeasureInom], m_nCol[kColMeasurePres], m_nCol[kColMeasureSnom],
           IDC_MT_MEASURE_NUMBER);
  windings(false, m_nCol[kColProtectCnt], m_nCol[kColProtectInom], m_nCol[kColProtectPres], m_nCol[kColProtectSnom],
           IDC_MT_PROTECT_NUMBER);
  // Runs after both calls above, so the winding records already have their defaults when the lists
  // look for the item to select.
  FillWindingDetails();
}

// Shows the currently chosen measuring and protection windings. The records are only read here;
// the handlers and DoDataExchange are what change them.
void CMeasureTransfSelectDialog::FillWindingDetails() {
  for (bool measure : {true, false}) {
    MeasureWindingData& w = Chosen(measure);
    auto* inom = static_cast<CListBox*>(GetDlgItem(measure ? IDC_MT_MEASURE_INOM : IDC_MT_PROTECT_INOM));
    FillListBox(inom, CatalogListItems(RowCell(m_nCol[measure ? kColMeasureInom : kColProtectInom])));
    if (inom && inom->GetCount() > 0) SelectListBoxItemByReal(inom, w.Inom);
    auto* pres = static_cast<CListBox*>(GetDlgItem(measure ? IDC_MT_MEASURE_PRES : IDC_MT_PROTECT_PRES));
    FillListBox(pres, CatalogListItems(RowCell(m_nCol[measure ? kColMeasurePres : kColProtectPres])));
    if (pres && pres->GetCount() > 0) SelectListBoxItemByText(pres, w.Pres);
    const CString powers = RowCell(m_nCol[measure ? kColMeasureSnom : kColProtectSnom]);
    CWnd* edit = GetDlgItem(measure ? IDC_MT_MEASURE_SNOM_EDIT : IDC_MT_PROTECT_SNOM_EDIT);
    auto* list = static_cast<CListBox*>(GetDlgItem(measure ? IDC_MT_MEASURE_SNOM : IDC_MT_PROTECT_SNOM));
    // The power is either typed or picked, so exactly one of the two controls is enabled.
    // DoDataExchange later uses the enabled state of the edit to tell which case applies.
    const bool free = IsFreePowerList(powers);
    if (edit) edit->EnableWindow(free);
    if (list) list->EnableWindow(!free);
    if (!free) {
      FillListBox(list, CatalogListItems(powers));
      if (list && list->GetCount() > 0) SelectListBoxItemByReal(list, w.Snom);
    }
    if (edit) edit->SetWindowText(IsSet(w.Snom) ? FormatDouble(w.Snom, 0) : CString());
  }
}

// Acts only when saving, since FillWindingDetails and OnWindingList write the edits themselves.
void CMeasureTransfSelectDialog::DoDataExchange(CDataExchange* pDX) {
  CSchemeElemSelectDialog::DoDataExchange(pDX);
  if (!pDX->m_bSaveAndValidate) return;
  // A power entered freely is the chosen winding's rated power.
  for (bool measure : {true, false}) {
    const int id = measure ? IDC_MT_MEASURE_SNOM_EDIT : IDC_MT_PROTECT_SNOM_EDIT;
    CWnd* edit = GetDlgItem(id);
    // A disabled edit merely mirrors the list choice, which OnWindingList has already stored, so
    // it is not read back.
    if (edit && edit->IsWindowEnabled()) DDX_Number(pDX, id, Chosen(measure).Snom, KvDomain::Positive);
  }
}

// The base handler goes first, and the details are then rebuilt from the selected row.
void CMeasureTransfSelectDialog::OnClickRows(NMHDR* pNMHDR, LRESULT* pResult) {
  CElemSelectDialog::OnClickList(pNMHDR, pResult);
  FillRowDetails();
  *pResult = 0;
}

// Carries the chosen position over to both withstand lists, following the same pairing as
// FillRowDetails.
void CMeasureTransfSelectDialog::OnPrimary() {
  auto* primary = static_cast<CListBox*>(GetDlgItem(IDC_MT_PRIMARY));
  const int s = primary ? primary->GetCurSel() : -1;
  if (s < 0) return;
  m_dInom = CatalogListNumber(SelectedText(primary));
  for (const auto& w : {std::pair<int, double*>{IDC_MT_THERMAL, &m_dThermal}, {IDC_MT_DYNAMIC, &m_dDynamic}}) {
    auto* list = static_cast<CListBox*>(GetDlgItem(w.first));
    // A list too short for this position is skipped and its stored value stays: position 2 in a
    // list of 2 items has no partner.
    if (!list || s >= list->GetCount()) continue;
    list->SetCurSel(s);
    *w.second = CatalogListNumber(SelectedText(list));
  }
}

// One handler serves both winding kinds; the control id decides the field and whether a measuring
// or a protection winding is meant.
void CMeasureTransfSelectDialog::OnWindingList(UINT nID) {
  auto* list = static_cast<CListBox*>(GetDlgItem(nID));
  const CString text = SelectedText(list);
  if (text.IsEmpty()) return;
  switch (nID) {
    case IDC_MT_MEASURE_INOM: Chosen(true).Inom = CatalogListNumber(text); break;
    case IDC_MT_PROTECT_INOM: Chosen(false).Inom = CatalogListNumber(text); break;
    case IDC_MT_MEASURE_PRES: Chosen(true).Pres = text; break;
    case IDC_MT_PROTECT_PRES: Chosen(false).Pres = text; break;
    case IDC_MT_MEASURE_SNOM:
    case IDC_MT_PROTECT_SNOM: {
      const bool measure = nID == IDC_MT_MEASURE_SNOM;
      Chosen(measure).Snom = CatalogListNumber(text);
      // The edit is updated as well, so it shows the same power as the list.
      SetDlgItemText(measure ? IDC_MT_MEASURE_SNOM_EDIT : IDC_MT_PROTECT_SNOM_EDIT, FormatDouble(Chosen(measure).Snom, 0));
      break;
    }
    default: break;
  }
}

// DoDataExchange stores through Chosen, which depends on the winding number. The number must
// therefore change only after UpdateData, or a typed power would land in the newly selected
// winding.
void CMeasureTransfSelectDialog::OnWindingNumber(UINT nID) {
  // A power typed for the winding shown so far is kept before another is shown.
  if (!UpdateData(TRUE)) return;
  auto* combo = static_cast<CComboBox*>(GetDlgItem(nID));
  if (!combo || combo->GetCurSel() < 0) return;
  CString text;
  combo->GetLBText(combo->GetCurSel(), text);
  (nID == IDC_MT_MEASURE_NUMBER ? m_nMeasureNumber : m_nProtectNumber) = static_cast<int>(CatalogListNumber(text));
  FillWindingDetails();
}

// Stores the picked text under its norm kind, where FillRowDetails looks for it when another row
// is shown. An id outside the four combos gives -1 and is ignored.
void CMeasureTransfSelectDialog::OnNorm(UINT nID) {
  // A document the user picks is the one the element keeps.
  const int index = nID == IDC_MT_NORM_WORK       ? kNormWork
                    : nID == IDC_MT_NORM_OVERLOAD ? kNormOverload
                    : nID == IDC_MT_NORM_THERMAL  ? kNormThermal
                    : nID == IDC_MT_NORM_DYNAMIC  ? kNormDynamic
                                                  : -1;
  auto* combo = static_cast<CComboBox*>(GetDlgItem(nID));
  if (index < 0 || !combo || combo->GetCurSel() < 0) return;
  combo->GetLBText(combo->GetCurSel(), m_sNorm[index]);
}

// The new record uses a recordset of its own on the same database. The column values are collected
// in m_set and then copied to it as a whole before UpdateRecord is called with TRUE;
// OnChangeRecord passes FALSE and works on m_set directly.
void CMeasureTransfSelectDialog::OnAddRecord() {
  CMeasureTransfSet added(&m_pVar->m_SelectOwner.m_ElemDb);
  int row = 0;
  if (!BeginAddRecord(&added, row)) return;
  FillRowCatalogColumns(&m_set, row);
  added = m_set;
  UpdateRecord(&added, TRUE, m_strEditTable);
  if (added.IsOpen()) added.Close();
}

// The recordset must stand on the selected row before it is edited, since FillList leaves it past
// the end. If the move or the edit does not succeed, nothing is written.
void CMeasureTransfSelectDialog::OnChangeRecord() {
  int row = 0;
  if (!MoveToSelectedRecord(&m_set, row)) return;
  if (!EditRecord(&m_set)) return;
  FillRowCatalogColumns(&m_set, row);
  UpdateRecord(&m_set, FALSE, m_pVar->m_sTable);
  m_pVar->FillCatalogList();
}

// The list is rebuilt afterwards so that its rows are numbered from 0 again and follow the
// recordset.
void CMeasureTransfSelectDialog::OnDeleteRecord() {
  DeleteSelectedRecord(&m_set);
  FillList();
}

// UpdateData comes first so that a typed power is in the winding record before the copy, and the
// selected record must be found before its fields are read. If either fails, the dialog stays open
// and nothing is copied.
void CMeasureTransfSelectDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  if (!SelectCurrentRecord(&m_set)) return;
  CInsertVarSchemeElemDialog& d = *m_pVar;
  CSchemeElemSelectOwner& o = d.m_SelectOwner;
  CElemCatalogData& e = o.m_ElemData;
  e.Seria = m_set.Seria;
  e.ExtSeria.Empty();
  e.Mark = m_set.Mark;
  e.Description = m_set.Description;
  e.ProtRate = m_set.ProtRate;
  e.ClimaExecution = m_set.ClimaExecution;
  e.BreakProtMark = m_set.BreakProtMark;
  e.InstPlace = m_set.InstPlace;
  o.VarUnom = m_set.VarUnom;
  // The currents come from the members because the record holds lists of them, and the members
  // hold the single values chosen.
  o.Inom = m_dInom;
  o.TShort1sIDop = m_dThermal;
  o.DShortIDop = m_dDynamic;
  e.Factory = m_set.Factory;
  e.Country = m_set.Country;
  e.Catalog = m_set.Catalog;
  e.CatalogNumber = m_set.CatalogNumber;
  e.Standard = m_set.Standard;
  for (int i = 0; i < kNormCount; ++i) d.m_sNorm[i] = m_sNorm[i];
  // The counts are taken from the record and held to the array sizes; a negative count becomes 0.
  // The arrays below are copied whole, including records beyond the count.
  d.m_nMeasureCnt = std::clamp(m_set.Measure.Count, 0, kMeasureWindingMax);
  d.m_nProtectCnt = std::clamp(m_set.Protect.Count, 0, kProtectWindingMax);
  std::copy(std::begin(m_Measure), std::end(m_Measure), d.m_Measure);
  std::copy(std::begin(m_Protect), std::end(m_Protect), d.m_Protect);
  o.m_nFromCatalog = 1;
  // Closed only after the last field has been read; the base OnOK then ends the handler.
  m_set.Close();
  CSchemeElemSelectDialog::OnOK();
}
