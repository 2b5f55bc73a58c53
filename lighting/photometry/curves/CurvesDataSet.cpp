#include "lighting/photometry/curves/CurvesDataSet.h"

#include "catalogue/KVRecordset.h"
#include "lighting/photometry/lightdata/LumCatalog.h"

CCurvesDataSet::CCurvesDataSet(CDatabase* pDatabase) : CRecordset(pDatabase) {
  m_nFields = 2 + kIntensities;
  m_nDefaultType = dynaset;
}

CString CCurvesDataSet::GetDefaultConnect() { return g_db.GetConnect(); }

CString CCurvesDataSet::GetDefaultSQL() { return g_strSQL; }

void CCurvesDataSet::DoFieldExchange(CFieldExchange* pFX) {
  pFX->SetFieldType(CFieldExchange::outputColumn);
  RFX_Text(pFX, L"[CurveName]", m_CurveName, 255);
  RFX_Long(pFX, L"[LampStream]", m_LampStream);
  for (int k = 0; k < kIntensities; ++k) {
    CString column;
    column.Format(L"[Z%d]", 5 * k);
    RFX_Double(pFX, column, m_Z[k]);
  }
}

int GetCurvesFromBase(CDatabase* db, LumDataStruct& data, bool showBoxes) {
  constexpr int g = CCurvesDataSet::kIntensities;
  data.PlaneCount = 4;
  data.GammaCount = g;
  for (int k = 0; k < g; ++k) data.PlaneTable[0][k + 1] = data.MainCurves[0][k] = static_cast<float>(5 * k);
  for (int p = 0; p < 4; ++p) data.PlaneTable[p + 1][0] = static_cast<float>(90 * p);
  // C0, C90, C180, C270: along forward, across left, along backward, across right.
  const CString* names[4] = {&data.CurveNameAlongForw, &data.CurveNameReprLeft, &data.CurveNameAlongBakw,
                             &data.CurveNameReprRight};
  for (int p = 0; p < 4; ++p) {
    const CString& name = *names[p];
    CCurvesDataSet set(db);
    g_strSQL = L"SELECT * FROM [Светильники Кривые силы света] WHERE [CurveName]=?";
    set.m_kvParams = {name};
    bool found = false;
    try {
      found = set.Open() && !set.IsEOF();
    } catch (CDBException* e) {
      CString text;
      text.Format(L"Ошибка при открытии таблицы \"Светильники Кривые силы света\": %s", e->m_strError.GetString());
      e->Delete();
      ShowLumMessage(text, showBoxes);
      return 0;
    }
    if (!found) {
      if (!name.IsEmpty()) {
        CString text;
        text.Format(L"В таблице \"Светильники Кривые силы света\" кривая \"%s\" отсутствует", name.GetString());
        ShowLumMessage(text, showBoxes);
      }
      if (set.IsOpen()) set.Close();
      return 0;
    }
    for (int k = 0; k < g; ++k)
      data.PlaneTable[p + 1][k + 1] = data.MainCurves[p + 1][k] = static_cast<float>(set.m_Z[k]);
    data.ReferenceFlux = set.m_LampStream;
    set.Close();
  }
  return 1;
}
