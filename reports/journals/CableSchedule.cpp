#include "reports/journals/CableSchedule.h"

#include <algorithm>
#include <map>
#include <vector>

#include "calculations/loads/ElemValues.h"
#include "calculations/loads/LepLength.h"
#include "connections/data/InsertConnectionDialog.h"
#include "connections/data/LepCompositionText.h"
#include "connections/data/LineLabelTexts.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbRealText.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdSelection.h"
#include "reports/common/DocClassSet.h"
#include "reports/common/ExcelOutput.h"
#include "reports/common/ReportNumbers.h"
#include "reports/common/ReportTable.h"
#include "reports/common/StampFill.h"
#include "reports/common/SumProbe.h"
#include "shell/Globals.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// The first 19 document columns are read: the labels and 18 series.
constexpr int kLoadedDocColumns = 19;
constexpr int kMaxSeries = 20;
// A drawing table holds the labels and 16 series.
constexpr int kTableColumns = 17;
constexpr int kSeriesHeaderRow = 5;

NcDbObjectId IdOf(const resbuf* rb) {
  NcDbObjectId id;
  if (rb->restype == RTENAME) ncdbGetObjectId(id, rb->resval.rlname);
  return id;
}

bool IsDesigned(NcDbObjectId id) {
  int designed = 0;
  GetElemInt(id, L"KVE_CONDITION", 68, designed);
  return designed != 0;
}

// The designed flag and, for a designed connection, the probe; the records are closed again before the
// length is taken.
bool ReadDesignedProbe(NcDbObjectId id, CInsertConnectionDialog& probe) {
  CElemRecordSet recs(id);
  int designed = 0;
  recs.GetInt(L"KVE_CONDITION", 68, designed);
  if (designed == 0) return false;
  ReadConnectionProbe(probe, probe.m_Lep, recs);
  return true;
}

// What the equality test compares first, cheaply: the conductor groups and the series.
bool SameGroupsAndSeries(const CInsertConnectionDialog& row, const CInsertConnectionDialog& probe) {
  const CConnectionElemData &a = row.m_Lep, &b = probe.m_Lep;
  return a.Q == b.Q && a.Q1 == b.Q1 && a.Q2 == b.Q2 && a.Count == b.Count && a.Count1 == b.Count1 &&
         a.Count2 == b.Count2 && row.Seria == probe.Seria;
}

std::unique_ptr<SumRecNode> NewRow(NcDbObjectId id, double quantity) {
  auto row = std::make_unique<SumRecNode>();
  auto* holder = new CInsertConnectionDialog();
  row->m_pElem = holder;
  row->m_pSchemeElem = holder;
  row->m_pConnection = &holder->m_Lep;
  holder->ReadElemData(id, id, true);
  row->m_dQuantity = quantity;
  return row;
}

// Whether the new row goes before the row: its main and second groups no larger in count and section.
bool GoesBefore(const CInsertConnectionDialog& added, const CInsertConnectionDialog& row) {
  const CConnectionElemData &a = added.m_Lep, &r = row.m_Lep;
  return a.Count <= r.Count && a.Count1 <= r.Count1 && a.Q <= r.Q && a.Q1 <= r.Q1;
}

double ConnectionLength(const ads_name name, const CString& allMethods, const CStringArray& chosenMethods) {
  if (allMethods == kAllLayingMethods) return GetLepLength(name, true, 0, L"");
  // A typed length is the whole cable's: it counts once, under the first chosen method it is laid under.
  const bool typed = !ElemFlag(name, L"KVE_CONDITION", 70);
  double length = 0;
  for (int i = 0; i < chosenMethods.GetSize(); ++i) {
    const double part = GetLepLength(name, true, 467, chosenMethods[i].GetString());
    if (typed && part > 0) return part;
    length += part;
  }
  return length;
}

// The series column k (from 1) of the class row: DocColumn k + 1, empty past the loaded columns.
CString SeriesColumn(const CDocClassSet& layout, int k) {
  return k + 1 <= kLoadedDocColumns ? layout.m_DocColumn[k] : CString();
}

CString RealText(double value, int precision) {
  wchar_t text[kNcdbRealTextMax] = {};
  ncdbRToS(value, 2, precision, text);
  return text;
}

CString TableTitle(const CString& allMethods, const CStringArray& chosenMethods) {
  if (allMethods == kAllLayingMethods) return kCableScheduleClass;
  CString joined;
  for (int i = 0; i < chosenMethods.GetSize(); ++i) {
    if (i > 0) joined += L"/";
    joined += chosenMethods[i];
  }
  return CString(L"Ведомость кабелей и проводов для условий прокладки ") + joined;
}

int SeriesIndex(const std::vector<CString>& series, const CString& text) {
  return static_cast<int>(std::find(series.begin(), series.end(), text) - series.begin()) + 1;
}

// The layout row of the class and template; false after telling why there is none.
bool OpenLayout(CDocClassSet& layout, const CString& docName) {
  if (!OpenDocClassRows(layout, kCableScheduleClass, docName)) return false;
  if (!layout.IsEOF()) return true;
  CString text;
  text.Format(L"В таблице \"Классы документов\" нет строки класса \"%s\" с шаблоном \"%s\". Ведомость не сформирована",
              kCableScheduleClass, docName.GetString());
  AfxMessageBox(text);
  return false;
}

// Every series needs a column of its own in the workbook.
bool SeriesFitWorkbook(const CDocClassSet& layout, int seriesCount) {
  if (seriesCount > kMaxSeries) {
    AfxMessageBox(L"Количество серий ЛЭП больше максимального количества колонок шаблонов - 20");
    return false;
  }
  int columns = 0;
  for (int k = 1; k <= seriesCount; ++k)
    if (!SeriesColumn(layout, k).IsEmpty()) ++columns;
  if (seriesCount > columns) {
    AfxMessageBox(L"Количество серий ЛЭП больше количества колонок выбранного шаблона");
    return false;
  }
  return true;
}

void WriteWorkbook(const CDocClassSet& layout, const ExcelStampColumns& stamps, const CableScheduleRows& rows,
                   const std::vector<CString>& series, CWorksheet& sheet) {
  ExcelPageState page;
  StartExcelPages(layout, page);
  --page.nRow;
  // The series' columns by series number, and one more, where a row of an unknown series goes.
  std::vector<CString> columns(series.size() + 2);
  for (std::size_t k = 1; k < columns.size(); ++k) columns[k] = SeriesColumn(layout, static_cast<int>(k));
  // The series' names in their header row, and each label's row, are written as rows: the cells of columns
  // that follow each other at once.
  std::vector<ExcelRowCell> cells;
  for (std::size_t k = 1; k <= series.size(); ++k)
    if (!columns[k].IsEmpty()) cells.push_back({series[k - 1], columns[k]});
  SetExcelRowCells(cells, kSeriesHeaderRow, sheet);
  FillFirstPageTitleBlock(kCableScheduleClass, layout, stamps, sheet);
  CString previous;
  // The lengths of the current worksheet row, by series: rows of one label and series add up, and the row is
  // written, its label first, once the next label or the end comes.
  std::map<int, double> written;
  std::vector<CString> quantities;
  bool labelled = false;  // the current row began with its label
  auto writeRow = [&] {
    cells.clear();
    quantities.clear();
    quantities.reserve(written.size());
    if (labelled) cells.push_back({previous, layout.m_DocColumn[0]});
    for (const auto& [k, sum] : written) cells.push_back({quantities.emplace_back(CableScheduleQuantity(sum)), columns[k]});
    SetExcelRowCells(cells, page.nRow, sheet);
  };
  for (const auto& row : rows) {
    const CString label = CableScheduleLabel(RowConnection(*row));
    if (label != previous) {
      writeRow();
      ++page.nRow;
      CheckExcelPageBreak(sheet, page, layout.m_endL1num, stamps, layout.m_DocStartColumn, layout.m_DocEndColumn);
      previous = label;
      labelled = true;
      written.clear();
    }
    const int k = SeriesIndex(series, RowConnection(*row).Seria);
    if (columns[static_cast<std::size_t>(k)].IsEmpty()) {
      AfxMessageBox(L"Не хватает длины шаблона");
      continue;
    }
    written[k] += row->m_dQuantity;
  }
  writeRow();
  EndExcelPages(page, layout.m_DocStartColumn, layout.m_DocEndColumn, sheet);
  // The sheet count, wherever the class gives its column.
  if (!stamps.slot[10].IsEmpty()) SetExcelCell(RealText(page.nPage, 0), stamps.slot[10], layout.m_endL1 - 4, sheet);
}

void WriteTable(NcDbTable* table, int row, const CString& title, const CableScheduleRows& rows,
                const std::vector<CString>& series) {
  table->setTextString(0, 0, title);
  for (std::size_t k = 1; k <= series.size(); ++k)
    table->setTextString(2, static_cast<std::uint32_t>(k), series[k - 1]);
  CString previous;
  for (const auto& r : rows) {
    const CString label = CableScheduleLabel(RowConnection(*r));
    if (label != previous) {
      table->setTextString(static_cast<std::uint32_t>(row), 0, label);
      previous = label;
    }
    const int k = SeriesIndex(series, RowConnection(*r).Seria);
    if (k + 1 > kTableColumns) AfxMessageBox(L"Не хватает длины шаблона");
    else table->setTextString(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(k), CableScheduleQuantity(r->m_dQuantity));
    NextTableRow(table, row);
  }
}

// The selection's cable connections; null after the message of the case.
resbuf* SelectCableElems() {
  AfxMessageBox(L"Укажите фрагмент чертежа или весь чертёж");
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не выбраны примитивы");
    return nullptr;
  }
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Соединение";
  filter.kind = L"Кабельное изделие";
  resbuf* elems = GetElemList(nullptr, ss, false, 1, filter, false, {});
  ncedSSFree(ss);
  if (!elems) AfxMessageBox(L"Не выбраны кабельные изделия");
  return elems;
}

}  // namespace

void WriteCableSchedule(CCabVedConditionDialog& dlg, const CableScheduleRows& rows) {
  const std::vector<CString> series = CableScheduleSeries(rows);
  CDocClassSet layout(&g_db);
  if (!OpenLayout(layout, dlg.m_strDocName)) return;
  if (dlg.m_nDocKind == 0) {
    ExcelStampColumns stamps;
    if (!FillExcelStampColumns(layout, stamps) || !SeriesFitWorkbook(layout, static_cast<int>(series.size()))) return;
    ExcelDocument doc;
    if (!OpenDocTemplate(dlg.m_strDocName, doc)) return;
    RunExcelOutput([&] { WriteWorkbook(layout, stamps, rows, series, doc.sheet); });
  } else if (dlg.m_nDocKind == 1) {
    int row = 0;
    double textHeight = 0;
    NcDbTable* table = GetReportTable(dlg, row, textHeight);
    if (!table) return;
    WriteTable(table, row, TableTitle(dlg.m_strAllMethods, dlg.m_astrChosenMethods), rows, series);
    table->close();
  }
}

// ---- The dialog --------------------------------------------------------------------------------------------

CCabVedConditionDialog::CCabVedConditionDialog(CWnd* pParent) : CInsertReportDialog(IDD_CAB_VED_CONDITION, pParent) {}

CCabVedConditionDialog::~CCabVedConditionDialog() = default;

void CCabVedConditionDialog::DoDataExchange(CDataExchange* pDX) {
  CInsertReportDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_CAB_VED_METHODS, m_listLayingMethods);
}

BOOL CCabVedConditionDialog::OnInitDialog() {
  CInsertReportDialog::OnInitDialog();
  for (int i = 0; i < m_astrLayingMethods.GetSize(); ++i) m_listLayingMethods.AddString(m_astrLayingMethods[i]);
  return TRUE;
}

void CCabVedConditionDialog::OnOK() {
  const int checked = CheckReportData();
  m_astrChosenMethods.RemoveAll();
  m_strAllMethods.Empty();
  bool chosen = false;
  for (int i = 0; i < m_listLayingMethods.GetCount(); ++i) {
    if (m_listLayingMethods.GetSel(i) <= 0) continue;
    chosen = true;
    CString text;
    m_listLayingMethods.GetText(i, text);
    if (text == kAllLayingMethods) m_strAllMethods = kAllLayingMethods;
    m_astrChosenMethods.Add(text);
  }
  if (!chosen) {
    AfxMessageBox(L"Не выбраны способы прокладки");
    return;
  }
  if (checked == 1) CCommonInsertDialog::OnOK();
}

// ---- The rows ----------------------------------------------------------------------------------------------

const CInsertConnectionDialog& RowConnection(const SumRecNode& row) {
  return static_cast<const CInsertConnectionDialog&>(*row.m_pSchemeElem);
}

std::vector<CString> CableScheduleLayingMethods(const resbuf* elems) {
  std::vector<CString> methods = {kAllLayingMethods};
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    const NcDbObjectId id = IdOf(rb);
    if (id.isNull() || !IsDesigned(id)) continue;
    std::vector<CString> texts;
    GetLepLayingText(id, texts, true, 467);
    for (const CString& t : texts)
      if (std::find(methods.begin(), methods.end(), t) == methods.end()) methods.push_back(t);
  }
  return methods;
}

void SumCableScheduleRows(const resbuf* elems, const CString& allMethods, const CStringArray& chosenMethods,
                          CableScheduleRows& rows) {
  // Only what the equality test compares is read of each connection; a new row reads its holder whole.
  CInsertConnectionDialog probe;
  for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
    const NcDbObjectId id = IdOf(rb);
    if (id.isNull() || !ReadDesignedProbe(id, probe)) continue;
    const double length = ConnectionLength(rb->resval.rlname, allMethods, chosenMethods);
    auto same = std::find_if(rows.begin(), rows.end(), [&](const std::unique_ptr<SumRecNode>& row) {
      return SameGroupsAndSeries(RowConnection(*row), probe) && IsSameConnectionData(*row, probe, probe.m_Lep);
    });
    if (same != rows.end()) {
      (*same)->m_dQuantity += length;
      continue;
    }
    auto row = NewRow(id, length);
    const CInsertConnectionDialog& added = RowConnection(*row);
    auto before = std::find_if(rows.begin(), rows.end(), [&](const std::unique_ptr<SumRecNode>& r) {
      return GoesBefore(added, RowConnection(*r));
    });
    rows.insert(before, std::move(row));
  }
}

std::vector<CString> CableScheduleSeries(const CableScheduleRows& rows) {
  std::vector<CString> series;
  for (const auto& row : rows) {
    const CString& s = RowConnection(*row).Seria;
    if (std::find(series.begin(), series.end(), s) == series.end()) series.push_back(s);
  }
  return series;
}

CString CableScheduleLabel(const CInsertConnectionDialog& lep) {
  const CConnectionElemData& l = lep.m_Lep;
  CString label = FormatLepComposition(l.LabelFormat, CString(), l.Q, l.Q1, l.Q2, l.Count + l.Count1 + l.Count2, 1,
                                       l.Count, l.Count1, l.Count2);
  return label + L" - " + RealText(lep.VarUnom, 2);
}

CString CableScheduleQuantity(double quantity) { return FineNumberText(quantity); }

// ---- The command -------------------------------------------------------------------------------------------

void DrawCabelVed() {
  CTemporaryResourceOverride resources;
  resbuf* elems = SelectCableElems();
  if (!elems) return;
  CCabVedConditionDialog dlg;
  for (const CString& m : CableScheduleLayingMethods(elems)) dlg.m_astrLayingMethods.Add(m);
  dlg.m_strDocClass = kCableScheduleClass;
  if (dlg.DoModal() != IDOK) {
    FreeRb(elems);
    return;
  }
  CableScheduleRows rows;
  SumCableScheduleRows(elems, dlg.m_strAllMethods, dlg.m_astrChosenMethods, rows);
  FreeRb(elems);
  if (rows.empty()) {
    AfxMessageBox(L"Ведомость кабелей и проводов: Не сформирован список пректируемых кабельных изделий");
    return;
  }
  WriteCableSchedule(dlg, rows);
}

// ---- The dialog template -----------------------------------------------------------------------------------

void AddCableScheduleResources(HINSTANCE module) {
  using namespace KvDialogStyle;
  if (KvFindDialogTemplate(module, IDD_CAB_VED_CONDITION)) return;
  constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL;
  std::vector<KvDialogItem> items = ReportDialogHeadItems(393, 150);
  items.insert(items.end(), {
                {IDC_REPORT_FILES, L"ListBox", kList | LBS_EXTENDEDSEL, L"", {140, 156, 270, 206}},
                {IDC_REPORT_ADD_FILES, L"Button", kPush, L"Добавить", {140, 210, 200, 224}},
                {IDC_REPORT_REMOVE_FILES, L"Button", kPush, L"Удалить", {205, 210, 265, 224}},
                {-1, L"Static", kStatic, L"Способы прокладки", {280, 154, 393, 164}},
                {IDC_CAB_VED_METHODS, L"ListBox", kList | LBS_MULTIPLESEL, L"", {280, 166, 393, 300}},
                {IDC_REPORT_LAYER_GROUPS, L"ComboBox", kCombo, L"", {7, 230, 200, 330}},
                {-1, L"Static", kStatic, L"Начальный номер строк с данными АКАД-таблицы", {7, 262, 200, 272}},
                {IDC_REPORT_START_ROW, L"Edit", kEdit, L"", {205, 260, 265, 274}},
                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {200, 308, 270, 322}},
                {IDCANCEL, L"Button", kPush, L"Отказаться", {280, 308, 350, 322}}});
  KvAddDialogTemplate(module, {IDD_CAB_VED_CONDITION, L"IDD_CAB_VED_CONDITION", kCableScheduleClass, kDialog,
                               {0, 0, 400, 330}, std::move(items)});
}
