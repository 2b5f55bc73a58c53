/*
 * Reads element kinds in one of two column layouts chosen by a format code, which sets both the
 * field count and the bindings. Connection and query come from globals.
 */
#include "catalogue/ElemKindsSet.h"

CElemKindsSet::CElemKindsSet(CString strFormat, CDatabase* pDatabase)
    : CKVRecordset(pDatabase), m_strFormat(std::move(strFormat)) {
  m_nDefaultType = dynaset;
  // Tests the member because the parameter has already been moved from.
  if (m_strFormat == L"Ф0") m_nFields = 8;
  else if (m_strFormat == L"Ф1") m_nFields = 4;
}

CString CElemKindsSet::GetDefaultConnect() { return g_db.GetConnect(); }

// The caller must put the query into g_strSQL before opening with the default.
CString CElemKindsSet::GetDefaultSQL() { return g_strSQL; }

void CElemKindsSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  if (m_strFormat == L"Ф0") {
    RFX_Text(pFX, L"[Purpose]", m_Purpose);
    RFX_Text(pFX, L"[Group]", m_Group);
    RFX_Text(pFX, L"[Kind]", m_Kind);
    RFX_Text(pFX, L"[KindRezerve]", m_KindRezerve);
    RFX_Text(pFX, L"[BaseRelPath]", m_BaseRelPath);
    RFX_Text(pFX, L"[ClassTableFormat]", m_ClassTableFormat);
    RFX_Text(pFX, L"[DefRGroupInterfaceCode]", m_DefRGroupInterfaceCode);
    RFX_Text(pFX, L"[DefInterfaceCode]", m_DefInterfaceCode);
  } else if (m_strFormat == L"Ф1") {
    RFX_Text(pFX, L"[Kind]", m_Kind);
    // In this layout [BaseName] fills the path member, and m_Purpose takes [ElemGroup] below.
    RFX_Text(pFX, L"[BaseName]", m_BaseRelPath);
    RFX_Text(pFX, L"[Purpose]", m_Purpose2);
    RFX_Text(pFX, L"[ElemGroup]", m_Purpose);
  }
}
