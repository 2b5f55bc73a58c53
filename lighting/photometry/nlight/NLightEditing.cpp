#include <algorithm>
#include <cmath>

#include "drawingdata/RecordValues.h"
#include "drawingdata/SegmentGeometry.h"
#include "elements/receivers/LuminaireAxes.h"
#include "lighting/photometry/nlight/N_Light.h"
#include "lighting/photometry/nlight/NLightLabels.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

const NcGeVector3d kUp(0, 0, 1);

// The angle between two vectors in radians; 0 when one has no length.
double AngleBetween(const NcGeVector3d& a, const NcGeVector3d& b) {
  const double la = a.length(), lb = b.length();
  if (la == 0.0 || lb == 0.0) return 0.0;
  return std::acos(std::clamp(a.dotProduct(b) / (la * lb), -1.0, 1.0));
}

NcGeVector3d Turned(const NcGeVector3d& v, double angle, const NcGeVector3d& axis) {
  return NcGeMatrix3d::rotation(angle, axis) * v;
}

// The point of the circle nearest to the pick, both seen along the view direction.
NcGePoint3d ClosestCirclePointSeenAlongView(const NcGePoint3d& centre, const NcGeVector3d& normal, double radius,
                                            const NcGePoint3d& pick, const NcGeMatrix3d& view) {
  NcGeVector3d eye(view(2, 0), view(2, 1), view(2, 2));
  if (eye.length() <= ncgeTol().equalVector()) eye = kUp;
  const NcGeVector3d n = normal.normal();
  // The pick carried along the view onto the circle's plane (straight onto it when the view runs in it).
  NcGePoint3d onPlane = pick - n * (pick - centre).dotProduct(n);
  const double across = eye.dotProduct(n);
  if (std::fabs(across) > ncgeTol().equalVector()) onPlane = pick - eye * ((pick - centre).dotProduct(n) / across);
  NcGeVector3d radial = onPlane - centre;
  radial = radial - n * radial.dotProduct(n);
  if (radial.length() <= ncgeTol().equalPoint()) {
    // Any point of the circle is as near: the one along an axis of its plane.
    radial = std::fabs(n.x) < 0.9 ? n.crossProduct(NcGeVector3d(1, 0, 0)) : n.crossProduct(NcGeVector3d(0, 1, 0));
  }
  return centre + radial.normal() * radius;
}

}  // namespace

void N_Light::BoxCorners(NcGePoint3d top[4], NcGePoint3d bottom[4]) const {
  const NcGeVector3d y = m_yAxis * (m_width / 2.0), x = m_xAxis * (m_length / 2.0), z = m_zAxis * (m_height / 2.0);
  const NcGeVector3d plan[4] = {-y - x, y - x, y + x, -y + x};
  for (int k = 0; k < 4; ++k) {
    top[k] = m_insert + plan[k] + z;
    bottom[k] = m_insert + plan[k] - z;
  }
}

void N_Light::CylinderPoints(double dz, NcGePoint3d points[4]) const {
  const NcGeVector3d y = m_yAxis * (m_width / 2.0), x = m_xAxis * (m_width / 2.0), z = m_zAxis * dz;
  points[0] = m_insert + y + z;
  points[1] = m_insert + x + z;
  points[2] = m_insert - x + z;
  points[3] = m_insert - y + z;
}

bool N_Light::HasBeamEndGrip() const { return m_beamEnd.x != m_insert.x || m_beamEnd.y != m_insert.y; }

Nc::ErrorStatus N_Light::getGripPoints(std::vector<NcGePoint3d>& gripPoints) const {
  assertReadEnabled();
  gripPoints.push_back(m_insert);
  gripPoints.push_back(m_center);
  if (HasBeamEndGrip()) gripPoints.push_back(m_beamEnd);
  return Nc::eOk;
}

void N_Light::MoveBeamEnd(const NcGeVector3d& offset) {
  if (m_show == 1) {
    NcGeVector3d d0 = m_beamEnd - m_insert, d1 = m_beamEnd + offset - m_insert;
    d0.z = d1.z = 0.0;
    double angle = 0.0;
    if (d0.length() > 0.0) {
      const double s = d1.dotProduct(kUp.crossProduct(d0));
      if (s > 0.0) angle = AngleBetween(d1, d0);
      if (s < 0.0) angle = -AngleBetween(d1, d0);
    }
    m_xAxis = Turned(m_xAxis, angle, kUp);
    m_yAxis = Turned(m_yAxis, angle, kUp);
  }
  m_beamEnd = m_beamEnd + offset;
  UpdateImageCenter();
}

Nc::ErrorStatus N_Light::moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  assertWriteEnabled();
  if (indices.empty() || offset.length() <= ncgeTol().equalVector()) return Nc::eOk;
  for (int index : indices) {
    if (index == 0) {
      const NcGeVector3d plan(offset.x, offset.y, 0.0);
      m_insert = m_insert + plan;
      m_beamEnd = m_beamEnd + plan;
      UpdateImageCenter();
    } else if (index == 2) {
      MoveBeamEnd(offset);
    } else if (index == 1) {
      // The image and the beam turn together about the insertion point towards the dragged centre; a drag
      // along the centre's own direction spans no plane and turns nothing.
      const NcGeVector3d u = m_center - m_insert, v = m_center + offset - m_insert;
      const NcGeVector3d n = u.crossProduct(v);
      if (n.length() <= ncgeTol().equalVector() * u.length() * v.length()) continue;
      const NcGeVector3d axis = n.normal();
      const double angle = AngleBetween(u, v);
      m_xAxis = Turned(m_xAxis, angle, axis);
      m_yAxis = Turned(m_yAxis, angle, axis);
      m_zAxis = m_xAxis.crossProduct(m_yAxis);
      m_beamEnd = NcGeMatrix3d::rotation(angle, axis, m_insert) * m_beamEnd;
      UpdateImageCenter();
    }
  }
  return Nc::eOk;
}

Nc::ErrorStatus N_Light::getStretchPoints(std::vector<NcGePoint3d>& stretchPoints) const {
  assertReadEnabled();
  stretchPoints.push_back(m_beamEnd);
  return Nc::eOk;
}

Nc::ErrorStatus N_Light::moveStretchPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  assertWriteEnabled();
  if (indices.empty() || offset.length() <= ncgeTol().equalVector()) return Nc::eOk;
  if (std::find(indices.begin(), indices.end(), 0) != indices.end()) MoveBeamEnd(offset);
  return Nc::eOk;
}

Nc::ErrorStatus N_Light::getOsnapPoints(int osnapMode, long, const NcGePoint3d& pick, const NcGePoint3d&,
                                        const NcGeMatrix3d& view, std::vector<NcGePoint3d>& out) const {
  assertReadEnabled();
  const NcGePoint3d& p = m_insert;
  const NcGeVector3d x = m_xAxis * (m_length / 2.0), y = m_yAxis * (m_width / 2.0), z = m_zAxis * (m_height / 2.0);
  const NcGeVector3d xr = m_xAxis * (m_width / 2.0);  // the cylinder's radius along X
  NcGePoint3d t[4], b[4];
  BoxCorners(t, b);
  // The twelve edges, as explode makes them.
  const NcGePoint3d edges[12][2] = {{t[0], t[1]}, {t[0], t[3]}, {t[0], b[0]}, {t[1], t[2]}, {t[1], b[1]}, {t[2], t[3]},
                                    {t[2], b[2]}, {t[3], b[3]}, {b[0], b[1]}, {b[0], b[3]}, {b[1], b[2]}, {b[2], b[3]}};
  const bool box = m_shape == kBox, cylinder = m_shape == kCylinder;
  auto mid = [](const NcGePoint3d& a, const NcGePoint3d& c) { return a + (c - a) * 0.5; };
  switch (osnapMode) {
    case 7:  // insertion
      out.push_back(p);
      break;
    case 1:  // end
      out.push_back(p);
      out.push_back(m_beamEnd);
      out.push_back(m_center);
      if (box) {
        out.insert(out.end(), t, t + 4);
        out.insert(out.end(), b, b + 4);
      }
      break;
    case 2:  // middle
      out.push_back(mid(p, m_beamEnd));
      out.push_back(mid(p, m_center));
      if (box) {
        for (double sa : {1.0, -1.0})
          for (double sb : {1.0, -1.0}) out.push_back(p + x * sa + z * sb);
        for (double sa : {1.0, -1.0})
          for (double sb : {1.0, -1.0}) out.push_back(p + y * sa + z * sb);
        for (double sa : {1.0, -1.0})
          for (double sb : {1.0, -1.0}) out.push_back(p + x * sa + y * sb);
      }
      break;
    case 3:  // centre
      if (cylinder) {
        out.push_back(p + z);
        out.push_back(p - z);
      }
      break;
    case 5:  // quadrant
      if (cylinder)
        for (const NcGeVector3d& r : {y, xr, -xr, -y}) {
          out.push_back(p + r + z);
          out.push_back(p + r - z);
        }
      break;
    case 10:  // nearest, seen along the view direction
      out.push_back(ClosestPointSeenAlongView(p, m_beamEnd, pick, view));
      out.push_back(ClosestPointSeenAlongView(p, m_center, pick, view));
      if (!box) {
        for (const NcGeVector3d& dz : {z, -z})
          out.push_back(ClosestCirclePointSeenAlongView(p + dz, m_zAxis, m_width / 2.0, pick, view));
      } else {
        for (const auto& e : edges) out.push_back(ClosestPointSeenAlongView(e[0], e[1], pick, view));
      }
      break;
    default:
      break;
  }
  return Nc::eOk;
}

Nc::ErrorStatus N_Light::transformBy(const NcGeMatrix3d& xform) {
  assertWriteEnabled();
  const double zP = m_insert.z, zE = m_beamEnd.z;
  const double k = TransformAxes(xform, m_xAxis, m_yAxis, m_zAxis);
  const double length = m_length * k, width = m_width * k, height = m_height * k;
  NcGePoint3d p = xform * m_insert, e = xform * m_beamEnd;
  // Heights only scale: the matrix neither lifts nor tilts the luminaire.
  p.z = zP * k;
  e.z = zE * k;
  SetImageSize(length, width, height);
  m_insert = p;
  m_beamEnd = e;
  UpdateImageCenter();
  return Nc::eOk;
}

Nc::ErrorStatus N_Light::getGeomExtents(NcDbExtents& extents) const {
  assertReadEnabled();
  NcGePoint3d lo(1e20, 1e20, 1e20), hi(-1e20, -1e20, -1e20);
  auto take = [&lo, &hi](const NcGePoint3d& q) {
    lo = NcGePoint3d(std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z));
    hi = NcGePoint3d(std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z));
  };
  if (m_shape == kBox) {
    NcGePoint3d t[4], b[4];
    BoxCorners(t, b);
    for (int k = 0; k < 4; ++k) take(t[k]), take(b[k]);
  } else if (m_shape == kCylinder) {
    NcGePoint3d top[4], bottom[4];
    CylinderPoints(m_height / 2.0, top);
    CylinderPoints(-m_height / 2.0, bottom);
    for (int k = 0; k < 4; ++k) take(top[k]), take(bottom[k]);
  } else {
    // A shape this code does not draw: the insertion point stands for the image.
    take(m_insert);
  }
  extents.set(lo, hi);
  return Nc::eOk;
}

Nc::ErrorStatus N_Light::getPlane(NcGePoint3d& origin, NcGeVector3d& xAxis, NcGeVector3d& yAxis, int& planarity) const {
  assertReadEnabled();
  origin = m_insert;
  xAxis = m_xAxis;
  yAxis = m_yAxis;
  planarity = 0;
  return Nc::eOk;
}

Nc::ErrorStatus N_Light::explode(std::vector<NcDbEntity*>& entitySet) const {
  assertReadEnabled();
  std::vector<NcDbEntity*> curves;
  curves.push_back(new NcDbLine(m_insert, m_beamEnd));
  curves.push_back(new NcDbLine(m_insert, m_center));
  if (m_shape == kBox) {
    NcGePoint3d t[4], b[4];
    BoxCorners(t, b);
    const NcGePoint3d edges[12][2] = {{t[0], t[1]}, {t[0], t[3]}, {t[0], b[0]}, {t[1], t[2]}, {t[1], b[1]}, {t[2], t[3]},
                                      {t[2], b[2]}, {t[3], b[3]}, {b[0], b[1]}, {b[0], b[3]}, {b[1], b[2]}, {b[2], b[3]}};
    for (const auto& e : edges) curves.push_back(new NcDbLine(e[0], e[1]));
  } else {
    const NcGeVector3d z = m_zAxis * (m_height / 2.0);
    for (const NcGeVector3d& dz : {z, -z}) curves.push_back(new NcDbCircle(m_insert + dz, m_zAxis, m_width / 2.0));
  }
  for (NcDbEntity* curve : curves) {
    curve->setLayer(layerId());
    entitySet.push_back(curve);
  }

  const NcDbObjectId dict = extensionDictionary();
  const CLumCharRecord rec(dict);
  const double h = LumLabelHeight(rec);
  CString styleName;
  rec.GetString(6, styleName);
  NcDbObjectId style;
  if (styleName.IsEmpty())
    if (NcDbDatabase* db = database() ? database() : ncdbHostApplicationServices()->workingDatabase()) style = db->textstyle();
  auto text = [&](const NcGePoint3d& at, double rotation, const CString& value) {
    auto* t = new NcDbText(at, value, style, h, rotation);
    t->setVerticalMode(NcDb::kTextBase);
    t->setHorizontalMode(NcDb::kTextLeft);
    t->setAlignmentPoint(m_beamEnd);
    entitySet.push_back(t);
  };
  CString summary;
  if (LumLabelFlag(rec, 65)) {
    double azimuth = 0.0, tilt = 0.0;
    bool parallel = false;
    GetOpticalAxisAngles(m_insert, m_beamEnd, m_center, azimuth, tilt, parallel);
    const CString label = LumAngleLabel(L"T=", tilt);
    if (LumLabelFlag(rec, 69)) {
      summary += label;
      summary += L",";
    } else {
      text(m_beamEnd, 0.0, label);
    }
  }
  if (!summary.IsEmpty()) {
    NcGePoint3d place;
    NcGeVector3d direction;
    LumSummaryPlace(m_insert, m_beamEnd, place, direction);
    text(place, std::atan2(direction.y, direction.x), summary);
  }
  return Nc::eOk;
}
