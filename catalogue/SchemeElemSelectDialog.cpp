#include "catalogue/SchemeElemSelectDialog.h"

double CSchemeElemSelectOwner::GetSupplyUnom(ElemSupply supply) const {
  switch (supply.NetMode) {
    case 1: case 11: case 21: return supply.UnomPhase;
    case 0: return supply.PhaseCount() > 1 && !m_bSinglePole ? supply.UnomPhase : supply.Unom1;
    default: return supply.Unom1;
  }
}

IMPLEMENT_DYNAMIC(CSchemeElemSelectDialog, CElemSelectDialog)

CSchemeElemSelectDialog::CSchemeElemSelectDialog(UINT nIDTemplate, CWnd* pParent)
    : CElemSelectDialog(nIDTemplate, pParent) {
  for (int& slot : m_nValueSlots) slot = -1;
}

BOOL CSchemeElemSelectDialog::OnInitDialog() {
  m_pOwner = m_pSchemeOwner;
  m_pCatalogSet = m_pSchemeSet;
  const CSchemeElemSelectOwner& owner = *m_pSchemeOwner;
  const ElemSupply* supply = nullptr;
  // An index outside its array takes no supply rather than reading past it.
  if (!owner.m_InSupplies.empty()) {
    if (owner.m_nCurrentIn >= 0 && owner.m_nCurrentIn < static_cast<int>(owner.m_InSupplies.size()))
      supply = &owner.m_InSupplies[owner.m_nCurrentIn];
  } else if (!owner.m_OutSupplies.empty()) {
    if (owner.m_nCurrentOut >= 0 && owner.m_nCurrentOut < static_cast<int>(owner.m_OutSupplies.size()))
      supply = &owner.m_OutSupplies[owner.m_nCurrentOut];
  }
  if (supply) {
    m_dSupplyUnom = owner.GetSupplyUnom(*supply);
    m_nNetMode = supply->NetMode;
  }
  return CElemSelectDialog::OnInitDialog();
}

void CSchemeElemSelectDialog::FinishListFill() {
  CElemSelectDialog::FinishListFill();
  m_List.m_EditColumns.Add(m_nValueSlots[ValueSlotUnom]);
}
