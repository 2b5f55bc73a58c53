/*
 * Moves the user's choice of properties to change between the dialog's controls and its state
 * arrays. DoDataExchange walks the two id tables in step with the flag arrays; the all-Ф, all-И
 * and all-П buttons go through SetAllWithLampMark, so the lamp-mark radios move along with the
 * base's states. After a run, SyncLinkedFlags has to come before HasChanges, which sees the
 * profile flag through the marks that SyncLinkedFlags sets.
 */
#include "elements/receivers/ReceiversChangeDialog.h"

#include "platform/mfc/DataExchange.h"

namespace {

// The control of each receiver flag, 0 for the flags without one.
constexpr int kReceiverFlagIDs[kReceiverFlagCount] = {241,  0,    0,    395,  283,  0,    644,  521,   38211,
                                                      495,  526,  0,    531,  527,  529,  530,  588,   591,
                                                      598,  1638, 1639, 1883, 642,  247,  643,  38210, 732,
                                                      733,  1331, 1329, 1330, 740,  1885, 441};
constexpr int kLumObjectFlagIDs[kLumObjectFlagCount] = {421, 486, 492, 1881, 1879, 666, 1884,
                                                        589, 1880, 599, 626, 590, 422};

}  // namespace

BEGIN_MESSAGE_MAP(CReceiversChangeDialog, CSchemeElemsChangeDialog)
  ON_BN_CLICKED(38050, &CReceiversChangeDialog::OnAllF)
  ON_BN_CLICKED(38051, &CReceiversChangeDialog::OnAllI)
  ON_BN_CLICKED(38052, &CReceiversChangeDialog::OnAllP)
END_MESSAGE_MAP()

CReceiversChangeDialog::CReceiversChangeDialog(CWnd* pParent)
    : CSchemeElemsChangeDialog(IDD_RECEIVERS_CHANGE, pParent) {
  // The receiver's own catalogue properties start at "Ф" and are offered; the maker too, so that its state
  // can lead the country's.
  for (int p : {kChangeClass, kChangeSeria, kChangeMark, kChangeFactory}) m_nState[p] = 0, m_nLock[p] = 0;
  // Runs after the base constructor, so these zeros replace whatever it stored.
  for (int g : {kGroupUnom, kGroupPower, kGroupQnom, kGroupCos}) m_nGroupState[g] = 0, m_nGroupLock[g] = 0;
}

void CReceiversChangeDialog::DoDataExchange(CDataExchange* pDX) {
  CSchemeElemsChangeDialog::DoDataExchange(pDX);
  // A template without the lamp-mark row skips the exchange. DDX_Radio stores the index within the
  // group: 38165 gives 0, 38166 gives 1, 38167 gives 2. The three ids must stay consecutive for
  // the + i below.
  if (GetDlgItem(IDC_LAMP_MARK_F)) {
    DDX_Radio(pDX, IDC_LAMP_MARK_F, m_nLampMarkState);
    for (int i = 0; i < 3; ++i) DDX_Control(pDX, IDC_LAMP_MARK_F + i, m_LampMarkRadio[i]);
  }
  // Check box 241 has a flag of its own: the rated-voltage state stays the base's radio group 38056.
  for (int f = 0; f < kReceiverFlagCount; ++f)
    if (kReceiverFlagIDs[f] && GetDlgItem(kReceiverFlagIDs[f])) DDX_Check(pDX, kReceiverFlagIDs[f], m_bReceiverFlag[f]);
  for (int f = 0; f < kLumObjectFlagCount; ++f)
    if (GetDlgItem(kLumObjectFlagIDs[f])) DDX_Check(pDX, kLumObjectFlagIDs[f], m_bLumObjectFlag[f]);
}

void CReceiversChangeDialog::SetAllWithLampMark(int state) {
  SetAllScheme(state);
  // Sets the buttons alone; m_nLampMarkState follows at the next data exchange.
  for (int i = 0; i < 3; ++i)
    if (auto* b = static_cast<CButton*>(GetDlgItem(IDC_LAMP_MARK_F + i)))
      b->SetCheck(i == state ? BST_CHECKED : BST_UNCHECKED);
}

bool CReceiversChangeDialog::HasChanges() const {
  if (!m_bAccepted) return false;
  if (CSchemeElemsChangeDialog::HasChanges() || m_nLampMarkState > 0) return true;
  // The marks carry the profile flag once SyncLinkedFlags has run; before that, a tick in box 644
  // goes unseen here.
  for (int m : {kMarkKnotGroup, kMarkKnotSubgroup, kMarkKnotProfile, kMarkKnotRoom})
    if (m_bMark[m]) return true;
  for (int f = 0; f < kReceiverFlagCount; ++f)
    if (f != kRcvCalcSubgroup && f != kRcvBuildProfile && m_bReceiverFlag[f]) return true;
  return false;
}

void CReceiversChangeDialog::SyncLinkedFlags() {
  m_bTableCompanion = m_bTable;
  m_nMarkCompanionState = m_nState[kChangeMark];
  m_nSubState[kSubCountry] = m_nState[kChangeFactory];
  m_bReceiverFlag[kRcvCalcSubgroup] = m_bReceiverFlag[kRcvCalcGroup];
  for (int m : {kMarkKnotGroup, kMarkKnotSubgroup, kMarkKnotProfile, kMarkKnotRoom})
    m_bMark[m] = m_bReceiverFlag[kRcvBuildProfile];
}
