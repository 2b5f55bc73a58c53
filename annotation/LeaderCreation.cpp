/*
 * Turns the points a user gave into a multileader or a leader object in the drawing, and keeps a
 * leader object's per-scale record in its extension dictionary. Both creators fill a new entity,
 * append it, close it and then fetch its name as the last entity, so nothing may be appended in
 * between. The record is a flat resbuf chain: changing it means parsing it into ScaleGroup values,
 * editing those and writing a whole new chain. The chains fetched or built on the way are released
 * here once their values are copied or stored.
 */
#include "annotation/LeaderCreation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "annotation/LeaderProperties.h"
#include "annotation/ZT_Leader.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Views.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbMLeader.h"

namespace {

const wchar_t* const kAnnoProps = L"KV_ANNOTATION_PROPERTIES";

// One group of the per-scale record.
struct ScaleGroup {
  double scale = 0;
  CString name;
  NcGePoint3d points[3];  // arrow, shelf, capture
  short charLimit = 0;
};

// A 40 opens a group and the items after it fill that group, so anything before the first 40 is
// dropped. Points go by their order, and a fourth 10 in a group is ignored; items that are absent
// leave the defaults of ScaleGroup.
std::vector<ScaleGroup> ReadGroups(const resbuf* chain) {
  std::vector<ScaleGroup> groups;
  int point = 0;
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype == 40) {
      groups.emplace_back().scale = rb->resval.rreal;
      point = 0;
    } else if (groups.empty()) {
      continue;
    } else if (rb->restype == 300) {
      groups.back().name = rb->resval.rstring ? rb->resval.rstring : L"";
    } else if (rb->restype == 10 && point < 3) {
      groups.back().points[point++] = NcGePoint3d(rb->resval.rpoint[0], rb->resval.rpoint[1], rb->resval.rpoint[2]);
    } else if (rb->restype == 60) {
      groups.back().charLimit = rb->resval.rint;
    }
  }
  return groups;
}

// Writes groups in the order ReadGroups expects: 40, 300, three 10s, 60. The caller releases the
// chain; no groups give null.
resbuf* ChainOf(const std::vector<ScaleGroup>& groups) {
  resbuf* head = nullptr;
  resbuf** tail = &head;
  // tail points at the link to fill next, so the first item needs no special case and a null from
  // ncutBuildList leaves the end where it was.
  auto append = [&](resbuf* rb) {
    *tail = rb;
    while (*tail) tail = &(*tail)->rbnext;
  };
  for (const ScaleGroup& g : groups) {
    append(ncutBuildList(40, g.scale, 300, static_cast<const wchar_t*>(g.name), 0));
    for (const NcGePoint3d& p : g.points) {
      const ads_point at = {p.x, p.y, p.z};
      append(ncutBuildList(10, at, 0));
    }
    append(ncutBuildList(60, g.charLimit, 0));
  }
  return head;
}

}  // namespace

int CreateMLeader(const std::vector<NcGePoint3d>& points, ads_name ename) {
  auto* m = new NcDbMLeader();
  int cluster = 0, line = 0;
  m->addLeader(cluster);
  m->addLeaderLine(cluster, line);
  m->setContentType(NcDbMLeaderStyle::kNoneContent);
  for (const NcGePoint3d& p : points) m->addLastVertex(line, p);
  if (!AppendToBlock(m, GetActiveViewportNumber() == 1 ? L"*Paper_Space" : L"*Model_Space")) {
    // An entity that was not appended still belongs to this function; ename then stays as the
    // caller passed it.
    delete m;
    return 1;
  }
  m->close();
  ncdbEntLast(ename);
  NcDbObjectId id;
  if (!points.empty() && ncdbGetObjectId(id, ename) == Nc::eOk) {
    NcDbObjectPointer<NcDbMLeader> last(id, NcDb::kForWrite);
    if (last.openStatus() == Nc::eOk) last->setLastVertex(line, points.back());
  }
  return 1;
}

int CreateLeaderObject(const std::vector<NcGePoint3d>& points, LeaderProperties& props, ads_name ename) {
  auto* l = new ZT_Leader();
  l->vertices = points;
  l->vertexCount = static_cast<std::int16_t>(points.size());
  if (!points.empty()) l->SetShelfEndPoint(points.back());
  // The shelf runs the way the last segment points.
  double angle = 0;
  if (points.size() >= 2) {
    const NcGeVector3d last = points.back() - points[points.size() - 2];
    // The clamp keeps rounding from pushing the value outside the domain of acos, which would give
    // NaN. A single point or a last segment of no length leaves the angle 0, so the shelf runs
    // right.
    if (last.length() > 0) angle = std::acos(std::clamp(last.normal().x, -1.0, 1.0));
  }
  // abs first, since the limit may carry the sign of an earlier leader. With limit 50, a last
  // segment of (-3, 4) has x -0.6, about 127 degrees, and gives -50; a vertical one is not below
  // 90 degrees and gives -50 too.
  const int limit = std::abs(props.shelfCharLimit);
  props.shelfCharLimit = angle < std::numbers::pi / 2 ? limit : -limit;
  l->shelfCharLimit = static_cast<std::int16_t>(props.shelfCharLimit);
  l->textHeight = props.textHeight;
  l->widthFactor = props.compression;
  l->textBlockNumbers = static_cast<const wchar_t*>(props.textBlockNumbers);
  l->columnCount = static_cast<std::int16_t>(props.columnCount);
  l->tableFrame = static_cast<std::int16_t>(props.tableFrame);
  l->linesInvisible = static_cast<std::int16_t>(props.linesInvisible);
  l->captureMode = static_cast<std::uint16_t>(props.captureMode);
  l->followViewportTwist = static_cast<std::int16_t>(props.followViewportTwist);
  l->lineSpacing = props.lineSpacing;
  l->captureSize = props.captureSize;
  if (!AppendToModelSpace(l)) {
    delete l;
    return 1;
  }
  l->close();
  ncdbEntLast(ename);
  return 1;
}

void ReadAnnoScales(NcDbObjectId entity, std::vector<AnnoScaleStruct>& scales) {
  scales.clear();
  resbuf* chain = GetExtDicRecChain(entity, kAnnoProps);
  for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype != 40) continue;
    AnnoScaleStruct s;
    s.scale = rb->resval.rreal;
    // The name counts only when the 300 follows its 40 directly; otherwise it stays empty.
    if (rb->rbnext && rb->rbnext->restype == 300 && rb->rbnext->resval.rstring) s.name = rb->rbnext->resval.rstring;
    scales.push_back(s);
  }
  ncutRelRb(chain);
}

void WriteAnnoProps(ZT_Leader* leader, const std::vector<AnnoScaleStruct>& scales) {
  if (!leader) return;
  NcDbObjectId xdict = leader->extensionDictionary();
  if (xdict.isNull() && !CreateExtDic(leader, xdict)) return;
  if (!HasDicEntry(xdict, kAnnoProps)) {
    std::vector<ScaleGroup> groups;
    NcGePoint3d first, last;
    // A leader without vertices gets groups whose arrow and shelf lie at the origin.
    if (!leader->vertices.empty()) first = leader->vertices.front(), last = leader->vertices.back();
    for (const AnnoScaleStruct& s : scales)
      groups.push_back({s.scale, s.name, {first, last, leader->capturePointValue()}, leader->shelfCharLimit});
    resbuf* chain = ChainOf(groups);
    AddDicRec(xdict, kAnnoProps, chain);
    ncutRelRb(chain);
    return;
  }
  resbuf* old = GetDicEntryChain(xdict, kAnnoProps);
  std::vector<ScaleGroup> groups = ReadGroups(old);
  ncutRelRb(old);
  // Generic because it searches both the groups and the scale list; scales match by exact
  // equality.
  auto has = [](const auto& list, double scale) {
    return std::any_of(list.begin(), list.end(), [scale](const auto& g) { return g.scale == scale; });
  };
  for (const AnnoScaleStruct& s : scales)
    if (!has(groups, s.scale)) groups.push_back({s.scale, s.name, {}, 0});
  // With groups 1 and 50 and listed scales 50 and 100, the loop above adds 100 and this drops 1;
  // group 50 keeps its stored points and limit.
  std::erase_if(groups, [&](const ScaleGroup& g) { return !has(scales, g.scale); });
  resbuf* chain = ChainOf(groups);
  SetDicEntryChain(xdict, chain, kAnnoProps);
  ncutRelRb(chain);
}

void ScaleAnnoCapturePoints(ZT_Leader* leader, double captureSize) {
  if (!leader) return;
  NcDbObjectId xdict = leader->extensionDictionary();
  if (xdict.isNull() || !HasDicEntry(xdict, kAnnoProps)) return;
  resbuf* old = GetDicEntryChain(xdict, kAnnoProps);
  std::vector<ScaleGroup> groups = ReadGroups(old);
  ncutRelRb(old);
  for (ScaleGroup& g : groups) {
    if (g.scale == 0) continue;
    const NcGePoint3d& arrow = g.points[0];
    // The direction has no Z, so the capture point lands at the arrow's elevation. Capture size 10
    // at scale 0.5 puts it 10 units away.
    g.points[2] = arrow + FlatDirection(arrow, g.points[2]) * (captureSize / 2 / g.scale);
  }
  resbuf* chain = ChainOf(groups);
  SetDicEntryChain(xdict, chain, kAnnoProps);
  ncutRelRb(chain);
}

NcGeVector3d FlatDirection(const NcGePoint3d& from, const NcGePoint3d& to) {
  NcGeVector3d d(to.x - from.x, to.y - from.y, 0);
  if (d.length() == 0) return NcGeVector3d(-1, -1, 0).normal();
  return d.normal();
}

void WriteAnnoProps(NcDbObjectId id, const std::vector<AnnoScaleStruct>& scales) {
  NcDbObjectPointer<ZT_Leader> leader(id, NcDb::kForWrite);
  if (leader.openStatus() == Nc::eOk) WriteAnnoProps(leader.object(), scales);
}

void WriteAnnoProps(const ads_name ename, const std::vector<AnnoScaleStruct>& scales) {
  NcDbObjectId id;
  if (ncdbGetObjectId(id, ename) == Nc::eOk) WriteAnnoProps(id, scales);
}
