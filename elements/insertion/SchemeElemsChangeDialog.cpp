/*
 * Lets the user set one of three states per property group and tick change marks in a scheme
 * dialog, then reports whether anything is to change. The int arrays inherited from the data class
 * hold it all: DoDataExchange moves them to and from the controls, and OnInitDialog then disables
 * the groups still locked at state 2. The all-properties buttons alter only the ticks, which reach
 * the arrays at the next exchange. HasChanges and UpdateStates read the arrays, so they belong
 * after the dialog has closed.
 */
#include "elements/insertion/SchemeElemsChangeDialog.h"

#include "elements/insertion/ChangeKnotConditionsDialog.h"
#include "platform/mfc/DataExchange.h"
#include "platform/win/WinUser.h"

namespace {

// The Ф, И, П buttons of each group; group 2 has none.
constexpr int kGroupIDs[kSchemeGroupCount][3] = {
    {38177, 38178, 38179}, {38180, 38184, 38185}, {0, 0, 0},             {38056, 38057, 38058},
    {38181, 38182, 38183}, {38204, 38205, 38206}, {38053, 38054, 38055}, {38156, 38157, 38158},
    {38059, 38060, 38061}, {38153, 38154, 38155}, {38083, 38084, 38085}, {38159, 38160, 38161},
    {38086, 38087, 38088}, {38077, 38078, 38079}, {38080, 38081, 38082}};

// The check box of each mark; 0 for the marks without one.
constexpr int kMarkIDs[kSchemeMarkCount] = {717, 38062, 38063, 38064, 38065, 0,    0,    0,   38069, 38068,
                                            38067, 580, 4951,  5271,  1092,  0,    1567, 750, 702,   0,
                                            0,     1569, 0,    0,     0,     0,    0,    0,   0,     1803};

// The groups whose buttons a lock disables, and the groups the all-properties buttons tick.
constexpr int kLockedGroups[] = {3, 6, 5, 0, 4, 13, 9, 14, 8, 7, 11, 10, 12};
// Groups 7, 8, 9 and 11 have buttons but are not listed here, so the all-properties buttons leave
// their ticks as they stand.
constexpr int kAllButtonGroups[] = {0, 1, 4, 5, 6, 3, 13, 14, 10, 12};

// The marks that count as a change.
constexpr int kChangeMarks[] = {kMarkPhases,      kMarkN,        kMarkPE,           kMarkPEN,
                                kMarkVirtualPEN,  kMarkVirtualN, kMarkVirtualPE,    kMarkSpare1,
                                kMarkSpare2,      kMarkSpare3,   kMarkArcMode,      kMarkArcResistance,
                                kMarkConductorDistance, kMarkShortTime, kMarkContact, kMarkSinglePolus,
                                kMarkNetwork,     kMarkSpare750, kMarkKnotLevelText, kMarkKnotLevel,
                                kMarkRefElem};

}  // namespace

// State 2 with lock 1 is the pair that OnInitDialog disables and HasChanges passes over. A dialog
// that offers a group has to clear its lock before DoModal.
CSchemeElemsChangeData::CSchemeElemsChangeData() {
  for (int& s : m_nGroupState) s = 2;
  for (int& l : m_nGroupLock) l = 1;
  for (int& s : m_nSchemeFreeState) s = 2;
}

// This map is searched before the base's, so 38050 to 38052 end here; SetAllScheme therefore calls
// the base SetAll itself.
BEGIN_MESSAGE_MAP(CSchemeElemsChangeDialog, CElemsChangeDialog)
  ON_BN_CLICKED(38050, &CSchemeElemsChangeDialog::OnSchemeAllF)
  ON_BN_CLICKED(38051, &CSchemeElemsChangeDialog::OnSchemeAllI)
  ON_BN_CLICKED(38052, &CSchemeElemsChangeDialog::OnSchemeAllP)
  ON_BN_CLICKED(1889, &CSchemeElemsChangeDialog::OnKnotChanges)
END_MESSAGE_MAP()

void CSchemeElemsChangeDialog::OnKnotChanges() {
  // The nested dialog works on copies of the marks, so leaving it without OK changes nothing.
  CChangeKnotConditionsDialog dlg(this);
  dlg.m_bFormingType = m_bMark[kMarkKnotMode];
  dlg.m_bSupplyLevel = m_bMark[kMarkKnotLevel];
  dlg.m_bDemandFactors = m_bMark[kMarkKnotKsP];
  dlg.m_bBuildProfile = m_bMark[kMarkKnotGroup];
  dlg.m_bKeepCalcValues = m_bMark[kMarkKnotSaveCalc];
  if (dlg.DoModal() != IDOK) return;
  m_bMark[kMarkKnotMode] = dlg.m_bFormingType;
  // One choice fills several marks, but only one of them is read when the dialog opens, so the
  // marks of such a set must be kept equal.
  m_bMark[kMarkKnotLevelText] = m_bMark[kMarkKnotLevel] = dlg.m_bSupplyLevel;
  m_bMark[kMarkKnotKsP] = m_bMark[kMarkKnotKsQ] = dlg.m_bDemandFactors;
  for (int m : {kMarkKnotGroup, kMarkKnotSubgroup, kMarkKnotProfile, kMarkKnotRoom}) m_bMark[m] = dlg.m_bBuildProfile;
  m_bMark[kMarkKnotSaveCalc] = dlg.m_bKeepCalcValues;
}

CSchemeElemsChangeDialog::CSchemeElemsChangeDialog(UINT nIDTemplate, CWnd* pParent)
    : CElemsChangeDialog(nIDTemplate, pParent) {}

void CSchemeElemsChangeDialog::DoDataExchange(CDataExchange* pDX) {
  CElemsChangeDialog::DoDataExchange(pDX);
  for (int g = 0; g < kSchemeGroupCount; ++g) {
    const int(&ids)[3] = kGroupIDs[g];
    // A group without buttons, or absent from this template, keeps the state its owner gave it.
    if (!ids[0] || !GetDlgItem(ids[0])) continue;
    // The state is the zero-based position in the group: ticking 38184 in group 1 stores 1. With
    // no button ticked it is -1.
    DDX_Radio(pDX, ids[0], m_nGroupState[g]);
    for (int i = 0; i < 3; ++i)
      if (GetDlgItem(ids[i])) DDX_Control(pDX, ids[i], m_GroupRadio[g][i]);
  }
  for (int m = 0; m < kSchemeMarkCount; ++m)
    if (kMarkIDs[m] && GetDlgItem(kMarkIDs[m])) DDX_Check(pDX, kMarkIDs[m], m_bMark[m]);
}

BOOL CSchemeElemsChangeDialog::OnInitDialog() {
  // The base call comes first because it runs the exchange that attaches m_GroupRadio; before it
  // the loop below would find no windows to disable.
  CElemsChangeDialog::OnInitDialog();
  for (int g : kLockedGroups) {
    // Both conditions are needed: a locked group at state 0 or 1 keeps its buttons enabled.
    if (m_nGroupState[g] != 2 || !m_nGroupLock[g]) continue;
    for (CButton& b : m_GroupRadio[g])
      if (b.GetSafeHwnd()) b.EnableWindow(FALSE);
  }
  return TRUE;
}

void CSchemeElemsChangeDialog::SetAllScheme(int nState) {
  SetAll(nState);
  for (int g : kAllButtonGroups) {
    CWnd* first = kGroupIDs[g][0] ? GetDlgItem(kGroupIDs[g][0]) : nullptr;
    // The first button stands for the whole group, since OnInitDialog disables the three together.
    if (!first || !first->IsWindowEnabled()) continue;
    // SetCheck does not clear the neighbouring radio buttons, so each is set in turn: nState 1
    // gives off, on, off.
    for (int i = 0; i < 3; ++i)
      if (auto* b = static_cast<CButton*>(GetDlgItem(kGroupIDs[g][i])))
        b->SetCheck(i == nState ? BST_CHECKED : BST_UNCHECKED);
  }
}

// Returns 1 at the first change found, and 0 for a dialog that was not accepted, whatever its
// arrays hold. States 0 and -1 are no change, and neither is a locked group.
int CSchemeElemsChangeDialog::HasChanges() const {
  if (!m_bAccepted) return 0;
  if (CElemsChangeDialog::HasChanges()) return 1;
  // Every offered group counts by its own lock, "термическая стойкость" and "материал изоляции" included.
  for (int g : {3, 6, 5, 0, 4, 13, 9, 11, 12, 7, 8, 10, 14})
    if (m_nGroupState[g] > 0 && !m_nGroupLock[g]) return 1;
  for (int m : kChangeMarks)
    if (m_bMark[m]) return 1;
  return 0;
}

// Reads the marks as they stand, so it must run after they are final. With only kMarkPE set, the
// pole set counts as changed and its state is 1, while the two phase flags stay 0.
void CSchemeElemsChangeDialog::UpdateStates() {
  CElemsChangeDialog::UpdateStates();
  m_bPolusSetChanged = m_bMark[kMarkPhases] || m_bMark[kMarkN] || m_bMark[kMarkPE] || m_bMark[kMarkPEN];
  m_bPhasesOrNChanged = m_bMark[kMarkPhases] || m_bMark[kMarkN];
  m_bPhaseCountChanged = m_bMark[kMarkPhases];
  m_nPolusSetState = m_bPolusSetChanged;
}
