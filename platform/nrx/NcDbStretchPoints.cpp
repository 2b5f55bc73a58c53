// Stretch points of the built-in entities: the one placing point of a circle (centre), point, text,
// multiline text and block reference, whose move is a move of the whole entity; a polyline's vertices.

#include <vector>

#include "platform/nrx/NcDbEntities.h"

namespace {

// An entity placed by one point moves whole when that point is among the indices.
Nc::ErrorStatus moveWhole(NcDbEntity* ent, const std::vector<int>& indices, const NcGeVector3d& offset) {
  for (int i : indices)
    if (i == 0) return ent->transformBy(NcGeMatrix3d::translation(offset));
  return Nc::eOk;
}

}  // namespace

Nc::ErrorStatus NcDbCircle::getStretchPoints(std::vector<NcGePoint3d>& points) const {
  points = {center()};
  return Nc::eOk;
}
Nc::ErrorStatus NcDbCircle::moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  return moveWhole(this, indices, offset);
}

Nc::ErrorStatus NcDbPoint::getStretchPoints(std::vector<NcGePoint3d>& points) const {
  points = {position()};
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPoint::moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  return moveWhole(this, indices, offset);
}

Nc::ErrorStatus NcDbText::getStretchPoints(std::vector<NcGePoint3d>& points) const {
  points = {position()};
  return Nc::eOk;
}
Nc::ErrorStatus NcDbText::moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  return moveWhole(this, indices, offset);
}

Nc::ErrorStatus NcDbMText::getStretchPoints(std::vector<NcGePoint3d>& points) const {
  points = {location()};
  return Nc::eOk;
}
Nc::ErrorStatus NcDbMText::moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  return moveWhole(this, indices, offset);
}

Nc::ErrorStatus NcDbBlockReference::getStretchPoints(std::vector<NcGePoint3d>& points) const {
  points = {position()};
  return Nc::eOk;
}
Nc::ErrorStatus NcDbBlockReference::moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  return moveWhole(this, indices, offset);
}

Nc::ErrorStatus NcDbPolyline::getStretchPoints(std::vector<NcGePoint3d>& points) const {
  points.clear();
  for (unsigned i = 0; i < numVerts(); ++i) {
    NcGePoint3d p;
    getPointAt(i, p);
    points.push_back(p);
  }
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPolyline::moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  for (int i : indices) {
    NcGePoint2d p;
    if (i < 0 || getPointAt(static_cast<unsigned>(i), p) != Nc::eOk) continue;
    if (Nc::ErrorStatus es = setPointAt(static_cast<unsigned>(i), {p.x + offset.x, p.y + offset.y}); es != Nc::eOk)
      return es;
  }
  return Nc::eOk;
}
