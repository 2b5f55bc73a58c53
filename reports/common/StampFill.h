#pragma once
// The title blocks of workbook pages from the drawing's stamp records: the dictionaries "ШТАМП_Ф3" and
// "ШТАМП_Ф5" of the named-objects dictionary, each with the records "ШТАМП11" to "ШТАМП15" whose texts (a
// value may end in "$" and a text height) fill the cells of the form's grid. Each fill writes its cells in
// the columns of the title-block column table at rows counted up from the bottom row given; a value the
// drawing lacks is written empty. 0 when the drawing has no stamp dictionary of the form (nothing written).

#include "platform/excel/Excel.h"
#include "platform/mfc/String.h"

class CDocClassSet;
struct ExcelStampColumns;

inline constexpr const wchar_t* kStampF3 = L"ШТАМП_Ф3";
inline constexpr const wchar_t* kStampF5 = L"ШТАМП_Ф5";

// The first page's title block of form 3 (rows bottom-11 to bottom-1) or form 5 (bottom-8 to bottom-1),
// with the document's title in its cell.
int FillExcelStampF3(const CString& title, CWorksheet& sheet, const ExcelStampColumns& columns, int bottom);
int FillExcelStampF5(const CString& title, CWorksheet& sheet, const ExcelStampColumns& columns, int bottom);
// The first page of a report: its title block in the class row's form (3, else 5) at the row's endL1, and the
// sheet number "1" four rows above it; nothing when the document has no title block.
void FillFirstPageTitleBlock(const CString& title, const CDocClassSet& layout, const ExcelStampColumns& columns,
                             CWorksheet& sheet);
// A following page's title block: its two change rows (bottom-3, bottom-2) and the designation.
int FillExcelNextStampF3(CWorksheet& sheet, const ExcelStampColumns& columns, int bottom);
int FillExcelNextStampF5(CWorksheet& sheet, const ExcelStampColumns& columns, int bottom);
