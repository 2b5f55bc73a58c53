#pragma once
// The row a picker's OK takes: the first selected row of its list, or -1 after telling the user
// that no row is selected.

#include "platform/mfc/ListCtrl.h"

int FirstSelectedRowOrAsk(const CListCtrl& list);

class CRecordset;
// For the first selected row (else -1, as above): moves the recordset to the record whose number
// (counted from 0) the row holds in the column; returns the row.
int MoveToChosenRecord(const CListCtrl& list, int nRecordColumn, CRecordset& set);
