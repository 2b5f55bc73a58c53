/*
 * Collects a three-way choice per property and a set of check-box flags for a group edit, and
 * tells whether they amount to a change. States and locks are set before the dialog opens, because
 * OnInitDialog greys out buttons by them. The checked button's index, 0 to 2, reaches m_nState
 * only when DoDataExchange saves, and HasChanges judges the result. Controls absent from a derived
 * template are skipped and their values kept.
 */
#include "elements/insertion/CElemsChangeDialog.h"

#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"

namespace {
// The Ф, И, П buttons of each property, in the order of ElemChangeProp.
constexpr int kRadioIDs[kChangePropCount][3] = {
    {38038, 38039, 38040}, {38008, 38009, 38010}, {38029, 38030, 38031}, {38011, 38012, 38013},
    {38032, 38033, 38034}, {38035, 38036, 38037}, {38014, 38015, 38016}, {38017, 38018, 38019},
    {38020, 38021, 38022}, {38122, 38123, 38124}, {38125, 38126, 38127}, {1723, 1724, 1725},
    {38023, 38024, 38025}, {38026, 38027, 38028}, {38042, 38043, 38045}, {38046, 38048, 38049},
    {38003, 38004, 38005}};
constexpr int kCoveringIDs[3] = {38150, 38151, 38152};
// The check boxes of ElemChangeCheck, in its order.
constexpr int kCheckIDs[kCheckCount] = {38168, 1616, 38169, 38170, 769, 287, 684, 521, 38211, 38210,
                                        1568,  256,  38130, 980, 38128, 38129, 983, 1752, 749};
}  // namespace

// State 2 under lock 1 is the pair OnInitDialog greys out, and HasChanges ignores a locked
// property, so it counts only once its lock is cleared.
CElemsChangeData::CElemsChangeData() {
  for (int& s : m_nState) s = 2;
  for (int& l : m_nLock) l = 1;
  for (int& s : m_nSubState) s = 2;
  for (int& s : m_nFreeState) s = 2;
}

IMPLEMENT_DYNAMIC(CElemsChangeDialog, CCommonsChangeDialog)

BEGIN_MESSAGE_MAP(CElemsChangeDialog, CCommonsChangeDialog)
  ON_BN_CLICKED(38050, &CElemsChangeDialog::OnSetAllF)
  ON_BN_CLICKED(38051, &CElemsChangeDialog::OnSetAllI)
  ON_BN_CLICKED(38052, &CElemsChangeDialog::OnSetAllP)
  ON_BN_CLICKED(1601, &CElemsChangeDialog::OnRemarks)
END_MESSAGE_MAP()

CElemsChangeDialog::CElemsChangeDialog(UINT nIDTemplate, CWnd* pParent) : CCommonsChangeDialog(nIDTemplate, pParent) {
  m_bAccepted = 0;
}

CElemsChangeDialog::~CElemsChangeDialog() = default;

void CElemsChangeDialog::DoDataExchange(CDataExchange* pDX) {
  CCommonsChangeDialog::DoDataExchange(pDX);
  auto check = [&](int nID, int& flag) {
    if (GetDlgItem(nID)) DDX_Check(pDX, nID, flag);
  };
  // DDX_Radio exchanges the index of the checked button, so ids[0] has to open the group.
  // Attaching the buttons gives OnInitDialog the window handles it needs.
  auto radios = [&](const int (&ids)[3], int& state, CButton (&buttons)[3]) {
    if (!GetDlgItem(ids[0])) return;
    DDX_Radio(pDX, ids[0], state);
    for (int i = 0; i < 3; ++i)
      if (GetDlgItem(ids[i])) DDX_Control(pDX, ids[i], buttons[i]);
  };
  check(38047, m_bKind);
  check(38044, m_bDatabase);
  check(1468, m_bTable);
  // Shares m_bTable with 1468; in a template with both boxes this one decides on save, being
  // exchanged last.
  check(38041, m_bTable);
  for (int p = 0; p < kChangePropCount; ++p) radios(kRadioIDs[p], m_nState[p], m_Radio[p]);
  radios(kCoveringIDs, m_nSubState[kSubCoveringNat], m_CoveringRadio);
  for (int c = 0; c < kCheckCount; ++c) check(kCheckIDs[c], m_bCheck[c]);
}

BOOL CElemsChangeDialog::OnInitDialog() {
  // Must come first: it runs DoDataExchange, which attaches the buttons. Before that GetSafeHwnd
  // is null and disable does nothing.
  CDialog::OnInitDialog();
  auto disable = [](CButton (&buttons)[3]) {
    for (CButton& b : buttons)
      if (b.GetSafeHwnd()) b.EnableWindow(FALSE);
  };
  for (int p = 0; p < kChangePropCount; ++p) {
    if (p == kChangeInstEnvironment || p == kChangeOther) continue;
    if (m_nLock[p] && m_nState[p] == 2) disable(m_Radio[p]);
  }
  if (m_nCoveringLock && m_nSubState[kSubCoveringNat] == 2) disable(m_CoveringRadio);
  return TRUE;
}

int CElemsChangeDialog::HasChanges() const {
  if (!m_bAccepted) return 0;  // a cancelled dialog changes nothing, whatever its states say
  if (CCommonsChangeDialog::HasChanges()) return 1;
  // Each property counts by its own lock: a property the kind does not offer is no change, whatever
  // its state.
  for (int p = 0; p < kChangePropCount; ++p)
    if (p != kChangeOther && !m_nLock[p] && m_nState[p] != 0) return 1;
  if (!m_nCoveringLock && m_nSubState[kSubCoveringNat] != 0) return 1;
  for (int flag : m_bCheck)
    if (flag) return 1;
  return m_bTable || m_bKind || m_bDatabase ? 1 : 0;
}

void CElemsChangeDialog::UpdateStates() {
  // kSubCoveringNat is overwritten too, so a choice read from the covering radios is replaced once
  // this runs.
  for (int s : {kSubExtConstruct, kSubInsConstruct, kSubConstructNat, kSubCoveringNat})
    m_nSubState[s] = m_nState[kChangeConstruct];
  for (int s = kSubSizeL1; s <= kSubSizeC2; ++s) m_nSubState[s] = m_nState[kChangeSizes];
  m_nSubState[kSubCountry] = m_nState[kChangeFactory];
}

// Changes the buttons only; m_nState follows at the next save. With nState 1 the middle button is
// checked and the outer two are cleared explicitly, since SetCheck leaves its neighbours alone.
void CElemsChangeDialog::SetAll(int nState) {
  for (int p = 0; p < kChangePropCount; ++p) {
    if (p == kChangeInstEnvironment || p == kChangeCatalog) continue;
    CWnd* first = GetDlgItem(kRadioIDs[p][0]);
    // The first button stands for all three, as OnInitDialog greys them together.
    if (!first || !first->IsWindowEnabled()) continue;
    for (int i = 0; i < 3; ++i)
      if (CButton* b = static_cast<CButton*>(GetDlgItem(kRadioIDs[p][i]))) b->SetCheck(i == nState ? BST_CHECKED : BST_UNCHECKED);
  }
}

void CElemsChangeDialog::OnRemarks() {
  AfxMessageBox(L"В процессе группового редактирования автоматически меняются в соответствии с установленными в "
                L"таблицах следующие свойства\n - нормы изготовления\n - наименование и год каталога\n - "
                L"каталожныый номер\n - другие свойства, не вошедшие в перечень редактируемых каталожных свойств");
}
