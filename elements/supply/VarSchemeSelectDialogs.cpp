#include "elements/supply/VarSchemeSelectDialogs.h"

#include "drawingdata/UnsetValue.h"
#include "elements/supply/InsertVarSchemeElemDialog.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

namespace {

constexpr const wchar_t* kPlaceTip =
    L"Место установки относительно поверхностей наружных пространств, помещений, оборудования:\n"
    L" -на поверхность(в т.ч. стен, потолков..),\n -в монолитный пол/стену,\n -в перегородку,\n -в фальшпол,\n"
    L" -в землю,\n -другое";
constexpr const wchar_t* kDeviceTip = L"Сопряжение с конкретным устройством/прибором, их серии, марки";
constexpr const wchar_t* kClimaTip = L"Климатические условия и категория применения по ГОСТ 15150";
constexpr const wchar_t* kBlockTip =
    L"Блочный состав: наименование сблокированных в одном устройстве составляющих и их количество";
constexpr const wchar_t* kIpTip = L"Степень защиты от проникновения твёрдых предметов и воды по ГОСТ 14254";

using E = CElemSelectDialog;
constexpr int C = LVCFMT_CENTER;
constexpr int L = LVCFMT_LEFT;

// The columns every list ends with.
void AddTail(std::vector<VarSchemeColumn>& columns) {
  const VarSchemeColumn tail[] = {{L"Производитель", C, 10, E::SlotFactory, true, nullptr},
                                  {L"Страна", C, 10, E::SlotCountry, true, nullptr},
                                  {L"Каталог", C, 10, E::SlotCatalog, true, nullptr},
                                  {L"Номер", C, 10, E::SlotCatalogNumber, true, nullptr},
                                  {L"Стандарт", L, 10, E::SlotStandard, true, nullptr},
                                  {L"УГО", C, 10, E::SlotUgo, true, nullptr},
                                  {L"Номер записи", C, 1000, E::SlotRecordNumber, true, nullptr}};
  columns.insert(columns.end(), std::begin(tail), std::end(tail));
}

void AddTailCells(std::vector<CString>& cells, const CElemCatalogData& d, int row) {
  for (const CString& c : {d.Factory, d.Country, d.Catalog, d.CatalogNumber, d.Standard, d.BaseCondImageFile})
    cells.push_back(c);
  cells.push_back(FormatInt(row));
}

// The fields every kind hands over, then each kind its own.
void TakeCommon(CSchemeElemSelectOwner& owner, const CSchemeElemSet& row) {
  CElemCatalogData& e = owner.m_ElemData;
  e.Seria = row.Seria;
  e.ExtSeria.Empty();
  e.Mark = row.Mark;
  e.Description = row.Description;
  e.ClimaExecution = row.ClimaExecution;
  e.Factory = row.Factory;
  e.Country = row.Country;
  e.Catalog = row.Catalog;
  e.CatalogNumber = row.CatalogNumber;
  e.Standard = row.Standard;
  e.SizeL1 = row.SizeL1;
  e.SizeB1 = row.SizeB1;
  e.SizeH1 = row.SizeH1;
  e.ConstructNat = row.ConstructNat;
  owner.Inom = row.Inom;
}

}  // namespace

CString VarSchemeNumberCell(double value, int decimals) {
  return IsSet(value) ? FormatDouble(value, decimals) : CString();
}

CString VarSchemeResistCell(double value, int decimals) {
  return value == 1e-10 ? CString() : VarSchemeNumberCell(value, decimals);
}

BEGIN_MESSAGE_MAP(CVarSchemeSelectBase, CSchemeElemSelectDialog)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CVarSchemeSelectBase::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CVarSchemeSelectBase::OnChangeRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CVarSchemeSelectBase::OnDeleteRecord)
END_MESSAGE_MAP()

CString CVarSchemeSelectBase::SeriesFilter() const {
  return m_pVar->ListSeria.IsEmpty() ? m_pVar->Seria : m_pVar->ListSeria;
}

BOOL CVarSchemeSelectBase::OnInitDialog() {
  m_pSchemeOwner = &m_pVar->m_SelectOwner;
  m_pSchemeSet = &Set();
  if (!CSchemeElemSelectDialog::OnInitDialog()) return TRUE;
  int index = 0;
  m_List.m_Hints.RemoveAll();
  for (const VarSchemeColumn& c : Columns()) {
    int unused = -1;
    m_List.InsertColumnByShare(index, c.header, c.slot >= 0 ? m_nSlots[c.slot] : unused, c.format, c.divisor, index);
    m_List.m_Hints.Add(c.tip ? CString(c.tip) : c.ownTip ? CString(c.header) : CString());
    ++index;
  }
  Set().m_pDatabase = &m_pVar->m_SelectOwner.m_ElemDb;
  const KVQuery query = BuildQuery();
  g_strSQL = query.strSQL;
  const int opened = Set().OpenSQL(query);
  if (opened == 1) {
    FillList();
    return TRUE;
  }
  if (opened != 0) {
    EndDialog(IDCANCEL);
    return TRUE;
  }
  // Nothing fits: the base asks whether to list the whole table.
  g_strSQL.Format(L"SELECT * FROM \"%s\" WHERE 0=1", SqlName(m_pVar->m_sTable).GetString());
  if (OpenPropertyTable()) FillList();
  return TRUE;
}

void CVarSchemeSelectBase::FillList() {
  m_List.DeleteAllItems();
  int row = 0;
  for (Set().MoveFirst(); !Set().IsEOF(); Set().MoveNext(), ++row) {
    if (IsRowEqual()) m_nCurrentRow = row;
    const std::vector<CString> cells = Cells(row);
    m_List.InsertItem(row, cells[0]);
    for (int i = 1; i < static_cast<int>(cells.size()); ++i) m_List.SetItemText(row, i, cells[i]);
  }
  FinishListFill();
}

void CVarSchemeSelectBase::OnOK() {
  if (!SelectCurrentRecord(&Set())) return;
  TakeRow();
  Set().Close();
  m_pVar->m_SelectOwner.m_nFromCatalog = 1;
  CSchemeElemSelectDialog::OnOK();
}

void CVarSchemeSelectBase::OnAddRecord() { AddCopy(&m_pVar->m_SelectOwner.m_ElemDb, 0); }

void CVarSchemeSelectBase::OnChangeRecord() {
  int row = 0;
  if (!MoveToSelectedRecord(&Set(), row)) return;
  if (!EditRecord(&Set())) return;
  FillRowCatalogColumns(&Set(), row);
  UpdateRecord(&Set(), FALSE, m_pVar->m_sTable);
  m_pVar->FillCatalogList();
}

void CVarSchemeSelectBase::OnDeleteRecord() {
  DeleteSelectedRecord(&Set());
  m_List.DeleteAllItems();
  int row = 0;
  for (Set().MoveFirst(); !Set().IsEOF(); Set().MoveNext(), ++row) {
    const std::vector<CString> cells = Cells(row);
    m_List.InsertItem(row, cells[0]);
    for (int i = 1; i < static_cast<int>(cells.size()); ++i) m_List.SetItemText(row, i, cells[i]);
  }
}

namespace {

// The comparison holder of the list fills: the states of a fresh group change dialog, never shown.
const CVarSchemeElemsChangeDialog& RowHolder() {
  static const CVarSchemeElemsChangeDialog* holder = new CVarSchemeElemsChangeDialog;
  return *holder;
}

KVQuery SeriesQuery(const CInsertVarSchemeElemDialog& d, const CString& filter, const wchar_t* head) {
  KVQuery q;
  q.strSQL.Format(L"SELECT * FROM \"%s\" WHERE %s", SqlName(d.m_sTable).GetString(), head);
  q.params = {d.ClassName, d.Seria, filter};
  return q;
}

}  // namespace

// ---- elements without an interface code ----

KVQuery CVarSchemeElemSelectDialog::BuildQuery() const {
  KVQuery q = SeriesQuery(*m_pVar, SeriesFilter(), L"ClassName=?  AND (Seria=? OR ?='Все серии')");
  q.strSQL += m_nNetMode < 20 ? L" AND SupplyPolusCnt=? AND ProtPolus=? AND VarUnom>=?"
                              : L" AND SupplyPolusCnt=? AND ProtPolus=? AND ConstUnom>=?";
  q.params.push_back(QueryNumber(m_pVar->m_nPhaseCnt));
  q.params.push_back(QueryNumber(m_pVar->m_nProtPolus));
  q.params.push_back(QueryNumber(m_dSupplyUnom));
  return q;
}

std::vector<VarSchemeColumn> CVarSchemeElemSelectDialog::Columns() const {
  std::vector<VarSchemeColumn> c = {
      {L"Серия", C, 10, E::SlotSeria, true, nullptr},
      {L"Марка", C, 10, E::SlotMark, true, nullptr},
      {L"Описание", C, 10, E::SlotDescription, true, nullptr},
      {L"IP", C, 10, E::SlotProtRate, false, nullptr},
      {L"Климат.условия", C, 10, E::SlotClimaExecution, false, kClimaTip},
      {L"Маркировка взрывозащиты", C, 10, -1, true, nullptr},
      {L"Место установки", L, 10, E::SlotInstPlace, false, kPlaceTip},
      {L"Сопряжение", C, 10, -1, false, kDeviceTip},
  };
  AddTail(c);
  // The maker columns stand before the electrical ones here; the symbol and record number come last.
  std::vector<VarSchemeColumn> tail(c.end() - 2, c.end());
  c.erase(c.end() - 2, c.end());
  const VarSchemeColumn own[] = {{L"Пит.полюса", C, 10, -1, false, nullptr}, {L"PE", C, 3, -1, false, nullptr},
                                 {L"Проводник", C, 10, -1, false, nullptr},  {L"~Uном", C, 5, -1, false, nullptr},
                                 {L"=Uном", C, 5, -1, false, nullptr},       {L"Iном", C, 5, -1, false, nullptr},
                                 {L"Кл.защиты", C, 5, -1, false, nullptr},   {L"Iтерм", C, 5, -1, false, nullptr},
                                 {L"Iдин", C, 5, -1, false, nullptr},        {L"R", C, 5, -1, false, nullptr},
                                 {L"X", C, 5, -1, false, nullptr},           {L"Блочный состав", C, 10, -1, false, kBlockTip},
                                 {L"Материал", C, 10, -1, false, nullptr},   {L"L", C, 5, -1, false, nullptr},
                                 {L"B1", C, 5, -1, false, nullptr},          {L"B2", C, 5, -1, false, nullptr},
                                 {L"H1", C, 5, -1, false, nullptr},          {L"H2", C, 5, -1, false, nullptr}};
  c.insert(c.end(), std::begin(own), std::end(own));
  c.insert(c.end(), tail.begin(), tail.end());
  return c;
}

std::vector<CString> CVarSchemeElemSelectDialog::Cells(int row) {
  const CVarSchemeElemSet& s = m_Set;
  return {s.Seria, s.Mark, s.Description, s.ProtRate, s.ClimaExecution, s.BreakProtMark, s.InstPlace, s.InstDevice,
          s.Factory, s.Country, s.Catalog, s.CatalogNumber, s.Standard, FormatInt(s.SupplyPolusCnt),
          FormatInt(s.ProtPolus ? 1 : 0), s.ConductNat, VarSchemeNumberCell(s.VarUnom, 4),
          VarSchemeNumberCell(s.ConstUnom, 4), VarSchemeNumberCell(s.Inom, 4), s.ElectrProtRate,
          VarSchemeNumberCell(s.TShort1sIDop, 4), VarSchemeNumberCell(s.DShortIDop, 4), VarSchemeResistCell(s.R, 4),
          VarSchemeResistCell(s.X, 4), s.BlockComposition, s.ConstructNat, VarSchemeNumberCell(s.SizeL1, 4),
          VarSchemeNumberCell(s.SizeB1, 4), VarSchemeNumberCell(s.SizeB2, 4), VarSchemeNumberCell(s.SizeH1, 4),
          VarSchemeNumberCell(s.SizeH2, 4), s.BaseCondImageFile, FormatInt(row)};
}

bool CVarSchemeElemSelectDialog::IsRowEqual() { return m_pVar->IsKindCatalogEqual(m_Set, RowHolder()); }

void CVarSchemeElemSelectDialog::TakeRow() {
  CSchemeElemSelectOwner& o = m_pVar->m_SelectOwner;
  TakeCommon(o, m_Set);
  CElemCatalogData& e = o.m_ElemData;
  e.ProtRate = m_Set.ProtRate;
  e.BreakProtMark = m_Set.BreakProtMark;
  e.InstMethod = m_Set.InstMethod;
  e.InstPlace = m_Set.InstPlace;
  e.InstEnvment = m_Set.InstEnvment;
  e.InstallationEnvironment = m_Set.InstallationEnvironment;
  e.BlockComposition = m_Set.BlockComposition;
  e.SizeB2 = m_Set.SizeB2;
  e.SizeH2 = m_Set.SizeH2;
  e.Parameter4 = m_Set.Parameter4;
  o.ConductNat = m_Set.ConductNat;
  o.VarUnom = m_Set.VarUnom;
  o.ConstUnom = m_Set.ConstUnom;
  o.ElectrProtRate = m_Set.ElectrProtRate;
  o.TShort1sIDop = m_Set.TShort1sIDop;
  o.DShortIDop = m_Set.DShortIDop;
  o.R = m_Set.R;
  o.X = m_Set.X;
}

// ---- meters ----

KVQuery CAmpereHourMeterSelectDialog::BuildQuery() const {
  KVQuery q = SeriesQuery(*m_pVar, SeriesFilter(), L"ClassName=? AND (Seria=? OR ?='Все серии')");
  if (m_nNetMode < 20) {
    q.strSQL += L" AND SupplyPolusCnt=? AND VarUnom>=?";
    q.params.push_back(QueryNumber(m_pVar->m_nPhaseCnt));
  } else {
    q.strSQL += L" AND ConstUnom>=?";
  }
  q.params.push_back(QueryNumber(m_dSupplyUnom));
  return q;
}

std::vector<VarSchemeColumn> CAmpereHourMeterSelectDialog::Columns() const {
  std::vector<VarSchemeColumn> c = {
      {L"Серия", C, 10, E::SlotSeria, true, nullptr},
      {L"Марка", C, 10, E::SlotMark, true, nullptr},
      {L"Описание", C, 10, E::SlotDescription, true, nullptr},
      {L"IP", C, 10, E::SlotProtRate, false, kIpTip},
      {L"Климат.условия", C, 10, E::SlotClimaExecution, false, kClimaTip},
      {L"Место установки", L, 10, E::SlotInstPlace, false, kPlaceTip},
  };
  for (const wchar_t* h : {L"Пит.полюса", L"Uном", L"Iном", L"Iмакс", L"Кл.защиты", L"Iтерм", L"Подкл.токов.цепей",
                           L"Подкл.цепей напряж.", L"Энергия", L"Кл.точн.по акт.энергии", L"Кл.точн.по реаакт.энергии",
                           L"Кол-во тарифов", L"Тарификатор", L"CAN", L"RS-485", L"IrDA", L"PLC", L"GSM", L"L", L"B1",
                           L"H1"})
    c.push_back({h, C, 10, -1, false, nullptr});
  AddTail(c);
  return c;
}

std::vector<CString> CAmpereHourMeterSelectDialog::Cells(int row) {
  const CAmpereHourMeterSet& s = m_Set;
  const double unom = IsSet(s.ConstUnom) ? s.ConstUnom : s.VarUnom;
  std::vector<CString> cells = {
      s.Seria, s.Mark, s.Description, s.ProtRate, s.ClimaExecution, s.InstPlace, FormatInt(s.SupplyPolusCnt),
      VarSchemeNumberCell(unom, 4), VarSchemeNumberCell(s.Inom, 4), VarSchemeNumberCell(s.Imax, 4), s.ElectrProtRate,
      VarSchemeNumberCell(s.TShort1sIDop, 4), s.ConnectToCurrentCircuit, s.ConnectToVoltageCircuit,
      s.EnergyMeasureType, s.ActiveAccuracyGrade, s.ReactiveAccuracyGrade, FormatInt(s.TarifCnt), s.Tarificator,
      s.CanInterface, s.Rs485Interface, s.IrDAModem, s.PlcModem, s.GsmModem, VarSchemeNumberCell(s.SizeL1, 4),
      VarSchemeNumberCell(s.SizeB1, 4), VarSchemeNumberCell(s.SizeH1, 4)};
  AddTailCells(cells, s, row);
  return cells;
}

bool CAmpereHourMeterSelectDialog::IsRowEqual() { return m_pVar->IsKindCatalogEqual(static_cast<CSchemeElemSet&>(m_Set), RowHolder()); }

void CAmpereHourMeterSelectDialog::TakeRow() {
  CSchemeElemSelectOwner& o = m_pVar->m_SelectOwner;
  TakeCommon(o, m_Set);
  o.m_ElemData.ProtRate = m_Set.ProtRate;
  o.m_ElemData.InstPlace.Empty();
  o.VarUnom = m_Set.VarUnom;
  o.ConstUnom = m_Set.ConstUnom;
  o.ElectrProtRate = m_Set.ElectrProtRate;
  o.TShort1sIDop = m_Set.TShort1sIDop;
  o.R = m_Set.R;
  o.X = m_Set.X;
}

// ---- terminals ----

KVQuery CKlemSelectDialog::BuildQuery() const {
  KVQuery q;
  q.strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName=? AND PolusCnt=? AND (Seria=? OR ?='Все серии')",
                  SqlName(m_pVar->m_sTable).GetString());
  q.params = {m_pVar->ClassName, QueryNumber(m_pVar->m_nPolusCnt), m_pVar->Seria, SeriesFilter()};
  return q;
}

std::vector<VarSchemeColumn> CKlemSelectDialog::Columns() const {
  std::vector<VarSchemeColumn> c = {
      {L"Серия", C, 10, E::SlotSeria, true, nullptr},
      {L"Марка", C, 10, E::SlotMark, true, nullptr},
      {L"Описание", C, 10, E::SlotDescription, true, nullptr},
      {L"Материал проводн.", C, 10, -1, false, nullptr},
      {L"Материал констр.", C, 10, -1, false, nullptr},
      {L"IP", C, 10, E::SlotProtRate, false, nullptr},
      {L"Климат.условия", C, 10, E::SlotClimaExecution, false, kClimaTip},
      {L"Место установки", L, 10, E::SlotInstPlace, false, kPlaceTip},
  };
  for (const wchar_t* h : {L"Термич.стойкость", L"Uном", L"Iном", L"Ширина", L"Глубина", L"Высота", L"Мин.сечение",
                           L"Макс.сечение"})
    c.push_back({h, C, 10, -1, false, nullptr});
  AddTail(c);
  return c;
}

std::vector<CString> CKlemSelectDialog::Cells(int row) {
  const CKlemSet& s = m_Set;
  std::vector<CString> cells = {
      s.Seria, s.Mark, s.Description, s.ConductNat, s.ConstructNat, s.ProtRate, s.ClimaExecution, s.InstPlace,
      VarSchemeNumberCell(s.TShort1sIDop, 2), VarSchemeNumberCell(s.Unom, 2), VarSchemeNumberCell(s.Inom, 2),
      VarSchemeNumberCell(s.SizeL1, 2), VarSchemeNumberCell(s.SizeB1, 2), VarSchemeNumberCell(s.SizeH1, 2),
      s.WireSMinText, s.WireSMaxText};
  AddTailCells(cells, s, row);
  return cells;
}

bool CKlemSelectDialog::IsRowEqual() { return m_pVar->IsKindCatalogEqual(static_cast<CSchemeElemSet&>(m_Set), RowHolder()); }

void CKlemSelectDialog::TakeRow() {
  CSchemeElemSelectOwner& o = m_pVar->m_SelectOwner;
  TakeCommon(o, m_Set);
  o.m_ElemData.ProtRate = m_Set.ProtRate;
  o.m_ElemData.InstPlace = m_Set.InstPlace;
  o.ConductNat = m_Set.ConductNat;
  o.TShort1sIDop = m_Set.TShort1sIDop;
  o.DShortIDop = kCatalogUnset;
  o.ElectrProtRate.Empty();
  o.Unom = o.VarUnom = o.ConstUnom = m_Set.Unom;
  o.R = m_Set.R;
  o.WireSMinText = m_Set.WireSMinText;
  o.WireSMaxText = m_Set.WireSMaxText;
}

// ---- sockets ----

KVQuery CRosetSelectDialog::BuildQuery() const {
  const CInsertVarSchemeElemDialog& d = *m_pVar;
  KVQuery q;
  if (d.ClassName.IsEmpty() || d.ClassName == L"любого типа") {
    q.strSQL.Format(L"SELECT * FROM \"%s\"", SqlName(d.m_sTable).GetString());
    return q;
  }
  q.strSQL.Format(L"SELECT * FROM \"%s\" WHERE ClassName=? AND SupplyPolusCnt=? AND ProtPolus=? AND (Seria=? OR ?='Все серии')",
                  SqlName(d.m_sTable).GetString());
  q.params = {d.ClassName, QueryNumber(d.m_nPhaseCnt), QueryNumber(d.m_nProtPolus), d.Seria, SeriesFilter()};
  return q;
}

std::vector<VarSchemeColumn> CRosetSelectDialog::Columns() const {
  std::vector<VarSchemeColumn> c = {
      {L"Класс", C, 10, -1, false, nullptr},
      {L"Серия", C, 10, E::SlotSeria, true, nullptr},
      {L"Марка", C, 10, E::SlotMark, true, nullptr},
      {L"Описание", C, 10, E::SlotDescription, true, nullptr},
      {L"Конструкция", C, 10, -1, false, nullptr},
      {L"Цвет", C, 10, -1, false, nullptr},
      {L"IP", C, 10, E::SlotProtRate, false, nullptr},
      {L"Климат.условия", C, 10, E::SlotClimaExecution, false, kClimaTip},
      {L"Место установки", L, 10, E::SlotInstPlace, false, kPlaceTip},
      {L"Сопряжение", C, 10, -1, false, kDeviceTip},
      {L"Блочный состав", C, 10, -1, false, kBlockTip},
      {L"Безопасность", C, 10, -1, false, nullptr},
  };
  for (const wchar_t* h : {L"Uном", L"Iном", L"Полюса", L"РЕ", L"Подключ.", L"Sмин", L"Sмакс", L"Глубина", L"Ширина",
                           L"Высота", L"Усл.габарит"})
    c.push_back({h, C, 10, -1, false, nullptr});
  AddTail(c);
  return c;
}

std::vector<CString> CRosetSelectDialog::Cells(int row) {
  const CRosetSet& s = m_Set;
  m_nSafetyColumn = 11;
  std::vector<CString> cells = {
      s.ClassName, s.Seria, s.Mark, s.Description, s.ExtConstruct, s.Color, s.ProtRate, s.ClimaExecution, s.InstPlace,
      s.InstDevice, s.BlockComposition, s.AddSafety, VarSchemeNumberCell(s.Unom, 4), VarSchemeNumberCell(s.Inom, 4),
      FormatInt(s.SupplyPolusCnt), s.ProtPolus ? L"Да" : L"Нет", s.WireConnectType, s.WireSMinText, s.WireSMaxText,
      VarSchemeNumberCell(s.SizeL1, 4), VarSchemeNumberCell(s.SizeB1, 4), VarSchemeNumberCell(s.SizeH1, 4),
      s.SizeC1Text};
  AddTailCells(cells, s, row);
  return cells;
}

bool CRosetSelectDialog::IsRowEqual() { return m_pVar->IsKindCatalogEqual(static_cast<CSchemeElemSet&>(m_Set), RowHolder()); }

void CRosetSelectDialog::TakeRow() {
  CSchemeElemSelectOwner& o = m_pVar->m_SelectOwner;
  TakeCommon(o, m_Set);
  CElemCatalogData& e = o.m_ElemData;
  // A socket chosen from the whole table gives the element its class.
  e.ClassName = m_Set.ClassName;
  e.ExtConstruct = m_Set.ExtConstruct;
  e.ProtRate = m_Set.ProtRate;
  e.UVProtect = m_Set.UVProtect;
  e.InstPlace = m_Set.InstPlace;
  e.InstDevice = m_Set.InstDevice;
  e.SizeC1Text = m_Set.SizeC1Text;
  e.BaseCondImageFile = m_Set.BaseCondImageFile;
  o.VarUnom = o.ConstUnom = m_Set.Unom;
}
