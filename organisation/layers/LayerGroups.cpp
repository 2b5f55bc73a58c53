#include "organisation/layers/LayerGroups.h"

#include <cwchar>
#include <memory>
#include <optional>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/WorkingDatabase.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbSideDatabase.h"
#include "shell/SmallDialogs.h"

const wchar_t* const kLayerGroupsRec = L"KV_LAYER_GROUPS";
const wchar_t* const kElemGroupLayersRec = L"KV_ELEM_GROUP_LAYERS";
const wchar_t* const kProjectCodeRec = L"KV_PROJECT_CODE_LIST";
const wchar_t* const kKeepElemGroup = L"Не изменять";
const wchar_t* const kElemCategories[6] = {L"Элементы", L"Маркировка", L"Справочные записи",
                                           L"Габариты", L"Расстояния",  L"Ярлыки"};

namespace {

const wchar_t* const kSchemePref = L"KV_SCHEME_PREF";

// A copy of a settings record's entries, read without opening it for write.
resbuf* SettingsChain(NcDbDatabase* db, const wchar_t* name) {
  NcDbObjectId id;
  if (!db || !GetDicEntryId(db->namedObjectsDictionaryId(), name, id)) return nullptr;
  NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForRead);
  resbuf* chain = nullptr;
  if (rec) rec->rbChain(&chain);
  return chain;
}

bool IsName(const resbuf* rb, int code) {
  return rb->restype == code && nrx::rbKind(code) == nrx::RbKind::String && rb->resval.rstring;
}
bool IsNamed(const resbuf* rb, int code) { return IsName(rb, code) && rb->resval.rstring[0]; }

// The value of a buffer read as a flag or a mark: an integer as it is, anything else as set.
int IntValue(const resbuf* rb) {
  switch (nrx::rbKind(rb->restype)) {
    case nrx::RbKind::Int16: return rb->resval.rint;
    case nrx::RbKind::Int32: return rb->resval.rlong;
    default: return 1;
  }
}

resbuf* NewString(int code, const wchar_t* text) {
  resbuf* rb = ncutNewRb(code);
  nrx::setRbString(rb, text);
  return rb;
}

resbuf* NewShort(int code, int value) {
  resbuf* rb = ncutNewRb(code);
  rb->resval.rint = static_cast<short>(value);
  return rb;
}

// The end of a chain being built, so that appending does not walk the chain again.
class ChainEnd {
 public:
  explicit ChainEnd(resbuf*& head) : m_tail(&head) {
    while (*m_tail) m_tail = &(*m_tail)->rbnext;
  }
  void add(resbuf* rb) {
    *m_tail = rb;
    while (*m_tail) m_tail = &(*m_tail)->rbnext;
  }

 private:
  resbuf** m_tail;
};

template <class Node>
void AppendNode(Node*& head, Node*& last, Node* node) {
  if (last) last->next = node;
  else head = node;
  last = node;
}

// A group or layer name starts something of its own; the flags of a short group stop before it.
bool StartsEntry(const resbuf* rb) { return rb->restype == 300 || rb->restype == 301; }

template <class Load>
auto FromFile(const wchar_t* path, Load load) -> decltype(load(nullptr)) {
  if (!path || !*path) return nullptr;
  auto side = std::make_unique<NcDbDatabase>(false, true);
  if (ncdbReadSideDatabase(side.get(), path, kSideReadShared, true) != kSideStatusOk) {
    CString text;
    text.Format(L"Невозможно получить доступ к файлу %s", path);
    AfxMessageBox(text);
    return nullptr;
  }
  auto list = load(side.get());
  ncdbDeleteSideDatabase(side.release());
  return list;
}

// The layer the group queries take for an element: its base layer while it is inactive.
CString ElemLayer(NcDbObjectId elem) {
  CString layer;
  GetEntLayerName(layer, elem);
  if (layer == kInactiveLayer) {
    CString base;
    GetStringFromExtDic(elem, L"KVE_DRAW", 3, base);
    layer = base;
  }
  return layer;
}

}  // namespace

LayerGroupNode* LoadLayerGroupList(NcDbDatabase* db) {
  resbuf* chain = SettingsChain(db, kLayerGroupsRec);
  LayerGroupNode *head = nullptr, *last = nullptr;
  std::optional<ChainEnd> layers;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (IsNamed(rb, 300)) {
      auto* node = new LayerGroupNode;
      node->name = rb->resval.rstring;
      AppendNode(head, last, node);
      layers.emplace(node->layers);
      bool* flags[] = {&node->hidden60, &node->hidden61, &node->hidden62};
      for (bool* flag : flags) {
        if (!rb->rbnext || StartsEntry(rb->rbnext)) break;
        rb = rb->rbnext;
        *flag = IntValue(rb) != 0;
      }
    } else if (IsName(rb, 301) && last) {
      const bool marked = rb->rbnext && !StartsEntry(rb->rbnext);
      layers->add(NewString(301, rb->resval.rstring));
      layers->add(NewShort(60, marked ? IntValue(rb->rbnext) : 1));
    }
  }
  FreeRb(chain);
  return head;
}

bool WriteLayerGroupList(const LayerGroupNode* list) {
  resbuf* chain = nullptr;
  ChainEnd end(chain);
  for (const LayerGroupNode* g = list; g; g = g->next) {
    end.add(NewString(300, g->name));
    end.add(NewShort(60, g->hidden60 ? 1 : 0));
    end.add(NewShort(61, g->hidden61 ? 1 : 0));
    end.add(NewShort(62, g->hidden62 ? 1 : 0));
    for (const resbuf* rb = g->layers; rb; rb = rb->rbnext)
      end.add(rb->restype == 301 ? NewString(301, rb->resval.rstring) : NewShort(60, IntValue(rb)));
  }
  NcDbXrecord* rec = GetXRecFromDict(kLayerGroupsRec);
  bool written = false;
  if (rec) {
    written = (chain ? rec->setFromRbChain(*chain) : rec->clearData()) == Nc::eOk;
    rec->close();
  }
  FreeRb(chain);
  return written;
}

ElemGroupLayerNode* LoadElemGroupLayerList(NcDbDatabase* db) {
  resbuf* chain = SettingsChain(db, kElemGroupLayersRec);
  ElemGroupLayerNode *head = nullptr, *last = nullptr;
  std::optional<ChainEnd> categories, layers;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (IsNamed(rb, 300)) {
      auto* node = new ElemGroupLayerNode;
      node->name = rb->resval.rstring;
      AppendNode(head, last, node);
      categories.emplace(node->categories);
      layers.emplace(node->layers);
    } else if (last && (IsName(rb, 301) || IsName(rb, 302))) {
      (rb->restype == 301 ? categories : layers)->add(NewString(rb->restype, rb->resval.rstring));
    }
  }
  FreeRb(chain);
  return head;
}

LayerGroupNode* GetLayerGroupList() { return LoadLayerGroupList(WorkingDb()); }
ElemGroupLayerNode* GetElemGroupLayerList() { return LoadElemGroupLayerList(WorkingDb()); }

LayerGroupNode* GetLayerGroupListFromFile(const wchar_t* path) { return FromFile(path, LoadLayerGroupList); }
ElemGroupLayerNode* GetElemGroupLayerListFromFile(const wchar_t* path) {
  return FromFile(path, LoadElemGroupLayerList);
}

void FreeLayerGroupList(LayerGroupNode*& head) {
  while (head) {
    LayerGroupNode* next = head->next;
    FreeRb(head->layers);
    delete head;
    head = next;
  }
}

void FreeElemGroupLayerList(ElemGroupLayerNode*& head) {
  while (head) {
    ElemGroupLayerNode* next = head->next;
    FreeRb(head->categories);
    FreeRb(head->layers);
    delete head;
    head = next;
  }
}

bool LayerGroupHasLayer(const LayerGroupNode* group, const wchar_t* layer) {
  if (!layer) return false;
  for (const resbuf* rb = group->layers; rb; rb = rb->rbnext)
    if (rb->restype == 301 && std::wcscmp(rb->resval.rstring, layer) == 0) return true;
  return false;
}

const LayerGroupNode* FindLayerGroupOfLayer(const LayerGroupNode* list, const wchar_t* layer) {
  for (const LayerGroupNode* g = list; g; g = g->next)
    if (LayerGroupHasLayer(g, layer)) return g;
  return nullptr;
}

std::vector<CString> GetElemGroupNames() {
  std::vector<CString> names;
  ElemGroupLayerNode* list = GetElemGroupLayerList();
  for (const ElemGroupLayerNode* g = list; g; g = g->next) names.push_back(g->name);
  FreeElemGroupLayerList(list);
  return names;
}

CString GetElemGroupLayerName(const wchar_t* group, const wchar_t* category) {
  ElemGroupLayerNode* list = GetElemGroupLayerList();
  CString layer;
  const ElemGroupLayerNode* node = list;
  while (node && node->name != group) node = node->next;
  if (node && category) {
    const resbuf *c = node->categories, *l = node->layers;
    for (; c && l; c = c->rbnext, l = l->rbnext) {
      if (std::wcscmp(c->resval.rstring, category) == 0) {
        layer = l->resval.rstring;
        break;
      }
    }
  }
  FreeElemGroupLayerList(list);
  return layer;
}

bool GetNewElemLayer(const wchar_t* group, const wchar_t* category, CString& layer) {
  if (group && std::wcscmp(group, kKeepElemGroup) == 0) return true;
  CString question;
  layer = GetElemGroupLayerName(group, category);
  if (layer.IsEmpty()) {
    question.Format(L"Для выбранной группы не сформирован слой \"*%s\". Будет выполнена установка в текущую группу. "
                    L"Продолжить?",
                    category);
    if (!AskYesNo(question)) return false;
    CString current;
    GetStringFromRootDic(kSchemePref, 7, current);
    layer = GetElemGroupLayerName(current, category);
  }
  if (layer.IsEmpty()) {
    question.Format(L"Для текущей группы не сформирован слой \"*%s\". Будет выполнена установка в текущий слой. "
                    L"Продолжить?",
                    category);
    if (!AskYesNo(question)) return false;
    layer = GetCurLayerName();
  }
  bool frozen = false, frozenInViewport = false, off = false, locked = false;
  GetLayerStateEx(layer, frozen, frozenInViewport, off, locked);
  if ((frozen || frozenInViewport || off) && !AskYesNo(L"Текущий слой отключен или заморожен. Продолжить?"))
    return false;
  return true;
}

CString GetElemGroupName(NcDbObjectId elem) {
  const CString layer = ElemLayer(elem);
  ElemGroupLayerNode* list = GetElemGroupLayerList();
  CString result;
  for (const ElemGroupLayerNode* g = list; g && result.IsEmpty(); g = g->next)
    for (const resbuf* rb = g->layers; rb; rb = rb->rbnext)
      if (!layer.IsEmpty() && layer == rb->resval.rstring) {
        result = g->name;
        break;
      }
  for (const ElemGroupLayerNode* g = list; g && result.IsEmpty(); g = g->next)
    if (!layer.IsEmpty() && layer.Find(g->name) >= 0) result = g->name;
  FreeElemGroupLayerList(list);
  return result;
}

CString GetElemGroupName(const ads_name elem) { return GetElemGroupName(IdFromEName(elem)); }

CString GetElemLayerGroup(NcDbObjectId elem) {
  const CString layer = ElemLayer(elem);
  LayerGroupNode* list = GetLayerGroupList();
  const LayerGroupNode* g = layer.IsEmpty() ? nullptr : FindLayerGroupOfLayer(list, layer);
  CString result = g ? g->name : CString();
  FreeLayerGroupList(list);
  return result;
}

bool IsLayerGroupShown(const wchar_t* group) {
  NcDbDatabase* db = WorkingDb();
  if (!db || db->tilemode()) return true;
  CString devices(group ? group : L"");
  devices += L"Устройства";
  bool frozen = false, frozenInViewport = false, off = false, locked = false;
  GetLayerStateEx(devices, frozen, frozenInViewport, off, locked);
  return !frozenInViewport;
}

bool IsCurLayerGroupShown() {
  CString current;
  GetStringFromRootDic(kSchemePref, 3, current);
  return IsLayerGroupShown(current);
}

bool CheckCurLayerGroupShown() {
  return IsCurLayerGroupShown() || AskYesNo(L"Текущая группа слоев не находится в составе отображаемых. Продолжить?");
}

bool CheckLayerGroupShown(const wchar_t* group) {
  return IsLayerGroupShown(group) ||
         AskYesNo(L"Установленная группа слоев не находится в составе отображаемых. Продолжить?");
}

bool CheckNewLayerGroupShown(const CString& layer) {
  LayerGroupNode* list = GetLayerGroupList();
  const LayerGroupNode* g = FindLayerGroupOfLayer(list, layer);
  const CString group = g ? g->name : CString();
  FreeLayerGroupList(list);
  return CheckLayerGroupShown(group);
}

bool CheckLayersInOneLayerGroup(const wchar_t* first, const wchar_t* second) {
  int rule = 0;
  if (!GetIntFromRootDic(kSchemePref, 173, rule) || rule < 1) return true;
  LayerGroupNode* list = GetLayerGroupList();
  bool result = !FindLayerGroupOfLayer(list, first) || !FindLayerGroupOfLayer(list, second);
  for (const LayerGroupNode* g = list; g && !result; g = g->next)
    result = LayerGroupHasLayer(g, first) && LayerGroupHasLayer(g, second);
  FreeLayerGroupList(list);
  return result;
}

resbuf* GetProjectCodeList() { return SettingsChain(WorkingDb(), kProjectCodeRec); }
