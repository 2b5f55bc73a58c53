#include "lighting/calculation/LightmentNormSets.h"

namespace {

// A number of a norm row: null reads as unset.
void RFX_Norm(CFieldExchange* pFX, LPCTSTR name, double& value) {
  RFX_Double(pFX, name, value);
  if (pFX->m_nOperation == CFieldExchange::Fetch && pFX->m_prs->IsFieldNull(&value)) value = kUnsetValue;
}

}  // namespace

CLightmentNormSet::CLightmentNormSet(CDatabase* pDatabase) : CKVRecordset(pDatabase) { m_nFields = 29; }

void CLightmentNormSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[NormDocName]", m_NormDocName);
  RFX_Text(pFX, L"[BuildGroup]", m_BuildGroup);
  RFX_Text(pFX, L"[BuildSubgroup]", m_BuildSubgroup);
  RFX_Text(pFX, L"[Buildprofil]", m_Buildprofil);
  RFX_Text(pFX, L"[RoomName]", m_RoomName);
  RFX_Text(pFX, L"[HorPlaneZone]", m_HorPlaneZone);
  RFX_Norm(pFX, L"[HorPlainH]", m_HorPlainH);
  RFX_Text(pFX, L"[HorEyeWorkHar]", m_HorEyeWorkHar);
  RFX_Text(pFX, L"[HorEyeObjectSize]", m_HorEyeObjectSize);
  RFX_Text(pFX, L"[HorEyeWorkMode]", m_HorEyeWorkMode);
  RFX_Text(pFX, L"[HorEyeWorkSubmode]", m_HorEyeWorkSubmode);
  RFX_Text(pFX, L"[HorEyeWorkLong]", m_HorEyeWorkLong);
  RFX_Norm(pFX, L"[HorCombinLight]", m_HorCombinLight);
  RFX_Norm(pFX, L"[HorCommonInCombinLight]", m_HorCommonInCombinLight);
  RFX_Norm(pFX, L"[HorCommonLight]", m_HorCommonLight);
  RFX_Text(pFX, L"[VertPlaneZone]", m_VertPlaneZone);
  RFX_Norm(pFX, L"[VertPlainH]", m_VertPlainH);
  RFX_Text(pFX, L"[VertEyeWorkHar]", m_VertEyeWorkHar);
  RFX_Text(pFX, L"[VertEyeObjectSize]", m_VertEyeObjectSize);
  RFX_Text(pFX, L"[VertEyeWorkMode]", m_VertEyeWorkMode);
  RFX_Text(pFX, L"[VertEyeWorkSubmode]", m_VertEyeWorkSubmode);
  RFX_Text(pFX, L"[VertEyeWorkLong]", m_VertEyeWorkLong);
  RFX_Norm(pFX, L"[VertCombinLight]", m_VertCombinLight);
  RFX_Norm(pFX, L"[VertCommonInCombinLight]", m_VertCommonInCombinLight);
  RFX_Norm(pFX, L"[VertCommonLight]", m_VertCommonLight);
  RFX_Norm(pFX, L"[CylLight]", m_CylLight);
  RFX_Norm(pFX, L"[DiskomfRate]", m_DiskomfRate);
  RFX_Norm(pFX, L"[PulsRate]", m_PulsRate);
  RFX_Norm(pFX, L"[ColorInd]", m_ColorInd);
}

CStdLightment::CStdLightment(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 1; }

CString CStdLightment::GetDefaultConnect() { return g_db.GetConnect(); }

void CStdLightment::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Double(pFX, L"[Lightment]", m_Lightment);
}

CDepartDocSet::CDepartDocSet(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 22; }

CString CDepartDocSet::GetDefaultConnect() { return g_db.GetConnect(); }

void CDepartDocSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[Prototype]", m_Prototype);
  RFX_Text(pFX, L"[Plains]", m_Plains);
  RFX_Double(pFX, L"[HorPlainH]", m_HorPlainH);
  RFX_Double(pFX, L"[VertPlainH]", m_VertPlainH);
  RFX_Text(pFX, L"[EyeWorkMode]", m_EyeWorkMode);
  RFX_Text(pFX, L"[EyeWorkSubmode]", m_EyeWorkSubmode);
  RFX_Double(pFX, L"[CommonLight_LL]", m_CommonLight_LL);
  RFX_Double(pFX, L"[CommonLight_LN]", m_CommonLight_LN);
  RFX_Double(pFX, L"[CommonPulsRate]", m_CommonPulsRate);
  RFX_Double(pFX, L"[CombinLight]", m_CombinLight);
  RFX_Double(pFX, L"[CommonInCombinLight_LL]", m_CommonInCombinLight_LL);
  RFX_Double(pFX, L"[CommonInCombinLight_LN]", m_CommonInCombinLight_LN);
  RFX_Double(pFX, L"[CombinPulsRate]", m_CombinPulsRate);
  RFX_Double(pFX, L"[CylLight_LL]", m_CylLight_LL);
  RFX_Double(pFX, L"[CylLight_LN]", m_CylLight_LN);
  RFX_Double(pFX, L"[BlindRate]", m_BlindRate);
  RFX_Double(pFX, L"[DiskomfRate]", m_DiskomfRate);
  RFX_Double(pFX, L"[NoEqual_LL]", m_NoEqual_LL);
  RFX_Double(pFX, L"[NoEqual_LN]", m_NoEqual_LN);
  RFX_Text(pFX, L"[Media]", m_Media);
  RFX_Text(pFX, L"[Lamps]", m_Lamps);
  RFX_Text(pFX, L"[LightUnits]", m_LightUnits);
}

BOOL CDepartDocSet::OpenPrototype(const CString& table, const CString& prototype) {
  if (table.IsEmpty() || !CatalogTableExists(g_db, table)) return FALSE;
  g_strSQL.Format(L"SELECT * FROM \"%s\" WHERE Prototype=?", SqlName(table).GetString());
  m_kvParams = {prototype};
  return Open(AFX_DB_USE_DEFAULT_TYPE, g_strSQL, none);
}
