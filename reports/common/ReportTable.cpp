/*
 * Gets an open table for a report to print into, picked by the user or made from a template
 * drawing, and finds the row where data starts. The template routes resolve the drawing's path,
 * insert and explode it, open the last entity as a table, then blank its marked cell. Insertion at
 * a scale goes through a service held in one static structure, which must be installed first;
 * fitting into a region runs the host's commands directly. Callers then alternate between moving
 * to the next row and writing cells.
 */
#include "reports/common/ReportTable.h"

#include <cmath>

#include "drawingdata/Geometry.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "reports/common/InsertReportDialog.h"
#include "shell/Globals.h"
#include "shell/UgoPreview.h"

namespace {

// Built on the first call, so a service can be installed during start-up whatever the order of
// static initialization.
ReportTableServices& Current() {
  static ReportTableServices services;
  return services;
}

void Tell(const wchar_t* format, const CString& name) {
  CString text;
  text.Format(format, name.GetString());
  AfxMessageBox(text, MB_OK);
}

// The template's drawing in the document templates folder; empty after "Не найден шаблон таблицы %s".
CString TemplatePath(const CString& templateName) {
  const CString path = g_strDocTemplPath + L"\\" + templateName;
  if (DrawingFileExists(path)) return path;
  Tell(L"Не найден шаблон таблицы %s", templateName);
  return CString();
}

// The entity opened as a table for writing; null when it is none.
NcDbTable* OpenTable(const ads_name ename) {
  NcDbObjectId id;
  if (ncdbGetObjectId(id, ename) != Nc::eOk) return nullptr;
  NcDbObject* object = nullptr;
  if (ncdbOpenObject(object, id, NcDb::kForWrite) != Nc::eOk) return nullptr;
  if (NcDbTable* table = NcDbTable::cast(object)) return table;
  // The object is already open for writing here, so one that is no table must be closed before
  // null is returned, or it would stay open.
  object->close();
  return nullptr;
}

// Sets row only on success. The dialog counts rows from 1 and the table from 0, so the default
// start row 4 gives row 3.
NcDbTable* PickInstalledTable(CInsertReportDialog& dlg, int& row) {
  ads_name picked;
  ads_point at;
  if (ncedEntSel(L"\nУКАЖИТЕ ТАБЛИЦУ", picked, at) != RTNORM) {
    AfxMessageBox(L"Ошибки при указании примитива", MB_OK);
    return nullptr;
  }
  NcDbTable* table = OpenTable(picked);
  if (!table) {
    AfxMessageBox(L"Указанный примитив не является таблицей", MB_OK);
    return nullptr;
  }
  dlg.m_bInstalledTable = 1;
  row = dlg.m_nStartRow - 1;
  return table;
}

// The template inserted through the scheme subsystem and exploded: its table, or null (the failed insertion
// told on the command line).
NcDbTable* InsertTemplateTable(const CString& templateName, double scale, const CString& layer) {
  const CString path = TemplatePath(templateName);
  if (path.IsEmpty()) return nullptr;
  ads_name last = {0, 0};
  const ReportTableServices& services = Current();
  // A service that was not installed ends the same way as a failed insertion: a command line
  // message and null.
  if (!services.InsertTemplate || !services.InsertTemplate(templateName, path, scale, layer, last)) {
    ncutPrintf(L"\nОшибки при вставке таблицы %s", templateName.GetString());
    return nullptr;
  }
  return OpenTable(last);
}

// The marked row of a placed template; false, the table closed, after "В таблице нет строк данных".
bool TakeMarkedRow(NcDbTable* table, int& row, double* textHeight) {
  // On failure row and textHeight keep their values, and the caller must not touch the table
  // again. The height comes from column 0 of the marked row; callers with no use for it pass null.
  const int marked = FindMarkedTableRow(*table);
  if (marked < 0) {
    AfxMessageBox(L"В таблице нет строк данных", MB_OK);
    table->close();
    return false;
  }
  row = marked;
  if (textHeight) *textHeight = table->textHeight(static_cast<std::uint32_t>(marked), 0);
  return true;
}

// Exact comparison works because the mark is assigned, not computed. Z is not looked at.
bool IsUnsetPoint(const ads_point p) { return p[0] == kUnsetCoord && p[1] == kUnsetCoord; }

// The object pointer closes the block table on return, so it is not held open while the insert
// command runs.
bool BlockDefined(const CString& name) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return false;
  NcDbObjectPointer<NcDbBlockTable> blocks(db->blockTableId(), NcDb::kForRead);
  return blocks && blocks->has(name.GetString());
}

}  // namespace

const ReportTableServices& GetReportTableServices() { return Current(); }

// A null member leaves the installed one in force, so passing back an empty earlier set does not
// uninstall anything; ResetReportTableServices does that.
ReportTableServices SetReportTableServices(const ReportTableServices& services) {
  const ReportTableServices before = Current();
  if (services.InsertTemplate) Current().InsertTemplate = services.InsertTemplate;
  return before;
}

void ResetReportTableServices() { Current() = ReportTableServices(); }

int FindMarkedTableRow(NcDbTable& table) {
  for (std::uint32_t r = 0; r < table.numRows(); ++r) {
    if (table.textString(r, 0) != L"СД") continue;
    // Blanking the mark at once keeps it out of the finished report. It also means a second search
    // of the same table passes over this row.
    table.setTextString(r, 0, L"   ");
    return static_cast<int>(r);
  }
  return -1;
}

NcDbTable* GetReportTable(CInsertReportDialog& dlg, int& row, double& textHeight) {
  if (dlg.IsInstalledTable()) return PickInstalledTable(dlg, row);
  NcDbTable* table = InsertTemplateTable(dlg.m_strDocName, dlg.m_dBlockScale, dlg.m_sLayer);
  // TakeMarkedRow has already closed the table when it returns false, so null can be returned
  // without closing it here.
  if (!table || !TakeMarkedRow(table, row, &textHeight)) return nullptr;
  return table;
}

NcDbTable* GetReportTable(CInsertReportDialog& dlg, int& row) {
  double height = 0;
  return GetReportTable(dlg, row, height);
}

bool GetReportTableForDialog(CInsertReportDialog& dlg, int& row) {
  if (dlg.IsInstalledTable()) {
    dlg.m_pTable = PickInstalledTable(dlg, row);
    return dlg.m_pTable != nullptr;
  }
  dlg.m_pTable = InsertTemplateTable(dlg.m_strDocName, dlg.m_dBlockScale, dlg.m_sLayer);
  if (!dlg.m_pTable) return false;
  // Searches by itself instead of calling FindMarkedTableRow, so that the mark is blanked through
  // SetReportTableCell. That needs m_pTable to be set beforehand.
  for (std::uint32_t r = 0; r < dlg.m_pTable->numRows(); ++r) {
    if (dlg.m_pTable->textString(r, 0) != L"СД") continue;
    row = static_cast<int>(r);
    SetReportTableCell(dlg, row, 0, L"   ");
    return true;
  }
  AfxMessageBox(L"В таблице нет строк данных", MB_OK);
  dlg.m_pTable->close();
  // Cleared after closing, so a later SetReportTableCell does nothing instead of writing to a
  // closed table.
  dlg.m_pTable = nullptr;
  return false;
}

void SetReportTableCell(CInsertReportDialog& dlg, int row, int column, const CString& text) {
  // Negative indexes are stopped before the cast to unsigned, which would turn -1 into 4294967295.
  if (!dlg.m_pTable || row < 0 || column < 0) return;
  dlg.m_pTable->setTextString(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(column), text);
}

NcDbTable* InsertTableTemplate(const CString& templateName, int& row) {
  ads_point at = {kUnsetCoord, kUnsetCoord, kUnsetCoord};
  // Any answer but a point restores all three marks, which sends PlaceTemplateInRegion down the
  // branch where the user places the block.
  if (GetPointInput(nullptr, L"\nТОЧКА ВСТАВКИ-->", 0, at) != RTNORM) at[0] = at[1] = at[2] = kUnsetCoord;
  return PlaceTemplateInRegion(templateName, row, at);
}

NcDbTable* PlaceTemplateInRegion(const CString& templateName, int& row, const ads_point point) {
  const CString path = TemplatePath(templateName);
  if (path.IsEmpty()) return nullptr;
  AfxMessageBox(L"Задайте координаты Х области, куда следует вписать шаблон документа", MB_OK);
  ads_point p1, p2;
  if (GetPointInput(nullptr, L"\nНАЧАЛЬНАЯ ТОЧКА-->", 0, p1) != RTNORM) return nullptr;
  if (GetPointInput(p1, L"\nКОНЕЧНАЯ ТОЧКА-->", 0, p2) != RTNORM) return nullptr;
  // Only the X distance counts, and the points may be given in either order: 300 then 100 gives a
  // width of 200.
  const double width = std::fabs(p2[0] - p1[0]);
  if (!(width > 0)) {
    AfxMessageBox(L"Ширина области равна нулю: шаблон документа не вписан", MB_OK);
    return nullptr;
  }

  // A block the drawing already holds is inserted as it is, without the question of redefining it.
  CString block = templateName;
  // The name=path form makes the insert command load the definition from that file under the
  // template's name.
  if (!BlockDefined(templateName)) block.Format(L"%s=%s", templateName.GetString(), path.GetString());
  ads_name before = {0, 0};
  // In an empty drawing this fails and before stays zero, so the comparison below still recognizes
  // a new entity.
  ncdbEntLast(before);
  const int rc = IsUnsetPoint(point)
                     ? ncedCommandS(RTSTR, L"_INSERT", RTSTR, block.GetString(), RTSTR, PAUSE, RTREAL, 1.0, RTREAL,
                                    1.0, RTREAL, 0.0, 0)
                     : ncedCommandS(RTSTR, L"_INSERT", RTSTR, block.GetString(), RTPOINT, point, RTREAL, 1.0, RTREAL,
                                    1.0, RTREAL, 0.0, 0);
  ads_name ref = {0, 0};
  // The command can return normally without inserting anything; an unchanged last entity shows
  // that. Without this test an older entity would be scaled and exploded.
  if (rc != RTNORM || ncdbEntLast(ref) != RTNORM || (ref[0] == before[0] && ref[1] == before[1])) {
    ncutPrintf(L"\nОшибки при вставке таблицы %s", templateName.GetString());
    return nullptr;
  }
  NcGePoint3d lower, upper;
  GetEntExtents(ref, lower, upper);
  const double own = std::fabs(upper.x - lower.x);
  if (!(own > 0)) {
    // A template without width cannot be fitted: nothing of it stays in the drawing.
    ncdbEntDel(ref);
    Tell(L"Шаблон таблицы %s не имеет ширины и не может быть вписан в область", templateName);
    return nullptr;
  }
  ads_point base = {point[0], point[1], point[2]};
  // When the user placed the block, its insertion point is not known here, so the upper left
  // corner of its extents stays fixed during scaling. A given point is itself the fixed point.
  if (IsUnsetPoint(point)) base[0] = lower.x, base[1] = upper.y, base[2] = 0;
  // The factor brings the block's own width to the region's: a region 420 wide and a template 210
  // wide give 2. Height grows by the same factor.
  ncedCommandS(RTSTR, L"_SCALE", RTENAME, ref, RTSTR, L"", RTPOINT, base, RTREAL, width / own, 0);
  ncedCommandS(RTSTR, L"_EXPLODE", RTENAME, ref, RTSTR, L"", 0);
  ads_name last = {0, 0};
  // Exploding replaces the reference with its parts, so the last entity is looked up again; the
  // table must be the last part made.
  if (ncdbEntLast(last) != RTNORM) return nullptr;
  NcDbTable* table = OpenTable(last);
  if (!table || !TakeMarkedRow(table, row, nullptr)) return nullptr;
  return table;
}

NcDbTable* PlaceTableTemplate(const CString& templateName, int& row, double scale, double& textHeight) {
  NcDbTable* table = InsertTemplateTable(templateName, scale, CString());
  if (!table || !TakeMarkedRow(table, row, &textHeight)) return nullptr;
  return table;
}

void NextTableRow(NcDbTable* table, int& row) {
  if (!table) return;
  // Only a row that is exactly the last one adds a row. With 10 rows, row 9 inserts row 10 and
  // moves to it, while row 3 just becomes 4.
  if (row >= 0 && static_cast<std::uint32_t>(row) + 1 == table->numRows()) {
    const auto r = static_cast<std::uint32_t>(row);
    table->insertRowsAndInherit(r + 1, r);
    for (std::uint32_t c = 0; c < table->numColumns(); ++c) table->setTextString(r + 1, c, L"  ");
  }
  ++row;
}

void SetTableCellText(NcDbTable* table, int row, int column, const CString& text, double textHeight) {
  if (!table || row < 0 || column < 0) return;
  const auto r = static_cast<std::uint32_t>(row), c = static_cast<std::uint32_t>(column);
  table->setTextString(r, c, text);
  // A height of zero or less leaves the cell's own. GetReportTable does not set the height for a
  // picked table, so callers should start it at 0 to keep that table's heights.
  if (textHeight > 0) table->setTextHeight(r, c, textHeight);
}
