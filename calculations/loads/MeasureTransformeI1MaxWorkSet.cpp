/*
 * Binds a table row to a document name and forty values, and finds a value by the place of its
 * rated current. Place i of m_RatedCurrents gives both the column name and the cell in m_Values,
 * so the two must stay in step.
 */
#include "calculations/loads/MeasureTransformeI1MaxWorkSet.h"

#include <cmath>

#include "catalogue/KVRecordset.h"
#include "shell/NumberTexts.h"

CMeasureTransformeI1MaxWorkSet::CMeasureTransformeI1MaxWorkSet(CDatabase* pDatabase)
    : CRecordset(pDatabase),
      m_RatedCurrents{1,    5,    10,   15,   20,    30,    40,    50,    75,    80,    100,   150,   200,   300,
                      400,  500,  600,  750,  800,   1000,  1200,  1500,  2000,  3000,  4000,  5000,  6000,  8000,
                      10000, 12000, 14000, 16000, 18000, 20000, 25000, 28000, 30000, 32000, 35000, 40000} {
  // Must equal the number of fields exchanged in DoFieldExchange: the document and the currents.
  m_nFields = 1 + kCurrents;
  m_nDefaultType = dynaset;
}

CString CMeasureTransformeI1MaxWorkSet::GetDefaultConnect() { return m_pDatabase ? m_pDatabase->GetConnect() : CString(); }

// The query is a shared global, so the caller sets it before Open.
CString CMeasureTransformeI1MaxWorkSet::GetDefaultSQL() { return g_strSQL; }

void CMeasureTransformeI1MaxWorkSet::DoFieldExchange(CFieldExchange* pFX) {
  RFX_Text(pFX, L"[NormDoc]", m_NormDoc, 255);
  for (int i = 0; i < kCurrents; ++i) {
    // The cast drops decimals: 400.0 gives [I400].
    const CString column = L"[I" + FormatInt(static_cast<int>(m_RatedCurrents[i])) + L"]";
    RFX_Double(pFX, column, m_Values[i]);
  }
}

bool CMeasureTransformeI1MaxWorkSet::GetI1MaxWork(double i1, double& value) const {
  if (!IsOpen() || IsEOF()) return false;
  for (int i = 0; i < kCurrents; ++i) {
    // There is no interpolation: 600.0004 finds the 600 column, 610 finds none.
    if (std::fabs(m_RatedCurrents[i] - i1) >= 0.001) continue;
    if (IsFieldNull(const_cast<double*>(&m_Values[i]))) return false;
    value = m_Values[i];
    return true;
  }
  return false;
}
