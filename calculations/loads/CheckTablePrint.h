#pragma once
// The printed tables of the checks. The cable check by short-circuit heating prints through its report
// dialog (20016) into a table of the document class it names, a template placed or a table picked; the
// current-transformer check into its template fitted into a region of the drawing.

#include <vector>

#include "platform/mfc/String.h"

enum { IDD_CHECK_REPORT = 20016 };

// documentName empty: the template's table placed by InsertTableTemplate, a row moved to before each row
// after the first; otherwise the report dialog of that document class, each row followed by the step to the
// next. False when no table was filled.
bool PrintCheckTableFromTemplate(const CString& templateName, const CString& documentName,
                                 const std::vector<std::vector<CString>>& rows);
