#pragma once
// The element kinds of the main catalogue: table "Базы элементов", read on
// the catalogue connection with the query of the shared SQL string.

#include "catalogue/KVRecordset.h"

class CElemKindsSet : public CKVRecordset {
 public:
  // strFormat "Ф0" binds eight columns, "Ф1" four, any other code none.
  CElemKindsSet(CString strFormat, CDatabase* pDatabase);

  CString GetDefaultConnect() override;
  CString GetDefaultSQL() override;
  void DoFieldExchange(CFieldExchange* pFX) override;

  CString m_strFormat;
  CString m_Purpose;
  CString m_Group;
  CString m_Kind;
  CString m_KindRezerve;
  CString m_BaseRelPath;
  CString m_ClassTableFormat;
  CString m_DefRGroupInterfaceCode;
  CString m_DefInterfaceCode;
  CString m_Purpose2;  // layout "Ф1" only: its [Purpose]
};
