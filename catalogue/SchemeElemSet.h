#pragma once
// The recordset base of every scheme-element catalogue table: an element
// recordset with the element and scheme-element catalogue data. It binds no
// column itself; only derived recordsets are opened.

#include "catalogue/ElemSet.h"
#include "catalogue/SchemeElemCatalogData.h"

class CSchemeElemSet : public CElemSet, public CSchemeElemCatalogData {
 public:
  explicit CSchemeElemSet(CDatabase* pDatabase = nullptr) : CElemSet(pDatabase) {}
  ~CSchemeElemSet() override = default;

  // The catalogue data (element, then scheme) and InomList, SetText3 and
  // ConstUnomText; SetText2, the record class and the recordset state stay.
  CSchemeElemSet& operator=(const CSchemeElemSet& other);

  CString InomList;
  CString SetText2;
  CString SetText3;
  CString ConstUnomText;
};
