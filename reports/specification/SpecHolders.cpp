#include "reports/specification/SpecHolders.h"

#include "drawingdata/ElemRecordSet.h"
#include "reports/common/SumProbe.h"
#include "reports/specification/SpecCounters.h"

void ReadSpecProbe(CElemInsertDialog& h, CElemRecordSet& recs) { ReadElemProbe(h, recs); }
void ReadSpecProbe(CSchemeElemInsertDialog& h, CElemRecordSet& recs) { ReadSchemeElemProbe(h, recs); }
void ReadSpecProbe(CInsertConnectionDialog& h, CElemRecordSet& recs) {
  ReadConnectionProbe(h, h.m_Lep, recs);
  recs.GetInt(L"KVE_CONDITION", 69, h.m_Lep.GroupCalculated);
}
void ReadSpecProbe(CInsertCommutDialog& h, CElemRecordSet& recs) { ReadCommutProbe(h, recs); }
