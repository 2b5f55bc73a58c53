#pragma once
// The drawing table a report prints into: a new one inserted from the chosen template's drawing, or one the
// user picks in the drawing when the template stands for an installed table; its first data row; the step to
// the next row.

#include "platform/mfc/String.h"
#include "platform/nrx/NcDbObjectId.h"

class CInsertReportDialog;
class NcDbTable;

// What the report tables ask of the subsystems built later. The reports subsystem installs its calls at
// start-up; until then the defaults of this file do the least their callers need. The template insertion
// (the drawing inserted as the named block at the scale on the layer and exploded, giving the last entity
// created; false when nothing was inserted) is the scheme subsystem's: without it no template is placed by
// GetReportTable.
struct ReportTableServices {
  // As GetReportTable below.
  NcDbTable* (*GetReportTable)(CInsertReportDialog& dlg, int& firstRow) = nullptr;
  // Asks "\nТОЧКА ВСТАВКИ-->" and places the first table of the template's drawing there: the table in model
  // space opened for writing (the caller closes it) and its first data row (FindTableDataRow); null after
  // "Не найден шаблон таблицы %s" or without a point.
  NcDbTable* (*InsertTableTemplate)(const CString& templateName, int& firstRow) = nullptr;
  // As NextTableRow below; nothing for a null table.
  void (*NextTableRow)(NcDbTable* table, int& row) = nullptr;
  bool (*InsertTemplate)(const CString& blockName, const CString& path, double scale, const CString& layer,
                         ads_name last) = nullptr;
};

// The calls in force (defaults where nothing was installed; no template insertion by default).
const ReportTableServices& GetReportTableServices();
// Installs the non-null members over the ones in force; returns what was in force before.
ReportTableServices SetReportTableServices(const ReportTableServices& services);
// Back to the defaults (tests).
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
