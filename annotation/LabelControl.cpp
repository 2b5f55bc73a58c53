#include "annotation/LabelControl.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "annotation/CommandHolders.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/LabelLinks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/Views.h"
#include "drawingdata/WholeRecords.h"
#include "elements/insertion/SchemeElemAux.h"
#include "platform/mfc/DataExchange.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/commands/UtilityCommands.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

const wchar_t* const kWhat = L"KVE_WHAT";

// The chosen set of one drawing, released with it.
struct CLabelControlSet {
  resbuf* set = nullptr;
  CLabelControlSet() = default;
  CLabelControlSet(const CLabelControlSet&) = delete;
  CLabelControlSet& operator=(const CLabelControlSet&) = delete;
  ~CLabelControlSet() { FreeRb(set); }
};

NcApDataManager<CLabelControlSet>& ChosenSets() {
  static NcApDataManager<CLabelControlSet> sets;
  return sets;
}

// An entity's extension dictionary, found once for the several records read of it.
class CExtDic {
 public:
  explicit CExtDic(const ads_name ent) : m_ok(GetExtDicId(ent, m_id)) {}
  // The names of its records holding the text, in dictionary order; the caller frees them.
  resbuf* RecNames(const wchar_t* text) const { return m_ok ? GetDicEntryNames(m_id, text) : nullptr; }
  bool RecId(const wchar_t* rec, NcDbObjectId& id) const {
    id.setNull();
    return m_ok && GetDicEntryId(m_id, rec, id);
  }
  // The entity at a code of a record, when it names a live one.
  bool ValidRef(const wchar_t* rec, int code, ads_name ref) const {
    ref[0] = ref[1] = 0;
    NcDbObjectId recId;
    return RecId(rec, recId) && CRecordRead(recId).GetEName(code, ref) && !ads_name_nil(ref) && IsValidEName(ref);
  }
  bool GetString(const wchar_t* rec, int code, CString& value) const {
    value.Empty();
    NcDbObjectId recId;
    return RecId(rec, recId) && CRecordRead(recId).GetString(code, value);
  }

 private:
  NcDbObjectId m_id;
  bool m_ok;
};

// Whether one of the element's records names the label (a valid entity other than the element).
bool ElemListsLabel(const ads_name elem, const ads_name label) {
  bool found = false;
  const CExtDic dic(elem);
  NameChain names{dic.RecNames(L"KVE_LABEL")};
  for (const resbuf* rb = names.rb; rb && !found; rb = rb->rbnext) {
    ads_name l;
    found = dic.ValidRef(rb->resval.rstring, 330, l) && !IsEqualEName(l, elem) && IsEqualEName(l, label);
  }
  return found;
}

// The KVE_WHAT of an entity, read in place: its kind (code 60, 0 when missing) and its reference (code 330,
// null when missing or not a live entity).
struct WhatRead {
  bool present = false;
  int kind = 0;
  ads_name ref = {0, 0};
  bool refValid = false;
  explicit WhatRead(const ads_name ent) {
    NcDbObjectId recId;
    if (!GetExtDicRecId(ent, L"KVE_WHAT", recId)) return;
    NcDbObjectPointer<NcDbXrecord> what(recId, NcDb::kForRead);
    present = what.openStatus() == Nc::eOk;
    if (!present) return;
    // Both codes in one walk of the record.
    const int codes[2] = {60, 330};
    resbuf values[2];
    bool found[2];
    what->valuesOf(codes, 2, values, found);
    if (found[0]) kind = values[0].resval.rint;
    if (found[1]) ref[0] = values[1].resval.rlname[0], ref[1] = values[1].resval.rlname[1];
    refValid = found[1] && !ads_name_nil(ref) && IsValidEName(ref);
  }
};

using Key2 = std::pair<std::int64_t, std::int64_t>;
struct KeyHash {
  std::size_t operator()(const Key2& k) const {
    return std::hash<std::int64_t>{}(k.first) ^ (std::hash<std::int64_t>{}(k.second) << 1);
  }
};
Key2 NameKey(const ads_name e) { return {e[0], e[1]}; }

// What the report reads of the entities it meets, each read once however many rows name it: the KVE_WHAT of
// labels, the designation and the linked labels of elements.
class CReportReads {
 public:
  const WhatRead& What(const ads_name ent) {
    auto found = m_what.find(Key(ent));
    if (found == m_what.end()) found = m_what.emplace(Key(ent), WhatRead(ent)).first;
    return found->second;
  }
  struct Elem {
    CString designation;
    bool hasLinks = false;
    std::vector<Key2> labels;  // the valid entities the element's records name, the element itself left out
  };
  const Elem& ElemOf(const ads_name elem) {
    auto found = m_elems.find(Key(elem));
    if (found != m_elems.end()) return found->second;
    Elem e;
    const CExtDic dic(elem);
    dic.GetString(L"KVE_DRAW", 2, e.designation);
    NameChain names{dic.RecNames(L"KVE_LABEL")};
    e.hasLinks = names.rb != nullptr;
    for (const resbuf* rb = names.rb; rb; rb = rb->rbnext) {
      ads_name l;
      if (dic.ValidRef(rb->resval.rstring, 330, l) && !IsEqualEName(l, elem)) e.labels.push_back({l[0], l[1]});
    }
    return m_elems.emplace(Key(elem), std::move(e)).first->second;
  }
  // What the element's own rows read, kept for the rows of its labels.
  void Remember(const ads_name elem, Elem e) { m_elems.emplace(Key(elem), std::move(e)); }
  static bool Lists(const Elem& e, const ads_name label) {
    for (const Key2& l : e.labels)
      if (l.first == label[0] && l.second == label[1]) return true;
    return false;
  }

 private:
  static Key2 Key(const ads_name e) { return NameKey(e); }
  std::unordered_map<Key2, WhatRead, KeyHash> m_what;
  std::unordered_map<Key2, Elem, KeyHash> m_elems;
};

// The label's marking texts go, each noted in erased, and its slots name the label itself; then its KVE_WHAT.
void UnmakeLabel(const ads_name label, std::unordered_set<Key2, KeyHash>& erased) {
  const CExtDic dic(label);
  for (const wchar_t* rec : {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"}) {
    // The slots are read in place first: most name the label itself and hold no marking entity.
    std::vector<int> named;
    NcDbObjectId recId;
    if (!dic.RecId(rec, recId)) continue;
    {
      // The ten slots in one walk of the record.
      NcDbObjectPointer<NcDbXrecord> slots(recId, NcDb::kForRead);
      if (slots.openStatus() == Nc::eOk) {
        int codes[10];
        resbuf values[10];
        bool found[10];
        for (int i = 0; i < 10; ++i) codes[i] = 330 + i;
        slots->valuesOf(codes, 10, values, found);
        for (int i = 0; i < 10; ++i) {
          const ads_name ref = {values[i].resval.rlname[0], values[i].resval.rlname[1]};
          if (found[i] && !ads_name_nil(ref) && !IsEqualEName(ref, label)) named.push_back(codes[i]);
        }
      }
    }
    for (int code : named) {
      ads_name text;
      if (!GetElemMarkingEntity(label, rec, code, text)) continue;
      EraseEnt(text);
      erased.insert(NameKey(text));
      ModENameInExtDic(label, rec, code, label);
    }
  }
  RemoveExtDicRec(label, kWhat);
}

std::vector<NcDbObjectId> SpaceEntities() {
  std::vector<NcDbObjectId> ids;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbObjectPointer<NcDbBlockTableRecord> space(db->currentSpaceId(), NcDb::kForRead);
  if (space.openStatus() != Nc::eOk) return ids;
  NcDbBlockTableRecordIterator* raw = nullptr;
  if (space->newIterator(raw) != Nc::eOk || !raw) return ids;
  std::unique_ptr<NcDbBlockTableRecordIterator> it(raw);
  for (; !it->done(); it->step()) {
    NcDbObjectId id;
    if (it->getEntityId(id) == Nc::eOk) ids.push_back(id);
  }
  return ids;
}

}  // namespace

BEGIN_MESSAGE_MAP(CLabelControlDialog, CDialog)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_REPAIR, &CLabelControlDialog::OnRepair)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_MODELESS, &CLabelControlDialog::OnModeless)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_ZOOM_OBJECT, &CLabelControlDialog::OnZoomObject)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_ZOOM_LINK, &CLabelControlDialog::OnZoomLink)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_SELECT_OBJECT, &CLabelControlDialog::OnSelectObject)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_SELECT_LINK, &CLabelControlDialog::OnSelectLink)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_ZOOM_BACK, &CLabelControlDialog::OnZoomBack)
  ON_BN_CLICKED(IDC_LABEL_CONTROL_SELECT_BACK, &CLabelControlDialog::OnSelectBack)
END_MESSAGE_MAP()

CLabelControlDialog::CLabelControlDialog(CWnd* pParent) : CDialog(IDD_LABEL_CONTROL, pParent) {}

void CLabelControlDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LABEL_CONTROL_LIST, m_List);
}

BOOL CLabelControlDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_List.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  RECT rc;
  m_List.GetWindowRect(&rc);
  const int w = rc.right - rc.left;
  struct Column {
    const wchar_t* header;
    int width;
  };
  const Column columns[] = {{L"Объект", w / 7 / 2},           {L"Обозначение", w / 7},
                            {L"ID0", w / 7 / 1000},            {L"ID1", w / 7 / 1000},
                            {L"Ссылка", w / 7 / 2},            {L"ID0", w / 7 / 2 / 1000},
                            {L"ID1", w / 7 / 2 / 1000},        {L"Существование", w / 7},
                            {L"Обратная ссылка", w / 7 / 2},   {L"ID0", w / 7 / 1000},
                            {L"ID1", w / 7 / 1000},            {L"Существование", w / 7},
                            {L"Отчёт", w / 7 * 3}};
  int index = 0;
  for (const Column& c : columns) {
    m_List.InsertColumn(index, c.header, LVCFMT_CENTER, c.width);
    ++index;
  }
  FillReport();
  return TRUE;
}

void CLabelControlDialog::FillReport() {
  CReportReads reads;
  int row = 0;
  for (const resbuf* rb = m_pSet; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME || !IsValidEName(rb->resval.rlname)) continue;
    const ads_name& ent = rb->resval.rlname;
    const WhatRead& what = reads.What(ent);
    if (what.kind == 0) {
      // Every record, those naming nothing valid too.
      const CExtDic dic(ent);
      resbuf* names = dic.RecNames(L"KVE_LABEL");
      if (!names) continue;
      CReportReads::Elem seen;
      seen.hasLinks = true;
      dic.GetString(L"KVE_DRAW", 2, seen.designation);
      const CString& designation = seen.designation;
      bool first = true;
      for (const resbuf* n = names; n; n = n->rbnext, ++row) {
        m_List.InsertItem(row, first ? L"элемент" : L"");
        if (first) m_List.SetItemText(row, m_nDesignation, designation);
        first = false;
        SetENameToListCtrl(&m_List, row, m_nObjId, ent);
        m_List.SetItemText(row, m_nLink, L"ярлык");
        ads_name label;
        if (!dic.ValidRef(n->resval.rstring, 330, label)) {
          m_List.SetItemText(row, m_nLinkExists, L"не существует");
          continue;
        }
        if (!IsEqualEName(label, ent)) seen.labels.push_back({label[0], label[1]});
        SetENameToListCtrl(&m_List, row, m_nLinkId, label);
        m_List.SetItemText(row, m_nLinkExists, L"существует");
        m_List.SetItemText(row, m_nBack, L"элемент");
        const WhatRead& labelWhat = reads.What(label);
        const ads_name& back = labelWhat.ref;
        if (!labelWhat.refValid || IsEqualEName(back, label)) {
          m_List.SetItemText(row, m_nBackExists, L"не существует");
          continue;
        }
        SetENameToListCtrl(&m_List, row, m_nBackId, back);
        m_List.SetItemText(row, m_nBackExists, L"существует");
        m_List.SetItemText(row, m_nReport, IsEqualEName(back, ent) ? L"ярлык ссылается на указанный элемент"
                                                                   : L"ярлык ссылается на другой элемент");
      }
      FreeRb(names);
      reads.Remember(ent, std::move(seen));
      continue;
    }
    m_List.InsertItem(row, L"ярлык");
    SetENameToListCtrl(&m_List, row, m_nObjId, ent);
    m_List.SetItemText(row, m_nLink, L"элемент");
    const ads_name& elem = what.ref;
    if (!what.refValid || IsEqualEName(elem, ent)) {
      m_List.SetItemText(row, m_nLinkExists, L"не существует");
      ++row;
      continue;
    }
    SetENameToListCtrl(&m_List, row, m_nLinkId, elem);
    m_List.SetItemText(row, m_nLinkExists, L"существует");
    const CReportReads::Elem& owner = reads.ElemOf(elem);
    m_List.SetItemText(row, m_nDesignation, owner.designation);
    m_List.SetItemText(row, m_nBack, L"ярлык");
    const bool hasLinks = owner.hasLinks;
    if (CReportReads::Lists(owner, ent)) {
      m_List.SetItemText(row, m_nBackExists, L"существует");
      SetENameToListCtrl(&m_List, row, m_nBackId, elem);
      m_List.SetItemText(row, m_nReport, L"элемент ссылается на указанный ярлык");
    } else {
      m_List.SetItemText(row, m_nReport, hasLinks ? L"элемент ссылается на другие ярлыки" : L"у элемента нет ярлыков");
    }
    ++row;
  }
}

bool CLabelControlDialog::GetSelectedEName(int column, ads_name ename) {
  const int row = m_List.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0) {
    AfxMessageBox(L"Не выбран элемент");
    return false;
  }
  if (m_List.GetItemText(row, column).IsEmpty()) {
    AfxMessageBox(L"Такой объект не существует");
    return false;
  }
  GetENameFromListCtrl(&m_List, row, column, ename);
  return true;
}

void CLabelControlDialog::EndWithTarget(int column, int action) {
  if (!GetSelectedEName(column, m_Target)) return;
  m_nAction = action;
  EndDialog(IDOK);
}

void CLabelControlDialog::OnRepair() { RemoveWrongLabelLinks(); }

void CLabelControlDialog::OnModeless() { EnableWindow(TRUE); }

void RemoveWrongLabelLinks() {
  // One walk of the space: its ordinary elements and its labels (KVE_WHAT 60 = 1, whatever their link), each
  // with its KVE_WHAT as read. The first pass changes no KVE_WHAT, so it takes the labels' back references
  // from the walk and marks each label whose element keeps a record of it: the second pass asks the
  // element's records only for the labels left unmarked.
  struct Ent {
    ads_name name;
    WhatRead what;
    bool listed = false;
  };
  const std::vector<NcDbObjectId> ids = SpaceEntities();
  std::vector<Ent> ents;
  ents.reserve(ids.size());
  std::unordered_map<Key2, std::size_t, KeyHash> byName;
  byName.reserve(ids.size());
  for (NcDbObjectId id : ids) {
    ads_name name;
    if (ncdbGetAdsName(name, id) != Nc::eOk) continue;
    Ent e{{name[0], name[1]}, WhatRead(name)};
    if (!e.what.present) continue;
    byName.emplace(NameKey(name), ents.size());
    ents.push_back(e);
  }
  for (const Ent& e : ents) {
    if (e.what.kind != 0) continue;
    const ads_name& elem = e.name;
    const CExtDic dic(elem);
    NameChain names{dic.RecNames(L"KVE_LABEL")};
    for (const resbuf* n = names.rb; n; n = n->rbnext) {
      ads_name label;
      if (dic.ValidRef(n->resval.rstring, 330, label) && !IsEqualEName(label, elem)) {
        const auto walked = byName.find(NameKey(label));
        ads_name back;
        if (walked != byName.end() ? IsEqualEName(ents[walked->second].what.ref, elem)
                                   : GetENameFromExtDic(label, kWhat, 330, back) && IsEqualEName(back, elem)) {
          if (walked != byName.end()) ents[walked->second].listed = true;
          continue;
        }
      }
      RemoveExtDicRec(elem, n->resval.rstring);
    }
  }
  // A mark stands while neither side is erased among the marking texts.
  std::unordered_set<Key2, KeyHash> erased;
  for (const Ent& l : ents) {
    if (l.what.kind != 1) continue;
    const ads_name& label = l.name;
    const WhatRead& what = l.what;
    const ads_name& elem = what.ref;
    if (!what.refValid || IsEqualEName(elem, label)) {
      UnmakeLabel(label, erased);
      continue;
    }
    const bool marked = l.listed && (erased.empty() || (!erased.count(NameKey(elem)) && !erased.count(NameKey(label))));
    if (!marked && !ElemListsLabel(elem, label)) {
      ModENameInExtDic(label, kWhat, 330, label);
      UnmakeLabel(label, erased);
    }
  }
}

void LabelControl() {
  CTemporaryResourceOverride resources;
  CLabelControlSet& chosen = ChosenSets().docData();
  if (chosen.set && AfxMessageBox(L"Обновить набор элементов?", MB_YESNO) == IDYES) FreeRb(chosen.set);
  if (!chosen.set) {
    ncutPrintf(L"\nУКАЖИТЕ НАБОР ЭЛЕМЕНТОВ");
    SelectionSet picked;
    picked.ok = ncedSSGet(nullptr, nullptr, nullptr, nullptr, picked.ss) == RTNORM;
    if (!picked.ok) {
      AfxMessageBox(L"Не указаны графические примитивы");
      return;
    }
    resbuf** tail = &chosen.set;
    for (NcDbObjectId id : picked.Ids()) {
      ads_name ent;
      if (ncdbGetAdsName(ent, id) != Nc::eOk || !HasExtDicRec(ent, kWhat)) continue;
      *tail = ncutNewRb(RTENAME);
      ads_name_set(ent, (*tail)->resval.rlname);
      tail = &(*tail)->rbnext;
    }
  }
  CLabelControlDialog dlg;
  dlg.m_pSet = chosen.set;
  if (dlg.DoModal() != IDOK) return;
  if (dlg.m_nAction == 0 || dlg.m_nAction == 1) {
    ZoomToEnt(dlg.m_Target);
  } else if (dlg.m_nAction == 2 || dlg.m_nAction == 3) {
    ads_name ss;
    if (ncedSSAdd(dlg.m_Target, nullptr, ss) != RTNORM) return;
    ncedSSSetFirst(ss, nullptr);
    ncedSSFree(ss);
  }
}
