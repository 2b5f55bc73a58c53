// The chart's picture on the screen and as plain entities.
#include <memory>

#include "calculations/protection/charts/GraphPicture.h"
#include "calculations/protection/charts/ZT_SelectivityGraph.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcGi.h"

namespace {

// Tells the parts that take their device's colour from the rest of the picture, which worldDraw
// draws in the chart's own colour.
bool IsDevicePart(const GraphPart& p) {
  return p.role == GraphPart::kCurve || p.role == GraphPart::kCurveText || p.role == GraphPart::kLeader;
}

// Builds straight segments (bulge 0) of constant width. worldDraw lets the result die after
// drawing it, while explode releases it to the caller's list.
std::unique_ptr<NcDbPolyline> Polyline(const GraphPart& p) {
  auto pl = std::make_unique<NcDbPolyline>();
  for (unsigned i = 0; i < p.points.size(); ++i) pl->addVertexAt(i, p.points[i], 0.0, p.width, p.width);
  return pl;
}

}  // namespace

bool ZT_SelectivityGraph::worldDraw(NcGiWorldDraw* wd) {
  assertReadEnabled();
  switch (wd->regenType()) {
    case kNcGiStandardDisplay:
    case kNcGiHideOrShadeCommand:
    case kNcGiRenderCommand:
    case kNcGiSaveWorldDrawForProxy: break;
    // Other regeneration types draw nothing; true tells the host that no separate drawing per
    // viewport is needed.
    default: return true;
  }
  NcGiSubEntityTraits& traits = wd->subEntityTraits();
  NcGiWorldGeometry& geo = wd->geometry();
  traits.setSelectionMarker(0);
  // Read before the loop, since setColor overwrites it; the other parts go back to this colour,
  // and it is restored at the end.
  const short own = traits.color();
  const NcGiTextStyle style = GraphTextStyle(*this);
  for (const GraphPart& p : MakeGraphPicture(*this, style)) {
    traits.setColor(IsDevicePart(p) ? p.color : own);
    switch (p.kind) {
      case GraphPart::kLine: {
        const NcGePoint3d ends[2] = {{p.points[0].x, p.points[0].y, 0}, {p.points[1].x, p.points[1].y, 0}};
        geo.polyline(2, ends);
        break;
      }
      case GraphPart::kPolyline: geo.pline(*Polyline(p)); break;
      case GraphPart::kText:
        // The length -1 means the text runs to its terminating zero; height and slant come from
        // the style.
        geo.text({p.points[0].x, p.points[0].y, 0}, {0, 0, 1}, {1, 0, 0}, p.text.c_str(), -1, false, style);
        break;
    }
  }
  traits.setColor(own);
  return true;
}

// Walks the same MakeGraphPicture result as worldDraw, so the pieces match what is on screen. The
// new entities are not in any database; the caller takes them over.
Nc::ErrorStatus ZT_SelectivityGraph::explode(std::vector<NcDbEntity*>& entitySet) const {
  assertReadEnabled();
  const NcGiTextStyle style = GraphTextStyle(*this);
  // A chart not yet in a database borrows the text style of the working one.
  NcDbDatabase* db = database() ? database() : ncdbHostApplicationServices()->workingDatabase();
  const NcDbObjectId textStyle = db ? db->textstyle() : NcDbObjectId();
  for (const GraphPart& p : MakeGraphPicture(*this, style)) {
    NcDbEntity* e = nullptr;
    switch (p.kind) {
      case GraphPart::kLine:
        e = new NcDbLine({p.points[0].x, p.points[0].y, 0}, {p.points[1].x, p.points[1].y, 0});
        break;
      case GraphPart::kPolyline: e = Polyline(p).release(); break;
      case GraphPart::kText: {
        const NcGePoint3d at(p.points[0].x, p.points[0].y, 0);
        auto* t = new NcDbText(at, p.text.c_str(), textStyle, TextHeight, 0.0);
        t->setAlignmentPoint(at);
        // The style id alone does not carry the chart's own width factor and slant, so they are
        // set on each text.
        t->setWidthFactor(TextWidthFactor);
        t->setOblique(style.obliquingAngle());
        t->setLineWeight(NcDb::kLnWtByLayer);
        e = t;
        break;
      }
    }
    e->setLayer(layerId());
    if (IsDevicePart(p)) e->setColorIndex(static_cast<std::uint16_t>(p.color));
    entitySet.push_back(e);
  }
  return Nc::eOk;
}
