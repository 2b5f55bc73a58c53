#pragma once
// The commands re (reads the line-data workbook through the spreadsheet program's automation and keeps
// nothing) and smls (gives a picked multiline the busbar trunking's multiline style).

#include "platform/mfc/String.h"

class CWorksheet;

// The line-data workbook of the installation: LineData.xlsx in its DocTempl folder.
CString LineDataWorkbookPath();

// The sheet's first 104 column names (A to CZ); re reads the first 62 (A to BJ).
const wchar_t* LineDataColumnName(int index);

// Reads the cells A2 to BJ799 of the sheet, row by row; the number of those not empty.
long ReadLineDataCells(CWorksheet& sheet);

void ReadLineDataWorkbook();
void SetBusbarMlineStyle();

// Hooks both into the command table (keys "re" and "smls").
void InstallReSmlsHandlers();
