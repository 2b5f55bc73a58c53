#pragma once
// The host offers here: geometry values (points, vectors, matrices, scales, tolerances).
// Our stand-in: plain doubles and a 4x4 affine matrix; only the operations callers use.

#include <cmath>

struct NcGeTol {
  double equalPoint() const { return m_point; }
  double equalVector() const { return m_vector; }
  void setEqualPoint(double v) { m_point = v; }
  void setEqualVector(double v) { m_vector = v; }
  double m_point = 1e-10, m_vector = 1e-12;
};
inline const NcGeTol& ncgeTol() {
  static const NcGeTol tol;
  return tol;
}

class NcGeVector3d {
 public:
  NcGeVector3d() = default;
  NcGeVector3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  double length() const { return std::sqrt(x * x + y * y + z * z); }
  NcGeVector3d normal() const {
    double l = length();
    return l > 0 ? NcGeVector3d(x / l, y / l, z / l) : *this;
  }
  double dotProduct(const NcGeVector3d& v) const { return x * v.x + y * v.y + z * v.z; }
  NcGeVector3d crossProduct(const NcGeVector3d& v) const {
    return {y * v.z - z * v.y, z * v.x - x * v.z, x * v.y - y * v.x};
  }
  NcGeVector3d operator+(const NcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  NcGeVector3d operator-(const NcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  NcGeVector3d operator*(double s) const { return {x * s, y * s, z * s}; }
  NcGeVector3d operator-() const { return {-x, -y, -z}; }
  bool isEqualTo(const NcGeVector3d& v, const NcGeTol& tol = ncgeTol()) const {
    return (*this - v).length() <= tol.equalVector();
  }
  bool operator==(const NcGeVector3d& v) const { return isEqualTo(v); }
  static const NcGeVector3d kXAxis, kYAxis, kZAxis, kIdentity;
  double x = 0, y = 0, z = 0;
};

class NcGePoint3d {
 public:
  NcGePoint3d() = default;
  NcGePoint3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  NcGePoint3d operator+(const NcGeVector3d& v) const { return {x + v.x, y + v.y, z + v.z}; }
  NcGePoint3d operator-(const NcGeVector3d& v) const { return {x - v.x, y - v.y, z - v.z}; }
  NcGeVector3d operator-(const NcGePoint3d& p) const { return {x - p.x, y - p.y, z - p.z}; }
  double distanceTo(const NcGePoint3d& p) const { return (*this - p).length(); }
  bool isEqualTo(const NcGePoint3d& p, const NcGeTol& tol = ncgeTol()) const {
    return distanceTo(p) <= tol.equalPoint();
  }
  bool operator==(const NcGePoint3d& p) const { return isEqualTo(p); }
  NcGeVector3d asVector() const { return {x, y, z}; }
  static const NcGePoint3d kOrigin;
  double x = 0, y = 0, z = 0;
};

class NcGePoint2d {
 public:
  NcGePoint2d() = default;
  NcGePoint2d(double x_, double y_) : x(x_), y(y_) {}
  bool isEqualTo(const NcGePoint2d& p, const NcGeTol& tol = ncgeTol()) const {
    return std::hypot(x - p.x, y - p.y) <= tol.equalPoint();
  }
  bool operator==(const NcGePoint2d& p) const { return isEqualTo(p); }
  double x = 0, y = 0;
};

class NcGeScale3d {
 public:
  NcGeScale3d() = default;
  explicit NcGeScale3d(double s) : sx(s), sy(s), sz(s) {}
  NcGeScale3d(double x, double y, double z) : sx(x), sy(y), sz(z) {}
  bool operator==(const NcGeScale3d& o) const {
    return std::fabs(sx - o.sx) < 1e-12 && std::fabs(sy - o.sy) < 1e-12 && std::fabs(sz - o.sz) < 1e-12;
  }
  double sx = 1, sy = 1, sz = 1;
};

// An affine transformation: entry(r, c) of a 4x4 matrix whose last row is 0 0 0 1.
class NcGeMatrix3d {
 public:
  NcGeMatrix3d() { setToIdentity(); }
  NcGeMatrix3d& setToIdentity();
  double operator()(int r, int c) const { return entry[r][c]; }
  double& operator()(int r, int c) { return entry[r][c]; }
  NcGeMatrix3d operator*(const NcGeMatrix3d& m) const;
  NcGeMatrix3d inverse() const;
  double det() const;
  bool isUniScaledOrtho(const NcGeTol& tol = ncgeTol()) const;
  // Length of the transformed x axis: the scale of a uniformly scaled matrix.
  double scale() const;
  NcGePoint3d transform(const NcGePoint3d& p) const;
  NcGeVector3d transform(const NcGeVector3d& v) const;

  static NcGeMatrix3d translation(const NcGeVector3d& v);
  static NcGeMatrix3d rotation(double angle, const NcGeVector3d& axis, const NcGePoint3d& center = NcGePoint3d::kOrigin);
  static NcGeMatrix3d scaling(double s, const NcGePoint3d& center = NcGePoint3d::kOrigin);
  static NcGeMatrix3d scaling(const NcGeScale3d& s, const NcGePoint3d& center = NcGePoint3d::kOrigin);
  static NcGeMatrix3d mirroring(const NcGePoint3d& p1, const NcGePoint3d& p2);  // about a line in XY
  static const NcGeMatrix3d kIdentity;

  double entry[4][4];
};

inline NcGePoint3d operator*(const NcGeMatrix3d& m, const NcGePoint3d& p) { return m.transform(p); }
inline NcGeVector3d operator*(const NcGeMatrix3d& m, const NcGeVector3d& v) { return m.transform(v); }
