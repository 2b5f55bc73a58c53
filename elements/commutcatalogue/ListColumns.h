#pragma once
// The list columns of a device selection dialog: caption, alignment, width divisor, hint and the index
// member the base dialogs know the column by; and the texts a cell shows for a number.

#include <vector>

#include "catalogue/ElemSelectDialog.h"

struct CommutListColumn {
  const wchar_t* caption;
  bool left;          // left-aligned, else centred
  int divisor;        // list width / divisor
  const wchar_t* hint;
  int* index;         // null: a column the base need not know
};

// Inserts the columns in order with their hints; the maker, catalogue, symbol and record-number columns
// that end every device list follow, registered in the base's slots.
void InsertCommutColumns(CElemSelectDialog& dlg, std::vector<CommutListColumn> columns);
// One list row: its text in column 0, its index as item data, the other cells in order.
void InsertCommutRow(CListCtrl& list, int nRow, const CString* cells, int count);

// A number with up to 4 decimals, empty when unset.
CString CommutCellNumber(double value);

// The hint of "Место установки".
extern const wchar_t* const kInstPlaceHint;
