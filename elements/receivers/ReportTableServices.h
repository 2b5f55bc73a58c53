#pragma once
// What the room schedule asks of the reports subsystem built after it: a table template placed at a point
// the user gives, and the next row to fill. The reports install their calls at start-up; until then the
// defaults here do the least the schedule needs: the first table of the template drawing of the document
// templates folder (the ".dxf" of a ".dwg" name), its first data row the one whose first cell reads "СД"
// (that cell blanked), rows added with the height and cell formats of the last one.

#include "platform/mfc/String.h"

class NcDbTable;

struct ReportTableServices {
  // Asks "\nТОЧКА ВСТАВКИ-->" and places the template's table: the table in model space opened for writing
  // (the caller closes it) and its first data row; null when the template or the point is missing.
  NcDbTable* (*InsertTableTemplate)(const CString& templateName, int& firstRow) = nullptr;
  // The next row to fill; the table grows by a row like its last when row is its last.
  void (*NextTableRow)(NcDbTable* table, int& row) = nullptr;
};

const ReportTableServices& GetReportTableServices();
// Installs the non-null members over the ones in force; returns what was in force before.
ReportTableServices SetReportTableServices(const ReportTableServices& services);
void ResetReportTableServices();
