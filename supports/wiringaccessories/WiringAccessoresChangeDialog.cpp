/*
 * Gives the group change dialog of wiring accessories its starting states; the rest of its
 * behaviour comes from the base dialog.
 */
#include "supports/wiringaccessories/WiringAccessoresChangeDialog.h"

IMPLEMENT_DYNAMIC(CWiringAccessoresChangeDialog, CElemsChangeDialog)

BEGIN_MESSAGE_MAP(CWiringAccessoresChangeDialog, CSchemeElemsChangeDialog)
END_MESSAGE_MAP()

CWiringAccessoresChangeDialog::CWiringAccessoresChangeDialog(CWnd* pParent)
    : CSchemeElemsChangeDialog(IDD_WIRINGACCESSORES_CHANGE, pParent) {
  // The rows the template offers.
  for (int p : {kChangeClass, kChangeSeria, kChangeMark, kChangeClima, kChangeBreakProt, kChangeInstPlace,
                kChangeProtRate, kChangeFireProt, kChangeSizes, kChangeConstruct, kChangeTWork, kChangeFactory,
                kChangeStandard, kChangeCatalog})
    m_nLock[p] = 0;
  // State 0 is Ф, so a fresh dialog compares by these four.
  for (int p : {kChangeClass, kChangeSeria, kChangeMark, kChangeSizes}) m_nState[p] = 0;
  // SizeL2 is left out and starts at 2; UpdateStates after a showing makes it follow "габариты".
  for (int s : {kSubSizeL1, kSubSizeB1, kSubSizeH1, kSubSizeB2, kSubSizeH2, kSubSizeC1, kSubSizeC2})
    m_nSubState[s] = 0;
}

CWiringAccessoresChangeDialog::~CWiringAccessoresChangeDialog() = default;

void CWiringAccessoresChangeDialog::DoDataExchange(CDataExchange* pDX) { CSchemeElemsChangeDialog::DoDataExchange(pDX); }
