#pragma once
// The element classes of a kind's database: table "Классы", opened on the
// kind's connection, always with an explicit SQL text.

#include "catalogue/KVRecordset.h"

class CElemClassSet : public CKVRecordset {
 public:
  // strFormat "Ф0" binds eight columns and "Ф3" ten; "Ф1" and "Ф4" declare
  // ten fields and bind none.
  CElemClassSet(CString strFormat, CDatabase* pDatabase);

  void DoFieldExchange(CFieldExchange* pFX) override;

  CDatabase* m_pDb;
  CString m_strFormat;
  CString m_KindName;
  CString m_ClassName;
  CString m_TableName;
  CString m_InterfaceCode;
  CString m_ElemGroups;
  CString m_BlockList;
  CString m_ImageList;
  CString m_Prefix;
  CString m_CalcCategory;
  CString m_AllowLC;
};
