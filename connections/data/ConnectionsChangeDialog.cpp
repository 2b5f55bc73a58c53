#include "connections/data/ConnectionsChangeDialog.h"

#include "connections/data/ConnectionDataServices.h"
#include "connections/data/LineCatalogMatch.h"
#include "platform/mfc/DataExchange.h"

const int CConnectionsChangeDialog::kMarkIds[kConnectionMarkCount][3] = {
    {38131, 38132, 38133}, {38144, 38145, 38146}, {38147, 38148, 38149}, {38162, 38163, 38164},
    {38135, 38136, 38137}, {38138, 38139, 38140}, {38141, 38142, 38143}};
const int CConnectionsChangeDialog::kCheckIds[kConnectionCheckCount] = {1854, 226, 968, 38171, 247, 236,
                                                                       237,  685, 245, 740,   1881, 1255};

namespace {
// The base's buttons of "форма жил", "нормы по длительно допустимому току" and "нормы по току термической
// стойкости", which the all-properties buttons of connections tick as well.
constexpr int kBaseGroupIds[3][3] = {{38153, 38154, 38155}, {38156, 38157, 38158}, {38159, 38160, 38161}};
}  // namespace

BEGIN_MESSAGE_MAP(CConnectionsChangeDialog, CSchemeElemsChangeDialog)
  ON_BN_CLICKED(38050, &CConnectionsChangeDialog::OnSetAllF)
  ON_BN_CLICKED(38051, &CConnectionsChangeDialog::OnSetAllI)
  ON_BN_CLICKED(38052, &CConnectionsChangeDialog::OnSetAllP)
  ON_BN_CLICKED(IDC_CONNECTIONS_SYMBOL, &CConnectionsChangeDialog::OnSymbolParams)
END_MESSAGE_MAP()

// The dialog's answer is not looked at: the flags change only on its OK.
void CConnectionsChangeDialog::OnSymbolParams() { GetConnectionDataServices().EditGroupSymbolFlags(*this); }

CConnectionsChangeDialog::CConnectionsChangeDialog(CWnd* pParent)
    : CSchemeElemsChangeDialog(IDD_CONNECTIONS_CHANGE, pParent) {
  for (int& m : m_nMark) m = 0;
  for (int p : {kChangeClass, kChangeSeria, kChangeMark, kChangeInstEnvironment}) m_nState[p] = m_nLock[p] = 0;
  for (int g : {kGroupUnom, kGroupLongNorms, kGroupThermalNorms}) m_nGroupState[g] = m_nGroupLock[g] = 0;
}

void CConnectionsChangeDialog::DoDataExchange(CDataExchange* pDX) {
  CSchemeElemsChangeDialog::DoDataExchange(pDX);
  auto check = [&](int nID, int& flag) {
    if (GetDlgItem(nID)) DDX_Check(pDX, nID, flag);
  };
  auto radios = [&](const int (&ids)[3], int& state, CButton (&buttons)[3]) {
    if (!GetDlgItem(ids[0])) return;
    DDX_Radio(pDX, ids[0], state);
    for (int i = 0; i < 3; ++i) DDX_Control(pDX, ids[i], buttons[i]);
  };
  for (int c = kConnCheckTemperature; c <= kConnCheckHeights; ++c) check(kCheckIds[c], m_bConnCheck[c]);
  for (int m = 0; m < kConnectionMarkCount; ++m) radios(kMarkIds[m], m_nMark[m], m_MarkRadio[m]);
  for (int c = kConnCheckStartElem; c < kConnectionCheckCount; ++c) check(kCheckIds[c], m_bConnCheck[c]);
}

void CConnectionsChangeDialog::SetAllConnection(int nState) {
  SetAllScheme(nState);
  for (const auto& ids : kBaseGroupIds) {
    // As in the base: a group the kind does not offer keeps its buttons.
    CWnd* first = GetDlgItem(ids[0]);
    if (!first || !first->IsWindowEnabled()) continue;
    for (int i = 0; i < 3; ++i)
      if (CButton* b = static_cast<CButton*>(GetDlgItem(ids[i]))) b->SetCheck(i == nState ? BST_CHECKED : BST_UNCHECKED);
  }
  for (const auto& ids : kMarkIds)
    for (int i = 0; i < 3; ++i)
      if (CButton* b = static_cast<CButton*>(GetDlgItem(ids[i]))) b->SetCheck(i == nState ? BST_CHECKED : BST_UNCHECKED);
}

void CConnectionsChangeDialog::NormaliseMarks() {
  UpdateStates();
  m_nGroupState[kGroupConductNat] = m_nGroupState[kGroupIzolNat] = m_nState[kChangeSeria];
  m_nGroupState[kGroupThermal] = m_nGroupState[kGroupDynamic] = 2;
  m_nFurtherMarks = 2;
  m_bConnCheck[kConnCheckAllocation] = m_bConnCheck[kConnCheckDistances] = m_bMark[kMarkSinglePolus];
}

int CConnectionsChangeDialog::HasConnectionChanges() const {
  if (HasChanges()) return 1;
  for (int m : {kMarkQ, kMarkQ1, kMarkQ2, kMarkCount, kMarkCount1, kMarkCount2})
    if (m_nMark[m] != 0) return 1;
  if (m_nState[kChangeInstEnvironment] != 0) return 1;
  for (int flag : m_bConnCheck)
    if (flag) return 1;
  return 0;
}

CMetalwareChangeDialog::CMetalwareChangeDialog(CWnd* pParent)
    : CSchemeElemsChangeDialog(IDD_METALWARE_CHANGE, pParent) {
  for (int p : {kChangeClass, kChangeMark, kChangeSeria, kChangeSizes}) m_nState[p] = m_nLock[p] = 0;
}

LineCatalogStates CatalogStatesOf(const CConnectionsChangeDialog& m) {
  auto freeMark = [](int state) { return state == 2; };
  LineCatalogStates s;
  s.ClassName = freeMark(m.m_nState[kChangeClass]);
  s.Seria = freeMark(m.m_nState[kChangeSeria]);
  s.Mark = freeMark(m.m_nState[kChangeMark]);
  s.Unom = freeMark(m.m_nGroupState[kGroupUnom]);
  s.ConductNat = freeMark(m.m_nGroupState[kGroupConductNat]);
  s.DocIDop = freeMark(m.m_nGroupState[kGroupLongNorms]);
  s.DocIShort = freeMark(m.m_nGroupState[kGroupThermalNorms]);
  s.Count = freeMark(m.m_nMark[kMarkCount]);
  s.Count1 = freeMark(m.m_nMark[kMarkCount1]);
  s.Count2 = freeMark(m.m_nMark[kMarkCount2]);
  s.Q = freeMark(m.m_nMark[kMarkQ]);
  s.Q1 = freeMark(m.m_nMark[kMarkQ1]);
  s.Q2 = freeMark(m.m_nMark[kMarkQ2]);
  s.ScreenQ = freeMark(m.m_nMark[kMarkScreenQ]);
  const bool further = freeMark(m.m_nFurtherMarks);
  s.IDop = s.IzolH = s.ScreenNat = s.ScreenShortTDop = s.ScreenShort1sIDop = s.ArmorNat = further;
  return s;
}
