#include "calculations/loads/CheckTablePrint.h"

#include "platform/nrx/NcDbTable.h"
#include "reports/common/InsertReportDialog.h"
#include "reports/common/ReportTable.h"

namespace {

bool PrintThroughReportDialog(const CString& documentName, const std::vector<std::vector<CString>>& rows) {
  CInsertReportDialog dlg(IDD_CHECK_REPORT);
  dlg.m_strDocClass = documentName;
  if (dlg.DoModal() != IDOK) return false;
  int row = 0;
  if (!GetReportTableForDialog(dlg, row)) return false;
  for (const std::vector<CString>& cells : rows) {
    for (std::size_t c = 0; c < cells.size() && c < dlg.m_pTable->numColumns(); ++c)
      SetReportTableCell(dlg, row, static_cast<int>(c), cells[c]);
    NextTableRow(dlg.m_pTable, row);
  }
  dlg.m_pTable->close();
  dlg.m_pTable = nullptr;
  return true;
}

}  // namespace

bool PrintCheckTableFromTemplate(const CString& templateName, const CString& documentName,
                                 const std::vector<std::vector<CString>>& rows) {
  if (!documentName.IsEmpty()) return PrintThroughReportDialog(documentName, rows);
  int row = 0;
  NcDbTable* table = InsertTableTemplate(templateName, row);
  if (!table) return false;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (i > 0) NextTableRow(table, row);
    for (std::size_t c = 0; c < rows[i].size() && c < table->numColumns(); ++c)
      table->setTextString(static_cast<std::uint32_t>(row), static_cast<std::uint32_t>(c), rows[i][c]);
  }
  table->close();
  return true;
}
