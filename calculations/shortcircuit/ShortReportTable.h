#pragma once
// The report "Отчёт по расчёту токов КЗ" in a drawing table: for one element, one of its chains and one of
// the 24 currents of the results dialog, the formula with its value, the header row with the source, its EMF
// and the fault's impedances, a row per link of the fault's path and, for an arc fault, the arc's resistance.

#include "calculations/shortcircuit/ShortRecords.h"
#include "reports/common/InsertReportDialog.h"

class NcDbTable;

enum { IDD_RES_SHORT_CONDITION = 20013 };

class CResShortConditionDialog : public CInsertReportDialog {
 public:
  explicit CResShortConditionDialog(CWnd* pParent = nullptr);

  // Deletes count columns from first on, unless the chosen template is an installed table.
  void DeleteColumns(NcDbTable* table, int first, int count);
};

// item: 0 to 23 as in the results dialog; firstRow counted from 0. The table stays open for the caller.
void FillShortReportTable(NcDbTable* table, CResShortConditionDialog& dlg, const ShortElemRec* elem,
                          const ShortSourceChainRec* chain, int item, bool heating, int firstRow);

// Adds the report dialog's template to a resource module (once).
void AddShortReportResources(HINSTANCE module);
