#include "calculations/loads/ReceiverKsSet.h"

#include <string>

CReceiverKsSet::CReceiverKsSet(CDatabase* pDatabase) : CKVRecordset(pDatabase) {
  Kc[0] = 1.0;
  m_nFields = 52;
}

CString CReceiverKsSet::GetDefaultConnect() { return g_db.GetConnect(); }

void CReceiverKsSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[KindName]", KindName);
  RFX_Text(pFX, L"[ClassName]", ClassName);
  RFX_Text(pFX, L"[CalcCategory]", CalcCategory);
  RFX_Text(pFX, L"[DistrLevel]", DistrLevel);
  RFX_Text(pFX, L"[BuildGroup]", BuildGroup);
  RFX_Text(pFX, L"[BuildSubgroup]", BuildSubgroup);
  RFX_Text(pFX, L"[BuildProfil]", BuildProfil);
  RFX_Text(pFX, L"[Construct]", Construct);
  RFX_Text(pFX, L"[RGroup]", RGroup);
  RFX_Text(pFX, L"[RSubgroup]", RSubgroup);
  RFX_Text(pFX, L"[Condition]", Condition);
  RFX_Text(pFX, L"[NormDoc]", NormDoc);
  RFX_Double(pFX, L"[Cos]", Cos);
  RFX_Double(pFX, L"[Ki]", Ki);
  for (std::size_t i = 0; i < Kc.size(); ++i) {
    const std::wstring name = L"[Kc" + std::to_wstring(kKcAbscissae[i]) + L"]";
    RFX_Double(pFX, name.c_str(), Kc[i]);
  }
}
