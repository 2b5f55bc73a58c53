#include "elements/supply/SupplyChangeDialogs.h"

#include "platform/mfc/DataExchange.h"
#include "platform/win/WinUser.h"

namespace {

// The rows of a template that holds them.
template <std::size_t N>
void ExchangeRows(CDialog* dlg, CDataExchange* pDX, CSupplyStateRow (&rows)[N]) {
  for (CSupplyStateRow& row : rows)
    if (dlg->GetDlgItem(row.ids[0])) DDX_Radio(pDX, row.ids[0], row.state);
}

// Puts every own row whose buttons exist on the button of the state.
template <std::size_t N>
void CheckRows(CDialog* dlg, CSupplyStateRow (&rows)[N], int state) {
  for (CSupplyStateRow& row : rows)
    for (int i = 0; i < 3; ++i)
      if (auto* b = static_cast<CButton*>(dlg->GetDlgItem(row.ids[i]))) b->SetCheck(i == state ? BST_CHECKED : BST_UNCHECKED);
}

void ExchangeFlags(CDialog* dlg, CDataExchange* pDX, CSourceConditionFlags& f) {
  const struct {
    int id;
    int CSourceConditionFlags::*flag;
  } boxes[] = {{IDC_CHANGE_ADDED_EMF, &CSourceConditionFlags::m_bAddedEmf},
               {IDC_CHANGE_SHORT_MODE, &CSourceConditionFlags::m_bShortMode},
               {IDC_CHANGE_SHORT3, &CSourceConditionFlags::m_bShort3},
               {IDC_CHANGE_SHORT1, &CSourceConditionFlags::m_bShort1},
               {IDC_CHANGE_RX, &CSourceConditionFlags::m_bRX}};
  for (const auto& b : boxes)
    if (dlg->GetDlgItem(b.id)) DDX_Check(pDX, b.id, f.*b.flag);
}

// The base properties a source or transformer dialog offers start at "Ф" and are unlocked.
void OfferBase(CSchemeElemsChangeData& scheme, CElemsChangeData& elem, std::initializer_list<int> groups) {
  elem.m_nState[kChangeMark] = 0;
  elem.m_nLock[kChangeMark] = 0;
  for (int g : groups) {
    scheme.m_nGroupState[g] = 0;
    scheme.m_nGroupLock[g] = 0;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(CChangeGenerDialog, CSchemeElemsChangeDialog)
  ON_BN_CLICKED(38050, &CChangeGenerDialog::OnAllF)
  ON_BN_CLICKED(38051, &CChangeGenerDialog::OnAllI)
  ON_BN_CLICKED(38052, &CChangeGenerDialog::OnAllP)
END_MESSAGE_MAP()

CChangeGenerDialog::CChangeGenerDialog(CWnd* pParent)
    : CSchemeElemsChangeDialog(IDD_CHANGE_GENER, pParent),
      m_Rows{{{38188, 38189, 38190}}, {{38184, 38185, 38186}}, {{38174, 38175, 38176}}} {
  OfferBase(*this, *this, {kGroupPower, kGroupCos});
}

void CChangeGenerDialog::DoDataExchange(CDataExchange* pDX) {
  CSchemeElemsChangeDialog::DoDataExchange(pDX);
  ExchangeRows(this, pDX, m_Rows);
  ExchangeFlags(this, pDX, *this);
}

void CChangeGenerDialog::OnAllF() {
  OnSchemeAllF();
  CheckRows(this, m_Rows, 0);
}
void CChangeGenerDialog::OnAllI() {
  OnSchemeAllI();
  CheckRows(this, m_Rows, 1);
}
void CChangeGenerDialog::OnAllP() {
  OnSchemeAllP();
  CheckRows(this, m_Rows, 2);
}

int CChangeGenerDialog::HasChanges() const {
  if (CSchemeElemsChangeDialog::HasChanges()) return 1;
  if (!m_bAccepted) return 0;
  for (const CSupplyStateRow& row : m_Rows)
    if (row.state > 0) return 1;
  return Any() ? 1 : 0;
}

CChangeSourceDialog::CChangeSourceDialog(CWnd* pParent) : CSchemeElemsChangeDialog(IDD_CHANGE_SOURCE, pParent) {}

int CChangeSourceDialog::HasChanges() const {
  if (CSchemeElemsChangeDialog::HasChanges()) return 1;
  return m_bAccepted && Any() ? 1 : 0;
}

void CChangeSourceDialog::DoDataExchange(CDataExchange* pDX) {
  CSchemeElemsChangeDialog::DoDataExchange(pDX);
  ExchangeFlags(this, pDX, *this);
}

BEGIN_MESSAGE_MAP(CChangeTransformeDialog, CSchemeElemsChangeDialog)
  ON_BN_CLICKED(38050, &CChangeTransformeDialog::OnAllF)
  ON_BN_CLICKED(38051, &CChangeTransformeDialog::OnAllI)
  ON_BN_CLICKED(38052, &CChangeTransformeDialog::OnAllP)
END_MESSAGE_MAP()

CChangeTransformeDialog::CChangeTransformeDialog(CWnd* pParent)
    : CSchemeElemsChangeDialog(IDD_CHANGE_TRANSFORME, pParent),
      m_Rows{{{38184, 38185, 38186}}, {{38195, 38196, 38197}}, {{38198, 38199, 38200}}, {{38201, 38202, 38203}}} {
  OfferBase(*this, *this, {kGroupPower});
}

void CChangeTransformeDialog::DoDataExchange(CDataExchange* pDX) {
  CSchemeElemsChangeDialog::DoDataExchange(pDX);
  ExchangeRows(this, pDX, m_Rows);
  const struct {
    int id;
    int CChangeTransformeDialog::*flag;
  } boxes[] = {{IDC_CHANGE_ADDED_EMF, &CChangeTransformeDialog::m_bAddedVoltage},
               {IDC_CHANGE_SOURCE_MARK, &CChangeTransformeDialog::m_bSourceMark},
               {IDC_CHANGE_SHORT3, &CChangeTransformeDialog::m_bShort3},
               {IDC_CHANGE_RX, &CChangeTransformeDialog::m_bRX}};
  for (const auto& b : boxes)
    if (GetDlgItem(b.id)) DDX_Check(pDX, b.id, this->*b.flag);
}

void CChangeTransformeDialog::OnAllF() {
  OnSchemeAllF();
  CheckRows(this, m_Rows, 0);
}
void CChangeTransformeDialog::OnAllI() {
  OnSchemeAllI();
  CheckRows(this, m_Rows, 1);
}
void CChangeTransformeDialog::OnAllP() {
  OnSchemeAllP();
  CheckRows(this, m_Rows, 2);
}

void CChangeTransformeDialog::SyncStates() {
  m_nSnomMState = m_nSnomLState = m_nGroupState[kGroupPower];
  m_nUshortState = m_Rows[kUshort].state;
  m_nDPshortState = m_Rows[kDPshort].state;
}

int CChangeTransformeDialog::HasChanges() const {
  if (CSchemeElemsChangeDialog::HasChanges()) return 1;
  if (!m_bAccepted) return 0;
  for (const CSupplyStateRow& row : m_Rows)
    if (row.state > 0) return 1;
  if (m_nSnomMState || m_nSnomLState || m_nUshortState || m_nDPshortState) return 1;
  return m_bAddedVoltage || m_bSourceMark || m_bShort3 || m_bRX ? 1 : 0;
}

CDistribDevsChangeDialog::CDistribDevsChangeDialog(CWnd* pParent)
    : CSchemeElemsChangeDialog(IDD_CHANGE_DISTRIBDEV, pParent) {
  m_nState[kChangeSeria] = 0;
  m_nState[kChangeMark] = 0;
}

int CDistribDevsChangeDialog::HasChanges() const {
  return CSchemeElemsChangeDialog::HasChanges() || m_bKsP || m_bKsQ ? 1 : 0;
}

void CDistribDevsChangeDialog::DoDataExchange(CDataExchange* pDX) {
  CSchemeElemsChangeDialog::DoDataExchange(pDX);
  if (GetDlgItem(IDC_CHANGE_KS_P)) DDX_Check(pDX, IDC_CHANGE_KS_P, m_bKsP);
  if (GetDlgItem(IDC_CHANGE_KS_Q)) DDX_Check(pDX, IDC_CHANGE_KS_Q, m_bKsQ);
}
