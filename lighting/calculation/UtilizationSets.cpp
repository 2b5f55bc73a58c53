#include "lighting/calculation/UtilizationSets.h"

#include "catalogue/KVRecordset.h"

namespace {

template <int N>
void BindDoubles(CFieldExchange* pFX, const wchar_t* const (&names)[N], double (&values)[N]) {
  for (int i = 0; i < N; ++i) RFX_Double(pFX, names[i], values[i]);
}

}  // namespace

CTab3_5Set::CTab3_5Set(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 2 + kZoneCount; }

CString CTab3_5Set::GetDefaultConnect() { return g_db.GetConnect(); }

void CTab3_5Set::DoFieldExchange(CFieldExchange* pFX) {
  static const wchar_t* const kZones[kZoneCount] = {L"[Z5 ]", L"[Z15]", L"[Z25]", L"[Z35]", L"[Z45]",
                                                    L"[Z55]", L"[Z65]", L"[Z75]", L"[Z85]"};
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Double(pFX, L"[L_H]", m_L_H);
  RFX_Double(pFX, L"[ROOM_IND]", m_ROOM_IND);
  BindDoubles(pFX, kZones, m_Z);
}

CDop3_7Set::CDop3_7Set(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = kIndexColumns; }

CString CDop3_7Set::GetDefaultConnect() { return g_db.GetConnect(); }

void CDop3_7Set::DoFieldExchange(CFieldExchange* pFX) {
  static const wchar_t* const kNames[kIndexColumns] = {
      L"[IR1]",  L"[IR2]",  L"[IR3]",  L"[IR4]",  L"[IR5]",  L"[IR6]",  L"[IR7]",  L"[IR8]", L"[IR9]",
      L"[IR10]", L"[IR11]", L"[IR12]", L"[IR13]", L"[IR14]", L"[IR15]", L"[IR16]", L"[IR17]"};
  pFX->SetFieldType(CFieldExchange::outputColumn);
  BindDoubles(pFX, kNames, m_IR);
}

CTab3_7Set::CTab3_7Set(CDatabase* pDatabase) : CRecordset(pDatabase) { m_nFields = 4 + kIndexColumns; }

CString CTab3_7Set::GetDefaultConnect() { return g_db.GetConnect(); }

void CTab3_7Set::DoFieldExchange(CFieldExchange* pFX) {
  static const wchar_t* const kNames[kIndexColumns] = {
      L"[IR0_5]", L"[IR0_6]",  L"[IR0_7]", L"[IR0_8]",  L"[IR0_9]", L"[IR1_0]", L"[IR1_1]", L"[IR1_25]", L"[IR1_5]",
      L"[IR1_75]", L"[IR2_0]", L"[IR2_25]", L"[IR2_5]", L"[IR3_0]", L"[IR3_5]", L"[IR4_0]", L"[IR5_0]"};
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[Direct]", m_Direct, 255);
  RFX_Double(pFX, L"[CeilRefl]", m_CeilRefl);
  RFX_Double(pFX, L"[WallRefl]", m_WallRefl);
  RFX_Double(pFX, L"[SurfRefl]", m_SurfRefl);
  BindDoubles(pFX, kNames, m_IR);
}
