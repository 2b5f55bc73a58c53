#pragma once
// The drawing table a report prints into: a new one inserted from the chosen template's drawing, or one the
// user picks in the drawing when the template stands for an installed table; its first data row; the step to
// the next row.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

class CInsertReportDialog;
class NcDbTable;

// What the later subsystems install at load. The reports subsystem may take over the whole table getter and
// the row step (null: the least forms of this file); the scheme subsystem inserts a template drawing as the
// named block at the scale on the layer and explodes it, giving the last entity created (false when nothing
// was inserted; until it is installed no template can be placed).
struct ReportTableServices {
  NcDbTable* (*GetReportTable)(CInsertReportDialog& dlg, int& firstRow) = nullptr;
  void (*NextTableRow)(NcDbTable& table, int& row) = nullptr;
  bool (*InsertTemplate)(const CString& blockName, const CString& path, double scale, const CString& layer,
                         ads_name last) = nullptr;
};
// Installs the non-null members over the ones in force; returns what was in force before.
ReportTableServices SetReportTableServices(const ReportTableServices& services);
// Back to the least forms (tests).
void ResetReportTableServices();

// The table open for writing (the caller closes it) with its first data row counted from 0: for an installed
// table the dialog's start row less one, for a template the row marked "СД". Null after telling the user why
// there is none.
NcDbTable* GetReportTable(CInsertReportDialog& dlg, int& firstRow);

// The next row to fill: when row is the table's last, one row like it (height and cell formats, empty
// texts) is appended first.
void NextTableRow(NcDbTable& table, int& row);

// The row whose first cell reads "СД", that cell blanked; -1 when none is marked.
int FindMarkedTableRow(NcDbTable& table);
// The marked row, or the row after the last (appended) when none is marked.
int FindTableDataRow(NcDbTable& table);
