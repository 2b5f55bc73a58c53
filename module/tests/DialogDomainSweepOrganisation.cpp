// The swept dialogs of the organisation: layers, sheets, texts and element lists.
#include "module/tests/DialogDomainSweep.h"
#include "module/tests/DialogDomainSweepReportFields.h"
#include "organisation/elementlists/ViewElemPropDialog.h"
#include "organisation/layers/PagesInfoDialog.h"
#include "organisation/layers/TxtRedactDialog.h"

std::vector<SweptDialog> SweptOrganisationDialogs() {
  using TR = CTxtRedactDialog;
  return {
      {IDD_TXT_REDACT, Make<TR>([](TR& d) { d.m_dHeight = 2.5; }),
       {{IDC_TXT_HEIGHT, KvDomain::NonNegative, Member(&TR::m_dHeight)},
        {IDC_TXT_WIDTH, {0.0, 100.0, true}, Member(&TR::m_dWidth)},
        {IDC_TXT_OBLIQUE, {-85.0, 85.0}, Member(&TR::m_dOblique)},
        {IDC_TXT_MTEXT_WIDTH, KvDomain::NonNegative, Member(&TR::m_dMTextWidth)}}},
      // The conditions of the list of working drawings: the report dialog of its document class.
      {IDD_DRAFT_LIST_CONDITION, MakeReport(L"Ведомость рабочих чертежей", UINT{IDD_DRAFT_LIST_CONDITION}),
       {ReportScaleField()},
       {},
       {FirstReportTemplateAct()}},
      {IDD_VIEW_ELEM_PROP, Make<CViewElemPropDialog>(), {},
       // the code of the user's record, hidden with its service box from the start and never shown; the tags
       // of block attributes and the parameters of dynamic blocks
       {IDC_VEP_CODE, IDC_VEP_FIRST_TAG, IDC_VEP_FIRST_TAG + 1, IDC_VEP_FIRST_TAG + 2, IDC_VEP_FIRST_PARAM, IDC_VEP_FIRST_PARAM + 1,
        IDC_VEP_FIRST_PARAM + 2}},
  };
}
