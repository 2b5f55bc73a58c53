/*
 * Keeps the user's choice of which properties a group change of switching devices touches, as
 * marks of 0 (Ф), 1 (И) or 2 (П) and on/off flags. Breakers have their own class; switches, fuses
 * and relays share CCommutKindChangeDialog, and their constructors set only the template, the
 * break capacity switch and the default marks. Each class extends the base's exchange, its "all"
 * buttons and HasChanges with its own rows. For breakers, UpdateStates must run before
 * TripFieldState, since it spreads the row marks over the trip-unit fields.
 */
#include "elements/commut/CommutChangeDialogs.h"

#include <algorithm>

#include "platform/mfc/DataExchange.h"

namespace {

// The buttons stand in the order Ф, И, П, so a position in the array is also the state it stands
// for.
constexpr int kBreakCapacityIDs[3] = {38089, 38090, 38091};
constexpr int kInstallMethodIDs[3] = {38122, 38123, 38124};
constexpr int kMediaTFlag = 909;
constexpr int kCompositionFlag = 287;

// The catalogue marks a device dialog fixes (Ф) and offers from the start, with the scheme level's
// "Uном" and "Iном".
void FixAndActivate(CSchemeElemsChangeDialog& data, std::initializer_list<ElemChangeProp> props) {
  // Sets members and no controls, so the defaults can be made in a constructor and hold for a
  // dialog that is never shown.
  for (ElemChangeProp p : props) {
    data.m_nState[p] = 0;
    data.m_nLock[p] = 0;
  }
  for (SchemeChangeGroup g : {kGroupUnom, kGroupInom}) {
    data.m_nGroupState[g] = 0;
    data.m_nGroupLock[g] = 0;
  }
}

// A row whose first button the template lacks is skipped and keeps its state, which lets one class
// serve several templates.
void ExchangeMark(CDialog& dlg, CDataExchange* pDX, const int (&ids)[3], int& state) {
  if (dlg.GetDlgItem(ids[0])) DDX_Radio(pDX, ids[0], state);
}

void ExchangeFlag(CDialog& dlg, CDataExchange* pDX, int id, int& flag) {
  if (dlg.GetDlgItem(id)) DDX_Check(pDX, id, flag);
}

// Shows the letter's button of each mark checked and the other two unchecked.
void ShowMark(CDialog& dlg, const int (&ids)[3], int nState) {
  // SetCheck does not clear the neighbours in a radio group, so all three are set: nState 1 checks
  // the middle one. The stored mark follows only at the next saving exchange.
  for (int i = 0; i < 3; ++i)
    if (CWnd* b = dlg.GetDlgItem(ids[i])) static_cast<CButton*>(b)->SetCheck(i == nState ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

// Rows follow BreakerChangeMark, so row 1 is kMarkBreakCapacity and holds the same ids as
// kBreakCapacityIDs.
const int CCircuitBreakersChangeDialog::kMarkIDs[kBreakerMarkCount][3] = {
    {38101, 38102, 38103}, {38089, 38090, 38091}, {38104, 38105, 38106}, {38110, 38111, 38112},
    {38113, 38114, 38115}, {38116, 38117, 38118}, {38119, 38120, 38121}};
// Follows BreakerChangeFlag: index 10, kFlagMediaT, is control 909.
const int CCircuitBreakersChangeDialog::kFlagIDs[kBreakerFlagCount] = {690, 688, 689, 686, 687, 434, 433, 435,
                                                                       436, 437, 909, 693, 1736, 715, 716};

BEGIN_MESSAGE_MAP(CCircuitBreakersChangeDialog, CCommutChangeBase)
  ON_BN_CLICKED(38050, &CCircuitBreakersChangeDialog::OnAllF)
  ON_BN_CLICKED(38051, &CCircuitBreakersChangeDialog::OnAllI)
  ON_BN_CLICKED(38052, &CCircuitBreakersChangeDialog::OnAllP)
END_MESSAGE_MAP()

CCircuitBreakersChangeDialog::CCircuitBreakersChangeDialog(CWnd* pParent)
    : CCommutChangeBase(IDD_CIRCUIT_BREAKERS_CHANGE, pParent) {
  FixAndActivate(*this, {kChangeClass, kChangeSeria, kChangeMark});
}

void CCircuitBreakersChangeDialog::DoDataExchange(CDataExchange* pDX) {
  CCommutChangeBase::DoDataExchange(pDX);
  for (int m = 0; m < kBreakerMarkCount; ++m) ExchangeMark(*this, pDX, kMarkIDs[m], m_nMark[m]);
  for (int f = 0; f < kBreakerFlagCount; ++f) ExchangeFlag(*this, pDX, kFlagIDs[f], m_bFlag[f]);
  ExchangeFlag(*this, pDX, kCompositionFlag, m_bCheck[kCheckMarking]);
}

BOOL CCircuitBreakersChangeDialog::OnInitDialog() {
  CCommutChangeBase::OnInitDialog();
  return TRUE;
}

void CCircuitBreakersChangeDialog::SetAllMarks(int nState) {
  CCommutChangeBase::SetAllScheme(nState);
  // This row is not in kMarkIDs and needs its own call. The change flags are left as they are.
  ShowMark(*this, kInstallMethodIDs, nState);
  for (const auto& ids : kMarkIDs) ShowMark(*this, ids, nState);
}

void CCircuitBreakersChangeDialog::UpdateStates() {
  CCommutChangeBase::UpdateStates();
  // Indexed by TripFieldGroup. The -1 marks kTripGeneral, which has no row of its own and takes
  // the state of kChangeOther.
  const int rowOf[kTripFieldGroupCount] = {kMarkBreakCapacity, kMarkTripRating, kMarkLTDZone, kMarkSTDZone,
                                           kMarkINSTZone,      kMarkDifZone,    -1};
  for (int g = 0; g < kTripFieldGroupCount; ++g) {
    const int state = rowOf[g] >= 0 ? m_nMark[rowOf[g]] : m_nState[kChangeOther];
    // With kMarkSTDZone at 2, the 30 fields of kTripSTD all become 2. A count in kTripFieldCounts
    // must not exceed 30, the row length of m_nTripState.
    std::fill_n(m_nTripState[g], kTripFieldCounts[g], state);
  }
}

int CCircuitBreakersChangeDialog::HasChanges() const {
  if (CCommutChangeBase::HasChanges()) return 1;
  // The base's answer is taken before this test; the breaker's own rows and flags count only after
  // acceptance.
  if (!m_bAccepted) return 0;
  for (int m : m_nMark)
    if (m != 0) return 1;
  for (int f : m_bFlag)
    if (f) return 1;
  return 0;
}

// An index outside the group answers 2 (П): kTripRating has one field, so i = 1 gives 2.
int CCircuitBreakersChangeDialog::TripFieldState(TripFieldGroup group, int i) const {
  return i >= 0 && i < kTripFieldCounts[group] ? m_nTripState[group][i] : 2;
}

BEGIN_MESSAGE_MAP(CCommutKindChangeDialog, CCommutChangeBase)
  ON_BN_CLICKED(38050, &CCommutKindChangeDialog::OnAllF)
  ON_BN_CLICKED(38051, &CCommutKindChangeDialog::OnAllI)
  ON_BN_CLICKED(38052, &CCommutKindChangeDialog::OnAllP)
END_MESSAGE_MAP()

CCommutKindChangeDialog::CCommutKindChangeDialog(UINT nIDTemplate, bool hasBreakCapacity, CWnd* pParent)
    : CCommutChangeBase(nIDTemplate, pParent), m_bHasBreakCapacity(hasBreakCapacity) {}

void CCommutKindChangeDialog::DoDataExchange(CDataExchange* pDX) {
  CCommutChangeBase::DoDataExchange(pDX);
  // The flag is needed besides the control test, because relays use the same template as fuses.
  if (m_bHasBreakCapacity) ExchangeMark(*this, pDX, kBreakCapacityIDs, m_nBreakCapacity);
  ExchangeFlag(*this, pDX, kMediaTFlag, m_bMediaT);
  ExchangeFlag(*this, pDX, kCompositionFlag, m_bCheck[kCheckMarking]);
}

int CCommutKindChangeDialog::HasChanges() const {
  if (CCommutChangeBase::HasChanges()) return 1;
  if (!m_bAccepted) return 0;
  return (m_bHasBreakCapacity && m_nBreakCapacity != 0) || m_bMediaT ? 1 : 0;
}

BOOL CCommutKindChangeDialog::OnInitDialog() {
  CCommutChangeBase::OnInitDialog();
  return TRUE;
}

void CCommutKindChangeDialog::SetAllMarks(int nState) {
  CCommutChangeBase::SetAllScheme(nState);
  ShowMark(*this, kInstallMethodIDs, nState);
  ShowMark(*this, kBreakCapacityIDs, nState);
}

// Uses the breaker template, but of the breaker's own rows and flags CCommutKindChangeDialog
// exchanges just the break capacity and kMediaTFlag.
CSwitchsChangeDialog::CSwitchsChangeDialog(CWnd* pParent)
    : CCommutKindChangeDialog(IDD_CIRCUIT_BREAKERS_CHANGE, true, pParent) {
  FixAndActivate(*this, {kChangeClass, kChangeMark, kChangeSeria, kChangeClima, kChangeSizes});
}

CFuzesChangeDialog::CFuzesChangeDialog(CWnd* pParent) : CCommutKindChangeDialog(IDD_FUZES_CHANGE, true, pParent) {
  FixAndActivate(*this, {kChangeClass, kChangeSeria, kChangeClima, kChangeSizes});
}

// Passing false keeps the break capacity out of both the exchange and HasChanges.
CChangeRelaysDialog::CChangeRelaysDialog(CWnd* pParent) : CCommutKindChangeDialog(IDD_FUZES_CHANGE, false, pParent) {
  FixAndActivate(*this, {kChangeClass, kChangeSeria, kChangeClima, kChangeSizes});
}
