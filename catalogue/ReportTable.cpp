#include "catalogue/ReportTable.h"

#include "catalogue/InsertReportDialog.h"
#include "platform/nrx/NcDbTable.h"

NcDbTable* GetReportTable(CInsertReportDialog&, int& firstRow) {
  firstRow = 0;
  return nullptr;
}

int FindTableDataRow(NcDbTable& table) {
  for (std::uint32_t r = 0; r < table.numRows(); ++r) {
    if (table.textString(r, 0) != L"СД") continue;
    table.setTextString(r, 0, L"   ");
    return static_cast<int>(r);
  }
  int row = static_cast<int>(table.numRows()) - 1;
  NextTableRow(table, row);
  return row;
}

void NextTableRow(NcDbTable& table, int& row) {
  if (row + 1 >= static_cast<int>(table.numRows())) {
    const double height = row >= 0 ? table.rowHeight(static_cast<std::uint32_t>(row)) : 8.0;
    table.insertRows(table.numRows(), height > 0 ? height : 8.0);
  }
  ++row;
}
