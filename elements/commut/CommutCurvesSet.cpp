#include "elements/commut/CommutCurvesSet.h"

#include "catalogue/CatalogFieldExchange.h"
#include "catalogue/ElemSet.h"

#include <vector>

CCommutCurvesSet::CCommutCurvesSet(CDatabase* pDatabase) : CKVRecordset(pDatabase) {
  T1f = MediaT = XLowLimit = XUpLimit = CalcXCond = DI = KI = CI = CalcTmCond = 0.0;
  for (int i = 0; i < kPointCount; ++i) D[i] = K[i] = 0.0;
  m_nFields = 17 + 2 * kPointCount;
}

CString CCommutCurvesSet::GetDefaultConnect() { return m_pDatabase ? m_pDatabase->GetConnect() : CString(); }

void CCommutCurvesSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[CurveName]", CurveName);
  RFX_Text(pFX, L"[Description]", Description);
  RFX_Text(pFX, L"[Serias]", Serias);
  RFX_Text(pFX, L"[Ibns]", Ibns);
  RFX_DoubleOr(pFX, L"[T1f]", T1f, kCatalogUnset);  // empty: any time setting
  RFX_Text(pFX, L"[CLevel]", CLevel);
  RFX_Text(pFX, L"[HotCond]", HotCond);
  RFX_DoubleOr(pFX, L"[MediaT]", MediaT, 0.0);
  RFX_Int(pFX, L"[PhaseCnt]", PhaseCnt);
  RFX_Text(pFX, L"[XFrom]", XFrom);
  RFX_DoubleOr(pFX, L"[XLowLimit]", XLowLimit, 0.0);
  RFX_DoubleOr(pFX, L"[XUpLimit]", XUpLimit, 0.0);
  RFX_DoubleOr(pFX, L"[CalcXCond]", CalcXCond, 0.0);
  RFX_DoubleOr(pFX, L"[DI]", DI, 0.0);
  RFX_DoubleOr(pFX, L"[KI]", KI, 0.0);
  RFX_DoubleOr(pFX, L"[CI]", CI, 0.0);
  RFX_DoubleOr(pFX, L"[CalcTmCond]", CalcTmCond, 0.0);
  // Empty pairs read as 0: a point whose abscissa is not positive is absent, a zero term adds nothing.
  static const std::vector<CString> kPairs = [] {
    std::vector<CString> names;
    for (int i = 0; i < kPointCount; ++i) {
      CString d, k;
      d.Format(L"[D%d]", i);
      k.Format(L"[K%d]", i);
      names.push_back(d);
      names.push_back(k);
    }
    return names;
  }();
  for (int i = 0; i < kPointCount; ++i) {
    RFX_DoubleOr(pFX, kPairs[2 * i], D[i], 0.0);
    RFX_DoubleOr(pFX, kPairs[2 * i + 1], K[i], 0.0);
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
