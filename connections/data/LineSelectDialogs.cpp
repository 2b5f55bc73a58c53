#include "connections/data/LineSelectDialogs.h"

#include <functional>
#include <vector>

#include "catalogue/ListSelection.h"
#include "connections/data/ConnectionsChangeDialog.h"
#include "connections/data/LineCatalogMatch.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/MessageBox.h"
#include "shell/NumberTexts.h"

namespace {

// Catalogue numbers: the decimals given, empty when unset.
CString Number(double value, int decimals) { return IsUnset(value) ? CString() : FormatDouble(value, decimals); }
// Resistances and reactances: three decimals, empty for the empty value itself.
CString Resist(double value) { return value == 1e-10 ? CString() : FormatDouble(value, 3); }

using Cell = std::function<CString(const CBaseLepSet&)>;
struct Column {
  const wchar_t* title;
  int divisor;
  int slot;  // the base's catalogue slot, -1 for none
  Cell cell;
  const wchar_t* hint = nullptr;
};
constexpr int kNoSlot = -1;
// Resistance columns fit their contents at the end; their starting share is a tenth.
constexpr int kResistDivisor = 10;

#define TEXT_OF(field) [](const CBaseLepSet& s) { return s.field; }
#define INT_OF(field) [](const CBaseLepSet& s) { return FormatInt(s.field); }
#define NUMBER_OF(field, decimals) [](const CBaseLepSet& s) { return Number(s.field, decimals); }
#define RESIST_OF(field) [](const CBaseLepSet& s) { return Resist(s.field); }

const std::vector<Column>& LineColumns() {
  using S = CElemSelectDialog;
  static const std::vector<Column> columns = {
      {L"Класс", 10, kNoSlot, TEXT_OF(ClassName)},
      {L"Серия", 10, S::SlotSeria, TEXT_OF(Seria)},
      {L"Uном", 5, kNoSlot, NUMBER_OF(Unom, 4)},
      {L"Проводник", 10, kNoSlot, TEXT_OF(ConductNat)},
      {L"Форма", 10, kNoSlot, TEXT_OF(ConductForm)},
      {L"Изоляция", 10, kNoSlot, TEXT_OF(IzolNat)},
      {L"Оболочка", 10, kNoSlot, TEXT_OF(CoveringNat)},
      {L"Тдоп", 5, kNoSlot, NUMBER_OF(LongTDop, 2)},
      {L"К", 5, kNoSlot, INT_OF(Count)},
      {L"К1", 5, kNoSlot, INT_OF(Count1)},
      {L"К2", 5, kNoSlot, INT_OF(Count2)},
      {L"Q", 5, kNoSlot, [](const CBaseLepSet& s) { return FormatDouble(s.Q, 3); }},
      {L"Q1", 5, kNoSlot, NUMBER_OF(Q1, 3)},
      {L"Q2", 5, kNoSlot, NUMBER_OF(Q2, 3)},
      {L"Q экрана", 5, kNoSlot, NUMBER_OF(ScreenQ, 3)},
      {L"R20", kResistDivisor, kNoSlot, RESIST_OF(RC20)},
      {L"R20-1", kResistDivisor, kNoSlot, RESIST_OF(RC20_1)},
      {L"R20-2", kResistDivisor, kNoSlot, RESIST_OF(RC20_2)},
      {L"CoverR20", kResistDivisor, kNoSlot, RESIST_OF(CoverRC20)},
      {L"ScreenR20", kResistDivisor, kNoSlot, RESIST_OF(ScreenRC20)},
      {L"X", kResistDivisor, kNoSlot, RESIST_OF(CConnectionDopCatalogData::X)},
      {L"CoverX", kResistDivisor, kNoSlot, RESIST_OF(CoverX)},
      {L"ScreenX", kResistDivisor, kNoSlot, RESIST_OF(ScreenX)},
      {L"X50", kResistDivisor, kNoSlot, RESIST_OF(X50)},
      {L"Диаметр", 5, kNoSlot, NUMBER_OF(SizeB1, 3)},
      {L"Масса", 5, kNoSlot, NUMBER_OF(WeightValue, 3)},
      {L"Стандарт", 10, S::SlotStandard, TEXT_OF(Standard)},
      {L"Производитель", 10, S::SlotFactory, TEXT_OF(Factory)},
      {L"Страна", 10, S::SlotCountry, TEXT_OF(Country)},
      {L"Каталог", 10, S::SlotCatalog, TEXT_OF(Catalog)},
      {L"Номер", 10, S::SlotCatalogNumber, TEXT_OF(CatalogNumber)},
      {L"Номер записи", 1000, S::SlotRecordNumber, nullptr},
  };
  return columns;
}

const std::vector<Column>& CableColumns() {
  using S = CElemSelectDialog;
  static const std::vector<Column> columns = {
      {L"Класс", 5, kNoSlot, TEXT_OF(ClassName)},
      {L"Серия", 10, S::SlotSeria, TEXT_OF(Seria)},
      {L"Марка", 10, S::SlotMark, TEXT_OF(Mark)},
      {L"Описание", 10, S::SlotDescription, TEXT_OF(Description)},
      {L"Uном", 10, kNoSlot, NUMBER_OF(VarUnom, 4)},
      {L"Климат.условия", 10, S::SlotClimaExecution, TEXT_OF(ClimaExecution),
       L"Климатические условия и категория применения по ГОСТ 15150"},
      {L"УФ-стойкость", 10, kNoSlot, TEXT_OF(UVProtect)},
      {L"Т экспл.", 10, kNoSlot, TEXT_OF(TWorkRange)},
      {L"Класс пож.опасности", 10, kNoSlot, TEXT_OF(FireData4)},
      {L"Нераспространение горения", 10, kNoSlot, TEXT_OF(FireProtRate)},
      {L"Огнестройкость", 10, kNoSlot, TEXT_OF(FireData6),
       L"Огнестройкость: время, в течение которого кабель сохраняет свои свойства"},
      {L"Корроз.активность", 10, kNoSlot, TEXT_OF(FireData8),
       L"Корроз.активность: степень выделения галогенов и других коррозионных веществ"},
      {L"Токсичность", 10, kNoSlot, TEXT_OF(FirePropagation),
       L"Токсичность: кол-во полимерного материала к ед. объема горения, приводящий к гибели 50% подопытных "
       L"животных, г/м3\nС увеличением показателя, токсичность падает"},
      {L"Дымовыделение", 10, kNoSlot, TEXT_OF(FireData7),
       L"Дымовыделение: величина снижения светопропускаемости, %"},
      {L"Проводник", 10, kNoSlot, TEXT_OF(ConductNat)},
      {L"Состав", 10, kNoSlot, TEXT_OF(WireStructure)},
      {L"Форма", 10, kNoSlot, TEXT_OF(ConductForm)},
      {L"К", 10, kNoSlot, INT_OF(Count)},
      {L"К1", 10, kNoSlot, INT_OF(Count1)},
      {L"К2", 5, kNoSlot, INT_OF(Count2)},
      {L"Q", 10, kNoSlot, [](const CBaseLepSet& s) { return FormatDouble(s.Q, 3); }},
      {L"Q1", 10, kNoSlot, NUMBER_OF(Q1, 3)},
      {L"Q2", 10, kNoSlot, NUMBER_OF(Q2, 3)},
      {L"R20", kResistDivisor, kNoSlot, RESIST_OF(RC20)},
      {L"R20-1", kResistDivisor, kNoSlot, RESIST_OF(RC20_1)},
      {L"R20-2", kResistDivisor, kNoSlot, RESIST_OF(RC20_2)},
      {L"Изоляция", 10, kNoSlot, TEXT_OF(IzolNat)},
      {L"Н изол.", 10, kNoSlot, NUMBER_OF(IzolH, 3)},
      {L"Тдоп", 10, kNoSlot, NUMBER_OF(LongTDop, 2)},
      {L"Экран", 10, kNoSlot, TEXT_OF(ScreenNat)},
      {L"Q экрана", 10, kNoSlot, NUMBER_OF(ScreenQ, 3)},
      {L"R20 экрана", kResistDivisor, kNoSlot, RESIST_OF(ScreenRC20)},
      {L"Броня", 10, kNoSlot, TEXT_OF(ArmorNat)},
      {L"R20 брони", kResistDivisor, kNoSlot, RESIST_OF(ArmorRC20)},
      {L"Оболочка", 10, kNoSlot, TEXT_OF(CoveringNat)},
      {L"R20 оболочки", kResistDivisor, kNoSlot, RESIST_OF(CoverRC20)},
      {L"X50", kResistDivisor, kNoSlot, RESIST_OF(X50)},
      {L"Диаметр/Ширина", 5, kNoSlot, NUMBER_OF(SizeB1, 3)},
      {L"Высота", 5, kNoSlot, NUMBER_OF(SizeH1, 3)},
      {L"Масса", 5, kNoSlot, TEXT_OF(Weight)},
      {L"Радиус", 5, kNoSlot, TEXT_OF(BendingRadius)},
      {L"Производитель", 10, S::SlotFactory, TEXT_OF(Factory)},
      {L"Страна", 10, S::SlotCountry, TEXT_OF(Country)},
      {L"Каталог", 10, S::SlotCatalog, TEXT_OF(Catalog)},
      {L"Номер", 10, S::SlotCatalogNumber, TEXT_OF(CatalogNumber)},
      {L"Стандарт", 10, S::SlotStandard, TEXT_OF(Standard)},
      {L"Номер записи", 1000, S::SlotRecordNumber, nullptr},
  };
  return columns;
}

#undef TEXT_OF
#undef INT_OF
#undef NUMBER_OF
#undef RESIST_OF

}  // namespace

void CopyLepSetData(CBaseLepSet& target, const CBaseLepSet& source) {
  static_cast<CSchemeElemSet&>(target) = source;
  static_cast<CConnectionDopCatalogData&>(target) = source;
  target.IDopNormDocList = source.IDopNormDocList;
  target.TShort1sIDopNormDocList = source.TShort1sIDopNormDocList;
}

BEGIN_MESSAGE_MAP(CLineSelectDialog, CSchemeElemSelectDialog)
  ON_BN_CLICKED(IDC_ADD_RECORD, &CLineSelectDialog::OnAddRecord)
  ON_BN_CLICKED(IDC_CHANGE_RECORD, &CLineSelectDialog::OnChangeRecord)
  ON_BN_CLICKED(IDC_DELETE_RECORD, &CLineSelectDialog::OnDeleteRecord)
END_MESSAGE_MAP()

CLineSelectDialog::CLineSelectDialog(CConnectionSelectOwner* pOwner, const wchar_t* kind, CWnd* pParent)
    : CSchemeElemSelectDialog(IDD_ELEM_SELECT, pParent), m_pLineOwner(pOwner), m_LineSet(nullptr, kLepKindLine),
      m_strKind(kind) {}

BOOL CLineSelectDialog::OnInitDialog() {
  CConnectionSelectOwner& owner = *m_pLineOwner;
  CConnectionElemData& line = *owner.m_pLine;
  // The base reads the class and its tables from the owner's element data.
  owner.m_ElemData = line;
  m_pSchemeOwner = &owner;
  m_pSchemeSet = &m_LineSet;
  if (!CSchemeElemSelectDialog::OnInitDialog()) return TRUE;

  const std::vector<Column>& columns = Cable() ? CableColumns() : LineColumns();
  for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
    const Column& c = columns[i];
    int unused = -1;
    const CString title = c.title;
    const bool left = title == L"Класс" || title == L"Стандарт";
    m_List.InsertColumnByShare(i, c.title, c.slot >= 0 ? m_nSlots[c.slot] : unused, left ? LVCFMT_LEFT : LVCFMT_CENTER,
                               c.divisor, i);
    m_List.m_Hints.Add(c.hint ? c.hint : c.slot >= 0 ? c.title : L"");
  }

  m_LineSet.m_pDatabase = &owner.m_ElemDb;
  m_LineSet.m_strRecClass = m_strKind;
  MakeCatalogFilter(line);
  g_strSQL.Format(L"%s And (Seria='%s' OR '%s'='Все серии') ORDER BY Count,Q", line.CatalogFilter.GetString(),
                  SqlText(line.Seria).GetString(), SqlText(owner.m_strSeriaSelection).GetString());
  if (!OpenPropertyTable()) return TRUE;
  FillList();
  FinishListFill();
  return TRUE;
}

void CLineSelectDialog::FillList() {
  m_List.DeleteAllItems();
  if (!m_LineSet.IsOpen()) return;
  const CConnectionElemData& line = *m_pLineOwner->m_pLine;
  const CConnectionsChangeDialog defaults;
  const LineCatalogStates states = CatalogStatesOf(defaults);
  const std::vector<Column>& columns = Cable() ? CableColumns() : LineColumns();
  int row = 0;
  for (m_LineSet.MoveFirst(); !m_LineSet.IsEOF(); m_LineSet.MoveNext(), ++row) {
    if (IsLineCatalogEqual(line, m_LineSet, states)) m_nCurrentRow = row;
    m_List.InsertItem(row, m_LineSet.ClassName);
    for (int i = 1; i < static_cast<int>(columns.size()); ++i)
      m_List.SetItemText(row, i, columns[i].cell ? columns[i].cell(m_LineSet) : FormatInt(row));
  }
}

void CLineSelectDialog::OnOK() {
  if (!SelectCurrentRecord(&m_LineSet)) return;
  CopyChosenRow();
  m_LineSet.Close();
  m_pLineOwner->m_nFromCatalog = 1;
  CSchemeElemSelectDialog::OnOK();
}

void CLineSelectDialog::CopyChosenRow() {
  CConnectionElemData& d = *m_pLineOwner->m_pLine;
  const CBaseLepSet& s = m_LineSet;
  d.CElemCatalogData::SetDefault();
  d.Seria = s.Seria;
  d.Mark = s.Mark;
  if (Cable()) {
    d.Description = s.Description;
    d.Unom = d.VarUnom = s.VarUnom;
    d.ConstUnom = s.ConstUnom;
    d.ClimaExecution = s.ClimaExecution;
    d.UVProtect = s.UVProtect;
    d.TWorkRange = s.TWorkRange;
    d.FireData4 = s.FireData4;
    d.FireProtRate = s.FireProtRate;
    d.FireData6 = s.FireData6;
    d.FireData8 = s.FireData8;
    d.FirePropagation = s.FirePropagation;
    d.FireData7 = s.FireData7;
    d.WireStructure = s.WireStructure;
  } else {
    d.Unom = d.VarUnom = d.ConstUnom = s.Unom;
  }
  d.ConductNat = s.ConductNat;
  d.ConductForm = s.ConductForm;
  d.Count = s.Count, d.Count1 = s.Count1, d.Count2 = s.Count2;
  d.Q = s.Q, d.Q1 = s.Q1, d.Q2 = s.Q2;
  d.RC20 = s.RC20, d.RC20_1 = s.RC20_1, d.RC20_2 = s.RC20_2;
  d.IzolNat = s.IzolNat;
  d.LongTDop = s.LongTDop;
  d.ScreenQ = s.ScreenQ;
  d.ScreenRC20 = s.ScreenRC20;
  d.CoveringNat = s.CoveringNat;
  d.CoverRC20 = s.CoverRC20;
  d.X50 = s.X50;
  d.SizeB1 = s.SizeB1;
  if (Cable()) {
    d.ScreenNat = s.ScreenNat;
    d.ArmorNat = s.ArmorNat;
    d.ArmorRC20 = s.ArmorRC20;
    d.SizeH1 = s.SizeH1;
    d.Weight = s.Weight;
    d.BendingRadius = s.BendingRadius;
  } else {
    d.CConnectionDopCatalogData::X = s.CConnectionDopCatalogData::X;
    d.CoverX = s.CoverX;
    d.ScreenX = s.ScreenX;
    d.LoopX = s.LoopX, d.LoopZ = s.LoopZ, d.LoopX1 = s.LoopX1, d.LoopZ1 = s.LoopZ1;
    d.LoopX2 = s.LoopX2, d.LoopZ2 = s.LoopZ2, d.LoopCoverX = s.LoopCoverX, d.LoopCoverZ = s.LoopCoverZ;
    d.LoopScreenX = s.LoopScreenX, d.LoopScreenZ = s.LoopScreenZ;
  }
  d.WeightValue = s.WeightValue;
  d.Factory = s.Factory;
  d.Country = s.Country;
  d.Catalog = s.Catalog;
  d.CatalogNumber = s.CatalogNumber;
  d.Standard = s.Standard;
  m_pLineOwner->m_ElemData = d;
}

void CLineSelectDialog::OnAddRecord() {
  CBaseLepSet added(&m_pLineOwner->m_ElemDb, kLepKindLine);
  added.m_strRecClass = m_strKind;
  int row = 0;
  if (!BeginAddRecord(&added, row)) return;
  FillRowCatalogColumns(&m_LineSet, row);
  CopyLepSetData(added, m_LineSet);
  UpdateRecord(&added, TRUE, Cable() ? CString(L"РБД Кабели и провода") : m_strEditTable);
  added.Close();
}

void CLineSelectDialog::OnChangeRecord() {
  int row = 0;
  if (!MoveToSelectedRecord(&m_LineSet, row)) return;
  if (!EditRecord(&m_LineSet)) return;
  FillRowCatalogColumns(&m_LineSet, row);
  UpdateRecord(&m_LineSet, FALSE, m_pLineOwner->m_pLine->CatalogTable);
  m_pLineOwner->OpenCatalogSet();
}

void CLineSelectDialog::OnDeleteRecord() {
  DeleteSelectedRecord(&m_LineSet);
  FillList();
}
