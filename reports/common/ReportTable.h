#pragma once
// The drawing tables reports print into: a table the user picks in the drawing, a table template (a drawing
// of the document templates folder) inserted at the dialog's template scale or fitted into a region, its
// first data row (the row whose first cell reads "СД"), rows appended as the report grows, and cell texts.
// Every table returned is open for writing; the caller closes it.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/Resbuf.h"

class CInsertReportDialog;
class NcDbTable;

// What the report tables ask of the scheme subsystem, built after them: the template drawing inserted as
// the named block at the scale on the layer (empty: the current one) where the user places it, and
// exploded; last is the last entity made, the template's table. False when nothing was inserted. Installed
// at start-up; without it no template is placed.
struct ReportTableServices {
  bool (*InsertTemplate)(const CString& blockName, const CString& path, double scale, const CString& layer,
                         ads_name last) = nullptr;
};
const ReportTableServices& GetReportTableServices();
// Installs the non-null members; returns what was in force before.
ReportTableServices SetReportTableServices(const ReportTableServices& services);
void ResetReportTableServices();

// The output table of a report dialog: for an installed table the one the user picks ("\nУКАЖИТЕ
// ТАБЛИЦУ"), its row the dialog's start row less one and the text height left as it was; otherwise the
// template inserted at the dialog's template scale on its layer, its row the marked one, the text height
// that of the marked cell. Null after telling the user why there is none.
NcDbTable* GetReportTable(CInsertReportDialog& dlg, int& row, double& textHeight);
NcDbTable* GetReportTable(CInsertReportDialog& dlg, int& row);
// The same kept in the dialog's m_pTable (the marked cell blanked through SetReportTableCell); false after
// a message.
bool GetReportTableForDialog(CInsertReportDialog& dlg, int& row);
// Writes the text into a cell of the dialog's table (nothing without one).
void SetReportTableCell(CInsertReportDialog& dlg, int row, int column, const CString& text);

// Asks "\nТОЧКА ВСТАВКИ-->" (none: the user places the template while inserting it), then fits the template
// into a region (PlaceTemplateInRegion).
NcDbTable* InsertTableTemplate(const CString& templateName, int& row);
// Asks the X extent of the region, inserts the template drawing at the point (the unset point: the user
// places it), scales it to the region's width about its upper left corner and explodes it into its table.
NcDbTable* PlaceTemplateInRegion(const CString& templateName, int& row, const ads_point point);
// Inserts the template at the scale where the user places it; the text height of its marked cell.
NcDbTable* PlaceTableTemplate(const CString& templateName, int& row, double scale, double& textHeight);

// Moves to the next data row; on the table's last row one row is appended first, of its height, each cell
// with the text style and text height of the cell above and the text "  ". Nothing for a null table.
void NextTableRow(NcDbTable* table, int& row);
// The cell's text, then its text height.
void SetTableCellText(NcDbTable* table, int row, int column, const CString& text, double textHeight);

// The row whose first cell reads exactly "СД", that cell then "   "; -1 when none is marked.
int FindMarkedTableRow(NcDbTable& table);
