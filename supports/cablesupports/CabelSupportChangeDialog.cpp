/*
 * Keeps the states that decide which properties of a cable support are compared: 0 for Ф, 2 for П.
 * The constructor unlocks the offered rows and sets the starting states, and ApplyFixedStates
 * later overrides part of them. An object on which that method never ran keeps its starting
 * states, and the catalogue preselection uses it that way.
 */
#include "supports/cablesupports/CabelSupportChangeDialog.h"

#include "platform/mfc/DataExchange.h"

IMPLEMENT_DYNAMIC(CCabelSupportChangeDialog, CElemsChangeDialog)

BEGIN_MESSAGE_MAP(CCabelSupportChangeDialog, CElemsChangeDialog)
END_MESSAGE_MAP()

CCabelSupportChangeDialog::CCabelSupportChangeDialog(CWnd* pParent)
    : CElemsChangeDialog(IDD_CABELSUPPORT_CHANGE, pParent) {
  // The rows the template offers.
  for (int p : {kChangeClass, kChangeSeria, kChangeMark, kChangeClima, kChangeProtRate, kChangeFireProt,
                kChangeConstruct, kChangeSizes, kChangeFactory, kChangeStandard, kChangeCatalog})
    m_nLock[p] = 0;
  for (int p : {kChangeClass, kChangeSeria, kChangeMark, kChangeSizes}) m_nState[p] = 0;
  for (int s : {kSubSizeL1, kSubSizeB1, kSubSizeH1, kSubSizeB2, kSubSizeH2, kSubSizeC1, kSubSizeC2})
    m_nSubState[s] = 0;
  m_nFreeState[kFreeSolidity] = m_nFreeState[kFreeBreakSolidity] = 0;
}

CCabelSupportChangeDialog::~CCabelSupportChangeDialog() = default;

void CCabelSupportChangeDialog::DoDataExchange(CDataExchange* pDX) {
  CElemsChangeDialog::DoDataExchange(pDX);
  // The lookup keeps DDX_Check away from a template without control 588; m_bAccountingUnit then
  // stays as it was.
  if (GetDlgItem(588)) DDX_Check(pDX, 588, m_bAccountingUnit);
}

// UpdateStates comes first because later lines copy from m_nState. If kChangeSizes is 2, for
// example, the six sub-sizes listed below become 2 as well, whatever they held before.
void CCabelSupportChangeDialog::ApplyFixedStates() {
  UpdateStates();
  // Properties without a row are never compared: a group search must not reject a record for them.
  for (int f : {kFreeDescription, kFreeSolidity, kFreeBreakSolidity, kFreeBlockComposition, kFreeWeight})
    m_nFreeState[f] = 2;
  m_nState[kChangeInstPlace] = m_nState[kChangeInstDevice] = 2;
  m_nWhat7State = m_nBendingRadiusState = m_nCurveRateState = m_nTrayTextState = 2;
  for (int s : {kSubConstructNat, kSubExtConstruct, kSubInsConstruct}) m_nSubState[s] = m_nState[kChangeConstruct];
  for (int s : {kSubSizeL1, kSubSizeB1, kSubSizeH1, kSubSizeB2, kSubSizeH2, kSubSizeC2})
    m_nSubState[s] = m_nState[kChangeSizes];
  m_nSubState[kSubCountry] = m_nState[kChangeFactory];
}
