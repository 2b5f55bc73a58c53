// The swept dialogs of the organisation: layers, sheets and texts.
#include "module/tests/DialogDomainSweep.h"
#include "organisation/layers/TxtRedactDialog.h"

std::vector<SweptDialog> SweptOrganisationDialogs() {
  using TR = CTxtRedactDialog;
  return {
      {IDD_TXT_REDACT, Make<TR>([](TR& d) { d.m_dHeight = 2.5; }),
       {{IDC_TXT_HEIGHT, KvDomain::NonNegative, Member(&TR::m_dHeight)},
        {IDC_TXT_WIDTH, {0.0, 100.0, true}, Member(&TR::m_dWidth)},
        {IDC_TXT_OBLIQUE, {-85.0, 85.0}, Member(&TR::m_dOblique)},
        {IDC_TXT_MTEXT_WIDTH, KvDomain::NonNegative, Member(&TR::m_dMTextWidth)}}},
  };
}
