#pragma once
// The value of each column of the element list for one row: element values from the row element (the
// element a label labels, else the listed object), drawing properties from the listed object.

#include <memory>
#include <optional>

#include "drawingdata/ElemRecordSet.h"
#include "organisation/elementlists/ElemInfoColumns.h"
#include "platform/nrx/NcDbObject.h"
#include "platform/nrx/NcDbObjectId.h"
#include "platform/nrx/NcGe.h"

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

// The text of one cell: pointed at where it lies (a record's text, a constant, the number room), or held.
struct ElemInfoCellText {
  CString text;
  const wchar_t* view = nullptr;
  wchar_t room[40];
  bool Set(const wchar_t* t) {
    view = t;
    return true;
  }
  // The text FormatDouble gives, written in the room where it can be.
  bool Number(double value, int decimals);
};

// The cells of one row. The records of the row element and of the listed object are opened for read once
// for all the columns, and so are the two objects themselves; the columns that call on other readers (lengths,
// poles, the net record, laying texts) read through the open records.
// What the column conditions test of the row element's kind words, worked out once for the row.
enum class ElemInfoCond { Any, Scheme, Switching, Connection, Receiver };
struct ElemInfoKind {
  bool scheme = false, switching = false, connection = false, receiver = false;
  ElemInfoKind() = default;
  ElemInfoKind(const wchar_t* family, const wchar_t* group);
  bool Is(ElemInfoCond c) const {
    switch (c) {
      case ElemInfoCond::Any: return true;
      case ElemInfoCond::Scheme: return scheme;
      case ElemInfoCond::Switching: return switching;
      case ElemInfoCond::Connection: return connection;
      case ElemInfoCond::Receiver: return receiver;
    }
    return false;
  }
};

class CElemInfoRowCells {
 public:
  // listedRecs: a set opened on the listed object already, used in place of one of the row's own; book: the
  // record names of the rows of one fill, for the row's own sets.
  CElemInfoRowCells(const ElemInfoRowObjects& row, const ElemInfoSwitches& switches,
                    CElemRecordSet* listedRecs = nullptr, CRecordNameBook* book = nullptr);
  ~CElemInfoRowCells();
  CElemInfoRowCells(const CElemInfoRowCells&) = delete;
  CElemInfoRowCells& operator=(const CElemInfoRowCells&) = delete;

  // Whether a column reads only the two objects' records (a row writes these first).
  static bool ReadsOnlyRecords(int column);
  // The text of a shown column (not 1, 12, 13 and 59, which the row writer fills); false when the value
  // cannot be read, which leaves the cell as it is.
  bool Get(int column, CString& text);
  // The same text pointed at, valid until the next column is read; null when the value cannot be read.
  const wchar_t* Text(int column) { return Text(column, ReadsOnlyRecords(column)); }
  // The same for a column whose ReadsOnlyRecords the caller knows.
  const wchar_t* Text(int column, bool recordsOnly);
  // A real of the row element's record, as GetRealFromExtDic reads it.
  bool ElemReal(const wchar_t* rec, int code, double& value) { return Elem().GetReal(rec, code, value); }

 private:
  CElemRecordSet& Elem() { return m_elemRecs ? *m_elemRecs : OpenElem(); }
  CElemRecordSet& OpenElem();
  CElemRecordSet& Listed();
  // The two objects opened for read as entities (null for an embedded element or an object that cannot be
  // opened).
  const NcDbEntity* ElemEntity();
  const NcDbEntity* ListedEntity();
  // Whether the listed object is a block reference (the only object with attributes and dynamic properties).
  bool ListedIsBlockRef();
  bool ListedExtents(NcGePoint3d& lo, NcGePoint3d& hi);
  bool RecordCell(int column, ElemInfoCellText& out);
  bool OtherCell(int column, ElemInfoCellText& out);

  ElemInfoRowObjects m_row;
  const ElemInfoSwitches& m_sw;
  bool m_sameObject = false;
  ElemRecordNames m_names;
  ElemInfoKind m_kind;
  CRecordNameBook* m_book;
  std::optional<CElemRecordSet> m_elem, m_listed;
  CElemRecordSet *m_elemRecs = nullptr, *m_listedRecs = nullptr;
  NcDbObjectPointer<NcDbEntity> m_elemEntity, m_listedEntity;
  bool m_elemOpened = false, m_listedOpened = false;
  // Whether the listed object is a block reference: 0 not yet asked, 1 yes, -1 no.
  int m_blockRef = 0;
  // The listed object's extents once read: 0 not yet, 1 read, -1 not readable.
  int m_extents = 0;
  NcGePoint3d m_lo, m_hi;
  ElemInfoCellText m_cell;
};

// One cell read alone (a row reads its cells through one CElemInfoRowCells).
bool GetElemInfoCell(int column, const ElemInfoRowObjects& row, const ElemInfoSwitches& switches, CString& text);
// The colour text of a colour index: the seven names of 1 to 7, else the number.
CString ColorIndexText(int index);
// The type of an entity for the "УГО" column.
CString GetEntTypeText(const ads_name ent);
// The same of an entity open for read (a block reference is named by its block).
CString GetEntTypeText(const NcDbEntity* ent);
