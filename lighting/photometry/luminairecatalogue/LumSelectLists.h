#pragma once
// The lists of the luminaire choice: the columns of the catalogue list and of the file list, and the cells of
// the dialog's lists.

#include "elements/receivers/SelectColumns.h"
#include "lighting/photometry/luminairecatalogue/LumSelectDialog.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/String.h"

// The catalogue list, in the order of CLumSelectDialog::LumColumn.
extern const SelectColumn kLumColumns[CLumSelectDialog::LumColumnCount];
// The file list (CLumSelectDialog::FileColumn); the two widths are named along the axes for IES files.
extern const SelectColumn kFileColumns[CLumSelectDialog::FileColumnCount];

// A number cell of a list, a quantity or empty (unset); catalogue rows hold 0 for a quantity they do not give.
bool LumCellNumber(CListCtrl& list, int row, int column, const wchar_t* header, double& value);
// The dialog's list control of the id.
CListCtrl* LumList(CWnd* dlg, int id);
// A row of the cells at the row's place.
void InsertLumRow(CListCtrl& list, int row, const CString* cells, int count);
