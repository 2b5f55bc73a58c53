#include "scheme/FormCircuit.h"

#include <cwchar>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ENameIndex.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/Texts.h"
#include "drawingdata/WholeRecords.h"
#include "scheme/CircuitFileList.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "scheme/ConnectList.h"
#include "scheme/ConnectRecStore.h"
#include "scheme/FormingLinks.h"
#include "scheme/LinkState.h"
#include "scheme/SchemeNavigation.h"

namespace {

const wchar_t* const kSchemeElemKind = L"Схемный элемент";
const wchar_t* const kLinkPointKind = L"Точка связи схемы";
const wchar_t* const kSourceRole = L"Источник питания";
const wchar_t* const kReceiverRole = L"Электроприемник";
// Open branching nodes the walk holds at once; a deeper scheme is refused.
constexpr std::size_t kMaxLevels = 100;

const wchar_t* ConductorLabel(wchar_t pole) {
  switch (pole) {
    case L'A': return L"L1";
    case L'B': return L"L2";
    case L'C': return L"L3";
    case L'F': return L"L";
    case L'N': return L"N";
    case L'G': return L"PE";
  }
  return L"";
}

// Each entity of the model spaces of the databases, in their order.
template <class Take>
void ForEachModelSpaceEntity(const std::vector<NcDbDatabase*>& bases, Take&& take) {
  for (NcDbDatabase* db : bases) {
    if (!db) continue;
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db->modelSpaceId(), NcDb::kForRead);
    if (!ms) continue;
    NcDbBlockTableRecordIterator* raw = nullptr;
    if (ms->newIterator(raw) != Nc::eOk) continue;
    std::unique_ptr<NcDbBlockTableRecordIterator> it(raw);
    for (; !it->done(); it->step()) {
      NcDbObjectId id;
      if (it->getEntityId(id) == Nc::eOk) take(id);
    }
  }
}

// Whether the element has the pole set's records: of "F" any phase's, of N and G the PEN's too; hasPole as
// HasPolusRecs answers.
template <class HasPole>
bool HasPoleSet(const ads_name elem, wchar_t pole, HasPole&& hasPole) {
  switch (pole) {
    case L'F': return hasPole(elem, L'A') || hasPole(elem, L'B') || hasPole(elem, L'C');
    case L'N':
    case L'G': return hasPole(elem, pole) || hasPole(elem, L'P');
  }
  return hasPole(elem, pole);
}

bool FollowsPen(wchar_t pole) { return pole == L'N' || pole == L'G'; }

// The element followed by the labels its "KVE_LABEL" records name (live entities only).
std::vector<NcDbObjectId> ElemAndLabels(const ads_name elem) {
  std::vector<NcDbObjectId> out;
  NcDbObjectId id;
  if (ncdbGetObjectId(id, elem) != Nc::eOk) return out;
  out.push_back(id);
  for (NcDbObjectId label : GetElemLabelIds(id)) out.push_back(label);
  return out;
}

void MoveWithLabels(const ads_name elem, const wchar_t* layer) {
  for (NcDbObjectId id : ElemAndLabels(elem)) MoveEntToLayer(id, layer);
}

using LinkRecord = CFormingLinks::Record;

// What one forming finds of each element once: the element with its labels, for its move to the inactive
// layer and back, and its node links with their records, read by the preparation and asked for again when
// the walk reaches the element. The forming adds and removes no label and no link record: it moves entities
// between layers and changes the links' tags and pass counts, which it keeps in its links until its end. The
// walk's lists are made in the forming's store.
// The condition flags a step of the walk reads, from the element's condition record found and opened once (0
// where the record lacks one): switched off (63), current input and output (65, 66), a receiver that feeds (75).
struct ElemFlags {
  short off = 0, in = 0, out = 0, feeds = 0;
};
ElemFlags ReadElemFlags(const ads_name elem);
ElemFlags ReadElemFlags(const CRecordRead& condition);
void MoveToBaseLayers(const std::vector<NcDbObjectId>& elemAndLabels);
void ReadKindAndRole(const ads_name elem, CString& kind, CString& role);
void MoveToBaseLayers(const std::vector<NcDbObjectId>& elemAndLabels);

class CFormingElems {
 public:
  CFormingElems(const wchar_t* poles, bool acrossPoles) : m_links(poles, acrossPoles) {}
  ~CFormingElems() { FlushInactive(); }
  CFormingElems(const CFormingElems&) = delete;
  CFormingElems& operator=(const CFormingElems&) = delete;
  // Held: a forming's end writes nothing, Write writes what the formings set since.
  bool Held() const { return m_held; }
  void Hold(bool held) {
    m_held = held;
    m_links.Hold(held);
  }
  void Write() {
    FlushInactive();
    m_links.Flush();
  }
  CConnectRecStore& Store() { return m_store; }
  CFormingLinks& Links() { return m_links; }
  const std::vector<NcDbObjectId>& Labels(const ads_name elem) {
    auto [it, added] = m_labels.try_emplace(KeyOf(elem));
    if (added) it->second = ElemAndLabels(elem);
    return it->second;
  }
  // HasPolusRecs: every letter of an element found in one look at its dictionary, at the first asked.
  bool HasPole(const ads_name elem, wchar_t letter) {
    static constexpr wchar_t kLetters[] = L"ABCPNG";
    const wchar_t* at = std::wcschr(kLetters, letter);
    if (!at || !letter) return HasPolusRecs(elem, letter);
    ElemFacts& f = Facts(elem);
    if (!f.polesAsked) {
      f.polesAsked = 1;
      // Across poles found in the same look at the dictionary as the element's links.
      if (!m_links.PoleRecords(elem, f.poles)) {
        bool has[6];
        GetPolusFlags(elem, has[0], has[1], has[2], has[3], has[4], has[5]);
        for (int i = 0; i < 6; ++i)
          if (has[i]) f.poles |= static_cast<std::uint8_t>(1u << i);
      }
    }
    return f.poles & (1u << (at - kLetters));
  }
  void KindAndRole(const ads_name elem, CString& kind, CString& role) {
    ElemFacts& f = Facts(elem);
    if (!f.kindRead) {
      f.kindRead = true;
      ReadKindAndRole(elem, kind, role);
      f.kind = Text(kind), f.role = Text(role);
    }
    kind = m_texts[f.kind], role = m_texts[f.role];
  }
  ElemFlags Flags(const ads_name elem) {
    ElemFacts& f = Facts(elem);
    if (!f.flagsRead) {
      f.flagsRead = true;
      f.flags = ReadElemFlags(elem);
    }
    return f.flags;
  }
  // KVE_CONDITION 67 (set inactive) as GetElemShort reads it, 0 without one.
  short Inactive(const ads_name elem) {
    const ElemFacts& f = InactiveRead(elem);
    return f.hasInactive ? f.inactive : 0;
  }
  // SetElemInt of KVE_CONDITION 67, kept until FlushInactive where the record holds the code; where it lacks it
  // the setter is called at once, to say so as it always did.
  void SetInactive(const ads_name elem, short value) {
    ElemFacts& f = InactiveRead(elem);
    if (!f.hasInactive) {
      SetElemInt(elem, L"KVE_CONDITION", 67, value);
      return;
    }
    f.inactive = value;
    if (!f.inactiveSet) {
      f.inactiveSet = true;
      m_inactiveSet.push_back(m_links.ElemNumber(elem));
    }
  }
  // The flag written into the drawing by another walk, after a flush: read again where asked next.
  void ForgetInactive(const ads_name elem) { Facts(elem).inactiveRead = false; }
  // The same of every element, after a flush.
  void ForgetInactive() {
    for (ElemFacts& f : m_facts) f.inactiveRead = false;
  }
  // MoveEntToLayer while the writes are not held; while they are, the layer each entity is left on (and code 3
  // of its KVE_DRAW, the layer it came from onto a state layer) is kept, and the entity moved once, at the flush,
  // where its last layer is not the one the drawing gives it.
  void MoveToLayer(NcDbObjectId id, const wchar_t* layer) {
    if (!m_held) {
      MoveEntToLayer(id, layer);
      return;
    }
    if (!layer || !*layer || !LayerExists(layer)) return;
    MoveHeld(HeldLayerOf(id), layer);
  }
  // MoveToBaseLayers of the element and its labels, through MoveToLayer; while held, through the entities' held
  // layers the element's number finds.
  void MoveToBase(const ads_name elem) {
    if (!m_held) {
      MoveToBaseLayers(Labels(elem));
      return;
    }
    ElemFacts& f = Facts(elem);
    if (f.heldOf != m_heldOf) {
      f.heldOf = m_heldOf;
      f.heldBegin = static_cast<std::uint32_t>(m_elemsHeld.size());
      for (NcDbObjectId id : Labels(elem)) m_elemsHeld.push_back(HeldLayerAt(id));
      f.heldEnd = static_cast<std::uint32_t>(m_elemsHeld.size());
    }
    for (std::uint32_t k = f.heldBegin; k < f.heldEnd; ++k) {
      HeldLayer& h = m_layers[m_elemsHeld[k]];
      if (!h.nowState) continue;
      if (!h.baseSet && !h.baseRead) {
        h.baseRead = true;
        GetStringFromExtDic(h.id, L"KVE_DRAW", 3, h.base);
      }
      const CString base = h.baseSet ? h.setBase : h.base;
      if (!base.IsEmpty() && LayerExists(base.GetString())) MoveHeld(h, base.GetString());
    }
  }
  // What MoveToLayer kept, written: code 3 where it was set to another layer than the record holds, then the move
  // onto the last layer.
  void FlushLayers() {
    for (HeldLayer& h : m_layers) {
      if (h.baseSet) {
        if (!h.baseRead) GetStringFromExtDic(h.id, L"KVE_DRAW", 3, h.base);
        if (h.setBase != h.base) ModStringInExtDic(h.id, L"KVE_DRAW", 3, h.setBase.GetString());
      }
      if (h.now != h.drawing) MoveEntToLayer(h.id, h.now);
    }
    m_layers.clear();
    m_layerIndex.clear();
    m_elemsHeld.clear();
    ++m_heldOf;
  }
  // ActivateElem with the flags already read and the labels already found: back to the base layers and active,
  // unless switched off; the flag kept as SetInactive keeps it.
  void Activate(const ads_name elem, const ElemFlags& flags) {
    if (flags.off) return;
    MoveToBase(elem);
    SetInactive(elem, 0);
  }
  void Activate(const ads_name elem) { Activate(elem, Flags(elem)); }
  // The values set since the last flush, in the order first set, written where the record holds another one.
  void FlushInactive() {
    FlushLayers();
    for (std::uint32_t n : m_inactiveSet) {
      ElemFacts& f = m_facts[n];
      f.inactiveSet = false;
      if (f.inactive == f.stored) continue;
      SetElemInt(f.name, L"KVE_CONDITION", 67, f.inactive);
      f.stored = f.inactive;
    }
    m_inactiveSet.clear();
  }
  // The links, poles and inactive flags read again at the next forming; the rest stays.
  void Reread() {
    FlushInactive();
    m_links.Reread();
    for (ElemFacts& f : m_facts) f.polesAsked = f.poles = 0, f.inactiveRead = false;
  }
  // GetSchemeElemList and GetSchemeSources of them, with each element's kind and role as KindAndRole reads them:
  // each entity's kind record opened once for all of it.
  const std::vector<NcDbObjectId>& SchemeElems(const std::vector<NcDbDatabase*>& bases) {
    if (!m_elemsFound || m_elemBases != bases) {
      m_elemsFound = true;
      m_elemBases = bases;
      m_elems.clear(), m_sources.clear();
      ForEachModelSpaceEntity(bases, [this](NcDbObjectId id) {
        static constexpr int kCodes[] = {1, 2, 3};
        const wchar_t* texts[std::size(kCodes)];
        const CElemRecordRead what(id, L"KVE_WHAT");
        if (!what.IsOpen()) return;
        what.GetTexts(kCodes, texts);
        if (std::wcscmp(texts[0], kSchemeElemKind) != 0) return;
        m_elems.push_back(id);
        if (std::wcscmp(texts[2], kSourceRole) == 0) m_sources.push_back(id);
        ads_name name;
        if (ncdbGetAdsName(name, id) != Nc::eOk) return;
        ElemFacts& f = Facts(name);
        if (f.kindRead) return;
        f.kindRead = true;
        f.kind = Text(texts[1]), f.role = Text(texts[2]);
      });
    }
    return m_elems;
  }
  const std::vector<NcDbObjectId>& SchemeSources(const std::vector<NcDbDatabase*>& bases) {
    SchemeElems(bases);
    return m_sources;
  }

 private:
  struct ElemFacts {
    std::uint8_t polesAsked = 0, poles = 0;  // whether read; bits of "ABCPNG"
    bool kindRead = false, flagsRead = false;
    std::uint16_t kind = 0, role = 0;  // among m_texts
    ElemFlags flags;
    // KVE_CONDITION 67: whether the record holds it, what it holds and what the formings set since.
    bool inactiveRead = false, hasInactive = false, inactiveSet = false;
    short stored = 0, inactive = 0;
    ads_name name = {0, 0};
    // The places in m_elemsHeld of the held layers of it and its labels, while heldOf is m_heldOf.
    std::uint32_t heldOf = 0, heldBegin = 0, heldEnd = 0;
  };
  ElemFacts& Facts(const ads_name elem) {
    const std::uint32_t n = m_links.ElemNumber(elem);
    if (n >= m_facts.size()) m_facts.resize(std::max<std::size_t>(n + 1, m_facts.size() * 2));
    return m_facts[n];
  }
  // The flag as GetElemShort reads it; the switch flags, when not read yet, from the same open of the record.
  ElemFacts& InactiveRead(const ads_name elem) {
    ElemFacts& f = Facts(elem);
    if (!f.inactiveRead) {
      f.inactiveRead = true;
      ads_name_set(elem, f.name);
      f.hasInactive = false;
      NcDbObjectId id;
      if (ENameToId(elem, id)) {
        const CElemRecordRead condition(id, L"KVE_CONDITION");
        int v = 0;
        f.hasInactive = condition.GetInt(67, v);
        f.stored = f.inactive = f.hasInactive ? static_cast<short>(v) : 0;
        if (!f.flagsRead) f.flagsRead = true, f.flags = ReadElemFlags(condition);
      }
      if (!f.hasInactive) f.stored = f.inactive = 0;
    }
    return f;
  }
  // An entity's layer as the drawing gives it and as the held moves left it, and code 3 of its KVE_DRAW as the
  // record holds it (once read) and as the moves set it.
  struct HeldLayer {
    NcDbObjectId id;
    CString drawing, now, base, setBase;
    bool baseRead = false, baseSet = false;
    bool nowState = false;  // whether now is a state layer's name
  };
  // The entity's place in m_layers.
  std::uint32_t HeldLayerAt(NcDbObjectId id) {
    const auto [at, added] = m_layerIndex.try_emplace(id, m_layers.size());
    if (added) {
      HeldLayer& h = m_layers.emplace_back();
      h.id = id;
      GetEntLayerName(h.drawing, id);
      h.now = h.drawing;
      h.nowState = IsStateLayerName(h.now.GetString());
    }
    return static_cast<std::uint32_t>(at->second);
  }
  HeldLayer& HeldLayerOf(NcDbObjectId id) { return m_layers[HeldLayerAt(id)]; }
  // The held move onto a layer the drawing has: from a layer that is not a state layer onto one, the layer it
  // came from is kept as code 3.
  static void MoveHeld(HeldLayer& h, const wchar_t* layer) {
    const bool state = IsStateLayerName(layer);
    if (state && !h.nowState) h.baseSet = true, h.setBase = h.now;
    h.now = layer;
    h.nowState = state;
  }
  // Whether the working drawing has the layer, as MoveEntToLayer finds it; asked once a name.
  bool LayerExists(const wchar_t* layer) {
    for (const auto& [name, exists] : m_layerNames)
      if (name == layer) return exists;
    bool exists = false;
    if (NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase()) {
      NcDbObjectPointer<NcDbLayerTable> table(db->layerTableId(), NcDb::kForRead);
      NcDbLayerTableRecord* rec = nullptr;
      if (table && table->getAt(layer, rec, NcDb::kForRead) == Nc::eOk && rec) {
        exists = true;
        rec->close();
      }
    }
    m_layerNames.emplace_back(layer, exists);
    return exists;
  }

  std::uint16_t Text(const CString& text) {
    for (std::size_t k = 0; k < m_texts.size(); ++k)
      if (m_texts[k] == text) return static_cast<std::uint16_t>(k);
    m_texts.push_back(text);
    return static_cast<std::uint16_t>(m_texts.size() - 1);
  }

  CConnectRecStore m_store;
  ENameMap<std::vector<NcDbObjectId>> m_labels;
  std::vector<ElemFacts> m_facts;  // by the element's number in m_links
  std::vector<std::uint32_t> m_inactiveSet;  // the elements whose inactive flag was set since the last flush
  std::vector<HeldLayer> m_layers;            // the entities MoveToLayer moved while held, in the order first moved
  std::unordered_map<NcDbObjectId, std::size_t> m_layerIndex;
  // Each element's entities' places in m_layers, one range an element (its facts give it), until the layers are
  // written; m_heldOf counts the writes from 1.
  std::vector<std::uint32_t> m_elemsHeld;
  std::uint32_t m_heldOf = 1;
  std::vector<std::pair<std::wstring, bool>> m_layerNames;
  std::vector<CString> m_texts;    // the kinds and roles met, each once
  bool m_elemsFound = false, m_held = false;
  std::vector<NcDbDatabase*> m_elemBases;
  std::vector<NcDbObjectId> m_elems, m_sources;
  CFormingLinks m_links;  // last, so that it is flushed while the rest stands
};

// A text of the given length into a node's field, cut to the field (at a zero within it too), as the lists copy
// texts: the rest of the field is left as it is.
template <std::size_t N>
void CopyField(wchar_t (&to)[N], const wchar_t* text, std::size_t size) {
  std::size_t n = 0;
  for (; n + 1 < N && n < size && text[n]; ++n) to[n] = text[n];
  to[n] = L'\0';
}

// A list node of the link, as CopyConnectRec makes one.
ConnectRec* NewLinkRec(const LinkRecord& link, CConnectRecStore& store) {
  ConnectRec* rec = store.New();
  ads_name_set(link.partner, rec->Partner);
  rec->PartnerSide = link.side;
  rec->PartnerNumber = link.number;
  CopyField(rec->RecName, link.name, link.nameSize);
  return rec;
}

// The element and its labels, each on a state layer, back to its base layer.
void MoveToBaseLayers(const std::vector<NcDbObjectId>& elemAndLabels) {
  for (NcDbObjectId id : elemAndLabels) {
    CString layer, base;
    GetEntLayerName(layer, id);
    if (!IsStateLayerName(layer.GetString())) continue;
    GetStringFromExtDic(id, L"KVE_DRAW", 3, base);
    if (!base.IsEmpty()) MoveEntToLayer(id, base);
  }
}

// KVE_WHAT 2 and 3 in one walk of the record, each as GetElemString reads it.
void ReadKindAndRole(const ads_name elem, CString& kind, CString& role) {
  NcDbObjectId id;
  if (!ENameToId(elem, id)) return;
  static constexpr int kCodes[] = {2, 3};
  CString texts[2];
  CElemRecordRead(id, L"KVE_WHAT").GetStrings(kCodes, texts);
  kind = texts[0], role = texts[1];
}

ElemFlags ReadElemFlags(const ads_name elem) {
  NcDbObjectId id;
  if (!ENameToId(elem, id)) return {};
  return ReadElemFlags(CElemRecordRead(id, L"KVE_CONDITION"));
}

ElemFlags ReadElemFlags(const CRecordRead& condition) {
  ElemFlags f;
  const int codes[4] = {63, 65, 66, 75};
  short* out[4] = {&f.off, &f.in, &f.out, &f.feeds};
  for (int i = 0; i < 4; ++i) {
    int value = 0;
    if (condition.GetInt(codes[i], value)) *out[i] = static_cast<short>(value);
  }
  return f;
}

CString Designation(const ads_name elem) {
  CString d;
  GetElemString(elem, L"KVE_DRAW", 2, d);
  return d;
}

short ElemShort(const ads_name elem, int code) {
  short v = 0;
  if (!GetElemShort(elem, L"KVE_CONDITION", code, v)) v = 0;
  return v;
}

void SetNote(ChainNode* node, const CString& note) {
  std::wcsncpy(node->Note, note.GetString(), 99);
  node->Note[99] = L'\0';
}

// The message, then every chain node, then the closing part; placed where the user points.
void OfferListing(const CString& message, const ChainNode* chain, const CString& closing) {
  CString ask;
  ask.Format(L"%s\n Вывести список цепочек?", message.GetString());
  if (AfxMessageBox(ask.GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  CString listing = message + L":";
  for (const ChainNode* n = chain; n; n = n->next) listing += L" " + Designation(n->Elem) + n->Note + L";";
  listing += closing;
  ads_point at;
  if (ncedGetPoint(nullptr, L"ТОЧКА ВЫВОДА РЕЗУЛЬТАТОВ-->", at) != RTNORM) return;
  DrawMText(listing, NcGePoint3d(at[0], at[1], at[2]), 0.0, 0.0, 1.0, 0.0, false, 0.0, 256, 1);
}

struct Level {
  ads_name node;
  ConnectRec* list = nullptr;
  ConnectRec* branch = nullptr;
};

// A copy of the walk's next list that keeps where each link starts.
ConnectRec* CopyWithFrom(const ConnectRec* list, CConnectRecStore& store) {
  ConnectRec* head = nullptr;
  ConnectRec** tail = &head;
  for (const ConnectRec* rec = list; rec; rec = rec->next) {
    *tail = CopyConnectRec(rec, store);
    ads_name_set(rec->FromElem, (*tail)->FromElem);
    tail = &(*tail)->next;
  }
  return head;
}

// The lists of a walk: their nodes are the forming's store's, freed with it whatever way the walk ends.
struct WalkLists {
  std::vector<Level> levels;
  ConnectRec* next = nullptr;
  ChainNode* chain = nullptr;
  ~WalkLists() { FreeChainList(chain); }
};

// The second forward passage of elem's link, told: both ends highlighted and the chain offered.
void ReportDoublePass(const wchar_t* conductor, const ads_name elem, const ConnectRec* link, const ChainNode* chain) {
  MoveWithLabels(elem, kHighlightedLayer);
  MoveWithLabels(link->Partner, kHighlightedLayer);
  const CString partner = Designation(link->Partner);
  CString message;
  message.Format(L"Двойное прямое прохождение от %s к %s по полюсу %s", Designation(elem).GetString(),
                 partner.GetString(), conductor);
  OfferListing(message, chain, L" " + partner + L"-повторно");
}

// A passage back along a link the partner passed towards elem, told.
void ReportReversePass(const wchar_t* conductor, const ads_name elem, const ads_name partner, const ChainNode* chain) {
  MoveEntToLayer(elem, kHighlightedLayer);
  MoveEntToLayer(partner, kHighlightedLayer);
  const CString own = Designation(elem), other = Designation(partner);
  CString message;
  message.Format(L"Прямое и обратное прохождение от элемента %s к элементу  %s по полюсу %s", own.GetString(),
                 other.GetString(), conductor);
  OfferListing(message, chain, L" " + other + L"-имеется связь к " + own);
}

const wchar_t* PassPhases(const wchar_t* poles) { return poles[0] == L'F' ? L"ABC" : poles; }

}  // namespace

bool AcceptsNodeLink(const ConnectRec* cand, int s, int n, int i, int o) {
  if (s == 0 || n == 0) return true;
  const int S = cand->RecName[9] - L'0';
  const int K = cand->RecName[10] - L'0';
  if (S != 1 && S != 2) return true;
  if (s == S) return K == n;
  if (s == 1) return n == i && K == o;
  return n == o && K == i;
}

bool FindPartnerPoint(const ads_name point, const std::vector<NcDbObjectId>& elems, ads_name partner) {
  CString path, name;
  GetElemString(point, L"KVE_CONDITION", 1, path);
  GetElemString(point, L"KVE_CONDITION", 2, name);
  if (path.IsEmpty()) return false;
  NcDbObjectId pointId;
  if (ncdbGetObjectId(pointId, point) == Nc::eOk) path = LinkedDrawingPath(path, pointId.database());
  // The list holds each drawing's elements together: its path is made once per drawing.
  const NcDbDatabase* last = nullptr;
  bool sameFile = false;
  for (NcDbObjectId id : elems) {
    NcDbDatabase* db = id.database();
    if (db != last) {
      last = db;
      sameFile = db && path == LinkedDrawingPath(db->originalFileName(), nullptr);
    }
    if (!sameFile) continue;
    CString kind, d;
    GetElemString(id, L"KVE_WHAT", 2, kind);
    GetElemString(id, L"KVE_DRAW", 2, d);
    if (kind != kLinkPointKind || d != name) continue;
    ads_name n;
    if (ncdbGetAdsName(n, id) != Nc::eOk) continue;
    ads_name_set(n, partner);
    return true;
  }
  return false;
}

ChainNode* NewChainNode(const ads_name elem) {
  auto* node = new ChainNode{};
  node->next = nullptr;
  ads_name_set(elem, node->Elem);
  node->Note[0] = L'\0';
  return node;
}

void FreeChainList(ChainNode*& head) {
  while (head) {
    ChainNode* next = head->next;
    delete head;
    head = next;
  }
}

std::vector<NcDbObjectId> GetSchemeSources(const std::vector<NcDbObjectId>& elems) {
  std::vector<NcDbObjectId> sources;
  for (NcDbObjectId id : elems) {
    CString role;
    if (GetElemString(id, L"KVE_WHAT", 3, role) && role == kSourceRole) sources.push_back(id);
  }
  return sources;
}

std::vector<NcDbObjectId> GetSchemeElemList(const std::vector<NcDbDatabase*>& bases) {
  std::vector<NcDbObjectId> out;
  ForEachModelSpaceEntity(bases, [&out](NcDbObjectId id) {
    CString kind;
    if (GetElemString(id, L"KVE_WHAT", 1, kind) && kind == kSchemeElemKind) out.push_back(id);
  });
  return out;
}

namespace {

void PrepareCircuitElems(const std::vector<NcDbObjectId>& elems, const wchar_t* poles, int mode,
                         CFormingElems& forming) {
  for (NcDbObjectId id : elems) {
    ads_name name;
    if (ncdbGetAdsName(name, id) != Nc::eOk) continue;
    const auto hasPole = [&forming](const ads_name e, wchar_t letter) { return forming.HasPole(e, letter); };
    if (mode == 2 || (mode == 1 && HasPoleSet(name, poles[0], hasPole))) {
      for (NcDbObjectId moved : forming.Labels(name)) forming.MoveToLayer(moved, kInactiveLayer);
      forming.SetInactive(name, 1);
    }
    CFormingLinks& links = forming.Links();
    for (LinkRecord* l : links.Links(name)) {
      links.SetTag(*l, L"");
      links.SetPasses(*l, 0);
    }
  }
}

}  // namespace

void PrepareCircuitElems(const std::vector<NcDbObjectId>& elems, const wchar_t* poles, int mode) {
  CFormingElems forming(poles, false);
  PrepareCircuitElems(elems, poles, mode, forming);
  forming.FlushInactive();
}

void ActivateElem(const ads_name elem) {
  if (ElemShort(elem, 63)) return;
  MoveToBaseLayers(ElemAndLabels(elem));
  SetElemInt(elem, L"KVE_CONDITION", 67, 0);
}

bool CheckDoublePass(const wchar_t*, const wchar_t* conductor, const ads_name elem, const ConnectRec* link,
                     const ChainNode* chain, short& passCount) {
  passCount = 0;
  if (!GetShortFromExtDic(elem, link->RecName, 60, passCount)) passCount = 0;
  ++passCount;
  if (passCount != 2) return true;
  ReportDoublePass(conductor, elem, link, chain);
  return false;
}

bool CheckReversePass(const wchar_t* poles, const wchar_t* conductor, const ads_name elem, const ads_name partner,
                      const ChainNode* chain) {
  if (!LinkPassedBack(PassPhases(poles), elem, partner)) return true;
  ReportReversePass(conductor, elem, partner, chain);
  return false;
}

namespace {

// The forming of FormCircuit in what the forming holds of the elements; the tags and pass counts it sets are
// written at its end.
bool FormWith(const ads_name source, const wchar_t* poles, bool stopAtSwitchedOff, int mode,
              const std::vector<NcDbDatabase*>& bases, CFormingElems& forming) {
  struct FlushAtEnd {
    CFormingElems& forming;
    ~FlushAtEnd() {
      if (!forming.Held()) forming.Write();
    }
  } flushAtEnd{forming};
  const wchar_t* conductor = ConductorLabel(poles[0]);
  const std::vector<NcDbObjectId>& elems = forming.SchemeElems(bases.empty() ? GetSchemeDrawBases() : bases);
  PrepareCircuitElems(elems, poles, mode, forming);
  const auto activate = [&forming](const ads_name elem, const ElemFlags& flags) { forming.Activate(elem, flags); };

  CConnectRecStore& store = forming.Store();
  CFormingLinks& links = forming.Links();
  const auto hasPhasePole = [&forming](const ads_name e) {
    return HasPoleSet(e, L'F', [&forming](const ads_name p, wchar_t letter) { return forming.HasPole(p, letter); });
  };
  const LinkTagSetter setTag = [&links](const ads_name e, const wchar_t* rec, const wchar_t* tag) {
    links.SetTag(e, rec, tag);
  };
  WalkLists w;
  w.levels.emplace_back();
  ads_name_set(source, w.levels[0].node);
  ChainNode** chainTail = &w.chain;
  ads_name cur, prev = {0, 0};
  ads_name_set(source, cur);
  int entrySide = 2, entryNumber = 1;
  CString startNote;  // the note of the first element of a branch taken after closed nodes

  // One step of the walk from `from` over `link`; false when a faulty passage was reported.
  // The pass counts as CheckDoublePass and CheckReversePass read them, from the forming's links.
  auto pass = [&](const ads_name from, const ConnectRec* link) {
    const short count = static_cast<short>(links.Passes(from, link->RecName) + 1);
    // A report moves entities onto the highlighted layer itself: the moves held go first.
    if (count == 2) {
      forming.FlushLayers();
      ReportDoublePass(conductor, from, link, w.chain);
      return false;
    }
    if (links.PassedBack(PassPhases(poles), from, link->Partner)) {
      forming.FlushLayers();
      ReportReversePass(conductor, from, link->Partner, w.chain);
      return false;
    }
    links.SetPasses(from, link->RecName, count);
    return true;
  };

  for (;;) {
    ChainNode* here = *chainTail = NewChainNode(cur);
    chainTail = &here->next;
    if (!startNote.IsEmpty()) {
      SetNote(here, startNote);
      startNote.Empty();
    }
    CString kind, role;
    forming.KindAndRole(cur, kind, role);
    ElemFlags flags = forming.Flags(cur);
    if (role == kReceiverRole && flags.feeds) role = kSourceRole;
    activate(cur, flags);
    if (kind == kLinkPointKind) {
      ads_name partner;
      if (FindPartnerPoint(cur, elems, partner)) {
        ads_name_set(partner, cur);
        flags = forming.Flags(cur);
        activate(cur, flags);
      }
    }

    bool branchEnds = false;
    if (role == kReceiverRole) {
      for (LinkRecord* l : links.Links(cur)) links.SetTag(*l, L"KVE_PREV");
      branchEnds = true;
    } else {
      const int in = flags.in, out = flags.out;
      if (stopAtSwitchedOff && flags.off) {
        branchEnds = true;
      } else {
        if (links.MayHoldNext(cur)) {
          if (entryNumber == in) w.next = GetHardConnectList(cur, L"KVE_NEXT", poles, out, false, store);
          if (entrySide == 2) {
            store.Release(w.next);
            w.next = GetHardConnectList(cur, L"KVE_NEXT", poles, entryNumber, false, store);
          }
          if (!w.next && FollowsPen(poles[0]))
            w.next = GetHardConnectList(cur, L"KVE_NEXT", L"P", out, false, store);
        }
        ConnectRec* accepted = nullptr;
        ConnectRec** tail = &accepted;
        const bool penGuard = FollowsPen(poles[0]) && forming.Inactive(cur) == 1 && hasPhasePole(cur);
        for (const LinkRecord* link : links.Links(cur)) {
          ConnectRec* cand = NewLinkRec(*link, store);
          if (!AcceptsNodeLink(cand, entrySide, entryNumber, in, out) || (penGuard && hasPhasePole(cand->Partner))) {
            store.Release(cand);
            continue;
          }
          *tail = cand;
          ads_name_set(prev, cand->FromElem);
          tail = &cand->next;
        }
        MarkLinkDirections(w.next, accepted, cur, store, setTag);
        store.Release(accepted);
        branchEnds = !w.next || (role == kSourceRole && w.levels.size() > 1);
      }
    }

    if (!branchEnds) {
      if (w.next->next) {
        if (w.levels.size() >= kMaxLevels) {
          CString message;
          message.Format(L"Формирователь цепей: у элемента %s по полюсу %s открыто более %d узлов ветвления, "
                         L"цепь не сформирована",
                         Designation(cur).GetString(), conductor, static_cast<int>(kMaxLevels - 1));
          AfxMessageBox(message.GetString());
          return false;
        }
        SetNote(here, L"-узел");
        Level& level = w.levels.emplace_back();
        ads_name_set(cur, level.node);
        level.list = CopyWithFrom(w.next, store);
        level.branch = level.list;
      }
      if (!pass(cur, w.next)) return false;
      entrySide = w.next->PartnerSide;
      entryNumber = w.next->PartnerNumber;
      ads_name_set(cur, prev);
      ads_name_set(w.next->Partner, cur);
      store.Release(w.next);
      continue;
    }

    store.Release(w.next);
    if (w.levels.size() > 1) {
      w.levels.back().branch = w.levels.back().branch->next;
      CString closed;
      while (w.levels.size() > 1 && !w.levels.back().branch) {
        closed += L", " + Designation(w.levels.back().node);
        store.Release(w.levels.back().list);
        w.levels.pop_back();
        if (w.levels.size() > 1) w.levels.back().branch = w.levels.back().branch->next;
      }
      if (!closed.IsEmpty()) {
        CString note;
        note.Format(L"-последняя цепь узлов: %s", closed.Mid(2).GetString());
        SetNote(here, note);
        if (w.levels.size() > 1) startNote.Format(L"-следующая цепь узла %s", Designation(w.levels.back().node).GetString());
      }
    }
    if (w.levels.size() == 1) return true;

    Level& level = w.levels.back();
    if (!pass(level.node, level.branch)) return false;
    ads_name_set(level.branch->Partner, cur);
    ads_name_set(level.branch->FromElem, prev);
    entrySide = level.branch->PartnerSide;
    entryNumber = level.branch->PartnerNumber;
  }
}

}  // namespace

bool FormCircuit(const ads_name source, const wchar_t* poles, bool stopAtSwitchedOff, int mode,
                 const std::vector<NcDbDatabase*>& bases) {
  if (!poles || !*poles) return false;
  if (poles[0] == L'P') return true;
  CFormingElems forming(poles, false);
  return FormWith(source, poles, stopAtSwitchedOff, mode, bases, forming);
}

struct CCircuitFormings::Shared {
  explicit Shared(const wchar_t* poles) : elems(poles, true) {}
  CFormingElems elems;
  std::vector<const CFormingLinks::Record*> poleLinks;  // a walk's list of links, its room kept
};

CCircuitFormings::CCircuitFormings() = default;
CCircuitFormings::~CCircuitFormings() = default;

bool CCircuitFormings::Form(const ads_name source, const wchar_t* poles, bool stopAtSwitchedOff, int mode,
                            const std::vector<NcDbDatabase*>& bases) {
  if (!poles || !*poles) return false;
  if (poles[0] == L'P') return true;
  if (!m_shared) m_shared = std::make_unique<Shared>(poles);
  else m_shared->elems.Links().SetPoles(poles);
  return FormWith(source, poles, stopAtSwitchedOff, mode, bases, m_shared->elems);
}

const std::vector<NcDbObjectId>& CCircuitFormings::SchemeElems(const std::vector<NcDbDatabase*>& bases) {
  if (!m_shared) m_shared = std::make_unique<Shared>(L"");
  return m_shared->elems.SchemeElems(bases);
}

const std::vector<NcDbObjectId>& CCircuitFormings::SchemeSources(const std::vector<NcDbDatabase*>& bases) {
  if (!m_shared) m_shared = std::make_unique<Shared>(L"");
  return m_shared->elems.SchemeSources(bases);
}

void CCircuitFormings::Reread() {
  if (m_shared) m_shared->elems.Reread();
}

void CCircuitFormings::InactiveWritten() {
  if (!m_shared) return;
  Write();
  m_shared->elems.ForgetInactive();
}

void CCircuitFormings::WriteLinkTag(const ads_name elem, const wchar_t* rec, const wchar_t* tag) {
  if (m_shared && m_shared->elems.Held()) Write();
  ModStringInExtDic(elem, rec, 1, tag);
  if (m_shared) m_shared->elems.Links().Written(elem, rec, tag);
}

void CCircuitFormings::HoldLinkTag(const ads_name elem, const wchar_t* rec, const wchar_t* tag) {
  if (!m_shared) m_shared = std::make_unique<Shared>(L"");
  m_shared->elems.Links().SetTag(elem, rec, tag);
}

void CCircuitFormings::Activate(const ads_name elem) {
  if (!m_shared) m_shared = std::make_unique<Shared>(L"");
  m_shared->elems.Activate(elem);
}

ConnectRec* CCircuitFormings::ConnectList(const ads_name elem, const wchar_t* direction, const wchar_t* poles,
                                          CConnectRecStore& store) {
  if (!poles[0] || poles[1]) return GetConnectList(elem, direction, poles, 0, 0, false, store);
  if (!m_shared) m_shared = std::make_unique<Shared>(L"");
  CFormingLinks& links = m_shared->elems.Links();
  links.PoleLinks(elem, poles[0], direction, m_shared->poleLinks);
  ConnectRec* head = nullptr;
  ConnectRec** tail = &head;
  for (const LinkRecord* link : m_shared->poleLinks) {
    ConnectRec* rec = NewLinkRec(*link, store);
    const std::wstring& tag = links.HeldTag(*link);
    CopyField(rec->Direction, tag.c_str(), tag.size());
    *tail = rec;
    tail = &rec->next;
  }
  return head;
}

bool CCircuitFormings::MayHoldNext(const ads_name elem) {
  if (!m_shared) m_shared = std::make_unique<Shared>(L"");
  return m_shared->elems.Links().MayHoldNextOfAnyPole(elem);
}

bool CCircuitFormings::HasPole(const ads_name elem, wchar_t letter) {
  if (!m_shared) m_shared = std::make_unique<Shared>(L"");
  return m_shared->elems.HasPole(elem, letter);
}

void CCircuitFormings::HoldWrites() {
  if (!m_shared) m_shared = std::make_unique<Shared>(L"");
  m_shared->elems.Hold(true);
}

void CCircuitFormings::Write() {
  if (!m_shared) return;
  m_shared->elems.Hold(false);
  m_shared->elems.Write();
}
