#include "catalogue/LepXresistSet.h"

CLepXresistSet::CLepXresistSet(CDatabase* pDatabase) : CLepTableSet(pDatabase, dynaset, 14) {}

void CLepXresistSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[ClassName]", ClassName, 255);
  RFX_Double(pFX, L"[Unom]", Unom);
  RFX_Text(pFX, L"[ConductNat]", ConductNat, 255);
  RFX_Text(pFX, L"[IzolNat]", IzolNat, 255);
  RFX_Int(pFX, L"[Count]", Count);
  RFX_Int(pFX, L"[Count1]", Count1);
  RFX_Int(pFX, L"[Count2]", Count2);
  RFX_Text(pFX, L"[Set]", Set, 255);
  RFX_Double(pFX, L"[Q]", Q);
  RFX_Double(pFX, L"[Q1]", Q1);
  RFX_Double(pFX, L"[Q2]", Q2);
  RFX_Double(pFX, L"[X50]", X50);
  RFX_Text(pFX, L"[Descr]", Descr, 255);
  RFX_Text(pFX, L"[Doc]", Doc, 255);
}

KVQuery CLepXresistSet::Query(const CString& className, double section) {
  CString q;
  q.Format(L"%.6f", section);
  return KVQuery{L"SELECT * FROM \"Реактивные сопротивления ЛЭП\" WHERE ClassName=? AND Q=?", {className, q}};
}
