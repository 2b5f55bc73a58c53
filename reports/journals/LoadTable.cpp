#include "reports/journals/LoadTable.h"

#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbTable.h"
#include "reports/common/DocClassSet.h"
#include "reports/common/ExcelOutput.h"
#include "reports/common/ReportTable.h"
#include "reports/common/StampFill.h"
#include "reports/journals/LoadTableRows.h"
#include "shell/FieldValidation.h"
#include "shell/Globals.h"
#include "shell/NumberTexts.h"
#include "shell/TemporaryResourceOverride.h"

BEGIN_MESSAGE_MAP(CLoadTableConditionDialog, CInsertReportDialog)
END_MESSAGE_MAP()

namespace {

// The distribution devices of the working drawing, in the drawing's order.
resbuf* CollectDistribDevices() {
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Устройство распределения и управления";
  return GetElemList(ncdbHostApplicationServices()->workingDatabase(), false, 0, filter, false);
}

// Each node's rows in turn, built into one list that is handed on and then reused: the table is written node
// by node, never held whole.
template <class Write>
void ForEachNodeRows(const CLoadTableConditionDialog& dlg, bool workbook, Write write) {
  resbuf* devices = CollectDistribDevices();
  {
    const CDistribDevicePlaces places(devices);
    const LoadTableSettings& settings = GetLoadTableSettings();
    LoadTableRows rows;
    for (const LoadNode* node : *dlg.m_pNodes) {
      rows.clear();
      BuildLoadNodeRows(*node, places.Enclosing(node->elem), settings, workbook, rows);
      write(rows);
    }
  }
  FreeRb(devices);
}

// The workbook rows a row takes: a wrapped name one for each of its lines.
int WorkbookRowCount(const LoadTableRow& row, const CDocClassSet& layout) {
  if (row.bBlank || !row.bWrapped) return 1;
  return static_cast<int>(ExcelColumnLines(CString(row.Text()), layout, 2).size());
}

// A heading goes down with what it heads: when the headings from `at` on and the first row under them do not
// fit in what is left of the page, the page ends before them. A run taller than a whole page begins where it
// is.
void KeepHeadingWithItsRow(const LoadTableRow* at, const LoadTableRow* end, const CDocClassSet& layout,
                           const ExcelStampColumns& stamps, ExcelPageState& page, CWorksheet& sheet) {
  int needed = 0;
  const LoadTableRow* row = at;
  for (; row != end && row->bKeepWithNext; ++row) needed += WorkbookRowCount(*row, layout);
  if (row != end) needed += WorkbookRowCount(*row, layout);
  KeepExcelLinesOnPage(needed, layout, page, stamps, sheet);
}

void WriteWorkbook(const CLoadTableConditionDialog& dlg, const CDocClassSet& layout, const ExcelStampColumns& stamps,
                   CWorksheet& sheet) {
  FillFirstPageTitleBlock(kLoadTableClass, layout, stamps, sheet);
  ExcelPageState page;
  StartExcelPages(layout, page);
  const CString& nameColumn = layout.m_DocColumn[1];
  ForEachNodeRows(dlg, true, [&](const LoadTableRows& rows) {
    for (const LoadTableRow& row : rows) {
      if (row.bKeepWithNext) KeepHeadingWithItsRow(&row, rows.end(), layout, stamps, page, sheet);
      if (!row.bBlank) {
        if (row.bWrapped)
          WriteExcelColumnText(CString(row.Text()), layout, 2, nameColumn, page, layout.m_endL1num, stamps,
                               layout.m_DocStartColumn, layout.m_DocEndColumn, sheet);
        else
          SetExcelCell(CString(row.Text()), nameColumn, page.nRow, sheet);
        std::vector<CString> values;
        std::vector<ExcelRowCell> cells;
        values.reserve(LoadTableRow::kColumns);
        for (int n = 3; n <= LoadTableRow::kColumns; ++n)
          if (!row.Value(n).empty()) cells.push_back({values.emplace_back(row.Value(n)), layout.m_DocColumn[n - 1]});
        SetExcelRowCells(cells, page.nRow, sheet);
      }
      ++page.nRow;
      CheckExcelPageBreak(sheet, page, layout.m_endL1num, stamps, layout.m_DocStartColumn, layout.m_DocEndColumn);
    }
  });
  EndExcelPages(page, layout.m_DocStartColumn, layout.m_DocEndColumn, sheet);
  if (!stamps.slot[10].IsEmpty()) SetExcelCell(FormatInt(page.nPage), stamps.slot[10], layout.m_endL1 - 4, sheet);
}

void WriteTable(CLoadTableConditionDialog& dlg) {
  int r = 0;
  double height = 0;
  NcDbTable* table = GetReportTable(dlg, r, height);
  if (!table) return;
  const int columns = static_cast<int>(table->numColumns());
  ForEachNodeRows(dlg, false, [&](const LoadTableRows& rows) {
    for (const LoadTableRow& row : rows) {
      if (!row.bBlank) {
        table->setAlignment(static_cast<std::uint32_t>(r), 1, row.bHeading ? NcDb::kMiddleCenter : NcDb::kMiddleLeft);
        SetTableCellText(table, r, 1, CString(row.Text()), height);
        for (int n = 3; n <= LoadTableRow::kColumns && n <= columns; ++n)
          if (!row.Value(n).empty()) SetTableCellText(table, r, n - 1, CString(row.Value(n)), height);
      }
      NextTableRow(table, r);
    }
  });
  table->close();
}

}  // namespace

// ---- The dialog --------------------------------------------------------------------------------------------

CLoadTableConditionDialog::CLoadTableConditionDialog(CWnd* pParent)
    : CInsertReportDialog(IDD_LOAD_TABLE_CONDITION, pParent) {}

CLoadTableConditionDialog::~CLoadTableConditionDialog() = default;

void CLoadTableConditionDialog::DoDataExchange(CDataExchange* pDX) {
  CInsertReportDialog::DoDataExchange(pDX);
  // Thresholds of the phases' imbalance, in percent.
  DDX_Number(pDX, IDC_LOAD_TABLE_GROUP_IMBALANCE, m_dGroupImbalancePercent, KvDomain::NonNegative);
  DDX_Number(pDX, IDC_LOAD_TABLE_NODE_IMBALANCE, m_dNodeImbalancePercent, KvDomain::NonNegative);
  DDX_Check(pDX, IDC_LOAD_TABLE_APPLICABILITY, m_bShowStructureApplicability);
}

BOOL CLoadTableConditionDialog::OnInitDialog() {
  CInsertReportDialog::OnInitDialog();
  return TRUE;
}

void CLoadTableConditionDialog::OnOK() {
  // The thresholds first, strictly: a refused one keeps the dialog and the settings as they are.
  double group = 0, node = 0;
  if (!CheckEditNumber(GetDlgItem(IDC_LOAD_TABLE_GROUP_IMBALANCE), L"по группе (подгруппе)", 0.0, group) ||
      !CheckEditNumber(GetDlgItem(IDC_LOAD_TABLE_NODE_IMBALANCE), L"по узлу", 0.0, node))
    return;
  if (CheckReportData() != 1) return;
  LoadTableSettings& settings = GetLoadTableSettings();
  settings.dGroupImbalancePercent = m_dGroupImbalancePercent;
  settings.dNodeImbalancePercent = m_dNodeImbalancePercent;
  settings.bShowStructureApplicability = m_bShowStructureApplicability;
  CCommonInsertDialog::OnOK();
}

// ---- The table ---------------------------------------------------------------------------------------------

void DrawLoadTable(CLoadTableConditionDialog& dlg) {
  if (!dlg.m_pNodes || (dlg.m_nDocKind != 0 && dlg.m_nDocKind != 1)) return;
  CDocClassSet layout(&g_db);
  if (!OpenDocClassRows(layout, kLoadTableClass, dlg.m_strDocName) || layout.IsEOF()) return;
  if (dlg.m_nDocKind == 0) {
    ExcelStampColumns stamps;
    if (!FillExcelStampColumns(layout, stamps)) return;
    ExcelDocument doc;
    if (!OpenDocTemplate(dlg.m_strDocName, doc)) return;
    if (RunExcelOutput([&] { WriteWorkbook(dlg, layout, stamps, doc.sheet); }))
      AfxMessageBox(L"Окончание вывода данных в Excel");
  } else {
    WriteTable(dlg);
  }
}

int MakeLoadTable(const std::vector<LoadNode*>& nodes) {
  CTemporaryResourceOverride resources;
  CLoadTableConditionDialog dlg;
  const LoadTableSettings& settings = GetLoadTableSettings();
  dlg.m_dGroupImbalancePercent = settings.dGroupImbalancePercent;
  dlg.m_dNodeImbalancePercent = settings.dNodeImbalancePercent;
  dlg.m_bShowStructureApplicability = settings.bShowStructureApplicability;
  dlg.m_pNodes = &nodes;
  dlg.m_strDocClass = kLoadTableClass;
  if (dlg.DoModal() != IDOK) return 0;
  DrawLoadTable(dlg);
  return 1;
}

// ---- The dialog template -----------------------------------------------------------------------------------

void AddLoadTableResources(HINSTANCE module) {
  using namespace KvDialogStyle;
  if (KvFindDialogTemplate(module, IDD_LOAD_TABLE_CONDITION)) return;
  constexpr DWORD kReport = WS_VISIBLE | WS_TABSTOP | WS_BORDER | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL;
  KvAddDialogTemplate(
      module,
      {IDD_LOAD_TABLE_CONDITION, L"IDD_LOAD_TABLE_CONDITION", L"Настройки Таблицы нагрузок", kDialog,
       {0, 0, 420, 300},
       {{-1, L"Static", kStatic, L"М шаблона", {7, 9, 57, 19}},
        {IDC_REPORT_TEMPLATE_SCALE, L"Edit", kEdit, L"", {60, 7, 120, 21}},
        {-1, L"Static", kStatic, L"М док-та", {140, 9, 190, 19}},
        {IDC_REPORT_DOC_SCALE, L"ComboBox", kCombo, L"", {195, 7, 275, 127}},
        {IDC_INSERT_DOC_SCALE_HELP, L"Button", kPush, L"&?", {280, 7, 300, 21}},
        {-1, L"Static", kStatic, L"Шаблоны документов", {7, 28, 207, 38}},
        {IDC_REPORT_TEMPLATES, L"SysListView32", kReport, L"", {7, 40, 413, 130}},
        {-1, L"Static", kStatic, L"Группы слоёв документов", {7, 136, 137, 146}},
        {IDC_REPORT_LAYER_GROUPS, L"ComboBox", kCombo, L"", {7, 148, 137, 248}},
        {-1, L"Static", kStatic, L"Начальный номер строк с данными", {7, 168, 137, 178}},
        {IDC_REPORT_START_ROW, L"Edit", kEdit, L"", {7, 180, 67, 194}},
        {-1, L"Static", kStatic,
         L"Величины неравенства мощностей в фазах, при которой выполняется пофазное представление данных, %",
         {145, 136, 413, 156}},
        {-1, L"Static", kStatic, L"по группе (подгруппе)", {145, 162, 265, 172}},
        {IDC_LOAD_TABLE_GROUP_IMBALANCE, L"Edit", kEdit, L"", {270, 160, 330, 174}},
        {-1, L"Static", kStatic, L"по узлу", {145, 180, 265, 190}},
        {IDC_LOAD_TABLE_NODE_IMBALANCE, L"Edit", kEdit, L"", {270, 178, 330, 192}},
        {IDC_LOAD_TABLE_APPLICABILITY, L"Button", kCheck, L"отображать применительность к группе сооружений",
         {145, 200, 413, 210}},
        {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {270, 276, 340, 290}},
        {IDCANCEL, L"Button", kPush, L"Отказаться", {345, 276, 413, 290}}}});
}
