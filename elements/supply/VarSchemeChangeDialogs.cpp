/*
 * Prepares and runs the group change dialogs of various scheme elements and of measuring
 * transformers. Both constructors unlock the same catalogue rows through OfferVarSchemeRows, and
 * the common rows are left to the base class. The transformer dialog adds two three-button winding
 * rows, which take part in data exchange, in the set-all buttons and in the check for changes.
 */
#include "elements/supply/VarSchemeChangeDialogs.h"

#include "platform/mfc/DataExchange.h"
#include "platform/win/WinUser.h"

// Both parameters are parts of the same dialog, which the constructors pass twice. It only changes
// locks and starting states, so it has to run before the dialog is shown.
void OfferVarSchemeRows(CSchemeElemsChangeData& scheme, CElemsChangeData& elem) {
  for (int p : {kChangeClass, kChangeSeria, kChangeMark, kChangeClima, kChangeBreakProt, kChangeProtRate,
                kChangeInstPlace, kChangeSizes, kChangeFactory, kChangeOther})
    elem.m_nLock[p] = 0;
  // Class, series and mark are compared until the user says otherwise: with every state "П" a new element would
  // match the table's first row and take all its data over the row chosen for it.
  for (int p : {kChangeClass, kChangeSeria, kChangeMark}) elem.m_nState[p] = 0;
  for (int g : {kGroupInom, kGroupUnom, kGroupThermal, kGroupDynamic}) scheme.m_nGroupLock[g] = 0;
}

CVarSchemeElemsChangeDialog::CVarSchemeElemsChangeDialog(CWnd* pParent)
    : CSchemeElemsChangeDialog(IDD_CHANGE_VARSCHEME, pParent) {
  OfferVarSchemeRows(*this, *this);
}

void CVarSchemeElemsChangeDialog::DoDataExchange(CDataExchange* pDX) {
  CSchemeElemsChangeDialog::DoDataExchange(pDX);
  // 702 is the base's contact mark.
  if (GetDlgItem(IDC_CHANGE_ACCOUNTING)) DDX_Check(pDX, IDC_CHANGE_ACCOUNTING, m_nAccounting);
  if (GetDlgItem(IDC_CHANGE_SCALE)) DDX_Check(pDX, IDC_CHANGE_SCALE, m_bBlockScale);
}

BEGIN_MESSAGE_MAP(CChangeMeasureTransfDialog, CSchemeElemsChangeDialog)
  ON_BN_CLICKED(38050, &CChangeMeasureTransfDialog::OnAllF)
  ON_BN_CLICKED(38051, &CChangeMeasureTransfDialog::OnAllI)
  ON_BN_CLICKED(38052, &CChangeMeasureTransfDialog::OnAllP)
END_MESSAGE_MAP()

CChangeMeasureTransfDialog::CChangeMeasureTransfDialog(CWnd* pParent)
    : CSchemeElemsChangeDialog(IDD_CHANGE_MEASURE_TRANSF, pParent) {
  OfferVarSchemeRows(*this, *this);
}

void CChangeMeasureTransfDialog::DoDataExchange(CDataExchange* pDX) {
  CSchemeElemsChangeDialog::DoDataExchange(pDX);
  // DDX_Radio addresses a whole group through its first button, and state becomes the index of the
  // checked one, 0 to 2, or -1 when none is checked.
  for (CSupplyStateRow* row : {&m_Measure, &m_Protect})
    if (GetDlgItem(row->ids[0])) DDX_Radio(pDX, row->ids[0], row->state);
}

// Sets the winding buttons directly and leaves the state members alone; those receive the new
// choice at the next data exchange.
void CChangeMeasureTransfDialog::SetAllRows(int state) {
  SetAllScheme(state);
  for (CSupplyStateRow* row : {&m_Measure, &m_Protect})
    for (int i = 0; i < 3; ++i)
      if (auto* b = static_cast<CButton*>(GetDlgItem(row->ids[i]))) b->SetCheck(i == state ? BST_CHECKED : BST_UNCHECKED);
}

void CChangeMeasureTransfDialog::UpdateStates() {
  CSchemeElemsChangeDialog::UpdateStates();
  // The norm documents have no state of their own to choose here, so all four take the one of the
  // other properties.
  for (int& s : m_nNormState) s = m_nState[kChangeOther];
}

int CChangeMeasureTransfDialog::HasChanges() const {
  if (CSchemeElemsChangeDialog::HasChanges()) return 1;
  // A winding row counts as changed from state 1 upwards, and only after the dialog was accepted:
  // state 2 with m_bAccepted at 0 still gives 0.
  return m_bAccepted && (m_Measure.state > 0 || m_Protect.state > 0) ? 1 : 0;
}
