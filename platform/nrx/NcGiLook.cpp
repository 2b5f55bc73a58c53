#include "platform/nrx/NcGiLook.h"

#include <algorithm>
#include <cstdlib>

#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/NcGiDraw.h"
#include "platform/nrx/SvgRender.h"

const NcGiLayerLook& NcGiLooks::layer(NcDbObjectId id) {
  auto it = m_layers.find(id);
  if (it != m_layers.end()) return it->second;
  NcGiLayerLook l;
  NcDbObjectPointer<NcDbLayerTableRecord> rec(id, NcDb::kForRead);
  if (rec.openStatus() == Nc::eOk) {
    l.color = std::abs(rec->colorIndex());
    l.shown = !rec->isOff() && !rec->isFrozen() && rec->colorIndex() >= 0;
    l.plottable = l.shown && rec->isPlottable();
    l.lineWeight = rec->lineWeight() >= 0 ? rec->lineWeight() : kNcGiDefaultLineWeight;
  }
  return m_layers[id] = l;
}

unsigned long NcGiLooks::rgb(const NcGiSubEntityTraits& t) {
  if (t.trueColor() >= 0) return static_cast<unsigned long>(t.trueColor()) & 0xFFFFFF;
  const int index = t.color() == 256 ? layer(t.layerId()).color : t.color();
  // Colour 7 is black on a light background and white on a dark one.
  if (index <= 0 || index == 7 || index > 255) return m_dark ? 0xFFFFFF : 0;
  return AciToRgb(index);
}

int NcGiLooks::lineWeight(const NcGiSubEntityTraits& t) {
  if (!m_weights) return kNcGiDefaultLineWeight;
  const int lw = t.lineWeight() == -1 ? layer(t.layerId()).lineWeight
                 : t.lineWeight() < 0 ? kNcGiDefaultLineWeight
                                      : t.lineWeight();
  return std::max(lw, kNcGiThinnestLineWeight);
}

namespace {

NcGeVector3d along(const NcGiPrimitive& p) {
  return p.direction.length() > 0 ? p.direction.normal() : NcGeVector3d(1, 0, 0);
}

}  // namespace

NcGePoint3d ncgiTextBaseline(const NcGiPrimitive& p) {
  const NcGeVector3d dir = along(p), up(-dir.y, dir.x, 0);
  const double shift[4] = {0, -0.3, 0.5, 1.0};
  return p.points[0] - up * (p.textSize * shift[std::clamp(p.verticalAlignment, 0, 3)]);
}

void ncgiTextCorners(const NcGiPrimitive& p, NcGePoint3d corners[4]) {
  const NcGeVector3d dir = along(p), up(-dir.y, dir.x, 0);
  const double len = p.fitWidth > 0 ? p.fitWidth
                                     : kNcGiCharWidth * p.textSize * p.widthFactor * static_cast<double>(p.text.size());
  const NcGePoint3d start = ncgiTextBaseline(p) - dir * (len * std::clamp(p.horizontalAlignment, 0, 2) / 2);
  corners[0] = start;
  corners[1] = start + dir * len;
  corners[2] = start + up * p.textSize;
  corners[3] = start + dir * len + up * p.textSize;
}

void ncgiDrawShown(const NcDbObjectIdArray& ids, NcGiLooks& looks,
                   const std::function<void(NcDbObjectId, const NcGiPrimitive&)>& take) {
  for (NcDbObjectId id : ids) {
    NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
    if (ent.openStatus() != Nc::eOk || ent->visibility() == NcDb::kInvisible) continue;
    NcGiWorldDraw wd;
    ncgiSetTraitsFrom(ent.object(), &wd);
    ent->worldDraw(&wd);
    for (const NcGiPrimitive& p : wd.primitives())
      if (looks.layer(p.traits.layerId()).shown) take(id, p);
  }
}
