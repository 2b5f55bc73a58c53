#include "elements/commut/CommutCurvesSet.h"

#include "catalogue/CatalogFieldExchange.h"
#include "catalogue/ElemSet.h"

CCommutCurvesSet::CCommutCurvesSet(CDatabase* pDatabase) : CKVRecordset(pDatabase) {
  T1f = MediaT = XLowLimit = XUpLimit = DI = KI = CI = kCatalogUnset;
  for (int i = 0; i < kPointCount; ++i) D[i] = K[i] = kCatalogUnset;
  m_nFields = 17 + 2 * kPointCount;
}

CString CCommutCurvesSet::GetDefaultConnect() { return m_pDatabase ? m_pDatabase->GetConnect() : CString(); }

void CCommutCurvesSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[CurveName]", CurveName);
  RFX_Text(pFX, L"[Description]", Description);
  RFX_Text(pFX, L"[Serias]", Serias);
  RFX_Text(pFX, L"[Ibns]", Ibns);
  RFX_DoubleOr(pFX, L"[T1f]", T1f, kCatalogUnset);
  RFX_Text(pFX, L"[CLevel]", CLevel);
  RFX_Text(pFX, L"[HotCond]", HotCond);
  RFX_DoubleOr(pFX, L"[MediaT]", MediaT, kCatalogUnset);
  RFX_Int(pFX, L"[PhaseCnt]", PhaseCnt);
  RFX_Text(pFX, L"[XFrom]", XFrom);
  RFX_DoubleOr(pFX, L"[XLowLimit]", XLowLimit, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[XUpLimit]", XUpLimit, kCatalogUnset);
  RFX_Text(pFX, L"[CalcXCond]", CalcXCond);
  RFX_DoubleOr(pFX, L"[DI]", DI, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[KI]", KI, kCatalogUnset);
  RFX_DoubleOr(pFX, L"[CI]", CI, kCatalogUnset);
  RFX_Text(pFX, L"[CalcTmCond]", CalcTmCond);
  static const wchar_t* const kPoints[2 * kPointCount] = {
      L"[D0]", L"[K0]", L"[D1]", L"[K1]", L"[D2]", L"[K2]", L"[D3]", L"[K3]", L"[D4]", L"[K4]",
      L"[D5]", L"[K5]", L"[D6]", L"[K6]", L"[D7]", L"[K7]", L"[D8]", L"[K8]", L"[D9]", L"[K9]"};
  for (int i = 0; i < kPointCount; ++i) {
    RFX_DoubleOr(pFX, kPoints[2 * i], D[i], kCatalogUnset);
    RFX_DoubleOr(pFX, kPoints[2 * i + 1], K[i], kCatalogUnset);
  }
}

void FreePointList(KVCurvePoint** ppHead) {
  if (!ppHead) return;
  KVCurvePoint* node = *ppHead;
  while (node) {
    KVCurvePoint* next = node->pNext;
    delete node;
    node = next;
  }
  *ppHead = nullptr;
}
