/*
 * Lets the user choose new properties for connection fragments and writes them into the vertices
 * that carry those fragments. The command path checks the remembered connections, selects new ones
 * if needed, runs the dialog and then passes its values to the picking step. The same dialog also
 * serves a caller that supplies no connections and only takes the chosen values back. In every
 * field the text kFragmentUnchanged means "leave as is", so the reading, checking and applying
 * code all compare against that one constant. Rename and show act on the connections at once,
 * while the dialog is still open.
 */
#include "connections/editing/FragmentPropertyDialog.h"

#include <cwchar>

#include "connections/data/LineLabelTexts.h"
#include "connections/editing/ConnectVertexData.h"
#include "connections/editing/FragmentLaying.h"
#include "connections/editing/FragmentPasses.h"
#include "connections/editing/GraphicDialogs.h"
#include "connections/editing/LayingDialogs.h"
#include "connections/object/LepPoints.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/UnsetValue.h"
#include "platform/mfc/Controls.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/mfc/NumberDomain.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/win/WinUser.h"
#include "scheme/ConnectLines.h"
#include "shell/NumberTexts.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

const wchar_t* const kFragmentUnchanged = L"Не изменять";

namespace {

constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kPush = WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
constexpr DWORD kCombo = WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;

// The six combos: horizontal containers 4, 6, 7, then the rise containers; the "<<" button of each.
const struct {
  int combo, button, kind;
  CString CConnectionLayingConditionStruct::*value;
} kContainers[6] = {
    {1207, 1653, 4, &CConnectionLayingConditionStruct::m_strIndividual},
    {1208, 1654, 6, &CConnectionLayingConditionStruct::m_strGroup},
    {1209, 1658, 7, &CConnectionLayingConditionStruct::m_strPlacement},
    {1211, 1655, 4, &CConnectionLayingConditionStruct::m_strRiseIndividual},
    {1212, 1656, 6, &CConnectionLayingConditionStruct::m_strRiseGroup},
    {1213, 1663, 7, &CConnectionLayingConditionStruct::m_strRisePlacement},
};

CString TextOf(const CWnd* dlg, int id) {
  CString text;
  if (CWnd* w = dlg->GetDlgItem(id)) w->GetWindowText(text);
  return text;
}

void ShowText(CWnd* dlg, int id, const CString& text) {
  if (CWnd* w = dlg->GetDlgItem(id)) w->SetWindowText(text);
}

// The remembered connections of the command and their document; forgotten when the document goes.
struct RememberedConnections : NcApDocManagerReactor {
  std::vector<NcDbObjectId> ids;
  NcApDocument* doc = nullptr;
  ~RememberedConnections() override {
    // This object is a static, destroyed at program end, when the document manager may already be
    // gone; hence the check before unregistering.
    if (NcApDocManager::exists()) ncDocManagerPtr()->removeReactor(this);
  }
  void documentToBeDestroyed(NcApDocument* d) override {
    // The pointer is cleared together with the ids, so a later document allocated at the same
    // address is not taken for the old one.
    if (d == doc) ids.clear(), doc = nullptr;
  }
};
RememberedConnections& Remembered() {
  static RememberedConnections set;
  // The initializer of a static runs once, so the reactor is registered on the first call only,
  // however often the set is asked for.
  static const bool watching = (ncDocManagerPtr()->addReactor(&set), true);
  (void)watching;
  return set;
}

// Keeps the connections that are still there in the current document; forgets them all in another one.
void CheckRemembered() {
  RememberedConnections& r = Remembered();
  // The document is not updated here: an emptied set makes the command select again, and it stores
  // the ids and their document together.
  if (r.doc != curDoc()) r.ids.clear();
  std::vector<NcDbObjectId> kept;
  for (NcDbObjectId id : r.ids)
    if (IsValidObjectId(id) && GetObjKind(id) == 1) kept.push_back(id);
  r.ids = kept;
}

}  // namespace

// The range 1653 to 1663 covers the six container buttons and also the linetype button 1661, so
// one handler receives them all and tells them apart by id.
BEGIN_MESSAGE_MAP(CElemFragmPropertyDialog, CDialog)
  ON_CONTROL_RANGE(BN_CLICKED, 1653, 1663, &CElemFragmPropertyDialog::OnChoose)
  ON_CBN_SELCHANGE(1207, &CElemFragmPropertyDialog::OnIndividualSelchange)
  ON_BN_CLICKED(659, &CElemFragmPropertyDialog::OnRename)
  ON_BN_CLICKED(2022, &CElemFragmPropertyDialog::OnShow)
END_MESSAGE_MAP()

CElemFragmPropertyDialog::CElemFragmPropertyDialog(CWnd* pParent)
    : CDialog(IDD_ELEM_FRAGM_PROPERTY, pParent), m_strLinetype(kFragmentUnchanged) {}

void CElemFragmPropertyDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Radio(pDX, 16860, m_nVisibility);
}

// The base call comes first because it loads the radio group from m_nVisibility. Connections must
// be put into m_Connections before DoModal, since the combos are filled from them here.
BOOL CElemFragmPropertyDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  ShowText(this, 1659, kFragmentUnchanged);
  ShowText(this, 1662, kFragmentUnchanged);
  FillCombos();
  return TRUE;
}

// Refills the lists from the current data of the connections, so it also serves as the refresh
// after a rename. Every combo ends on its first entry, the unchanged text. Setting the selection
// from code sends no selection message, so m_strSelectedIndividual keeps its value.
void CElemFragmPropertyDialog::FillCombos() {
  for (const auto& c : kContainers) {
    auto* combo = static_cast<CComboBox*>(GetDlgItem(c.combo));
    if (!combo) continue;
    combo->ResetContent();
    combo->AddString(kFragmentUnchanged);
  }
  for (NcDbObjectId id : m_Connections)
    for (int k = 0; k < 3; ++k) {
      auto* combo = static_cast<CComboBox*>(GetDlgItem(kContainers[k].combo));
      std::vector<CString> methods;
      GetLepLayingText(id, methods, false, kContainers[k].kind);
      for (const CString& m : methods)
        if (combo && combo->FindStringExact(-1, m) < 0) combo->AddString(m);
    }
  for (const auto& c : kContainers)
    if (auto* combo = static_cast<CComboBox*>(GetDlgItem(c.combo))) combo->SetCurSel(0);
}

void CElemFragmPropertyDialog::OnChoose(UINT nID) {
  if (nID == 1661) {
    OnLinetype();
    return;
  }
  for (const auto& c : kContainers) {
    if (static_cast<int>(nID) != c.button) continue;
    CString text;
    // The chosen text goes into the edit part of the combo and is not added to its list; OnOK
    // reads the window text, so typed, listed and chosen values are treated alike.
    if (ChooseLayingMethod(c.kind, text, this)) ShowText(this, c.combo, text);
  }
}

void CElemFragmPropertyDialog::OnLinetype() {
  CSetLinetypeDialog dlg(this);
  if (dlg.DoModal() == IDOK) ShowText(this, 1662, dlg.m_strLinetype);
}

// Records the method at the moment it is picked from the list. Typing over the text afterwards
// raises no selection change, so the old name stays here while the combo shows the new one, which
// is what OnRename relies on.
void CElemFragmPropertyDialog::OnIndividualSelchange() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(1207));
  if (combo && combo->GetCurSel() >= 0) combo->GetLBText(combo->GetCurSel(), m_strSelectedIndividual);
}

// Replaces the recorded method by the text now in combo 1207, in the first horizontal container of
// every vertex that equals it exactly. With "A" picked and "B" typed over it, each laying[0] of
// "A" becomes "B". The write is immediate, so cancelling the dialog does not undo it. A connection
// that does not open for writing is passed over.
void CElemFragmPropertyDialog::OnRename() {
  m_strReplacement = TextOf(this, 1207);
  for (NcDbObjectId id : m_Connections) {
    NcDbObjectPointer<ZT_Connect> conn(id, NcDb::kForWrite);
    if (conn.openStatus() != Nc::eOk) continue;
    std::vector<ConnectVertex> v = ReadConnectVertices(conn.object());
    for (ConnectVertex& vertex : v)
      if (vertex.laying[0] == m_strSelectedIndividual.GetString()) vertex.laying[0] = m_strReplacement.GetString();
    WriteConnectVertices(conn.object(), v);
  }
  FillCombos();
}

void CElemFragmPropertyDialog::OnShow() {
  for (NcDbObjectId id : m_Connections) {
    std::vector<ConnectVertex> v;
    {
      NcDbObjectPointer<ZT_Connect> conn(id, NcDb::kForRead);
      if (conn.openStatus() != Nc::eOk) continue;
      v = ReadConnectVertices(conn.object());
    }
    // Vertex i describes the fragment from i to i+1, so the last vertex starts none. Writing the
    // bound as i + 1 < size also keeps an empty list from wrapping below zero.
    for (std::size_t i = 0; i + 1 < v.size(); ++i)
      if (v[i].laying[0] == m_strSelectedIndividual.GetString()) DrawConnectLine(v[i].point, v[i + 1].point);
  }
}

// Collects all fields and closes only when they are acceptable. A cleared combo gives an empty
// text, which differs from the unchanged text, so it counts as a change and is later written as an
// empty container.
void CElemFragmPropertyDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  bool anything = m_nVisibility != 0;
  for (const auto& c : kContainers) {
    m_Values.*c.value = TextOf(this, c.combo);
    anything |= m_Values.*c.value != kFragmentUnchanged;
  }
  // A height refused leaves the one the dialog had.
  const CString height = TextOf(this, 1659);
  // Kept in a local until all checks pass; left unset, it tells the applying code to skip the
  // height.
  double elevation = kLayingElevationUnset;
  if (height != kFragmentUnchanged) {
    if (!ReadWholeNumber(height, elevation) || !KvDomain::Finite.Holds(elevation)) {
      AfxMessageBox(L"Высота должна быть числом или \"Не изменять\"", MB_OK);
      return;
    }
    anything = true;
  }
  m_strLinetype = TextOf(this, 1662);
  anything |= m_strLinetype != kFragmentUnchanged;
  // Demanding at least one change makes sense only when there are connections to edit; a caller
  // that merely collects values may accept the dialog untouched.
  if (!m_Connections.empty() && !anything) {
    AfxMessageBox(L"Не задано ни одного признака изменения свойств", MB_OK);
    return;
  }
  m_Values.m_dElevation = elevation;
  CDialog::OnOK();
}

// Asks for the picking method, turns the ids into a chain of entity names and edits each
// connection inside the callback of the picking passes. The vertices are read, changed at the
// picked indices and written back as a whole, so data that is not being changed survives.
void ApplyFragmProperties(const std::vector<NcDbObjectId>& conns, const CConnectionLayingConditionStruct& values,
                          int visibility, const CString& linetype) {
  const bool secant = AskSecantPickingMethod();
  resbuf* list = nullptr;
  // tail points at the link to be filled next, so items are appended in order without a special
  // case for the first; a skipped id leaves the chain intact.
  resbuf** tail = &list;
  for (NcDbObjectId id : conns) {
    ads_name name = {0, 0};
    if (ncdbGetAdsName(name, id) != Nc::eOk) continue;
    *tail = ncutBuildList(RTENAME, name, 0);
    tail = &(*tail)->rbnext;
  }
  RunFragmentPasses(list, secant, [&](ZT_Connect* c, const FragmentPass&, const std::vector<int>& picked) {
    if (picked.empty()) return false;
    std::vector<ConnectVertex> v = ReadConnectVertices(c);
    for (int i : picked) {
      ConnectVertex& vertex = v[i];
      for (int k = 0; k < 3; ++k) {
        const CString& horizontal = values.*kContainers[k].value;
        const CString& rise = values.*kContainers[k + 3].value;
        if (horizontal != kFragmentUnchanged) vertex.laying[k] = horizontal.GetString();
        if (rise != kFragmentUnchanged) vertex.rise[k] = rise.GetString();
      }
      if (IsSet(values.m_dElevation)) vertex.height = values.m_dElevation;
      // The dialog's choice and the stored kind differ: 1 (visible) is stored as 1, 2 (invisible)
      // as 0, and 0 leaves the vertex alone.
      if (visibility == 1) vertex.kind = 1;
      if (visibility == 2) vertex.kind = 0;
      if (linetype != kFragmentUnchanged) vertex.linetype = linetype.GetString();
    }
    WriteConnectVertices(c, v);
    c->UpdateDrawPoints();
    return true;
  });
  // The chain is still needed after the passes, so it is released only after this call.
  StoreLepLayingLists(list);
  ncutRelRb(list);
}

void ReductLepFragmProperty() {
  CheckRemembered();
  RememberedConnections& r = Remembered();
  // The question is asked only when something is still remembered; No goes on with the same
  // connections, and an empty set goes straight to selection.
  if (!r.ids.empty() && AfxMessageBox(L"Обновить набор ЛЭП?", MB_YESNO) == IDYES) r.ids.clear();
  if (r.ids.empty()) {
    resbuf* conns = SelectConnectObjects(L"Не выбраны соединения-объекты", L"Схемный элемент");
    if (!conns) return;
    for (const resbuf* rb = conns; rb; rb = rb->rbnext)
      if (rb->restype == RTENAME) r.ids.push_back(IdFromEName(rb->resval.rlname));
    ncutRelRb(conns);
    r.doc = curDoc();
  }
  CElemFragmPropertyDialog dlg;
  {
    CTemporaryResourceOverride resources(ShellResourceModule());
    dlg.m_Connections = r.ids;
    dlg.m_nVisibility = 0;
    if (dlg.DoModal() != IDOK) return;
  }
  ApplyFragmProperties(r.ids, dlg.m_Values, dlg.m_nVisibility, dlg.m_strLinetype);
}

// Lays the controls out from a running y: the container rows start at 10 and step by 26, so height
// falls at 166, linetype at 192, the radios at 220 and OK at 276, giving a dialog height of 310.
// Further rows can be added by moving y.
void AddFragmentPropertyResources(HINSTANCE module) {
  KvDialogTemplate t{IDD_ELEM_FRAGM_PROPERTY, L"IDD_ELEM_FRAGM_PROPERTY", L"Cвойства фрагментов объектов-соединений",
                     kDialog, {}, {}};
  const wchar_t* labels[6] = {L"Индивидуально", L"Группой", L"Размещением",
                              L"Подъём: индивидуально", L"Подъём: группой", L"Подъём: размещением"};
  int y = 10;
  for (int k = 0; k < 6; ++k, y += 26) {
    t.items.push_back({-1, L"Static", WS_VISIBLE, labels[k], {10, y, 170, y + 18}});
    // The rectangle of a drop-down combo includes its opened list, hence 120 units instead of the
    // height of one line.
    t.items.push_back({kContainers[k].combo, L"ComboBox", kCombo, L"", {175, y, 420, y + 120}});
    t.items.push_back({kContainers[k].button, L"Button", kPush, L"<<", {425, y, 455, y + 20}});
  }
  t.items.push_back({-1, L"Static", WS_VISIBLE, L"Высота, м", {10, y, 170, y + 18}});
  t.items.push_back({1659, L"Edit", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, L"", {175, y, 420, y + 20}});
  y += 26;
  t.items.push_back({-1, L"Static", WS_VISIBLE, L"Тип линии", {10, y, 170, y + 18}});
  t.items.push_back({1662, L"Edit", WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, L"", {175, y, 420, y + 20}});
  t.items.push_back({1661, L"Button", kPush, L"<<", {425, y, 455, y + 20}});
  y += 28;
  // The three radios must stay in this order: DDX_Radio numbers them from the one with WS_GROUP,
  // giving 0, 1 and 2. The WS_GROUP on button 659 ends the group.
  t.items.push_back({16860, L"Button", WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_AUTORADIOBUTTON, L"не изменять",
                     {10, y, 140, y + 16}});
  t.items.push_back({1686, L"Button", WS_VISIBLE | BS_AUTORADIOBUTTON, L"видимость", {150, y, 280, y + 16}});
  t.items.push_back({1687, L"Button", WS_VISIBLE | BS_AUTORADIOBUTTON, L"невидимость", {290, y, 420, y + 16}});
  y += 26;
  t.items.push_back({659, L"Button", kPush | WS_GROUP, L"изменить", {10, y, 120, y + 22}});
  t.items.push_back({2022, L"Button", kPush, L"показать", {130, y, 240, y + 22}});
  y += 30;
  t.items.push_back({IDOK, L"Button", kPush | WS_GROUP | BS_DEFPUSHBUTTON, L"Принять", {100, y, 210, y + 22}});
  t.items.push_back({IDCANCEL, L"Button", kPush, L"Отказаться", {240, y, 350, y + 22}});
  t.rect = {0, 0, 470, y + 34};
  KvAddDialogTemplate(module, t);
}

void InstallFragmentPropertyDialog() {
  AddFragmentPropertyResources(ShellResourceModule());
  // Bridges the dialog to the properties of a connection being drawn. Cancel returns before props
  // is touched. An unset height keeps the previous one, while containers and linetype are copied
  // as they stand, so the receiver can get the unchanged text and has to recognise it.
  SetLepFragmentDialogFn([](LepFragmentProps& props) {
    CTemporaryResourceOverride resources(ShellResourceModule());
    CElemFragmPropertyDialog dlg;
    dlg.m_nVisibility = props.visibility;
    if (dlg.DoModal() != IDOK) return false;
    if (IsSet(dlg.m_Values.m_dElevation)) props.height = dlg.m_Values.m_dElevation;
    props.visibility = dlg.m_nVisibility;
    for (int k = 0; k < 3; ++k) {
      props.laying[k] = (dlg.m_Values.*kContainers[k].value).GetString();
      props.rise[k] = (dlg.m_Values.*kContainers[k + 3].value).GetString();
    }
    props.linetype = dlg.m_strLinetype.GetString();
    return true;
  });
}
