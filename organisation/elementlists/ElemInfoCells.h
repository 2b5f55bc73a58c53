#pragma once
// The value of each column of the element list for one row: element values from the row element (the
// element a label labels, else the listed object), drawing properties from the listed object.

#include "organisation/elementlists/ElemInfoColumns.h"
#include "platform/nrx/NcDbObjectId.h"

struct ElemInfoRowObjects {
  ads_name elem = {0, 0};    // the row element
  ads_name listed = {0, 0};  // the listed object
};

// The names of the kind and designation records of an element: "WHAT" and "DRAW" for an object of an
// earlier version (also when it has both), else "KVE_WHAT" and "KVE_DRAW".
struct ElemRecordNames {
  const wchar_t* what = L"KVE_WHAT";
  const wchar_t* draw = L"KVE_DRAW";
  bool older = false;
};
ElemRecordNames GetElemRecordNames(const ads_name elem);

// The text of a shown column (not 1, 12, 13 and 59, which the row writer fills); false when the value
// cannot be read, which leaves the cell as it is.
bool GetElemInfoCell(int column, const ElemInfoRowObjects& row, const ElemInfoSwitches& switches, CString& text);
// The colour text of a colour index: the seven names of 1 to 7, else the number.
CString ColorIndexText(int index);
// The type of an entity for the "УГО" column.
CString GetEntTypeText(const ads_name ent);
