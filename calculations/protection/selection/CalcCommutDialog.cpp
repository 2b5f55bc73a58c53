#include "calculations/protection/selection/CalcCommutDialog.h"

#include <cstdlib>

#include "calculations/loads/LoadCalcServices.h"
#include "calculations/protection/selection/CircuitWalks.h"
#include "calculations/protection/selection/CommutListRows.h"
#include "calculations/protection/selection/CommutSelection.h"
#include "calculations/protection/tcc/TccCurve.h"
#include "catalogue/ElemSet.h"
#include "catalogue/KVRecordset.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "elements/commut/CommutCommands.h"
#include "elements/commut/InsertCommutDialog.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/SchemeEditServices.h"
#include "shell/NumberTexts.h"

const int kCommutFixBoxes[kCommutFixFlagCount] = {1879, 1880, 1881, 1882, 1883, 1884, 1885,
                                                  1886, 1887, 1888, 1889, 1890, 588,  421};

namespace {

const wchar_t* const kNoRow = L"Не выбран элемент списка";
const wchar_t* const kKeepLabels = L"Не изменять";

struct Column {
  const wchar_t* header;
  double units;  // of the list's unit width; 0 gives W/1000
};

int Width(const CListCtrl& list) {
  RECT rc;
  list.GetWindowRect(&rc);
  return std::abs(rc.right - rc.left);
}

void Prepare(CListCtrl& list) { list.SetExtendedStyle(list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT); }

void AddColumns(CListCtrl& list, std::initializer_list<Column> columns, int unit, int firstLeft, int format) {
  Prepare(list);
  int i = 0;
  for (const Column& c : columns) {
    const int w = c.units > 0 ? static_cast<int>(unit * c.units) : Width(list) / 1000;
    list.InsertColumn(i, c.header, i < firstLeft ? LVCFMT_LEFT : format, w);
    ++i;
  }
}

void RefreshLabels(const ads_name elem) { UpdateElemMarking(elem, kKeepLabels); }

}  // namespace

BEGIN_MESSAGE_MAP(CCalcCommutDialog, CDialog)
  ON_BN_CLICKED(IDC_COMMUT_SELECT_ONE, &CCalcCommutDialog::OnSelectOne)
  ON_BN_CLICKED(IDC_COMMUT_SELECT_ALL, &CCalcCommutDialog::OnSelectAll)
  ON_BN_CLICKED(IDC_COMMUT_CHECK_ONE, &CCalcCommutDialog::OnCheckOne)
  ON_BN_CLICKED(IDC_COMMUT_CHECK_ALL, &CCalcCommutDialog::OnCheckAll)
  ON_BN_CLICKED(IDC_COMMUT_SHOW_BASE, &CCalcCommutDialog::OnShowBase)
  ON_NOTIFY(NM_CLICK, IDC_COMMUT_CALC_LIST, &CCalcCommutDialog::OnClickCommutList)
  ON_NOTIFY(NM_CLICK, IDC_COMMUT_CANDIDATE_LIST, &CCalcCommutDialog::OnClickCandidateList)
  ON_BN_CLICKED(IDC_COMMUT_APPLY_CANDIDATE, &CCalcCommutDialog::OnApplyCandidate)
  ON_BN_CLICKED(IDC_COMMUT_EDIT, &CCalcCommutDialog::OnEdit)
  ON_BN_CLICKED(IDC_COMMUT_FROM_LIST, &CCalcCommutDialog::OnFromList)
  ON_BN_CLICKED(IDC_COMMUT_OFF_SENSITIVITY, &CCalcCommutDialog::OnOffSensitivity)
  ON_BN_CLICKED(IDC_COMMUT_OFF_OVERLOAD, &CCalcCommutDialog::OnOffOverload)
  ON_BN_CLICKED(IDC_COMMUT_OFF_BREAKING, &CCalcCommutDialog::OnOffBreaking)
  ON_BN_CLICKED(IDC_COMMUT_OFF_START, &CCalcCommutDialog::OnOffStart)
  ON_BN_CLICKED(IDC_COMMUT_OFF_NETWORK, &CCalcCommutDialog::OnOffNetwork)
  ON_BN_CLICKED(IDC_COMMUT_RESELECT, &CCalcCommutDialog::OnReselect)
  ON_BN_CLICKED(IDC_COMMUT_SECTION_UP, &CCalcCommutDialog::OnSectionUp)
  ON_BN_CLICKED(IDC_COMMUT_SECTION_DOWN, &CCalcCommutDialog::OnSectionDown)
  ON_BN_CLICKED(IDC_COMMUT_COUNT_UP, &CCalcCommutDialog::OnCountUp)
  ON_BN_CLICKED(IDC_COMMUT_COUNT_DOWN, &CCalcCommutDialog::OnCountDown)
  ON_NOTIFY(NM_CLICK, IDC_COMMUT_LEP_LIST, &CCalcCommutDialog::OnClickLepList)
END_MESSAGE_MAP()

CCalcCommutDialog::CCalcCommutDialog(CWnd* pParent) : CDialog(IDD_CALC_COMMUT, pParent) {}

CCalcCommutDialog::~CCalcCommutDialog() {
  FreeRb(m_pProtectedLepChain);
  ClearCandidates();
  FreePtrListList(m_pCalcList);
  for (auto& [file, db] : m_Catalogs)
    if (db->IsOpen()) db->Close();
}

void CCalcCommutDialog::AddEntry(const ads_name elem) {
  auto* entry = new CommutCalcNode;
  CopyEName(entry->Elem, elem);
  *m_ppCalcTail = entry;
  m_ppCalcTail = &entry->next;
}

CommutCalcNode* CCalcCommutDialog::EntryAt(int row) const {
  CommutCalcNode* e = m_pCalcList;
  for (int i = 0; e && i < row; ++i) e = e->next;
  return row < 0 ? nullptr : e;
}

CDatabase* CCalcCommutDialog::CatalogDatabase(const CString& file) {
  std::unique_ptr<CDatabaseEx>& db = m_Catalogs[file];
  if (!db) db = std::make_unique<CDatabaseEx>();
  if (!db->IsOpen() && !OpenCatalogDatabase(file, db.get())) return nullptr;
  return db.get();
}

void CCalcCommutDialog::ClearCandidates() {
  m_Candidates.clear();
  if (m_bCombinationsBorrowed) {
    delete m_pCombinations;
    m_pCombinations = nullptr;
    m_bCombinationsBorrowed = false;
  }
  FreeCommutSettingsList(m_pCombinations);
}

void CCalcCommutDialog::ReadFixationBoxes() {
  for (int i = 0; i < kCommutFixFlagCount; ++i) m_bFixed[i] = IsDlgButtonChecked(kCommutFixBoxes[i]) ? TRUE : FALSE;
}

void CCalcCommutDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_COMMUT_CALC_LIST, m_CommutList);
  DDX_Control(pDX, IDC_COMMUT_CANDIDATE_LIST, m_CandidateList);
  DDX_Control(pDX, IDC_COMMUT_LEP_LIST, m_LepList);
  DDX_Control(pDX, IDC_COMMUT_MIN_SHORT_LIST, m_MinShortList);
  DDX_Control(pDX, IDC_COMMUT_START_LIST, m_StartList);
  DDX_Control(pDX, IDC_COMMUT_SELECTIVITY_LIST, m_SelectivityList);
  DDX_Control(pDX, IDC_COMMUT_TRIP_TIME_LIST, m_TripTimeList);
  DDX_Control(pDX, IDC_COMMUT_TEMPERATURE_LIST, m_TemperatureList);
}

void CCalcCommutDialog::InitColumns() {
  AddColumns(m_LepList, {{L"Маркир", 1}, {L"Q", 1}, {L"Доп.ток", 1}, {L"Котстр", 1}}, Width(m_LepList) / 4, 0,
             LVCFMT_LEFT);
  const int w5 = Width(m_MinShortList) / 5;
  AddColumns(m_MinShortList, {{L"Маркир", 1}, {L"Ток КЗ", 1}, {L"Кол. фаз", 0.5}, {L"КLTD", 1}, {L"КSTD(INST)", 1}},
             w5, 0, LVCFMT_LEFT);
  AddColumns(m_StartList,
             {{L"Маркир", 1}, {L"Пуск.ток", 1}, {L"Кол.фаз", 1}, {L"Вр.пуска", 1}, {L"Уд.коэфф", 1}, {L"Котср", 1}},
             Width(m_StartList) / 6, 0, LVCFMT_LEFT);
  AddColumns(m_SelectivityList,
             {{L"Обозн", 1}, {L"РУ", 1}, {L"Iмгн нижн", 0}, {L"Iмгн верх", 0}, {L"t IКЗпик.мах", 1},
              {L"t IКЗдейст.мах", 1}, {L"t IКЗмин", 1}, {L"T1", 0}, {L"T2", 0}},
             Width(m_SelectivityList) / 5, 0, LVCFMT_LEFT);
  AddColumns(m_TripTimeList, {{L"Сверхток", 1}, {L"t нижн", 1}, {L"t верх", 1}}, Width(m_TripTimeList) / 3, 0,
             LVCFMT_LEFT);
  const int w8 = Width(m_TemperatureList);
  Prepare(m_TemperatureList);
  int c = 0;
  for (const wchar_t* h : {L"Время", L"I3вх", L"I2вх", L"I1nвх", L"I1gвх", L"I3вых", L"I2вых", L"I1nвых", L"I1gвых",
                           L"I3ср", L"I2ср", L"I1nср", L"I1gср"}) {
    m_TemperatureList.InsertColumn(c, h, LVCFMT_LEFT, c == 0 ? w8 / 8 : w8 / 4);
    ++c;
  }
  AddColumns(m_CommutList,
             {{L"Класс", 1},          {L"Обозначение", 0.5},
              {L"Iн расц.", 1},       {L"Условн.ток расцепления", 1},
              {L"Iном.расч", 1},      {L"Iмакс.расч", 1},
              {L"МАКСИМАЛЬНЫЙ ТОК КЗ", 2}, {L"Режим", 1},
              {L"Макс.ток КЗ пиков, кА", 1}, {L"Макс.ток КЗ действ, кА", 1},
              {L"Icn/Icu/Ics, кА", 1}, {L"МИНИМАЛЬНЫЙ ТОК КЗ", 2},
              {L"Ток, А", 1},         {L"Режим контроля", 1},
              {L"Т(К)", 1},           {L"Зона расцепителя", 1},
              {L"ПЕРЕГРУЗКА", 2},     {L"Ток", 1},
              {L"Режим контроля", 1}, {L"К", 1},
              {L"ПУСКОВОЙ ТОК", 2},   {L"Ток", 1},
              {L"Режим контроля", 1}, {L"К", 1},
              {L"ДИФФЕРЕНЦИАЛЬНЫЙ ТОК", 2}, {L"Ток", 1},
              {L"Выбор", 2}},
             Width(m_CommutList) / 11, 2, LVCFMT_CENTER);
  AddColumns(m_CandidateList,
             {{L"Марка", 2}, {L"~Uном", 1}, {L"Iном", 1},    {L"I0", 1},     {L"ПКС", 1},     {L"Icn", 1},
              {L"Icu", 1},   {L"Ics", 1},   {L"Расцеп", 1},  {L"Iрн", 1},    {L"I1", 1},      {L"I1r", 1},
              {L"Т1f", 0.02}, {L"I2", 1},   {L"Т2fOn", 0.02}, {L"Т2fOff", 0.02}, {L"I2PE", 1}, {L"Т2fGOn", 0.02},
              {L"Т2fGOff", 0.02}, {L"I3осн", 1}, {L"I3рез", 1}, {L"I3PE", 1}, {L"Дифф.ток", 1}},
             Width(m_CandidateList) / 23, 0, LVCFMT_CENTER);
}

BOOL CCalcCommutDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckDlgButton(IDC_COMMUT_FROM_LIST, m_bSelectFromList ? BST_CHECKED : BST_UNCHECKED);
  FreeRb(m_pProtectedLepChain);
  InitColumns();
  int r = 0;
  for (const wchar_t* over : {L"IКЗпик.мах", L"IКЗдейст.мах", L"IКЗмин", L"Iпуск"}) m_TripTimeList.InsertItem(r++, over);
  m_TimeRows.clear();
  // The repeated sum makes the last row a little under 5.
  for (double t = 0.1; t <= 5.0; t += 0.1) {
    m_TemperatureList.InsertItem(static_cast<int>(m_TimeRows.size()), FormatDouble(t, 1));
    m_TimeRows.push_back(t);
  }
  m_Check.ShowTripMessages = TRUE;
  RefillRows();
  const int fixedByDefault[] = {3, 4, 5, 6, 7, 8, 9, 11, 12};
  for (int i : fixedByDefault) CheckDlgButton(kCommutFixBoxes[i], BST_CHECKED);
  return TRUE;
}

void CCalcCommutDialog::RefillRows() {
  m_CommutList.DeleteAllItems();
  CCircuitWalkMemo memo;
  m_pWalkMemo = &memo;
  int row = 0;
  for (CommutCalcNode* e = m_pCalcList; e; e = e->next) ShowCommutCheckRow(row++, true);
  m_pWalkMemo = nullptr;
  m_nCurRow = 0;
  m_pCurrent = m_pCalcList;
  if (m_CommutList.GetItemCount() > 0) m_CommutList.SetItemState(0, LVIS_SELECTED, LVIS_SELECTED);
  if (m_pCurrent) ShowPanes();
}

int CCalcCommutDialog::ChosenRow() {
  POSITION pos = m_CommutList.GetFirstSelectedItemPosition();
  if (!pos) {
    AfxMessageBox(kNoRow, MB_OK);
    return -1;
  }
  return m_CommutList.GetNextSelectedItem(pos);
}

void CCalcCommutDialog::RunOne(bool checkOnly) {
  const int row = ChosenRow();
  if (row < 0 || !EntryAt(row)) return;
  m_nCurRow = row;
  m_pCurrent = EntryAt(row);
  CopyEName(m_RunElem, m_pCurrent->Elem);
  const int r = SelectCommutForElem(*this, false, static_cast<unsigned>(row), checkOnly);
  if (r != 0 && m_bSelectFromList) return;
  RefreshLabels(m_RunElem);
}

void CCalcCommutDialog::RunAll(bool checkOnly) {
  const BOOL fromList = IsDlgButtonChecked(IDC_COMMUT_FROM_LIST) ? TRUE : FALSE;
  m_bSelectFromList = FALSE;
  m_pCurrent = m_pCalcList;
  m_CatalogMemo.Clear();
  unsigned row = 0;
  while (m_pCurrent) {
    m_nCurRow = static_cast<int>(row);
    const int r = SelectCommutForElem(*this, true, row, checkOnly);
    if (r == -1) break;
    if (!checkOnly) RefreshLabels(m_pCurrent->Elem);
    m_pCurrent = m_pCurrent->next;
    ++row;
  }
  AfxMessageBox(checkOnly ? L"Проверка коммутаторов закончена" : L"Выбор коммутаторов закончен", MB_OK);
  m_bSelectFromList = fromList;
}

void CCalcCommutDialog::OnClickCommutList(NMHDR* pNMHDR, LRESULT* pResult) {
  (void)pNMHDR;
  *pResult = 0;
  POSITION pos = m_CommutList.GetFirstSelectedItemPosition();
  const int row = pos ? m_CommutList.GetNextSelectedItem(pos) : 0;
  m_nCurRow = row;
  if (CommutCalcNode* e = EntryAt(row)) {
    m_pCurrent = e;
    ShowPanes();
  }
}

void CCalcCommutDialog::OnApplyCandidate() {
  POSITION pos = m_CandidateList.GetFirstSelectedItemPosition();
  const int row = pos ? m_CandidateList.GetNextSelectedItem(pos) : -1;
  // No current entry (after a run through every row) or no candidate behind the row (after "Показать
  // базу", which only shows the variants): nothing to apply.
  if (row < 0 || !m_pCurrent) {
    AfxMessageBox(kNoRow, MB_OK);
    return;
  }
  if (m_pCurrent->NewDevice == 0) {
    ncedAlert(L"Характеристики существующего коммутатора могут быть измененны только в режиме коррекции");
    return;
  }
  if (row >= static_cast<int>(m_Candidates.size())) {
    AfxMessageBox(kNoRow, MB_OK);
    return;
  }
  WriteCommutCatalogRec(*m_Candidates[static_cast<std::size_t>(row)], m_pCurrent->Elem, true);
  if (const auto move = GetLoadCalcServices().MoveElemToBaseLayer) move(m_pCurrent->Elem);
  RefreshLabels(m_pCurrent->Elem);
  ShowOvercurrentTimes();
  ShowSelectivityTable();
}

void CCalcCommutDialog::OnEdit() {
  const int row = ChosenRow();
  CommutCalcNode* e = EntryAt(row);
  if (!e) return;
  NcDbObjectId id;
  if (ncdbGetObjectId(id, e->Elem) != Nc::eOk) return;
  if (!RedactCommut({id}, {id})) return;
  m_nCurRow = row;
  m_pCurrent = e;
  ShowCommutCheckRow(row, false);
  ShowPanes();
}

void CCalcCommutDialog::OnShowBase() {
  m_CandidateList.DeleteAllItems();
  const int row = ChosenRow();
  CommutCalcNode* e = EntryAt(row);
  if (!e) return;
  m_nCurRow = row;
  m_pCurrent = e;
  NcDbObjectId id;
  if (ncdbGetObjectId(id, e->Elem) != Nc::eOk) return;
  CInsertCommutDialog holder(nullptr);
  holder.ReadElemData(id, id, true);
  CString file;
  GetElemString(e->Elem, L"KVE_WHAT", 308, file);
  CDatabase* db = CatalogDatabase(file);
  const bool opened = db && CatalogTableExists(*db, holder.m_sTable);
  const int poles = holder.GetElemPhaseCnt();
  ClearCandidates();
  if (!opened) return;
  CCircuitBreakerSet rs(db);
  KVQuery query;
  query.strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName=? AND Seria=? AND PolusCount=%d ORDER BY mark, Inom",
                      SqlName(holder.m_sTable).GetString(), poles);
  query.params = {holder.ElemCatalog().ClassName, holder.ElemCatalog().Seria};
  if (rs.OpenSQL(query) != 1) return;
  ReadFixationBoxes();
  const int mode = holder.CSchemeElemInsertDialog::GetNetMode();
  BOOL partial = FALSE;
  CPtrList* combinations =
      MakeCommutSettingsList(holder.CSchemeElemInsertDialog::GetUnom(), mode, &rs, m_bFixed, partial);
  if (rs.IsOpen()) rs.Close();
  int r = 0;
  for (POSITION pos = combinations ? combinations->GetHeadPosition() : nullptr; pos;) {
    const auto* c = static_cast<const CCircuitBreakerSet*>(combinations->GetNext(pos));
    // Mode 20 exactly counts as direct current, as in the check of the network voltage.
    FillCandidateRow(m_CandidateList, r++, *c, mode < 20 ? c->VarUnom : c->ConstUnom);
  }
  // Shown only: nothing here can be applied.
  FreeCommutSettingsList(combinations);
}
