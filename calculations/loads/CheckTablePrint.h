#pragma once
// The least of the report table services the checks print through until the reports are built: the table of
// a drawing template of the document templates folder placed at a point the user gives, its first data row
// (the row whose first cell reads "СД", that cell then blanked) filled with the rows, a row appended with
// the height of the last one when the table has too few.

#include <vector>

#include "catalogue/ReportTable.h"
#include "platform/mfc/String.h"

class NcDbTable;

// False when the template (its ".dwg" or the same name with ".dxf") or its table is not found, or no point
// is given; the missing template is reported as "Не найден шаблон таблицы %s".
bool PrintCheckTableFromTemplate(const CString& templateName, const CString& documentName,
                                 const std::vector<std::vector<CString>>& rows);
