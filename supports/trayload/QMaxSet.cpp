/*
 * Reads a row of span loads with the query the caller has put in g_strSQL beforehand, and picks
 * the load that belongs to a span text.
 */
#include "supports/trayload/QMaxSet.h"

#include "catalogue/KVRecordset.h"

CQMaxSet::CQMaxSet(CDatabase* pDatabase) : CRecordset(pDatabase) {
  // Must equal the number of RFX calls in DoFieldExchange: 1 + 6 = 7.
  m_nFields = 1 + kSpans;
  m_nDefaultType = dynaset;
}

CString CQMaxSet::GetDefaultConnect() { return m_pDatabase ? m_pDatabase->GetConnect() : CString(); }

CString CQMaxSet::GetDefaultSQL() { return g_strSQL; }

void CQMaxSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[CurveName]", CurveName, 255);
  RFX_Double(pFX, L"[Q0p5]", Q0p5);
  RFX_Double(pFX, L"[Q1p0]", Q1p0);
  RFX_Double(pFX, L"[Q1p5]", Q1p5);
  RFX_Double(pFX, L"[Q2p0]", Q2p0);
  RFX_Double(pFX, L"[Q2p5]", Q2p5);
  RFX_Double(pFX, L"[Q3p0]", Q3p0);
}

bool CQMaxSet::GetSpanLoad(const CString& span, double& value) const {
  // Same order as kTraySpans: "1,5м" has index 2 and so gives Q1p5.
  const double* const loads[kSpans] = {&Q0p5, &Q1p0, &Q1p5, &Q2p0, &Q2p5, &Q3p0};
  for (int i = 0; i < kSpans; ++i) {
    if (span != kTraySpans[i]) continue;
    if (IsFieldNull(const_cast<double*>(loads[i]))) return false;
    value = *loads[i];
    return true;
  }
  return false;
}
