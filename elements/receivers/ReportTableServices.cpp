/*
 * Supplies the room schedule with a placed table and its next free row through two replaceable
 * function pointers. The default insertion clones a table out of a template drawing, asks for a
 * point, finds the first data row and hands the table to model space. The pointers live in one
 * static set that starts with the defaults, and callers reach it through GetReportTableServices.
 */
#include "elements/receivers/ReportTableServices.h"

#include <memory>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSideDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbTable.h"
#include "shell/Globals.h"

namespace {

// A copy of the first table of the drawing; null when it has none or cannot be read.
std::unique_ptr<NcDbTable> TemplateTable(const CString& path) {
  auto* side = new NcDbDatabase(false, true);
  std::unique_ptr<NcDbTable> copy;
  if (ncdbReadSideDatabase(side, path, kSideReadShared) == kSideStatusOk) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(side->modelSpaceId(), NcDb::kForRead);
    if (ms) {
      for (NcDbObjectId id : ms->entityIds()) {
        NcDbObjectPointer<NcDbTable> table(id, NcDb::kForRead);
        if (!table) continue;
        copy.reset(NcDbTable::cast(table->clone()));
        // The clone still names the template's layer and linetype, which go with the template drawing.
        if (copy) copy->setDatabaseDefaults(ncdbHostApplicationServices()->workingDatabase());
        break;
      }
    }
  }
  // Runs after a failed read too. The object pointers above have left their scope by now, so
  // nothing of the side drawing is still open when it goes.
  ncdbDeleteSideDatabase(side);
  return copy;
}

void DefaultNextTableRow(NcDbTable* table, int& row) {
  if (!table) return;
  // In a table of 5 rows, row 4 appends a copy-formatted row and becomes 5, while row 2 just
  // becomes 3. A row of -1 moves to 0 without growth.
  if (row + 1 >= static_cast<int>(table->numRows()) && row >= 0)
    table->insertRowsAndInherit(table->numRows(), static_cast<std::uint32_t>(row));
  ++row;
}

NcDbTable* DefaultInsertTableTemplate(const CString& templateName, int& firstRow) {
  std::unique_ptr<NcDbTable> table = TemplateTable(g_strDocTemplPath + L"\\" + templateName);
  if (!table || table->numRows() == 0 || table->numColumns() == 0) {
    CString text;
    text.Format(L"Не найден шаблон таблицы %s", templateName.GetString());
    AfxMessageBox(text, MB_OK);
    return nullptr;
  }
  ads_point at = {0, 0, 0};
  if (GetPointInput(nullptr, L"\nТОЧКА ВСТАВКИ-->", 0, at) != RTNORM) return nullptr;
  table->setPosition({at[0], at[1], at[2]});
  firstRow = -1;
  for (std::uint32_t r = 0; r < table->numRows() && firstRow < 0; ++r)
    if (table->textString(r, 0) == L"СД") {
      table->setTextString(r, 0, L"");
      firstRow = static_cast<int>(r);
    }
  // Without a marker cell the data starts in a new row under the last: 3 template rows give
  // firstRow 3.
  if (firstRow < 0) {
    firstRow = static_cast<int>(table->numRows()) - 1;
    DefaultNextTableRow(table.get(), firstRow);
  }
  NcDbTable* placed = table.get();
  // Until the append succeeds the unique_ptr owns the table and frees it on failure; afterwards
  // the drawing owns it, hence the release.
  if (!AppendToModelSpace(placed)) return nullptr;
  table.release();
  return placed;
}

ReportTableServices Defaults() {
  ReportTableServices s;
  s.InsertTableTemplate = DefaultInsertTableTemplate;
  s.NextTableRow = DefaultNextTableRow;
  return s;
}

ReportTableServices& Current() {
  static ReportTableServices services = Defaults();
  return services;
}

}  // namespace

const ReportTableServices& GetReportTableServices() { return Current(); }

ReportTableServices SetReportTableServices(const ReportTableServices& services) {
  // A copy taken before the change, so passing it back restores both calls.
  ReportTableServices before = Current();
  if (services.InsertTableTemplate) Current().InsertTableTemplate = services.InsertTableTemplate;
  if (services.NextTableRow) Current().NextTableRow = services.NextTableRow;
  return before;
}

void ResetReportTableServices() { Current() = Defaults(); }
