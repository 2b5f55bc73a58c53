// The swept dialogs of the reports: the conditions of journals, tables and equipment specifications.
#include "module/tests/DialogDomainSweep.h"
#include "module/tests/DialogDomainSweepReportFields.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbTable.h"
#include "reports/journals/CabJurControl.h"
#include "reports/journals/CableJournal.h"
#include "reports/journals/CableSchedule.h"
#include "reports/journals/LoadTable.h"
#include "reports/specification/SpecConditionDialog.h"

namespace {

// The rows of the placed journal the review dialog shows, read as its command reads them.
struct JournalRows {
  CableJournalListRow* head = nullptr;
  ~JournalRows() { FreeCableJournalListRows(head); }
} g_journalRows;

// The review of a journal placed as a drawing table: a title row and one cable.
void PlaceJournal(CCabJurControlDialog& d) {
  auto* table = new NcDbTable;
  table->setSize(2, CableJournalListRow::kFields);
  table->setTextString(0, 0, L"Кабельный журнал");
  table->setTextString(1, 0, L"W1");
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbObjectPointer<NcDbBlockTableRecord> space(db->modelSpaceId(), NcDb::kForWrite);
  space->appendNcDbEntity(d.m_tableId, table);
  table->close();
  FreeCableJournalListRows(g_journalRows.head);
  CableJournalListRow** tail = &g_journalRows.head;
  for (const wchar_t* name : {L"Кабельный журнал", L"W1"}) {
    *tail = NewCableJournalListRow();
    (*tail)->fields[0] = name;
    tail = &(*tail)->next;
  }
  d.m_pTableRows = g_journalRows.head;
  d.m_nHeaderRows = 1;
}

}  // namespace

std::vector<SweptDialog> SweptReportDialogs() {
  using CJ = CCabJurCondition;
  using LT = CLoadTableConditionDialog;
  const KvNumberDomain firstRow{0.0, 32767.0};
  return {
      {IDD_CAB_JUR_CONDITION, Make<CJ>([](CJ& d) { d.m_strDocClass = kCableJournalClass; }),
       {{690, KvDomain::Positive, Member(&CJ::m_dBlockScale)},
        {IDC_CAB_JUR_ZONE, KvDomain::NonNegative, Member(&CJ::m_dZoneSize)},
        {1799, firstRow, Member(&CJ::m_nStartRow)}},
       {},
       // a template of the journal, and the working file as the source
       {RowsAct(1785, {2}), CheckAct(1421)}},
      // Thresholds of the phases' imbalance, in percent.
      {IDD_LOAD_TABLE_CONDITION, MakeReport<LT>(kLoadTableClass),
       {ReportScaleField(), ReportStartRowField(),
        {IDC_LOAD_TABLE_GROUP_IMBALANCE, KvDomain::NonNegative, Member(&LT::m_dGroupImbalancePercent)},
        {IDC_LOAD_TABLE_NODE_IMBALANCE, KvDomain::NonNegative, Member(&LT::m_dNodeImbalancePercent)}},
       {},
       {FirstReportTemplateAct()}},
      // The laying methods of the cables chosen, "Все" among them.
      {IDD_CAB_VED_CONDITION,
       [] {
         auto d = std::make_unique<CCabVedConditionDialog>();
         d->m_astrLayingMethods.Add(kAllLayingMethods);
         d->m_strDocClass = kCableScheduleClass;
         return std::unique_ptr<CDialog>(std::move(d));
       },
       {ReportScaleField(), ReportStartRowField()},
       {},
       {FirstReportTemplateAct(), RowsAct(IDC_CAB_VED_METHODS, {0})}},
      // The rows hidden are read by "Скрыть строки заголовков", never at the exit; its own tests type into it.
      {IDD_CAB_JUR_CONTROL, Make<CCabJurControlDialog>(PlaceJournal), {}, {IDC_CAB_JUR_HEADER_ROWS}},
      {IDD_SPEC_CONDITION, MakeReport<CSpecConditionDialog>(kSpecificationClass),
       {ReportScaleField(), ReportStartRowField()},
       // the separator of property values
       {IDC_SPEC_SEPARATOR},
       {FirstReportTemplateAct()}},
  };
}
