#include "calculations/protection/tcc/TccCurve.h"

#include "catalogue/KVRecordset.h"
#include "elements/commut/CommutCurvesSet.h"

TccCurveRecord* GetCommutTccCurve(CDatabase* pDatabase, const CString& curveName, const CString& /*mark*/,
                                  double /*dIbn*/, double /*dT1f*/, const CString& band, const CString& heatState,
                                  CString& /*message*/) {
  CCommutCurvesSet set(pDatabase);
  KVQuery query;
  query.strSQL =
      L"SELECT * FROM \"Время-токовые характеристики\" WHERE CurveName=? AND (CLevel=? OR CLevel='средняя') "
      L"AND HotCond=?";
  query.params = {curveName, band, heatState};
  g_strSQL = query.strSQL;
  if (set.OpenSQL(query) != 1) return nullptr;

  TccCurveRecord* head = nullptr;
  TccCurveRecord** tail = &head;
  for (; !set.IsEOF(); set.MoveNext()) {
    auto* rec = new TccCurveRecord;
    CopyToField(rec->Serias, set.Serias.GetString());
    rec->MediaT = set.MediaT;
    rec->PhaseCnt = static_cast<short>(set.PhaseCnt);
    CopyToField(rec->XFrom, set.XFrom.GetString());
    CopyToField(rec->CLevel, set.CLevel.GetString());
    rec->XLowLimit = set.XLowLimit;
    rec->XUpLimit = set.XUpLimit;
    rec->CalcXCond = set.CalcXCond;
    rec->DI = set.DI;
    rec->KI = set.KI;
    rec->CI = set.CI;
    rec->CalcTmCond = set.CalcTmCond;
    for (int k = 0; k < TccCurveRecord::kPairCount; ++k) {
      rec->D[k] = set.D[k];
      rec->K[k] = set.K[k];
    }
    *tail = rec;
    tail = &rec->next;
  }
  set.Close();
  return head;
}
