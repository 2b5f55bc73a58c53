#include "organisation/layers/DocLayerManagerDialog.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "organisation/layers/LayerCommands.h"
#include "organisation/layers/LayerGroups.h"
#include "organisation/layers/PageLists.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/FileDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbViewport.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

const wchar_t* const kSchemePref = L"KV_SCHEME_PREF";

// A list walked and freed in one scope.
struct Groups {
  LayerGroupNode* head = GetLayerGroupList();
  ~Groups() { FreeLayerGroupList(head); }
  LayerGroupNode* find(const CString& name) const {
    for (LayerGroupNode* g = head; g; g = g->next)
      if (g->name == name) return g;
    return nullptr;
  }
};

std::vector<CString> LayersOf(const LayerGroupNode* g) {
  std::vector<CString> out;
  for (const resbuf* rb = g ? g->layers : nullptr; rb; rb = rb->rbnext)
    if (rb->restype == 301 && rb->resval.rstring) out.emplace_back(rb->resval.rstring);
  return out;
}

std::vector<CString> Selected(const CListBox& list) {
  std::vector<CString> out;
  for (int i = 0; i < list.GetCount(); ++i)
    if (list.GetSel(i) > 0) {
      CString text;
      list.GetText(i, text);
      out.push_back(text);
    }
  return out;
}

void AddUnique(CListBox& list, const CString& text) {
  if (list.FindStringExact(-1, text) < 0) list.AddString(text);
}

NcDbObjectId LayerId(const wchar_t* name) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbObjectPointer<NcDbLayerTable> table(db ? db->layerTableId() : NcDbObjectId(), NcDb::kForRead);
  NcDbObjectId id;
  if (table.openStatus() == Nc::eOk) table->getAt(name, id);
  return id;
}

bool LayerExists(const wchar_t* name) { return !LayerId(name).isNull(); }

// The current viewport when a layout shows a floating one (its number is 2 and up).
NcDbObjectId FloatingViewport() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db || db->tilemode()) return NcDbObjectId();
  const NcDbObjectId id = ncedGetCurViewportObjectId();
  NcDbObjectPointer<NcDbViewport> vp(id, NcDb::kForRead);
  return vp.openStatus() == Nc::eOk && vp->number() != 1 ? id : NcDbObjectId();
}

// Every category layer of the element groups named old gets the new name; an empty record stays as it is.
void RenameLayerInElemGroups(const CString& oldName, const CString& newName) {
  NcDbXrecord* rec = GetXRecFromDict(kElemGroupLayersRec);
  if (!rec) return;
  resbuf* chain = nullptr;
  rec->rbChain(&chain);
  bool changed = false;
  for (resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == 302 && rb->resval.rstring && oldName == rb->resval.rstring) {
      nrx::setRbString(rb, newName);
      changed = true;
    }
  if (changed) rec->setFromRbChain(*chain);
  rec->close();
  ncutRelRb(chain);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDocLayerManagerDialogNew, CDialog)
  ON_BN_CLICKED(IDC_LM_ADD_GROUP, &CDocLayerManagerDialogNew::OnAddGroup)
  ON_BN_CLICKED(IDC_LM_RENAME_GROUP, &CDocLayerManagerDialogNew::OnRenameGroup)
  ON_BN_CLICKED(IDC_LM_DELETE_GROUP, &CDocLayerManagerDialogNew::OnDeleteGroup)
  ON_BN_CLICKED(IDC_LM_SHOW, &CDocLayerManagerDialogNew::OnShow)
  ON_BN_CLICKED(IDC_LM_HIDE, &CDocLayerManagerDialogNew::OnHide)
  ON_BN_CLICKED(IDC_LM_VIEWPORT_SHOW, &CDocLayerManagerDialogNew::OnViewportShow)
  ON_BN_CLICKED(IDC_LM_VIEWPORT_HIDE, &CDocLayerManagerDialogNew::OnViewportHide)
  ON_LBN_SELCHANGE(IDC_LM_GROUPS, &CDocLayerManagerDialogNew::OnSelchangeGroups)
  ON_LBN_DBLCLK(IDC_LM_GROUPS, &CDocLayerManagerDialogNew::OnDblclkGroups)
  ON_BN_CLICKED(IDC_LM_ADD_LAYERS, &CDocLayerManagerDialogNew::OnAddLayers)
  ON_BN_CLICKED(IDC_LM_REMOVE_LAYERS, &CDocLayerManagerDialogNew::OnRemoveLayers)
  ON_BN_CLICKED(IDC_LM_CURRENT_LAYER, &CDocLayerManagerDialogNew::OnCurrentLayer)
  ON_BN_CLICKED(IDC_LM_SELECT_LAYERS, &CDocLayerManagerDialogNew::OnSelectLayers)
  ON_LBN_SELCHANGE(IDC_LM_LAYERS, &CDocLayerManagerDialogNew::OnSelchangeLayers)
  ON_BN_CLICKED(IDC_LM_RENAME_LAYER, &CDocLayerManagerDialogNew::OnRenameLayer)
  ON_BN_CLICKED(IDC_LM_CHOOSE_FILE, &CDocLayerManagerDialogNew::OnChooseFile)
  ON_BN_CLICKED(IDC_LM_COPY_NAME, &CDocLayerManagerDialogNew::OnCopyName)
  ON_BN_CLICKED(IDC_LM_COPY_ALL, &CDocLayerManagerDialogNew::OnCopyAll)
END_MESSAGE_MAP()

CDocLayerManagerDialogNew::CDocLayerManagerDialogNew(CWnd* pParent) : CDialog(IDD_DOC_LAYER_MANAGER, pParent) {}

void CDocLayerManagerDialogNew::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LM_GROUPS, m_Groups);
  DDX_Control(pDX, IDC_LM_GROUP_LAYERS, m_GroupLayers);
  DDX_Control(pDX, IDC_LM_LAYERS, m_Layers);
  DDX_Control(pDX, IDC_LM_FILE_GROUPS, m_FileGroups);
  DDX_Control(pDX, IDC_LM_SHOWN, m_Shown);
  DDX_Control(pDX, IDC_LM_VIEWPORT_SHOWN, m_ViewportShown);
  DDX_Check(pDX, IDC_LM_FREEZE, m_bFreeze);
}

void CDocLayerManagerDialogNew::ModLayerGroup(const CString& newName, const CString& oldName, int flag60, int flag61,
                                              int flag62) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db || !HasDicEntry(db->namedObjectsDictionaryId(), kLayerGroupsRec)) return;
  Groups groups;
  LayerGroupNode* g = groups.find(oldName);
  if (!g) {
    g = new LayerGroupNode;
    g->name = newName;
    g->hidden60 = flag60, g->hidden61 = flag61, g->hidden62 = flag62;
    LayerGroupNode** tail = &groups.head;
    while (*tail) tail = &(*tail)->next;
    *tail = g;
  } else if (newName != oldName) {
    g->name = newName;
  } else {
    g->hidden60 = flag60, g->hidden61 = flag61, g->hidden62 = flag62;
  }
  WriteLayerGroupList(groups.head);
}

void CDocLayerManagerDialogNew::FillGroupLayers(const CString& group) {
  m_GroupLayers.ResetContent();
  Groups groups;
  for (const CString& layer : LayersOf(groups.find(group))) m_GroupLayers.AddString(layer);
}

void CDocLayerManagerDialogNew::FillGroupLists() {
  m_Groups.ResetContent();
  m_Shown.ResetContent();
  Groups groups;
  for (const LayerGroupNode* g = groups.head; g; g = g->next) {
    m_Groups.AddString(g->name);
    if (!g->hidden61) m_Shown.AddString(g->name);
  }
}

BOOL CDocLayerManagerDialogNew::OnInitDialog() {
  m_bFreeze = m_bFreezeAtOpening;
  CDialog::OnInitDialog();
  m_Layers.ResetContent();
  resbuf* names = GetLayerNames();
  for (const resbuf* rb = names; rb; rb = rb->rbnext) m_Layers.AddString(rb->resval.rstring);
  FreeRb(names);
  const int current = m_Layers.FindStringExact(-1, GetCurLayerName());
  if (current >= 0) m_Layers.SetSel(current);
  FillGroupLists();
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db || db->tilemode()) {
    for (int id : {IDC_LM_VIEWPORT_TEXT, IDC_LM_VIEWPORT_SHOWN, IDC_LM_VIEWPORT_SHOW, IDC_LM_VIEWPORT_HIDE})
      if (CWnd* w = GetDlgItem(id)) w->EnableWindow(FALSE);
    return TRUE;
  }
  if (const NcDbObjectId vpId = FloatingViewport(); !vpId.isNull()) {
    NcDbObjectPointer<NcDbViewport> vp(vpId, NcDb::kForRead);
    Groups groups;
    for (const LayerGroupNode* g = groups.head; g; g = g->next) {
      bool frozen = false;
      for (const CString& layer : LayersOf(g)) {
        const NcDbObjectId id = LayerId(layer);
        frozen = frozen || (!id.isNull() && vp->isLayerFrozenInViewport(id));
      }
      if (!frozen) m_ViewportShown.AddString(g->name);
    }
    return TRUE;
  }
  if (AfxMessageBox(L"Вы находитесь в пространстве листа в режиме \"ЛИСТ\".\nУстановка видимости слоев будет "
                    L"выполнена для пространства модели.\nДля установки видимости групп слоёв для плавающего "
                    L"видового экрана необходимо выбрать его и перевести в режим \"МОДЕЛЬ\"\nПродолжить выполнение "
                    L"менеджера слоев?",
                    MB_YESNO) != IDYES)
    EndDialog(IDCANCEL);
  return TRUE;
}

void SetLayerGroupStates(LayerGroupNode* groups, const std::vector<CString>& shown, int mode, int modeAtOpening) {
  // A layer of several groups is looked up once.
  std::unordered_map<std::wstring, NcDbObjectId> ids;
  auto idOf = [&](const CString& layer) {
    auto [it, fresh] = ids.try_emplace(layer.GetString());
    if (fresh) it->second = LayerId(layer);
    return it->second;
  };
  auto set = [](NcDbObjectId id, bool setFrozen, bool frozen, bool setOff, bool off) {
    NcDbObjectPointer<NcDbLayerTableRecord> rec(id, NcDb::kForWrite);
    if (rec.openStatus() != Nc::eOk) return;
    if (setFrozen) rec->setIsFrozen(frozen);
    if (setOff) rec->setIsOff(off);
  };
  auto hide = [&](const CString& layer) {
    const NcDbObjectId id = idOf(layer);
    if (id.isNull()) {
      ncutPrintf(L"\nНет слоя %ls", layer.GetString());
      return;
    }
    const bool other = mode != modeAtOpening;
    if (mode == 1) set(id, true, true, other, false);
    else set(id, other, false, true, true);
  };
  auto show = [&](const CString& layer) {
    const NcDbObjectId id = idOf(layer);
    if (id.isNull()) return;
    if (mode == 1) set(id, true, false, false, false);
    else set(id, false, false, true, false);
  };
  for (LayerGroupNode* g = groups; g; g = g->next) {
    g->hidden60 = g->hidden61 = g->hidden62 = true;
    for (const CString& layer : LayersOf(g)) hide(layer);
  }
  for (LayerGroupNode* g = groups; g; g = g->next) {
    if (std::find(shown.begin(), shown.end(), g->name) == shown.end()) continue;
    g->hidden60 = g->hidden61 = g->hidden62 = false;
    for (const CString& layer : LayersOf(g)) show(layer);
  }
  WriteLayerGroupList(groups);
}

void CDocLayerManagerDialogNew::OnOK() {
  if (!UpdateData(TRUE)) return;
  const int mode = m_bFreeze ? 1 : 0;
  Groups groups;
  if (const NcDbObjectId vpId = FloatingViewport(); !vpId.isNull()) {
    NcDbObjectPointer<NcDbViewport> vp(vpId, NcDb::kForWrite);
    if (vp.openStatus() == Nc::eOk) {
      NcDbObjectIdArray all, shown;
      for (const LayerGroupNode* g = groups.head; g; g = g->next) {
        const bool listed = m_ViewportShown.FindStringExact(-1, g->name) >= 0;
        for (const CString& layer : LayersOf(g)) {
          const NcDbObjectId id = LayerId(layer);
          if (id.isNull()) continue;
          all.push_back(id);
          if (listed) shown.push_back(id);
        }
      }
      vp->freezeLayersInViewport(all);
      vp->thawLayersInViewport(shown);
    }
  } else {
    std::vector<CString> shown;
    for (int i = 0; i < m_Shown.GetCount(); ++i) {
      CString name;
      m_Shown.GetText(i, name);
      shown.push_back(name);
    }
    SetLayerGroupStates(groups.head, shown, mode, m_bFreezeAtOpening);
  }
  ModIntInRootDic(kSchemePref, 61, mode);
  if (mode == 1) ncedCommandS(RTSTR, L"_regen", 0);
  EndDialog(IDOK);
}

bool CDocLayerManagerDialogNew::FocusedGroup(CString& name, const wchar_t* message) const {
  const int at = m_Groups.GetCaretIndex();
  if (m_Groups.GetCount() == 0 || at < 0 || at >= m_Groups.GetCount()) {
    AfxMessageBox(message);
    return false;
  }
  m_Groups.GetText(at, name);
  return true;
}

void CDocLayerManagerDialogNew::OnAddGroup() {
  CString name;
  GetDlgItemText(IDC_LM_GROUP_NAME, name);
  if (name.IsEmpty() || !CheckLayerName(L"группы", name)) return;
  if (m_Groups.FindStringExact(-1, name) >= 0) {
    AfxMessageBox(L"Такая группа уже имеется");
    return;
  }
  m_Groups.AddString(name);
  ModLayerGroup(name, name, 1, 1, 1);
}

void CDocLayerManagerDialogNew::OnRenameGroup() {
  CString old;
  if (!FocusedGroup(old, L"Не выбрано имя набора слоев")) return;
  CString name;
  GetDlgItemText(IDC_LM_GROUP_NAME, name);
  if (name == old || name.IsEmpty() || !CheckLayerName(L"группы", name)) return;
  // Two groups of one name could no longer be told apart.
  const int same = m_Groups.FindStringExact(-1, name);
  if (same >= 0 && same != m_Groups.GetCaretIndex()) {
    AfxMessageBox(L"Такая группа уже имеется");
    return;
  }
  ModLayerGroup(name, old, 1, 1, 1);
  FillGroupLists();
  resbuf* pages = GetPageList(nullptr);
  for (const resbuf* rb = pages; rb; rb = rb->rbnext) {
    CString set;
    if (GetElemString(rb->resval.rlname, L"KVE_PLOT_PROPERTY", 6, set) && set == old)
      SetElemString(rb->resval.rlname, L"KVE_PLOT_PROPERTY", 6, name);
  }
  FreeRb(pages);
}

void CDocLayerManagerDialogNew::OnDeleteGroup() {
  CString name;
  if (!FocusedGroup(name, L"Не выбрана группа")) return;
  {
    Groups groups;
    for (LayerGroupNode** at = &groups.head; *at; at = &(*at)->next) {
      if ((*at)->name != name) continue;
      LayerGroupNode* gone = *at;
      *at = gone->next;
      gone->next = nullptr;
      FreeLayerGroupList(gone);
      break;
    }
    WriteLayerGroupList(groups.head);
  }
  FillGroupLists();
}

void CDocLayerManagerDialogNew::OnShow() { AddChosenGroups(m_Shown); }
void CDocLayerManagerDialogNew::OnHide() { RemoveChosenGroups(m_Shown); }
void CDocLayerManagerDialogNew::OnViewportShow() { AddChosenGroups(m_ViewportShown); }
void CDocLayerManagerDialogNew::OnViewportHide() { RemoveChosenGroups(m_ViewportShown); }

void CDocLayerManagerDialogNew::AddChosenGroups(CListBox& shown) {
  const std::vector<CString> chosen = Selected(m_Groups);
  if (chosen.empty()) {
    AfxMessageBox(L"Не выбраны группы");
    return;
  }
  for (const CString& g : chosen) AddUnique(shown, g);
}

void CDocLayerManagerDialogNew::RemoveChosenGroups(CListBox& shown) {
  const std::vector<CString> chosen = Selected(shown);
  if (chosen.empty()) {
    AfxMessageBox(L"Не выбраны группы");
    return;
  }
  for (const CString& g : chosen) shown.DeleteString(shown.FindStringExact(-1, g));
}

void CDocLayerManagerDialogNew::OnSelchangeGroups() {
  const int at = m_Groups.GetCaretIndex();
  if (at < 0 || at >= m_Groups.GetCount()) return;
  CString name;
  m_Groups.GetText(at, name);
  SetDlgItemText(IDC_LM_GROUP_NAME, name);
  FillGroupLayers(name);
}

void CDocLayerManagerDialogNew::OnDblclkGroups() {
  m_Shown.ResetContent();
  for (const CString& g : Selected(m_Groups)) AddUnique(m_Shown, g);
  OnOK();
}

void CDocLayerManagerDialogNew::OnAddLayers() {
  CString name;
  if (!FocusedGroup(name, L"Не выбрана группа")) return;
  Groups groups;
  if (!groups.head) return;
  const std::vector<CString> layers = Selected(m_Layers);
  if (layers.empty()) {
    AfxMessageBox(L"Не выбраны слои");
    return;
  }
  LayerGroupNode* g = groups.find(name);
  if (!g) return;
  const std::vector<CString> held = LayersOf(g);
  NcDbObjectId reactors, reactor;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  const bool haveReactor = db && GetDicEntryId(db->namedObjectsDictionaryId(), L"KV_REACTORS", reactors) &&
                           GetDicEntryId(reactors, L"OBJECT_REACTOR", reactor);
  for (const CString& layer : layers) {
    const NcDbObjectId id = LayerId(layer);
    if (haveReactor && !id.isNull()) {
      NcDbObjectPointer<NcDbLayerTableRecord> rec(id, NcDb::kForWrite);
      if (rec.openStatus() == Nc::eOk) rec->addPersistentReactor(reactor);
    }
    if (std::find(held.begin(), held.end(), layer) != held.end()) continue;
    resbuf** tail = &g->layers;
    while (*tail) tail = &(*tail)->rbnext;
    *tail = ncutBuildList(301, layer.GetString(), 60, 1, 0);
  }
  WriteLayerGroupList(groups.head);
  FillGroupLayers(name);
}

void CDocLayerManagerDialogNew::OnRemoveLayers() {
  CString name;
  if (!FocusedGroup(name, L"Не выбрана группа")) return;
  const std::vector<CString> layers = Selected(m_GroupLayers);
  if (layers.empty()) {
    AfxMessageBox(L"Не выбраны слои");
    return;
  }
  Groups groups;
  if (LayerGroupNode* g = groups.find(name)) {
    for (resbuf** at = &g->layers; *at;) {
      const bool drop = (*at)->restype == 301 &&
                        std::find(layers.begin(), layers.end(), CString((*at)->resval.rstring)) != layers.end();
      if (!drop) {
        at = &(*at)->rbnext;
        continue;
      }
      resbuf* gone = *at;
      resbuf* after = gone->rbnext && gone->rbnext->restype == 60 ? gone->rbnext : gone;
      *at = after->rbnext;
      after->rbnext = nullptr;
      ncutRelRb(gone);
    }
    WriteLayerGroupList(groups.head);
  }
  FillGroupLayers(name);
}

void CDocLayerManagerDialogNew::OnCurrentLayer() {
  const int at = m_GroupLayers.GetCaretIndex();
  if (m_GroupLayers.GetCount() == 0 || at < 0 || at >= m_GroupLayers.GetCount()) {
    AfxMessageBox(L"Не выбран слой");
    return;
  }
  CString layer;
  m_GroupLayers.GetText(at, layer);
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  const NcDbObjectId id = LayerId(layer);
  if (db && !id.isNull()) db->setClayer(id);
}

void CDocLayerManagerDialogNew::OnSelectLayers() {
  const std::vector<CString> layers = Selected(m_GroupLayers);
  if (layers.empty()) {
    AfxMessageBox(L"Не выбраны слои группы");
    return;
  }
  m_Layers.SetSel(-1, FALSE);
  for (const CString& layer : layers)
    if (const int at = m_Layers.FindStringExact(-1, layer); at >= 0) m_Layers.SetSel(at);
}

void CDocLayerManagerDialogNew::OnSelchangeLayers() {
  const int at = m_Layers.GetCaretIndex();
  if (at < 0 || at >= m_Layers.GetCount()) return;
  CString layer;
  m_Layers.GetText(at, layer);
  SetDlgItemText(IDC_LM_LAYER_NAME, layer);
}

void CDocLayerManagerDialogNew::OnRenameLayer() {
  const int at = m_Layers.GetCaretIndex();
  if (m_Layers.GetCount() == 0 || at < 0 || at >= m_Layers.GetCount()) return;
  CString old, name;
  m_Layers.GetText(at, old);
  GetDlgItemText(IDC_LM_LAYER_NAME, name);
  if (name == old || (!name.IsEmpty() && !CheckLayerName(L"слоя", name))) return;
  if (!RenameLayer(old, name)) {
    AfxMessageBox(L"Ошибки в новом имени слоя");
    return;
  }
  m_Layers.DeleteString(at);
  m_Layers.SetSel(m_Layers.AddString(name));
  RenameLayerInLayerGroups(old, name);
  if (const int held = m_GroupLayers.FindStringExact(-1, old); held >= 0) {
    m_GroupLayers.DeleteString(held);
    m_GroupLayers.InsertString(held, name);
  }
  RenameLayerInElemGroups(old, name);
}

void CDocLayerManagerDialogNew::OnChooseFile() {
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, L"Файл dwg|*.dwg|", this);
  if (dlg.DoModal() != IDOK) return;
  m_sFile = dlg.GetPathName();
  m_FileGroups.ResetContent();
  LayerGroupNode* groups = GetLayerGroupListFromFile(m_sFile);
  for (const LayerGroupNode* g = groups; g; g = g->next) m_FileGroups.AddString(g->name);
  FreeLayerGroupList(groups);
}

bool CDocLayerManagerDialogNew::CheckFileGroup(CString& name) {
  if (m_FileGroups.GetCount() == 0) {
    AfxMessageBox(L"Не указана группа слоёв");
    return false;
  }
  const int at = m_FileGroups.GetCaretIndex();
  if (at < 0 || at >= m_FileGroups.GetCount()) {
    AfxMessageBox(L"Не выбрана группа слоёв из списка");
    return false;
  }
  m_FileGroups.GetText(at, name);
  if (m_Groups.FindStringExact(-1, name) >= 0) {
    AfxMessageBox(L"Такая группа уже имеется");
    return false;
  }
  m_Groups.AddString(name);
  ModLayerGroup(name, name, 1, 1, 1);
  return true;
}

void CDocLayerManagerDialogNew::OnCopyName() {
  CString name;
  CheckFileGroup(name);
}

void CDocLayerManagerDialogNew::OnCopyAll() {
  CString name;
  if (!CheckFileGroup(name)) return;
  LayerGroupNode* fileGroups = GetLayerGroupListFromFile(m_sFile);
  const LayerGroupNode* source = nullptr;
  for (const LayerGroupNode* g = fileGroups; g; g = g->next)
    if (g->name == name) source = g;
  if (source) {
    Groups groups;
    if (LayerGroupNode* target = groups.find(name)) {
      resbuf** tail = &target->layers;
      while (*tail) tail = &(*tail)->rbnext;
      for (const resbuf* rb = source->layers; rb; rb = rb->rbnext) {
        *tail = rb->restype == 301 ? ncutBuildList(301, rb->resval.rstring, 0) : ncutBuildList(60, rb->resval.rint, 0);
        tail = &(*tail)->rbnext;
      }
      WriteLayerGroupList(groups.head);
    }
    for (const CString& layer : LayersOf(source)) {
      if (LayerExists(layer)) continue;
      LayerProps props;
      OpenSideDrawing(m_sFile, layer, props);
      CreateLayer(layer, props.color.colorIndex(), false, false, false);
    }
  }
  FreeLayerGroupList(fileGroups);
}

void DocLayerManager() {
  CTemporaryResourceOverride resources;
  CDocLayerManagerDialogNew dlg;
  short mode = 0;
  GetShortFromRootDic(kSchemePref, 61, mode);
  dlg.m_bFreezeAtOpening = mode == 1 ? 1 : 0;
  dlg.DoModal();
}
