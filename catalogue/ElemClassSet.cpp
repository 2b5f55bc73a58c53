/*
 * Reads element classes from a table whose layout depends on a format code. The constructor sets
 * the column count from the code, and DoFieldExchange binds the columns to match.
 */
#include "catalogue/ElemClassSet.h"

CElemClassSet::CElemClassSet(CString strFormat, CDatabase* pDatabase)
    : CKVRecordset(pDatabase), m_pDb(pDatabase), m_strFormat(std::move(strFormat)) {
  m_nDefaultType = dynaset;
  if (m_strFormat == L"Ф0") m_nFields = 8;
  else if (m_strFormat == L"Ф1" || m_strFormat == L"Ф3" || m_strFormat == L"Ф4") m_nFields = 10;
}

void CElemClassSet::DoFieldExchange(CFieldExchange* pFX) {
  const bool f0 = m_strFormat == L"Ф0";
  if (!f0 && m_strFormat != L"Ф3") return;
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[KindName]", m_KindName);
  RFX_Text(pFX, L"[ClassName]", m_ClassName);
  // "Ф3" has two more columns at this position, giving 2 + 2 + 6 = 10 fields; "Ф0" goes straight
  // on with 2 + 6 = 8.
  if (!f0) {
    RFX_Text(pFX, L"[CalcCategory]", m_CalcCategory);
    RFX_Text(pFX, L"[AllowLC]", m_AllowLC);
  }
  // The two layouts agree from [ElemGroups] on.
  RFX_Text(pFX, L"[ElemGroups]", m_ElemGroups);
  RFX_Text(pFX, L"[InterfaceCode]", m_InterfaceCode);
  RFX_Text(pFX, L"[TableName]", m_TableName);
  RFX_Text(pFX, L"[BlockList]", m_BlockList);
  RFX_Text(pFX, L"[ImageList]", m_ImageList);
  RFX_Text(pFX, L"[Prefix]", m_Prefix);
}
