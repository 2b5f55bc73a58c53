#pragma once
// The drawing table a report prints into: a new one inserted from the chosen template's drawing, or one the
// user picks in the drawing when the template stands for an installed table; and the step to the next row.

class CInsertReportDialog;
class NcDbTable;

// The table open for writing (the caller closes it) with its first data row counted from 0; null after
// telling the user why there is none.
NcDbTable* GetReportTable(CInsertReportDialog& dlg, int& firstRow);

// The next row to fill: when row is the table's last, one row like it (height and cell formats, empty
// texts) is appended first.
void NextTableRow(NcDbTable& table, int& row);

// The first data row of a template table: the row whose first cell reads "СД", that cell blanked; the row
// after the last (appended) when none is marked.
int FindTableDataRow(NcDbTable& table);
