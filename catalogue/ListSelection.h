#pragma once
// The row a picker's OK takes: the first selected row of its list, or -1 after telling the user
// that no row is selected.

#include "platform/mfc/ListCtrl.h"

int FirstSelectedRowOrAsk(const CListCtrl& list);
