// DrawLightTehVed: the conditions dialog, the picked rooms, the document class row of the picked template,
// and the statement written into a workbook or a drawing table, logged in "LighttehvedReport.txt".
#include "catalogue/KVRecordset.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "elements/receivers/RoomRecords.h"
#include "lighting/calculation/LightStatement.h"
#include "lighting/photometry/curves/CurveReport.h"
#include "platform/mfc/DialogStyles.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"
#include "reports/common/DocClassSet.h"
#include "reports/common/ExcelOutput.h"
#include "reports/common/ReportTable.h"
#include "reports/common/StampFill.h"
#include "shell/Globals.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

class WorkbookOutput : public LightStatementOutput {
 public:
  WorkbookOutput(const CDocClassSet& layout, const ExcelStampColumns& stamps, CWorksheet& sheet)
      : m_layout(layout), m_stamps(stamps), m_sheet(sheet) {
    StartExcelPages(layout, m_page);
  }
  void Room(const LightRoomTexts& c) override {
    const int first = m_page.nRow;
    Cell(1, c[0]);
    Cell(2, c[1]);
    WriteExcelColumnText(c[2], m_layout, 3, m_layout.m_DocColumn[2], m_page, m_layout.m_endL1num, m_stamps,
                         m_layout.m_DocStartColumn, m_layout.m_DocEndColumn, m_sheet);
    m_nameLast = m_page.nRow;
    m_page.nRow = first;
    for (int n = 4; n <= 6; ++n) Cell(n, c[n - 1]);
  }
  void Group(const LightGroupTexts& c) override {
    for (int n = 7; n <= 16; ++n) Cell(n, c[n - 7]);
    ++m_page.nRow;
    Break();
  }
  void RoomEnd() override {
    // No groups, or a name that wraps past them: the next room starts below the name.
    if (m_nameLast < m_page.nRow) return;
    m_page.nRow = m_nameLast + 1;
    Break();
  }
  int Pages() const { return m_page.nPage; }

 private:
  void Cell(int n, const CString& text) {
    const CString& column = m_layout.m_DocColumn[n - 1];
    if (!column.IsEmpty()) SetExcelCell(text, column, m_page.nRow, m_sheet);
  }
  void Break() {
    CheckExcelPageBreak(m_sheet, m_page, m_layout.m_endL1num, m_stamps, m_layout.m_DocStartColumn,
                        m_layout.m_DocEndColumn);
  }
  const CDocClassSet& m_layout;
  const ExcelStampColumns& m_stamps;
  CWorksheet& m_sheet;
  ExcelPageState m_page;
  int m_nameLast = 0;
};

class TableOutput : public LightStatementOutput {
 public:
  TableOutput(NcDbTable* table, int row) : m_table(table), m_row(row) {}
  void Room(const LightRoomTexts& c) override {
    for (int k = 0; k < 6; ++k) Cell(k, c[k]);
  }
  void Group(const LightGroupTexts& c) override {
    for (int k = 0; k < 10; ++k) Cell(6 + k, c[k]);
    NextTableRow(m_table, m_row);
  }
  void RoomEnd() override { NextTableRow(m_table, m_row); }

 private:
  void Cell(int column, const CString& text) {
    m_table->setTextString(static_cast<std::uint32_t>(m_row), static_cast<std::uint32_t>(column), text);
  }
  NcDbTable* m_table;
  int m_row;
};

// The reference count the release leaves.
unsigned long Release(COleDispatchDriver& object) {
  LPDISPATCH p = object.DetachDispatch();
  return p ? p->Release() : 0;
}

void LogRelease(CCurveReport& report, const wchar_t* what, COleDispatchDriver& object) {
  CString line;
  line.Format(L"%s: код=%lu\n", what, Release(object));
  report.Log(line);
}

// The picked rooms, sorted; empty after the message of the case.
LightRoomList PickRooms(CCurveReport& report) {
  ncutPrintf(L"\nУКАЖИТЕ ПОМЕЩЕНИЯ-->");
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не указаны графические примитивы");
    report.Log(L"Не указаны графические примитивы\n");
    return {};
  }
  ElemFilterTexts filter;
  filter.kind = kRoomClass;
  resbuf* rooms = GetElemList(nullptr, ss, false, 0, filter, false, {});
  ncedSSFree(ss);
  if (!rooms) {
    AfxMessageBox(L"Не указаны помещения");
    report.Log(L"\nНе указаны помещения");
    return {};
  }
  LightRoomList list = MakeLightRoomList(rooms);
  FreeRb(rooms);
  return list;
}

// The rows into the output; the rooms without a zone. A database error of the method is told and ends the
// rows there.
int WriteRows(const LightRoomList& rooms, LightStatementOutput& output, CCurveReport& report) {
  try {
    return WriteLightStatement(rooms, output, [&](const CString& line) { report.Log(line); });
  } catch (CDBException* e) {
    CString text;
    text.Format(L"Ошибка базы данных при расчёте коэффициента использования: %s", e->m_strError.GetString());
    e->Delete();
    AfxMessageBox(text);
    return 0;
  }
}

// The statement into a workbook of the template; false when there is none.
bool WriteWorkbook(const CString& docName, const CDocClassSet& layout, const LightRoomList& rooms,
                   CCurveReport& report, int& missing) {
  ExcelStampColumns stamps;
  if (!FillExcelStampColumns(layout, stamps)) return false;
  ExcelDocument doc;
  if (!OpenDocTemplate(docName, doc)) {
    report.Log(L"Ненорма при получении указтелей на приложение Excel, книги и листы:");
    return false;
  }
  RunExcelOutput([&] {
    FillFirstPageTitleBlock(kLightStatementClass, layout, stamps, doc.sheet);
    WorkbookOutput output(layout, stamps, doc.sheet);
    missing = WriteRows(rooms, output, report);
    if (stamps.HasTitleBlock()) {
      CString pages;
      pages.Format(L"%d", output.Pages());
      SetExcelCell(pages, stamps.slot[10], layout.m_MainRecFormat == 3 ? layout.m_endL1 - 5 : layout.m_endL1 - 4,
                   doc.sheet);
    }
  });
  // The workbook stays open for the user; the references go.
  LogRelease(report, L"Закрытие листа", doc.sheet);
  LogRelease(report, L"Закрытие листов", doc.sheets);
  LogRelease(report, L"Закрытие книги", doc.book);
  LogRelease(report, L"Закрытие книг", doc.books);
  return true;
}

}  // namespace

bool OpenLightStatementLayout(CDocClassSet& layout, const CString& docName) {
  if (!OpenDocClassRows(layout, kLightStatementClass, docName)) return false;
  if (!layout.IsEOF()) return true;
  CString text;
  text.Format(L"В таблице \"Классы документов\" нет строки класса \"%s\" с шаблоном \"%s\". Ведомость не сформирована",
              kLightStatementClass, docName.GetString());
  AfxMessageBox(text);
  return false;
}

void DrawLightTehVed() {
  CTemporaryResourceOverride resources;
  CLightListConditionDialog dlg;
  dlg.m_strDocClass = kLightStatementClass;
  if (dlg.DoModal() != IDOK) return;
  CCurveReport report(L"\\LighttehvedReport.txt", true);
  const LightRoomList rooms = PickRooms(report);
  if (rooms.empty()) return;
  CDocClassSet layout(&g_db);
  if (!OpenLightStatementLayout(layout, dlg.m_strDocName)) return;
  int missing = 0;
  if (dlg.m_nDocKind == 0) {
    if (!WriteWorkbook(dlg.m_strDocName, layout, rooms, report, missing)) return;
  } else if (dlg.m_nDocKind == 1) {
    int row = 0;
    NcDbTable* table = GetReportTable(dlg, row);
    if (!table) return;
    TableOutput output(table, row);
    missing = WriteRows(rooms, output, report);
    table->close();
  } else {
    LightStatementOutput nowhere;
    missing = WriteRows(rooms, nowhere, report);
  }
  layout.Close();
  report.Log(L"Закрытие таблицы \"Классы документов\": выполнено\n");
  report.Log(L"Конец выдачи СТВ\n");
  if (missing > 0)
    AfxMessageBox(L"У некоторых помещений отсутствют расчетные зоны. Светотехнические ведомости по ним не сформированы");
}

// ---- The dialog template -----------------------------------------------------------------------------------

void AddLightStatementResources(HINSTANCE module) {
  using namespace KvDialogStyle;
  if (KvFindDialogTemplate(module, IDD_LIGHT_LIST_CONDITION)) return;
  constexpr DWORD kList = WS_VISIBLE | WS_TABSTOP | WS_BORDER | WS_VSCROLL | WS_HSCROLL;
  // The templates' list ends above the caption of the external files.
  std::vector<KvDialogItem> items = ReportDialogHeadItems(393, 144);
  items.insert(items.end(),
               {{IDC_REPORT_FILES, L"ListBox", kList | LBS_EXTENDEDSEL, L"", {140, 156, 330, 206}},
                {-1, L"Static", kStatic, L"Внешние файлы", {140, 146, 330, 156}},
                {IDC_REPORT_ADD_FILES, L"Button", kPush, L"Добавить", {335, 156, 393, 170}},
                {IDC_REPORT_REMOVE_FILES, L"Button", kPush, L"Удалить", {335, 174, 393, 188}},
                {-1, L"Static", kStatic, L"Группы слоёв документов", {7, 218, 200, 228}},
                {IDC_REPORT_LAYER_GROUPS, L"ComboBox", kCombo, L"", {7, 230, 200, 330}},
                {IDOK, L"Button", kPush | BS_DEFPUSHBUTTON, L"Принять", {200, 250, 270, 264}},
                {IDCANCEL, L"Button", kPush, L"Отказаться", {280, 250, 350, 264}},
                {IDC_LIGHT_LIST_HELP, L"Button", kPush, L"&?", {360, 250, 393, 264}}});
  KvAddDialogTemplate(module, {IDD_LIGHT_LIST_CONDITION, L"IDD_LIGHT_LIST_CONDITION", kLightStatementClass, kDialog,
                               {0, 0, 400, 272}, std::move(items)});
}
