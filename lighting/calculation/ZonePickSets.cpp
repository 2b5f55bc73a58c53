#include "lighting/calculation/ZonePickSets.h"

#include "catalogue/KVRecordset.h"

CHazardZoneSet::CHazardZoneSet(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 2; }

CString CHazardZoneSet::GetDefaultConnect() { return g_db.GetConnect(); }

void CHazardZoneSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[Name]", m_Name);
  RFX_Text(pFX, L"[Description]", m_Description);
}

CMediaSet::CMediaSet(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 3; }

CString CMediaSet::GetDefaultConnect() { return g_db.GetConnect(); }

void CMediaSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[Code]", m_Code);
  RFX_Text(pFX, L"[Name]", m_Name);
  RFX_Text(pFX, L"[Description]", m_Description);
}

CReflectionSet::CReflectionSet(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 2; }

CString CReflectionSet::GetDefaultConnect() { return g_db.GetConnect(); }

void CReflectionSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[Description]", m_Description);
  RFX_Double(pFX, L"[K]", m_K);
}

RefCombinSet::RefCombinSet(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 5; }

CString RefCombinSet::GetDefaultConnect() { return g_db.GetConnect(); }

CString RefCombinSet::GetDefaultSQL() { return g_strSQL; }

void RefCombinSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Long(pFX, L"[Var]", m_Var);
  RFX_Text(pFX, L"[RefCombin]", m_RefCombin);
  RFX_Double(pFX, L"[RefC]", m_RefC);
  RFX_Double(pFX, L"[RefW]", m_RefW);
  RFX_Double(pFX, L"[RefS]", m_RefS);
}
