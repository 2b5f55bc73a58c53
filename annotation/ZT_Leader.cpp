/*
 * Keeps a leader's state behind open-state checks, draws it and breaks it up into plain lines and
 * texts. Drawing and exploding both start from LayOutLeader, which fills a LeaderLayout from the
 * object and the viewport twist, so a change in the layout reaches both. worldDraw passes the
 * result to the graphics interface and also stores the computed shelf end in the object, which
 * explode does not do. A copied leader gets a fresh list of captured elements instead of keeping
 * the one it was copied with.
 */
#include "annotation/ZT_Leader.h"

#include <cmath>
#include <memory>

#include "annotation/LeaderCapture.h"
#include "annotation/LeaderLayout.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGi.h"

// ZT_LEADER is the name under which DXF files record the class, so changing it would cut existing
// files off from this code.
NCRX_DXF_DEFINE_MEMBERS(ZT_Leader, NcDbEntity, 31, 1, 0, ZT_LEADER, ZT_Leader)

ViewportTwistFn g_pfnCurViewportTwist = nullptr;

// ---- accessors ----

Nc::ErrorStatus ZT_Leader::GetXAxis(NcGeVector3d& v) const { assertReadEnabled(); v = m_xAxis; return Nc::eOk; }
// The axis setters store the vector as given, without normalising it or adjusting the other two
// axes. A caller that turns the leader has to keep the three consistent itself.
Nc::ErrorStatus ZT_Leader::SetXAxis(const NcGeVector3d& v) { assertWriteEnabled(); m_xAxis = v; return Nc::eOk; }
Nc::ErrorStatus ZT_Leader::GetYAxis(NcGeVector3d& v) const { assertReadEnabled(); v = m_yAxis; return Nc::eOk; }
Nc::ErrorStatus ZT_Leader::SetYAxis(const NcGeVector3d& v) { assertWriteEnabled(); m_yAxis = v; return Nc::eOk; }
Nc::ErrorStatus ZT_Leader::GetNormal(NcGeVector3d& v) const { assertReadEnabled(); v = m_normal; return Nc::eOk; }
Nc::ErrorStatus ZT_Leader::SetNormal(const NcGeVector3d& v) { assertWriteEnabled(); m_normal = v; return Nc::eOk; }
Nc::ErrorStatus ZT_Leader::GetShelfEndPoint(NcGePoint3d& p) const { assertReadEnabled(); p = m_shelfEndPoint; return Nc::eOk; }
Nc::ErrorStatus ZT_Leader::SetShelfEndPoint(const NcGePoint3d& p) { assertWriteEnabled(); m_shelfEndPoint = p; return Nc::eOk; }
Nc::ErrorStatus ZT_Leader::GetCapturePoint(NcGePoint3d& p) const { assertReadEnabled(); p = m_capturePoint; return Nc::eOk; }
Nc::ErrorStatus ZT_Leader::SetCapturePoint(const NcGePoint3d& p) { assertWriteEnabled(); m_capturePoint = p; return Nc::eOk; }

Nc::ErrorStatus ZT_Leader::GetTextLines(std::vector<std::wstring>& lines) const {
  assertReadEnabled();
  lines.clear();
  lines.insert(lines.end(), m_textLines.begin(), m_textLines.end());
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Leader::SetTextLines(const std::vector<std::wstring>& lines) {
  assertWriteEnabled();
  m_textLines.assign(lines.begin(), lines.end());
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Leader::GetCapturedIds(NcDbObjectIdArray& ids) const {
  assertReadEnabled();
  ids.clear();
  ids.insert(ids.end(), m_capturedIds.begin(), m_capturedIds.end());
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Leader::SetCapturedIds(const NcDbObjectIdArray& ids) {
  assertWriteEnabled();
  m_capturedIds.assign(ids.begin(), ids.end());
  return Nc::eOk;
}

// ---- drawing ----

namespace {

// The style comes from the working database, not from the one the leader lives in. Without a
// working database the id is null.
NcDbObjectId CurrentTextStyle() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  return db ? db->textstyle() : NcDbObjectId::kNull;
}

void DrawSegment(NcGiWorldDraw* wd, const LeaderSegment& s) {
  const NcGePoint3d points[2] = {s.from, s.to};
  wd->geometry().polyline(2, points);
}

}  // namespace

bool ZT_Leader::worldDraw(NcGiWorldDraw* wd) {
  // Other regeneration types draw nothing and also leave the stored shelf end as it was. Returning
  // true tells the host that no separate drawing per viewport is needed.
  switch (wd->regenType()) {
    case kNcGiStandardDisplay:
    case kNcGiHideOrShadeCommand:
    case kNcGiRenderCommand:
    case kNcGiSaveWorldDrawForProxy:
      break;
    default:
      return true;
  }
  wd->subEntityTraits().setSelectionMarker(0);
  LeaderLayout layout;
  LayOutLeader(*this, LeaderViewportTwist(*this), layout);
  if (!linesInvisible) {
    if (layout.captureOutline.size() == 5) wd->geometry().polyline(5, layout.captureOutline.data());
    for (const LeaderSegment& s : layout.leaderSegments) DrawSegment(wd, s);
    for (const LeaderSegment& s : layout.textBlockLines) DrawSegment(wd, s);
  }
  NcGiTextStyle style;
  fromNcDbTextStyle(style, CurrentTextStyle());
  // Size and width come from the layout and must be set after the style is loaded, or the loaded
  // values would replace them.
  style.setTextSize(layout.height);
  style.setXScale(layout.widthFactor);
  for (const LeaderTextPiece& t : layout.texts)
    wd->geometry().text(t.position, NcGeVector3d::kZAxis, layout.direction, t.text.c_str(), -1, true, style);
  // The drawing keeps the shelf end current even while the leader is only open for read.
  if (layout.hasShelfEnd) m_shelfEndPoint = layout.shelfEnd;
  return true;
}

// The new entities are appended to entitySet without being added to a database, so the caller
// takes them over. Hidden lines are left out here too, while the texts still come.
Nc::ErrorStatus ZT_Leader::explode(std::vector<NcDbEntity*>& entitySet) const {
  LeaderLayout layout;
  LayOutLeader(*this, LeaderViewportTwist(*this), layout);
  const NcDbObjectId layer = layerId();
  auto addLine = [&](const NcGePoint3d& a, const NcGePoint3d& b) {
    auto* line = new NcDbLine(a, b);
    if (!layer.isNull()) line->setLayer(layer);
    entitySet.push_back(line);
  };
  if (!linesInvisible && vertices.size() >= 2 && !layout.leaderSegments.empty()) {
    // m is the capture point mirrored through the first vertex, which makes that vertex the middle
    // of the tick: q = (0, 0) and a vertex at (2, 1) give m = (4, 2).
    const NcGePoint3d q = m_capturePoint, m = vertices[0] + (vertices[0] - q);
    if (captureMode == 0) {
      addLine(q, m);
    } else {
      const std::vector<NcGePoint3d>& c = layout.captureOutline;
      // An outline of five points gives four lines. Writing the bound as i + 1 < size lets an
      // empty outline pass without the unsigned size wrapping below zero.
      for (std::size_t i = 0; i + 1 < c.size(); ++i) addLine(c[i], c[i + 1]);
    }
    // The first vertex segment is the attachment segment in tick mode and has no counterpart in frame mode.
    for (std::size_t i = 0; i < layout.leaderSegments.size(); ++i)
      if (i != 1) addLine(layout.leaderSegments[i].from, layout.leaderSegments[i].to);
    for (const LeaderSegment& s : layout.textBlockLines) addLine(s.from, s.to);
  }
  const NcDbObjectId style = CurrentTextStyle();
  double oblique = 0;
  // A text entity carries its own obliquing angle, so it is copied from the style record; if the
  // record does not open, the texts stay upright.
  if (NcDbObjectPointer<NcDbTextStyleTableRecord> rec(style, NcDb::kForRead); rec) oblique = rec->obliquingAngle();
  for (const LeaderTextPiece& t : layout.texts) {
    auto* text = new NcDbText(t.position, t.text.c_str(), style, layout.height, layout.angle);
    text->setVerticalMode(NcDb::kTextBase);
    text->setHorizontalMode(NcDb::kTextLeft);
    text->setAlignmentPoint(t.alignment);
    text->setOblique(oblique);
    text->setWidthFactor(layout.widthFactor);
    text->setColorIndex(256);
    text->setLineWeight(NcDb::kLnWtByLayer);
    if (!layer.isNull()) text->setLayer(layer);
    entitySet.push_back(text);
  }
  return Nc::eOk;
}

void ZT_Leader::copied(const NcDbObject* dbObj, const NcDbObject* newObj) {
  NcDbEntity::copied(dbObj, newObj);
  ZT_Leader* copy = ZT_Leader::cast(const_cast<NcDbObject*>(newObj));
  if (!copy) return;
  // The host's selections see the drawing whatever the view: the copy is captured without zooming.
  NcDbObjectIdArray ids;
  CaptureLeaderObjectElems(copy, 1, ids);
  // A copy already open for write is changed directly, since opening it a second time through its
  // id would fail.
  if (copy->isWriteEnabled()) {
    copy->SetCapturedIds(ids);
    return;
  }
  // If the copy cannot be opened for write, the ids just captured are dropped and its list stays
  // as it is.
  NcDbObjectPointer<ZT_Leader> open(copy->objectId(), NcDb::kForWrite);
  if (open) open->SetCapturedIds(ids);
}
