#pragma once
// The base of the element table recordsets, the list texts of catalogue
// fields ("10,16,25", "Нет" for none) and the opening of a kind's database.
// The element catalogue data is its data part: the derived recordsets bind
// their columns into it.

#include "catalogue/DatabaseEx.h"
#include "catalogue/ElemCatalogData.h"
#include "catalogue/KVRecordset.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/Array.h"

// The value of a catalogue number that nobody has given.
constexpr double kCatalogUnset = kUnsetValue;

class CElemSet : public CKVRecordset, public CElemCatalogData {
 public:
  explicit CElemSet(CDatabase* pDatabase = nullptr);

  // The catalogue data; the record class and the recordset state stay.
  CElemSet& operator=(const CElemSet& other) {
    CElemCatalogData::operator=(other);
    return *this;
  }

  // The connect string of the recordset's own database object; the shared SQL string.
  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override;

  // Numbers of a list text, each put on the step grid (rounded down); "Нет",
  // an empty text and a text of separators give one unset value.
  static void ParseDoubleList(CString strList, double dFactor, double dStep, CArray<double, double>& values,
                              wchar_t chSeparator);
  static void ParseDoubleList(CString strList, double dFactor, CArray<double, double>& values, wchar_t chSeparator);
  static void ParseDoubleList(CString strList, CArray<double, double>& values, wchar_t chSeparator);
  // Items of a list text, trimmed; "Нет" or an empty text is its one item.
  static void ParseStringList(CString strList, CStringArray& items, wchar_t chSeparator);
  // Within 0.0001 of an item, or the list is the one unset value.
  static BOOL IsValueInList(double dValue, const CArray<double, double>& values);
  // Equal to an item (case significant), or the list is empty.
  static BOOL IsStringInList(CString strValue, const CStringArray& items);
  static void GetFirstOfList(CString strList, CString& strFirst);

  // The element class the derived recordsets bind their columns for.
  CString m_strRecClass;
};

// Finds a kind's database file (a bare name below the drawing's catalogue
// folder, then below Base; a name with a folder part relative to Base) and
// connects pDatabase to it. FALSE after a message box when the file is not
// found or does not connect; FALSE without one for an empty name or a name
// without ".mdb".
BOOL OpenCatalogDatabase(CString strFileName, CDatabaseEx* pDatabase);
