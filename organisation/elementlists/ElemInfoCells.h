#pragma once
// The value of each column of the element list for one row: element values from the row element (the
// element a label labels, else the listed object), drawing properties from the listed object.

#include <memory>
#include <optional>

#include "drawingdata/ElemRecordSet.h"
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
ElemRecordNames GetElemRecordNames(CElemRecordSet& recs);

// The cells of one row. The records of the row element and of the listed object are opened for read once
// for all the columns that read nothing else; a column that calls on other readers (lengths, poles,
// attributes, the user record's chain) closes them first, and a later record column opens them again.
struct ElemInfoKind;
class CElemInfoRowCells {
 public:
  CElemInfoRowCells(const ElemInfoRowObjects& row, const ElemInfoSwitches& switches);
  ~CElemInfoRowCells();
  CElemInfoRowCells(const CElemInfoRowCells&) = delete;
  CElemInfoRowCells& operator=(const CElemInfoRowCells&) = delete;

  // Whether a column reads only the two objects' records (a row reads these first, with the records open).
  static bool ReadsOnlyRecords(int column);
  // The text of a shown column (not 1, 12, 13 and 59, which the row writer fills); false when the value
  // cannot be read, which leaves the cell as it is.
  bool Get(int column, CString& text);
  // A real of the row element's record, as GetRealFromExtDic reads it.
  bool ElemReal(const wchar_t* rec, int code, double& value) { return Elem().GetReal(rec, code, value); }
  void CloseRecords();

 private:
  CElemRecordSet& Elem();
  CElemRecordSet& Listed();
  bool RecordCell(int column, CString& text);
  bool OtherCell(int column, CString& text);

  ElemInfoRowObjects m_row;
  const ElemInfoSwitches& m_sw;
  bool m_sameObject = false;
  ElemRecordNames m_names;
  std::unique_ptr<ElemInfoKind> m_kind;
  std::optional<CElemRecordSet> m_elem, m_listed;
};

// One cell read alone (a row reads its cells through one CElemInfoRowCells).
bool GetElemInfoCell(int column, const ElemInfoRowObjects& row, const ElemInfoSwitches& switches, CString& text);
// The colour text of a colour index: the seven names of 1 to 7, else the number.
CString ColorIndexText(int index);
// The type of an entity for the "УГО" column.
CString GetEntTypeText(const ads_name ent);
