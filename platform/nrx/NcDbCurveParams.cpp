// The parameters of curves and the distance along them.

#include <cmath>

#include "platform/nrx/NcDbEntities.h"

namespace {

constexpr double kTwoPi = 2 * 3.14159265358979323846;
constexpr double kParamTol = 1e-9;

bool Outside(double param, double start, double end) { return param < start - kParamTol || param > end + kParamTol; }

double ArcSweep(double start, double end) {
  double sweep = std::fmod(end - start, kTwoPi);
  if (sweep < 0) sweep += kTwoPi;
  return sweep == 0 ? kTwoPi : sweep;
}

}  // namespace

Nc::ErrorStatus NcDbCurve::getStartParam(double&) const { return Nc::eNotApplicable; }
Nc::ErrorStatus NcDbCurve::getEndParam(double&) const { return Nc::eNotApplicable; }
Nc::ErrorStatus NcDbCurve::getDistAtParam(double, double&) const { return Nc::eNotApplicable; }

Nc::ErrorStatus NcDbLine::getStartParam(double& param) const {
  param = 0;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbLine::getEndParam(double& param) const {
  param = m_start.distanceTo(m_end);
  return Nc::eOk;
}
Nc::ErrorStatus NcDbLine::getDistAtParam(double param, double& dist) const {
  if (Outside(param, 0, m_start.distanceTo(m_end))) return Nc::eInvalidInput;
  dist = param;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbCircle::getStartParam(double& param) const {
  param = 0;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbCircle::getEndParam(double& param) const {
  param = kTwoPi;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbCircle::getDistAtParam(double param, double& dist) const {
  if (Outside(param, 0, kTwoPi)) return Nc::eInvalidInput;
  dist = m_radius * param;
  return Nc::eOk;
}

Nc::ErrorStatus NcDbArc::getStartParam(double& param) const {
  param = m_start;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbArc::getEndParam(double& param) const {
  param = m_start + ArcSweep(m_start, m_end);
  return Nc::eOk;
}
Nc::ErrorStatus NcDbArc::getDistAtParam(double param, double& dist) const {
  if (Outside(param, m_start, m_start + ArcSweep(m_start, m_end))) return Nc::eInvalidInput;
  dist = m_radius * (param - m_start);
  return Nc::eOk;
}

// Segment i runs from vertex i to the next one (to the first for the closing segment of a closed polyline);
// a bulged segment is an arc of included angle 4·atan(bulge).
Nc::ErrorStatus NcDbPolyline::getStartParam(double& param) const {
  if (m_verts.empty()) return Nc::eInvalidInput;
  param = 0;
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPolyline::getEndParam(double& param) const {
  if (m_verts.empty()) return Nc::eInvalidInput;
  param = static_cast<double>(m_closed ? m_verts.size() : m_verts.size() - 1);
  return Nc::eOk;
}
Nc::ErrorStatus NcDbPolyline::getDistAtParam(double param, double& dist) const {
  double end = 0;
  if (getEndParam(end) != Nc::eOk || Outside(param, 0, end)) return Nc::eInvalidInput;
  param = std::fmin(std::fmax(param, 0.0), end);
  const std::size_t n = m_verts.size();
  dist = 0;
  for (std::size_t i = 0; i < static_cast<std::size_t>(end) && param > i; ++i) {
    const Vertex& a = m_verts[i];
    const Vertex& b = m_verts[(i + 1) % n];
    const double chord = std::hypot(b.pt.x - a.pt.x, b.pt.y - a.pt.y);
    double length = chord;
    if (a.bulge != 0 && chord > 0) {
      const double theta = std::fabs(4 * std::atan(a.bulge));
      length = chord / (2 * std::sin(theta / 2)) * theta;
    }
    dist += length * std::fmin(param - i, 1.0);
  }
  return Nc::eOk;
}
