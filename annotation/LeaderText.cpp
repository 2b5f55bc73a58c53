// The text lines of a leader object: the chosen marking text blocks of every captured element, joined,
// counted and sorted.

#include <algorithm>
#include <cwchar>
#include <functional>
#include <memory>
#include <utility>

#include "annotation/LeaderText.h"
#include "annotation/LeaderCapture.h"
#include "annotation/ZT_Leader.h"
#include "connections/object/ConnectSegmentLines.h"
#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/WholeRecords.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "marking/ElemRecList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbMLeader.h"
#include "platform/nrx/NcDbObject.h"

namespace {

// The builder of an element's kind: the rows are tested in order and the last that matches wins.
RecListBuilder BuilderFor(NcDbObjectId elem) {
  CString kind, room, cls;
  GetElemString(elem, L"KVE_WHAT", 2, kind);
  GetElemString(elem, L"KVE_WHAT", 4, room);
  GetElemString(elem, L"KVE_WHAT", 6, cls);
  const RecListBuilders& b = g_RecListBuilders;
  // Decided by code 6 and not by the kind in code 2, so the scheme element row has to exclude it
  // explicitly.
  const bool measuring = cls == L"Измерительный трансформатор тока";
  const struct {
    bool matches;
    RecListBuilder builder;
  } rows[] = {
      {kind == L"Преобразователь", b.transforme},
      {kind == L"Источник питания", b.source},
      {kind == L"Соединение", b.connection},
      {kind == L"Устройство распределения и управления", b.distribDev},
      {kind == L"Аппарат защиты и управления", b.commut},
      {kind == L"Электроприемник", b.receiver},
      {kind == L"Схемный элемент" && !measuring, b.varSchemeElem},
      {measuring, b.measureTransf},
      {kind == L"Обеспечивающий элемент", b.wiringAccessore},
      {room == L"Помещение", b.room},
      {kind == L"Кабеленесущее изделие", b.cabelSupport},
      {kind == L"Монтажное изделие", b.wiringAccessore},
  };
  RecListBuilder chosen = nullptr;
  bool any = false;
  // There is no early exit, so row order is part of the rule. A "Соединение" whose code 4 is
  // "Помещение" gets the room builder, while a "Кабеленесущее изделие" with the same code 4 keeps
  // its own, as its row comes later.
  for (const auto& row : rows)
    if (row.matches) chosen = row.builder, any = true;
  return any ? chosen : nullptr;
}

}  // namespace

// Runs the builder of the element's kind to get a linked list of text nodes, then picks nodes by
// block number. The texts follow the order of blockNumbers, not that of the list: "3,1" puts block
// 3 first.
std::wstring LeaderElementLine(NcDbObjectId elem, NcDbObjectId shown, const std::wstring& blockNumbers,
                               const std::vector<NcGePoint3d>& points) {
  RecListBuilder builder = BuilderFor(elem);
  if (!builder) return {};
  // A connection's builder is handed the points the capture met it at.
  const ConnectionRecListBuilder at = builder == g_RecListBuilders.connection ? g_RecListBuilders.connectionAt : nullptr;
  // The builders consult this option of the shown entity; it is off for their run and restored as a flag.
  short option = 0;
  // An entity without the option is left without it, since both writes depend on this flag.
  const bool hasOption = GetElemShort(shown, L"KVE_DRAW1", 289, option);
  if (hasOption) SetElemInt(shown, L"KVE_DRAW1", 289, 0);
  RecTextNode* list = at ? at(elem, shown, points) : builder(elem, shown);
  // This must run on every path after the option was switched off, so no return may be placed
  // between the two writes. A stored 3 comes back as 1.
  if (hasOption) SetElemInt(shown, L"KVE_DRAW1", 289, option >= 1 ? 1 : 0);
  std::wstring line;
  std::size_t start = 0;
  // For "1,3" the first pass takes "1" and looks for block 0, the second starts at 2, takes "3"
  // and looks for block 2. Then start becomes 4, past the size of 3, and the loop ends.
  while (start <= blockNumbers.size()) {
    std::size_t comma = blockNumbers.find(L',', start);
    if (comma == std::wstring::npos) comma = blockNumbers.size();
    const std::wstring token = blockNumbers.substr(start, comma - start);
    // The numbers are 1-based and the nodes' blocks 0-based. A token without digits gives 0 and so
    // looks for block -1.
    const int n = static_cast<int>(std::wcstol(token.c_str(), nullptr, 10));
    // The whole list is walked for each token, because several nodes may belong to one block. A
    // number listed twice repeats its texts.
    for (RecTextNode* node = list; node; node = node->next)
      if (node->block == n - 1) line += std::wstring(L" ") + (node->text ? node->text : L"");
    start = comma + 1;
  }
  // The list is released only now, after the chosen texts were copied into the line.
  FreeRecTextList(list);
  // Each text was added with a space before it, so " A B" becomes "A B".
  if (!line.empty() && line.front() == L' ') line.erase(0, 1);
  return line;
}

namespace {

// The layer an entry is seen on: its own, or for an element kept as a record that of the entity holding it.
bool OnLayerTurnedOff(NcDbObjectId id) {
  // Climbs from the object through its owners until one is an entity, whose layer decides. The
  // limit of 8 steps ends the climb on a long or circular chain of owners, and an object that
  // cannot be opened counts as visible.
  NcDbObjectId at = id;
  for (int depth = 0; depth < 8 && !at.isNull(); ++depth) {
    NcDbObjectPointer<NcDbObject> obj(at, NcDb::kForRead);
    if (!obj) return false;
    if (NcDbEntity* ent = NcDbEntity::cast(obj.object())) {
      bool frozen = false, off = false, locked = false;
      GetLayerState(ent->layer(), frozen, off, locked);
      // Only the off state silences an entry; frozen and locked layers are read but have no
      // effect.
      return off;
    }
    at = obj->ownerId();
  }
  return false;
}

// Where the leader's capture line (its tick) meets the drawn segments of a captured connection; none for
// anything else.
std::vector<NcGePoint3d> CapturePoints(const ZT_Leader* leader, NcDbObjectId id) {
  std::vector<NcGePoint3d> points;
  NcDbObjectPointer<ZT_Connect> conn(id, NcDb::kForRead);
  if (!conn || leader->vertices.empty()) return points;
  const NcGePoint3d v0 = leader->vertices[0], q = leader->capturePointValue();
  // The tick is the capture point mirrored through the first vertex, which lies at its middle.
  // With v0 = (10, 0) and q = (8, 1) it runs from (8, 1) to (12, -1).
  const NcDbLine tick(q, v0 + (v0 - q));
  GetConnectSegmentLines(conn.object(), &tick, points);
  return points;
}

}  // namespace

// Merges first, then counts, then sorts: {"A", "B", "A"} gives "A 2шт" and "B", returned as "B",
// "A 2шт".
std::vector<std::wstring> ComposeLeaderLines(std::vector<std::wstring> lines) {
  std::vector<std::wstring> distinct;
  std::vector<int> counts;
  for (const std::wstring& line : lines) {
    auto it = std::find(distinct.begin(), distinct.end(), line);
    if (it == distinct.end()) {
      distinct.push_back(line);
      counts.push_back(1);
    } else {
      ++counts[static_cast<std::size_t>(it - distinct.begin())];
    }
  }
  // The count is added only after the merging is done, since a suffix added earlier would stop
  // later equal lines from matching.
  for (std::size_t i = 0; i < distinct.size(); ++i)
    if (counts[i] > 1) distinct[i] += L" " + std::to_wstring(counts[i]) + L"шт";
  // The order is that of text, not of numbers: "9" comes before "10".
  std::stable_sort(distinct.begin(), distinct.end(), std::greater<>());
  return distinct;
}

int MakeLeaderObjectText(const ZT_Leader* leader, std::vector<std::wstring>& out) {
  out.clear();
  // The output is already emptied here, so a null leader or a capture mode above 1 leaves the
  // caller with no lines.
  if (!leader || leader->captureMode > 1) return 0;
  NcDbObjectIdArray ids;
  leader->GetCapturedIds(ids);
  const bool ownLine = leader->eachElementOnOwnLine != 0;
  std::vector<std::wstring> lines;
  std::wstring running;
  for (const NcDbObjectId& id : ids) {
    // A captured id can outlive its element, so each is tested before it is used.
    if (id.isNull() || !id.isValid() || id.isErased()) continue;
    NcDbObjectId elem = id;
    // A label stands for the element its KVE_WHAT names, whether or not that element lists it back.
    if (GetLabelState(id) != 0 && (elem = WhatElement(id)).isNull()) continue;
    // The test takes the captured entry itself, so for a label its own layer counts and not that
    // of the element it stands for.
    if (OnLayerTurnedOff(id)) continue;
    const std::wstring line = LeaderElementLine(elem, id, leader->textBlockNumbers, CapturePoints(leader, id));
    if (ownLine)
      lines.push_back(line);
    else
      running += L" " + line;
  }
  // The joined form gives exactly one line, even an empty one. Equal elements are therefore not
  // counted in it: two elements "A" read "A A", not "A 2шт".
  if (!ownLine) {
    if (!running.empty() && running.front() == L' ') running.erase(0, 1);
    lines.push_back(running);
  }
  out = ComposeLeaderLines(std::move(lines));
  return 0;
}

// ---- Multileaders ----

namespace {

// A value of a record chain by its group code.
const resbuf* Find(const resbuf* chain, int code) {
  for (const resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype == code) return rb;
  return nullptr;
}

// The multileader's settings from its KVE_CONDITION, with the defaults of a leader without one.
struct MLeaderSettings {
  std::wstring blockNumbers = L"1";
  bool ownLine = true, embedded = false;
  double compression = 0, captureSize = 0;
  int captureMode = 0;
};

MLeaderSettings ReadSettings(NcDbObjectId xdict) {
  MLeaderSettings s;
  // Without a dictionary the chain is null, each search below finds nothing and the defaults stay.
  resbuf* chain = xdict.isNull() ? nullptr : GetDicEntryChain(xdict, L"KVE_CONDITION");
  if (const resbuf* rb = Find(chain, 1); rb && rb->resval.rstring) s.blockNumbers = rb->resval.rstring;
  if (const resbuf* rb = Find(chain, 67)) s.ownLine = rb->resval.rint != 0;
  if (const resbuf* rb = Find(chain, 60)) s.embedded = rb->resval.rint != 0;
  if (const resbuf* rb = Find(chain, 40)) s.compression = rb->resval.rreal;
  if (const resbuf* rb = Find(chain, 42)) s.captureSize = rb->resval.rreal;
  if (const resbuf* rb = Find(chain, 65)) s.captureMode = rb->resval.rint;
  // Must come after the last read, as the pointers returned by Find lead into this chain.
  ncutRelRb(chain);
  return s;
}

// The stored lists walked together until either ends.
std::vector<LeaderEntry> StoredEntries(NcDbObjectId xdict) {
  std::vector<LeaderEntry> entries;
  resbuf* elems = GetDicEntryChain(xdict, L"KV_ELEM_LIST");
  resbuf* points = GetDicEntryChain(xdict, L"KV_INTERSECT_POINT_LIST");
  // The n-th element belongs to the n-th point. Both pointers advance even when an entry is
  // skipped, so an id that no longer resolves drops its own point and does not shift the later
  // pairs.
  for (const resbuf *e = elems, *p = points; e && p; e = e->rbnext, p = p->rbnext) {
    NcDbObjectId id;
    if (e->restype == 330 && ncdbGetObjectId(id, e->resval.rlname) == Nc::eOk)
      entries.push_back({id, NcGePoint3d(p->resval.rpoint[0], p->resval.rpoint[1], p->resval.rpoint[2])});
  }
  ncutRelRb(elems);
  ncutRelRb(points);
  return entries;
}

void StoreEntries(NcDbObjectId xdict, const std::vector<LeaderEntry>& entries) {
  if (entries.empty()) {
    // With the element list gone, the paired walk in StoredEntries ends at once, so a remaining
    // point list yields no entries.
    RemoveDicEntry(xdict, L"KV_ELEM_LIST");
    return;
  }
  // e and p hold the address of the link to fill next, so the first node and the later ones are
  // appended in the same way.
  resbuf *elems = nullptr, *points = nullptr, **e = &elems, **p = &points;
  for (const LeaderEntry& entry : entries) {
    ads_name name{};
    ncdbGetAdsName(name, entry.id);
    *e = ncutBuildList(330, name, 0);
    e = &(*e)->rbnext;
    const ads_point at = {entry.point.x, entry.point.y, entry.point.z};
    *p = ncutBuildList(10, at, 0);
    p = &(*p)->rbnext;
  }
  for (auto [name, chain] : {std::pair{L"KV_ELEM_LIST", elems}, std::pair{L"KV_INTERSECT_POINT_LIST", points}}) {
    if (HasDicEntry(xdict, name)) SetDicEntryChain(xdict, chain, name);
    else AddDicRec(xdict, name, chain);
  }
  ncutRelRb(elems);
  ncutRelRb(points);
}

}  // namespace

// A compression of 0.8 puts "\W0.80;" once before the first line, and it holds for the lines after
// it.
std::wstring MLeaderContents(const std::vector<std::wstring>& lines, double compression) {
  std::wstring text;
  for (const std::wstring& line : lines) text += line + NcDbMText::paragraph;
  wchar_t factor[64];
  std::swprintf(factor, 64, L"%.2f", compression);
  // The multiline text's width-change code.
  return std::wstring(L"\\W") + factor + L";" + text;
}

void MakeLeaderText(NcDbMLeader* mleader, bool recapture, int zoomMode) {
  if (!mleader) return;
  NcDbObjectId xdict = mleader->extensionDictionary();
  const MLeaderSettings s = ReadSettings(xdict);
  std::vector<LeaderEntry> entries;
  const bool stored = !xdict.isNull() && (HasDicEntry(xdict, L"KV_ELEM_LIST") || HasDicEntry(xdict, L"KV_INTERSECT_POINT_LIST"));
  // Either stored list is enough to avoid a new capture, unless the caller asks for one.
  if (!recapture && stored) {
    entries = StoredEntries(xdict);
  } else {
    entries = CaptureMLeaderElems(mleader, s.captureSize, s.captureMode, zoomMode);
    // An extension dictionary is created only when there is something to keep in it. An existing
    // one is written even for an empty capture, so the old element list does not survive.
    if (xdict.isNull() && !entries.empty()) CreateExtDic(mleader, xdict);
    if (!xdict.isNull()) StoreEntries(xdict, entries);
  }
  std::vector<std::wstring> lines;
  std::wstring running;
  for (const LeaderEntry& entry : entries) {
    NcDbObjectId labelled = entry.id;
    // labelled starts as the entry itself. Role 1 marks a label that its element lists back, and
    // role -1 sends the search to WhatElement, which drops the entry when it finds nothing.
    const int role = GetLabelElem(entry.id, labelled);
    const bool label = role == 1;
    if (role == -1 && (labelled = WhatElement(entry.id)).isNull()) continue;
    // A label its element lists speaks for that element; anything else for the element it names.
    std::vector<std::pair<NcDbObjectId, NcDbObjectId>> shown = {{labelled, label ? entry.id : labelled}};
    // Embedded elements follow their host, each shown as itself but at the host's capture point. A
    // host with two of them gives three lines.
    if (s.embedded) {
      NcDbObjectIdArray embedded;
      GetEmbedElemList(labelled, embedded, false);
      for (const NcDbObjectId& e : embedded) shown.push_back({e, e});
    }
    for (const auto& [elem, entity] : shown) {
      const std::wstring line = LeaderElementLine(elem, entity, s.blockNumbers, {entry.point});
      if (s.ownLine) lines.push_back(line);
      else running += L"; " + line;
    }
  }
  // Each piece was added after "; ", so the two erasures turn "; A; B" into "A; B".
  if (!s.ownLine) {
    if (!running.empty() && running.front() == L';') running.erase(0, 1);
    if (!running.empty() && running.front() == L' ') running.erase(0, 1);
    lines.push_back(running);
  }
  // The text object is owned here and freed on return. A multileader that has none gets a new one,
  // and the contents take effect through setMText.
  std::unique_ptr<NcDbMText> text(mleader->mtext());
  if (!text) text = std::make_unique<NcDbMText>();
  text->setContents(MLeaderContents(ComposeLeaderLines(std::move(lines)), s.compression).c_str());
  mleader->setMText(text.get());
}
