// The swept dialogs of the reports: the conditions of journals, tables and equipment specifications.
#include "module/tests/DialogDomainSweep.h"
#include "reports/journals/CableJournal.h"

std::vector<SweptDialog> SweptReportDialogs() {
  using CJ = CCabJurCondition;
  const KvNumberDomain firstRow{0.0, 32767.0};
  return {
      {IDD_CAB_JUR_CONDITION, Make<CJ>([](CJ& d) { d.m_strDocClass = kCableJournalClass; }),
       {{690, KvDomain::Positive, Member(&CJ::m_dBlockScale)},
        {IDC_CAB_JUR_ZONE, KvDomain::NonNegative, Member(&CJ::m_dZoneSize)},
        {1799, firstRow, Member(&CJ::m_nStartRow)}},
       {},
       // a template of the journal, and the working file as the source
       {RowsAct(1785, {2}), CheckAct(1421)}},
  };
}
