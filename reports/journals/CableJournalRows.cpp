#include "reports/journals/CableJournalRows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <iterator>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "calculations/loads/LepLength.h"
#include "connections/data/LepCompositionText.h"
#include "connections/data/LineLabelTexts.h"
#include "connections/editing/LepCaptureZone.h"
#include "connections/editing/LepEndPoints.h"
#include "connections/editing/LepGroups.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordSet.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "reports/common/ReportNumbers.h"
#include "reports/journals/ExtentsGrid.h"
#include "scheme/ConnectList.h"

namespace {

constexpr double kEndTolerance = 0.001;
// The coordinate systems of TransPoint.
enum { kWcs = 0, kUcs = 1 };

CString ElemText(const ads_name elem, const wchar_t* rec, int code) {
  CString text;
  GetElemString(elem, rec, code, text);
  return text;
}

bool ElemFlagSet(const ads_name elem, const wchar_t* rec, int code) {
  int value = 0;
  GetElemInt(elem, rec, code, value);
  return value >= 1;
}

bool IsValidName(const ads_name name) {
  NcDbObjectId id;
  return (name[0] || name[1]) && ncdbGetObjectId(id, name) == Nc::eOk && id.isValid();
}

// The entities of the working drawing's current space by their extents, gathered once for all the end
// points a journal looks at: what lies at a point is found among the few whose extents meet a tiny square
// round it. An entity crosses the square when its geometry meets the square's sides or lies inside it; one the
// host cannot cross (a block reference) by the outline of its extents. Whether an entity may end a connection
// at all (a scheme element that is not a connection itself) is read once, when first asked.
class CEndElemIndex {
 public:
  CEndElemIndex() {
    NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
    if (!db) return;
    NcDbObjectPointer<NcDbBlockTableRecord> space(db->currentSpaceId(), NcDb::kForRead);
    if (!space) return;
    m_ids.reserve(space->entityIds().size());
    m_boxes.reserve(space->entityIds().size());
    const auto& ids = space->entityIds();
    for (std::size_t k = 0; k < ids.size(); ++k) {
      const NcDbObjectId id = ids[k];
      NcDbEntityPointer ent(id, NcDb::kForRead);
      NcDbExtents ext;
      if (!ent || ent->getGeomExtents(ext) != Nc::eOk) continue;
      m_ids.push_back(id);
      m_boxes.push_back({ext.minPoint().x, ext.minPoint().y, ext.maxPoint().x, ext.maxPoint().y});
    }
    m_grid.emplace(m_boxes);
  }

  // The element at the point: the first entity in the order of the space that crosses a tiny square round it,
  // is a scheme element other than a connection and whose capture zone holds the point. Its records are left
  // open in recs. self, the connection whose end it is, is passed over when it is known to be a connection
  // (it could end nothing).
  bool ElemAt(const NcGePoint3d& p, NcDbObjectId self, ads_name found, std::optional<CElemRecordSet>& recs) const {
    if (!m_grid) return false;
    ads_point a = {p.x - kEndTolerance, p.y - kEndTolerance, 0}, b = {p.x + kEndTolerance, p.y + kEndTolerance, 0};
    TransPoint(a, kWcs, a, kUcs);
    TransPoint(b, kWcs, b, kUcs);
    const NcGePoint3d lo{std::min(a[0], b[0]), std::min(a[1], b[1]), 0}, hi{std::max(a[0], b[0]), std::max(a[1], b[1]), 0};
    m_grid->Near(lo.x, lo.y, hi.x, hi.y, m_near);
    std::optional<NcDbPolyline> square;
    for (std::size_t i : m_near) {
      const NcDbObjectId id = m_ids[i];
      const CExtentsGrid::Box& e = m_boxes[i];
      recs.reset();
      if (id == self) continue;
      if (e.x1 < lo.x || e.y1 < lo.y || e.x0 > hi.x || e.y0 > hi.y || !MayEnd(i, recs)) continue;
      if (!(lo.x <= e.x0 && lo.y <= e.y0 && e.x1 <= hi.x && e.y1 <= hi.y)) {
        if (!square) Rectangle(lo, hi, square.emplace());
        if (!Crosses(id, e, *square)) continue;
      }
      ads_name elem;
      if (ncdbGetAdsName(elem, id) != Nc::eOk) continue;
      if (!recs) recs.emplace(id, m_names);
      m_point.front() = p;
      if (!IsElemInLepCaptureZone(m_point, elem, *recs)) continue;
      ads_name_set(elem, found);
      return true;
    }
    recs.reset();
    return false;
  }

 private:
  static void Rectangle(const NcGePoint3d& a, const NcGePoint3d& b, NcDbPolyline& square) {
    square.addVertexAt(0, {a.x, a.y});
    square.addVertexAt(1, {b.x, a.y});
    square.addVertexAt(2, {b.x, b.y});
    square.addVertexAt(3, {a.x, b.y});
    square.setClosed(true);
  }
  // Whether the entity's geometry meets the square, whose extents meet its own.
  static bool Crosses(NcDbObjectId id, const CExtentsGrid::Box& e, const NcDbPolyline& square) {
    NcDbEntityPointer ent(id, NcDb::kForRead);
    if (!ent) return false;
    std::vector<NcGePoint3d> points;
    if (ent->intersectWith(&square, NcDb::kOnBothOperands, points) == Nc::eNotApplicable) {
      NcDbPolyline outline;
      Rectangle({e.x0, e.y0, 0}, {e.x1, e.y1, 0}, outline);
      outline.intersectWith(&square, NcDb::kOnBothOperands, points);
    }
    return !points.empty();
  }
  // Whether the entity is a scheme element (as the element lists take them) and no connection. The first time,
  // the entity's own records are opened in recs, for the test and for what is read of them next.
  bool MayEnd(std::size_t i, std::optional<CElemRecordSet>& recs) const {
    if (m_mayEnd.empty()) m_mayEnd.assign(m_ids.size(), kUnknown);
    if (m_mayEnd[i] == kUnknown) {
      const NcDbObjectId id = m_ids[i];
      if (!recs) recs.emplace(id, m_names);
      resbuf* elems = nullptr;
      m_elements.Filter(id, recs->Recs(), elems);
      bool may = false;
      for (const resbuf* rb = elems; rb && !may; rb = rb->rbnext) {
        if (IdFromEName(rb->resval.rlname) != id) {
          CString group;
          GetElemString(rb->resval.rlname, L"KVE_WHAT", 2, group);
          may = group != L"Соединение";
        } else {
          const wchar_t* group = L"";
          recs->GetText(L"KVE_WHAT", 2, group);
          may = std::wcscmp(group, L"Соединение") != 0;
        }
      }
      FreeRb(elems);
      m_mayEnd[i] = may ? kYes : kNo;
    }
    return m_mayEnd[i] == kYes;
  }

  static ElemFilterTable SchemeElems() {
    ElemFilterTexts filter;
    filter.purpose = L"Схемный элемент";
    return MakeElemFilterTable(filter);
  }

  enum : std::uint8_t { kUnknown, kYes, kNo };
  // The entities with extents, in the order of the space, and their extents in plan (the grid's boxes).
  std::vector<NcDbObjectId> m_ids;
  std::vector<CExtentsGrid::Box> m_boxes;
  std::optional<CExtentsGrid> m_grid;
  // The test of the element lists (scheme elements alone, no labels), its rules made once for all entities.
  mutable CEntityElemFilter m_elements{SchemeElems(), 0, false, false};
  mutable std::vector<std::uint8_t> m_mayEnd;
  // The record names asked of the elements found, for their record sets.
  mutable CRecordNameBook m_names;
  mutable std::vector<std::size_t> m_near;
  // The end point, as the capture zone takes it.
  mutable std::vector<NcGePoint3d> m_point = std::vector<NcGePoint3d>(1);
};

// The partners of a connection's links at its two ends: the first link tagged so, else the first link to the
// partner's side.
struct EndLinks {
  bool found[2] = {false, false};
  ads_name partner[2] = {{0, 0}, {0, 0}};

  // Of the connection whose extension dictionary is open (null: it has none).
  explicit EndLinks(const NcDbDictionary* dict) {
    ConnectRec* links = GetConnectList(dict, L"KVE_NDER", L"F", 0, 0, false);
    for (int end = 0; end < 2; ++end) {
      const bool start = end == 0;
      const ConnectRec* hit = nullptr;
      const wchar_t* tag = start ? L"KVE_PREV" : L"KVE_NEXT";
      for (const ConnectRec* l = links; l && !hit; l = l->next)
        if (std::wcscmp(l->Direction, tag) == 0) hit = l;
      for (const ConnectRec* l = links; l && !hit; l = l->next)
        if (l->PartnerSide == (start ? 2 : 1)) hit = l;
      if (hit) ads_name_set(hit->Partner, partner[end]), found[end] = true;
    }
    FreeConnectList(links);
  }
};

// The element at one end of the connection: its link's partner; else, in the working drawing, what lies at
// the end point (its records then left open in elemRecs). The connection itself (self, read at the first end
// that searches) is passed over there when its own records name it a connection; both end points are read at
// that first end.
bool EndElem(const ads_name conn, CElemRecordSet& recs, bool start, const EndLinks& links, int source,
             std::optional<CEndElemIndex>& index, std::optional<NcDbObjectId>& self,
             std::optional<std::pair<NcGePoint3d, NcGePoint3d>>& points, ads_name found,
             std::optional<CElemRecordSet>& elemRecs) {
  const int end = start ? 0 : 1;
  if (links.found[end]) {
    ads_name_set(links.partner[end], found);
    return true;
  }
  if (source != 0 && source != 1) return false;
  if (!points) {
    NcGePoint3d first, last;
    NcDbObjectId id;
    if (ENameToId(conn, id) && !id.isNull()) GetLepEndPoints(first, last, id);
    else first = last = UnsetLepPoint();
    points = {first, last};
  }
  const NcGePoint3d p = start ? points->first : points->second;
  if (!index) index.emplace();
  if (!self) {
    const wchar_t* group = L"";
    recs.GetText(L"KVE_WHAT", 2, group);
    self = std::wcscmp(group, L"Соединение") == 0 ? IdFromEName(conn) : NcDbObjectId();
  }
  return index->ElemAt(p, *self, found, elemRecs);
}

// What the two ends of one connection share, read for the first end that needs it.
struct ConnectionEnds {
  std::optional<EndLinks> links;
  std::optional<NcDbObjectId> self;
  std::optional<std::pair<NcGePoint3d, NcGePoint3d>> points;  // its start and end points
};

// The text of one end: as given, else the designation of the element there.
CString EndText(const ads_name conn, CElemRecordSet& recs, bool start, const CString& given, ConnectionEnds& ends,
                const CableJournalConditions& c, std::optional<CEndElemIndex>& index) {
  if (!given.IsEmpty()) return given;
  if (!ends.links) ends.links.emplace(recs.Dict());
  ads_name elem = {0, 0};
  std::optional<CElemRecordSet> elemRecs;
  if (!EndElem(conn, recs, start, *ends.links, c.nSource, index, ends.self, ends.points, elem, elemRecs) ||
      !IsValidName(elem))
    return CString();
  if (!elemRecs) elemRecs.emplace(IdFromEName(elem));
  CString designation;
  elemRecs->GetString(L"KVE_DRAW", 2, designation);
  if (!c.bShowClasses) return designation;
  CString cls;
  elemRecs->GetString(L"KVE_WHAT", 6, cls);
  CString text;
  text.Format(L"%s %s", cls.GetString(), designation.GetString());
  return text;
}

// The designations of one class at a group's end, each followed by ", ".
struct ClassDesignations {
  CString cls;
  CString designations;
};

void PutByClass(std::vector<ClassDesignations>& list, const ads_name elem) {
  const CString cls = ElemText(elem, L"KVE_WHAT", 6);
  const CString designation = ElemText(elem, L"KVE_DRAW", 2) + L", ";
  auto it = std::find_if(list.begin(), list.end(), [&](const ClassDesignations& d) { return d.cls == cls; });
  if (it != list.end()) it->designations += designation;
  else list.push_back({cls, designation});
}

CString ClassListText(const std::vector<ClassDesignations>& list, bool showClasses) {
  CString text;
  for (const ClassDesignations& d : list) {
    CString designations = d.designations;
    if (designations.GetLength() > 2) designations = designations.Left(designations.GetLength() - 2);
    CString item;
    if (showClasses) item.Format(L"%s:%s ", d.cls.GetString(), designations.GetString());
    else item.Format(L"%s ", designations.GetString());
    text += item;
  }
  if (text.GetLength() > 1) text = text.Left(text.GetLength() - 1);
  return text;
}

}  // namespace

CString& CableJournalRow::Field(int i) {
  CString* fields[kFields] = {&name, &start, &end, &laying, &mark, &length};
  return *fields[i];
}

const CString& CableJournalRow::Field(int i) const { return const_cast<CableJournalRow*>(this)->Field(i); }

void BuildConnectionJournalRows(const resbuf* conns, const CableJournalConditions& conditions, CableJournalRows& rows) {
  // Made at the first end that needs it; the drawing does not change while the rows are built.
  std::optional<CEndElemIndex> index;
  // Most connections share their composition: its text is made once.
  CLepCompositionTexts marks;
  // The record names asked of the connections, for their record sets.
  CRecordNameBook names;
  // Each connection's laying texts, their room kept from one connection to the next.
  std::vector<CString> layings;
  std::size_t count = rows.size();
  for (const resbuf* rb = conns; rb; rb = rb->rbnext) ++count;
  rows.reserve(count);
  for (const resbuf* rb = conns; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    const ads_name& conn = rb->resval.rlname;
    // The connection's own records, each found once for all that is read of them.
    const NcDbObjectId id = IdFromEName(conn);
    CElemRecordSet recs(id, names);
    CableJournalRow row;
    // Its name and the end texts given, in one walk of the record.
    CString givenStart, givenEnd;
    const CElemRecordSet::Ask draw[] = {{2, &row.name}, {309, &givenStart}, {308, &givenEnd}};
    recs.GetValues(L"KVE_DRAW", draw, std::size(draw));
    ncutPrintf(L"\nОбработка линии %s\n", row.name.GetString());
    int journal = 0;
    recs.GetInt(L"KVE_CONDITION", 68, journal);
    if (journal < 1) continue;
    ConnectionEnds ends;
    row.start = EndText(conn, recs, true, givenStart, ends, conditions, index);
    row.end = EndText(conn, recs, false, givenEnd, ends, conditions, index);
    row.mark = marks.Text(recs, true);
    GetLepLayingText(id, recs, layings, conditions.bLayingNames != 0, 467);
    if (layings.size() == 1) row.laying = std::move(layings.front());
    else if (layings.size() > 1) row.laying = L"Условия прокладки:";
    row.length = FineNumberText(GetLepLength(conn, recs, false, 0, L""));
    rows.push_back(std::move(row));
    if (layings.size() < 2) continue;
    for (const CString& t : layings) {
      CableJournalRow sub;
      sub.laying = t;
      sub.length = FineNumberText(GetLepLength(conn, recs, false, 467, t.GetString()));
      rows.push_back(std::move(sub));
    }
  }
}

void BuildGroupJournalRows(const resbuf* conns, const CableJournalConditions& c, CableJournalRows& rows) {
  LepGroupList* groups = CollectLepGroups(nullptr, conns, c.nSource, c.databases, true, 3, c.dZoneSize,
                                          c.bDistribDevs != 0, c.bReceivers != 0, c.bCommuts != 0, c.bOthers != 0,
                                          c.bShowRooms != 0, true);
  // Ascending by name, by character code; equal names keep their order.
  std::vector<const LepGroup*> ordered;
  for (const LepGroup* g : groups->groups) {
    auto at = std::find_if(ordered.begin(), ordered.end(),
                           [&](const LepGroup* o) { return std::wstring(o->name) > std::wstring(g->name); });
    ordered.insert(at, g);
  }
  for (const LepGroup* g : ordered) {
    CableJournalRow row;
    row.name = g->name;
    row.length = FineNumberText(g->length);
    if (g->subgroups.size() == 1) {
      row.laying = g->subgroups.front()->laying;
      row.mark = g->subgroups.front()->mark;
    } else {
      row.laying = L"Условия прокладки группы:";
      row.mark = L"Марки группы:";
    }
    std::vector<ClassDesignations> starts, ends;
    for (const resbuf* e = g->startElems; e; e = e->rbnext) {
      if (e->restype != RTENAME || !ElemFlagSet(e->resval.rlname, L"KVE_CONDITION", 73)) continue;
      PutByClass(ElemText(e->resval.rlname, L"KVE_WHAT", 2) == L"Электроприемник" ? ends : starts, e->resval.rlname);
    }
    for (const resbuf* e = g->endElems; e; e = e->rbnext)
      if (e->restype == RTENAME && ElemFlagSet(e->resval.rlname, L"KVE_CONDITION", 73)) PutByClass(ends, e->resval.rlname);
    row.start = ClassListText(starts, c.bShowClasses != 0);
    row.end = ClassListText(ends, c.bShowClasses != 0);
    rows.push_back(std::move(row));
    if (g->subgroups.size() < 2) continue;
    for (const LepGroup* v : g->subgroups) {
      CableJournalRow sub;
      sub.laying = v->laying;
      sub.mark = v->mark;
      sub.length = FineNumberText(v->length);
      rows.push_back(std::move(sub));
    }
  }
  FreeLepGroupList(groups);
}
