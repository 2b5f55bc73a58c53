#include "platform/nrx/NcGe.h"

const NcGeVector3d NcGeVector3d::kXAxis(1, 0, 0);
const NcGeVector3d NcGeVector3d::kYAxis(0, 1, 0);
const NcGeVector3d NcGeVector3d::kZAxis(0, 0, 1);
const NcGeVector3d NcGeVector3d::kIdentity(0, 0, 0);
const NcGePoint3d NcGePoint3d::kOrigin(0, 0, 0);
const NcGeMatrix3d NcGeMatrix3d::kIdentity;

NcGeMatrix3d& NcGeMatrix3d::setToIdentity() {
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) entry[r][c] = r == c ? 1.0 : 0.0;
  return *this;
}

NcGeMatrix3d NcGeMatrix3d::operator*(const NcGeMatrix3d& m) const {
  NcGeMatrix3d out;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double s = 0;
      for (int k = 0; k < 4; ++k) s += entry[r][k] * m.entry[k][c];
      out.entry[r][c] = s;
    }
  return out;
}

double NcGeMatrix3d::det() const {
  const auto& e = entry;
  return e[0][0] * (e[1][1] * e[2][2] - e[1][2] * e[2][1]) - e[0][1] * (e[1][0] * e[2][2] - e[1][2] * e[2][0]) +
         e[0][2] * (e[1][0] * e[2][1] - e[1][1] * e[2][0]);
}

NcGeMatrix3d NcGeMatrix3d::inverse() const {
  NcGeMatrix3d inv;
  double d = det();
  if (d == 0) return inv;
  const auto& e = entry;
  inv.entry[0][0] = (e[1][1] * e[2][2] - e[1][2] * e[2][1]) / d;
  inv.entry[0][1] = (e[0][2] * e[2][1] - e[0][1] * e[2][2]) / d;
  inv.entry[0][2] = (e[0][1] * e[1][2] - e[0][2] * e[1][1]) / d;
  inv.entry[1][0] = (e[1][2] * e[2][0] - e[1][0] * e[2][2]) / d;
  inv.entry[1][1] = (e[0][0] * e[2][2] - e[0][2] * e[2][0]) / d;
  inv.entry[1][2] = (e[0][2] * e[1][0] - e[0][0] * e[1][2]) / d;
  inv.entry[2][0] = (e[1][0] * e[2][1] - e[1][1] * e[2][0]) / d;
  inv.entry[2][1] = (e[0][1] * e[2][0] - e[0][0] * e[2][1]) / d;
  inv.entry[2][2] = (e[0][0] * e[1][1] - e[0][1] * e[1][0]) / d;
  for (int r = 0; r < 3; ++r)
    inv.entry[r][3] = -(inv.entry[r][0] * e[0][3] + inv.entry[r][1] * e[1][3] + inv.entry[r][2] * e[2][3]);
  return inv;
}

double NcGeMatrix3d::scale() const { return transform(NcGeVector3d::kXAxis).length(); }

bool NcGeMatrix3d::isUniScaledOrtho(const NcGeTol& tol) const {
  NcGeVector3d x = transform(NcGeVector3d::kXAxis), y = transform(NcGeVector3d::kYAxis),
               z = transform(NcGeVector3d::kZAxis);
  double s = x.length(), eps = 1e-9 * (s > 1 ? s : 1) + tol.equalVector();
  return std::fabs(y.length() - s) <= eps && std::fabs(z.length() - s) <= eps && std::fabs(x.dotProduct(y)) <= eps * s &&
         std::fabs(y.dotProduct(z)) <= eps * s && std::fabs(x.dotProduct(z)) <= eps * s;
}

NcGePoint3d NcGeMatrix3d::transform(const NcGePoint3d& p) const {
  const auto& e = entry;
  return {e[0][0] * p.x + e[0][1] * p.y + e[0][2] * p.z + e[0][3],
          e[1][0] * p.x + e[1][1] * p.y + e[1][2] * p.z + e[1][3],
          e[2][0] * p.x + e[2][1] * p.y + e[2][2] * p.z + e[2][3]};
}

NcGeVector3d NcGeMatrix3d::transform(const NcGeVector3d& v) const {
  const auto& e = entry;
  return {e[0][0] * v.x + e[0][1] * v.y + e[0][2] * v.z, e[1][0] * v.x + e[1][1] * v.y + e[1][2] * v.z,
          e[2][0] * v.x + e[2][1] * v.y + e[2][2] * v.z};
}

NcGeMatrix3d NcGeMatrix3d::translation(const NcGeVector3d& v) {
  NcGeMatrix3d m;
  m.entry[0][3] = v.x;
  m.entry[1][3] = v.y;
  m.entry[2][3] = v.z;
  return m;
}

NcGeMatrix3d NcGeMatrix3d::rotation(double angle, const NcGeVector3d& axis, const NcGePoint3d& center) {
  NcGeVector3d u = axis.normal();
  double c = std::cos(angle), s = std::sin(angle), t = 1 - c;
  NcGeMatrix3d r;
  r.entry[0][0] = t * u.x * u.x + c;
  r.entry[0][1] = t * u.x * u.y - s * u.z;
  r.entry[0][2] = t * u.x * u.z + s * u.y;
  r.entry[1][0] = t * u.x * u.y + s * u.z;
  r.entry[1][1] = t * u.y * u.y + c;
  r.entry[1][2] = t * u.y * u.z - s * u.x;
  r.entry[2][0] = t * u.x * u.z - s * u.y;
  r.entry[2][1] = t * u.y * u.z + s * u.x;
  r.entry[2][2] = t * u.z * u.z + c;
  return translation(center.asVector()) * r * translation(-center.asVector());
}

NcGeMatrix3d NcGeMatrix3d::scaling(double s, const NcGePoint3d& center) {
  return scaling(NcGeScale3d(s), center);
}

NcGeMatrix3d NcGeMatrix3d::scaling(const NcGeScale3d& s, const NcGePoint3d& center) {
  NcGeMatrix3d m;
  m.entry[0][0] = s.sx;
  m.entry[1][1] = s.sy;
  m.entry[2][2] = s.sz;
  return translation(center.asVector()) * m * translation(-center.asVector());
}

NcGeMatrix3d NcGeMatrix3d::mirroring(const NcGePoint3d& p1, const NcGePoint3d& p2) {
  NcGeVector3d d = (p2 - p1).normal();
  NcGeMatrix3d m;
  m.entry[0][0] = 2 * d.x * d.x - 1;
  m.entry[0][1] = 2 * d.x * d.y;
  m.entry[1][0] = 2 * d.x * d.y;
  m.entry[1][1] = 2 * d.y * d.y - 1;
  return translation(p1.asVector()) * m * translation(-p1.asVector());
}
