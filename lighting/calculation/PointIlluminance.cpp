#include "lighting/calculation/PointIlluminance.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/LuminaireAxes.h"
#include "lighting/calculation/LightRay.h"
#include "lighting/photometry/nlight/N_Light.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbObject.h"

namespace {

// The point method's own degree.
constexpr double kDegree = 57.29577951308232;
constexpr double kHalfPi = 1.5707963267948966;
constexpr int kRow = 360;  // intensities a plane row takes part with

// The cosine of the angle between a and b of the lengths la and lb, as its arc cosine takes it; 1 (no angle)
// when a length is 0.
double CosineBetween(const NcGeVector3d& a, double la, const NcGeVector3d& b, double lb) {
  if (la == 0.0 || lb == 0.0) return 1.0;
  return std::clamp(a.dotProduct(b) / (la * lb), -1.0, 1.0);
}

// The angle between a and b of the lengths la and lb.
double AngleBetween(const NcGeVector3d& a, double la, const NcGeVector3d& b, double lb) {
  return std::acos(CosineBetween(a, la, b, lb));
}

double AngleBetween(const NcGeVector3d& a, const NcGeVector3d& b) { return AngleBetween(a, a.length(), b, b.length()); }

// A group's working tables: the four C-plane rows and the 0° row again as 360°, each led by its angle in
// radians, the slopes of each polar angle's intensity from one plane to the next, and the polar angles in
// radians.
struct GroupTables {
  float plane[5][kRow + 1] = {};
  float slope[4][kRow] = {};
  float gamma[kRow] = {};
  int last = 0;
  // For polar angles rising strictly up to the last: the mean step, from which the search of an angle starts.
  double perStep = 0.0;

  explicit GroupTables(const LumLightData& g) {
    const float angles[5] = {0.0f, 1.5707964f, 3.1415927f, 4.712389f, 6.2831855f};
    for (int k = 0; k < 5; ++k) {
      plane[k][0] = angles[k];
      const float* row = g.MainCurves[k < 4 ? k + 1 : 1];
      for (int j = 1; j <= kRow; ++j) plane[k][j] = row[j - 1];
    }
    for (int k = 1; k < 5; ++k) {
      const float span = plane[k][0] - plane[k - 1][0];
      for (int j = 0; j < kRow; ++j) slope[k - 1][j] = (plane[k][j + 1] - plane[k - 1][j + 1]) / span;
    }
    for (int i = 0; i < kRow; ++i) {
      gamma[i] = static_cast<float>(g.MainCurves[0][i] / kDegree);
      if (g.MainCurves[0][i] != 0.0f) last = i;
    }
    bool rising = last > 0;
    for (int i = 1; i <= last; ++i) rising = rising && gamma[i] > gamma[i - 1];
    if (rising) perStep = last / (static_cast<double>(gamma[last]) - gamma[0]);
  }

  // The intensity (cd/klm) at the C-plane c (degrees, 0 to 360) and the polar angle g (radians), interpolated
  // between planes and then along γ in single precision as the tables hold it.
  double Intensity(double c, double g) const {
    const double cr = c / kDegree;
    int k = 1;
    while (k < 4 && !(plane[k][0] > cr)) ++k;
    const float* lo = plane[k - 1];
    const float* rise = slope[k - 1];
    // The intensity of the polar angle j interpolated between the planes; only the angles the result needs.
    const auto ic = [&](int j) { return static_cast<float>(lo[j + 1] + static_cast<double>(rise[j]) * (cr - lo[0])); };
    if (gamma[0] >= g) return ic(0);
    if (g >= gamma[last]) return ic(last);
    // The first angle above g, from where the mean step puts it when the angles rise strictly.
    int j = 1;
    if (perStep > 0.0) {
      j = std::clamp(static_cast<int>((g - gamma[0]) * perStep), 1, last);
      while (j > 1 && gamma[j - 1] > g) --j;
    }
    while (!(gamma[j] > g)) ++j;
    const float below = ic(j - 1), above = ic(j);
    const float slope = (above - below) / (gamma[j] - gamma[j - 1]);
    return below + static_cast<double>(slope) * (g - gamma[j - 1]);
  }
};

// The optical axis point and the longitudinal (C 0°) point of a luminaire at p.
void LuminaireFrame(const ads_name lum, const NcGePoint3d& p, NcGePoint3d& axis, NcGePoint3d& along) {
  const NcDbObjectId id = IdFromEName(lum);
  if (NcDbObjectPointer<N_Light> light(id, NcDb::kForRead); light.openStatus() == Nc::eOk) {
    light->GetBeamEnd(axis);
    light->GetImageCenter(along);
    return;
  }
  double tilt = 90.0, azimuth = 0.0, longAzimuth = 0.0;
  GetRealFromExtDic(id, L"KVE_LIGHT_CHAR", 39, tilt);
  GetRealFromExtDic(id, L"KVE_LIGHT_CHAR", 40, azimuth);
  GetRealFromExtDic(id, L"KVE_LIGHT_CHAR", 42, longAzimuth);
  GetOpticalAxisEnd(p, azimuth, tilt, 0.0, axis);
  GetOpticalAxisEnd(p, longAzimuth, 0.0, 0.0, along);
}

}  // namespace

// A luminaire's photometric frame as every ray from it takes it: the optical axis a with its length, and the
// unit normal of the plane C 0° (through a and the longitudinal direction r) with its own length; no plane
// when a runs along r.
struct CPointLightSources::LumFrame {
  NcGeVector3d axis;
  double axisLength;
  bool hasPlane;
  NcGeVector3d plane;
  double planeLength;

  LumFrame(const NcGeVector3d& a, const NcGeVector3d& r)
      : axis(a), axisLength(a.length()), hasPlane(a.crossProduct(r).length() != 0.0),
        plane(a.crossProduct(r).normal()), planeLength(plane.length()) {}
};

namespace {

using LumFrame = CPointLightSources::LumFrame;

// The C-plane of the ray v in the frame, degrees 0 to 360. A ray along the axis (or an axis along the
// longitudinal direction) has no plane of its own: all planes meet there, and 0° is taken.
double CPlane(const LumFrame& f, const NcGeVector3d& v) {
  const NcGeVector3d qn = v.crossProduct(f.axis);
  const double qnLength = qn.length();
  if (!f.hasPlane || qnLength == 0.0) return 0.0;
  // qn.normal(), its length taken once; a zero term (that of z, for a luminaire hanging straight down) stays as
  // it is, as its quotient would.
  const auto unit = [qnLength](double t) { return t == 0.0 ? t : t / qnLength; };
  const NcGeVector3d q = qnLength > 0 ? NcGeVector3d(unit(qn.x), unit(qn.y), unit(qn.z)) : qn;
  const double c = AngleBetween(q, q.length(), f.plane, f.planeLength) * kDegree;
  return v.dotProduct(f.plane) > 0.0 ? 180.0 - c : 180.0 + c;
}

// The vertical plane's normal from its base line; none (after the message for a point) when it is no line.
std::optional<NcGeVector3d> BaseLineNormal(const ads_name baseLine) {
  NcDbObjectId id;
  if (ncdbGetObjectId(id, baseLine) != Nc::eOk) return std::nullopt;
  NcDbObjectPointer<NcDbLine> line(id, NcDb::kForRead);
  if (line.openStatus() != Nc::eOk) return std::nullopt;
  NcGePoint3d a = line->startPoint(), b = line->endPoint();
  if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
  if (a.x == b.x && a.y == b.y && a.z == b.z) {
    AfxMessageBox(L"Линия-основание вертикальной плоскости нормирования задана ошибочно одной точкой. Установите её "
                  L"заново в режиме коррекции помещения",
                  MB_OK);
    return std::nullopt;
  }
  const NcGeVector3d u = b - a;
  return NcGeVector3d(-u.y, u.x, 0.0);
}

}  // namespace

// One group as the points take it: its tables and factors, and its luminaires with their frames.
struct CPointLightSources::Group {
  struct Luminaire {
    NcGePoint3d p;
    LumFrame frame;  // from the optical axis point and the longitudinal point
    // For each interior object, when all are circles: the terms of the ray test that do not depend on the
    // point (the luminaire's offset from the centre in plan, and its squared distance less the radius squared),
    // and the directions whose lines may cross one of them.
    std::vector<double> ox, oy, c;
    CCircleCrossings crossings;
  };
  GroupTables tables;
  double flux, maintenance;
  std::vector<Luminaire> luminaires;

  Group(const LumLightData& g, const InteriorShapes& interior, bool circles)
      : tables(g), flux(g.LampsPerLuminaire * g.LampFlux), maintenance(g.MaintenanceFactor) {
    const resbuf* pos = g.Points;
    const resbuf* ent = g.Entities;
    for (; pos && ent; pos = pos->rbnext, ent = ent->rbnext) {
      const NcGePoint3d p(pos->resval.rpoint[0], pos->resval.rpoint[1], pos->resval.rpoint[2]);
      NcGePoint3d axisEnd, alongEnd;
      LuminaireFrame(ent->resval.rlname, p, axisEnd, alongEnd);
      Luminaire& lum = luminaires.emplace_back(Luminaire{p, LumFrame(axisEnd - p, alongEnd - p), {}, {}, {}, {}});
      if (!circles) continue;
      for (const InteriorShape& s : interior) {
        const double ox = p.x - s.center.x, oy = p.y - s.center.y;
        lum.ox.push_back(ox);
        lum.oy.push_back(oy);
        lum.c.push_back(ox * ox + oy * oy - s.radius * s.radius);
        lum.crossings.Add(ox, oy, s.radius);
      }
    }
  }

  // Whether the ray from the luminaire to q may meet a circle: false when none of them lies across its line in
  // plan (the discriminant of IsRayFreeOfCircle not positive for each), so that each test would let it pass
  // and leave q as it is. Most lines are cleared by their direction alone; the others by the same terms as the
  // test's, in the same order, so the same answer.
  static bool MayMeetCircle(const Luminaire& lum, const NcGePoint3d& q) {
    const double dx = q.x - lum.p.x, dy = q.y - lum.p.y;
    const double a = dx * dx + dy * dy, a4 = 4.0 * a;
    if (a == 0.0 || !lum.crossings.MayCross(dx, dy)) return false;
    // The discriminants a few objects at a time: a loop of plain arithmetic that the compiler runs on several
    // at once, then the test of each.
    constexpr std::size_t kBlock = 16;
    double disc[kBlock];
    const std::size_t n = lum.c.size();
    const double* ox = lum.ox.data();
    const double* oy = lum.oy.data();
    const double* c = lum.c.data();
    for (std::size_t from = 0; from < n; from += kBlock) {
      const std::size_t m = std::min(kBlock, n - from);
      for (std::size_t k = 0; k < m; ++k) {
        const double b = 2.0 * (ox[from + k] * dx + oy[from + k] * dy);
        disc[k] = b * b - a4 * c[from + k];
      }
      for (std::size_t k = 0; k < m; ++k)
        if (!(disc[k] <= 0.0)) return true;
    }
    return false;
  }
};

namespace {

bool AllCircles(const InteriorShapes& interior) {
  for (const InteriorShape& s : interior)
    if (!s.circle) return false;
  return true;
}

}  // namespace

CPointLightSources::CPointLightSources(const LumLightData* groups, const InteriorShapes& interior)
    : m_interior(interior), m_circles(AllCircles(interior)) {
  for (const LumLightData* g = groups; g; g = g->Next) m_groups.emplace_back(*g, interior, m_circles);
}

CPointLightSources::~CPointLightSources() = default;

bool CalcPointIlluminance(const CPointLightSources& sources, NcGePoint3d& point, double mu, const ads_name baseLine,
                          const CString& mode, double& e1, double& e2) {
  e1 = e2 = 0.0;
  const double units = IsMillimetreDrawing() ? 1000.0 : 1.0;
  const bool horizontal = mode == L"hor", vertical = mode == L"vert";
  std::optional<NcGeVector3d> normal;
  const InteriorShapes& shapes = sources.Interior();
  std::vector<char>& over = sources.m_over;
  over.assign(shapes.size(), 0);
  bool overAny = false;
  for (std::size_t k = 0; k < shapes.size(); ++k) overAny |= (over[k] = IsOverInteriorShape(shapes[k], point)) != 0;
  // Round objects only, none under the point: a ray that crosses none of them in plan passes them all.
  const bool screened = sources.Circles() && !overAny;
  // Whether the ray from the luminaire reaches the point, which it may raise.
  const auto reaches = [&](const CPointLightSources::Group::Luminaire& lum) {
    // Every object is asked, as each may raise the point.
    bool free = true;
    if (!screened || CPointLightSources::Group::MayMeetCircle(lum, point))
      for (std::size_t k = 0; k < shapes.size(); ++k) free = IsLightRayFree(shapes[k], over[k] != 0, lum.p, point) && free;
    return free;
  };
  for (const CPointLightSources::Group& g : sources.Groups()) {
    // The rays that reach the point first, then each step of their arithmetic for all of them, so that the
    // steps of neighbouring rays overlap; each ray is reckoned as alone, and summed in the luminaires' order.
    std::vector<CPointLightSources::Ray>& rays = sources.m_rays;
    rays.clear();
    for (const CPointLightSources::Group::Luminaire& lum : g.luminaires) {
      if (!reaches(lum)) continue;
      const NcGeVector3d v = point - lum.p;
      const double vLength = v.length();
      const double d = vLength / units;
      if (d != 0.0) rays.push_back({&lum.frame, v, vLength, d, 0.0, 0.0, 0.0});
    }
    for (CPointLightSources::Ray& r : rays) {
      r.axisCosine = CosineBetween(r.frame->axis, r.frame->axisLength, r.v, r.vLength);
      r.gamma = std::acos(r.axisCosine);
    }
    for (CPointLightSources::Ray& r : rays) r.plane = CPlane(*r.frame, r.v);
    double s1 = 0.0, s2 = 0.0;
    if (horizontal) {
      for (const CPointLightSources::Ray& r : rays) {
        const double I = g.tables.Intensity(r.plane, r.gamma);
        // The angle of incidence is the polar angle itself when their cosines come out the same to the last bit
        // (a luminaire hanging straight down, mostly).
        const double downCosine = CosineBetween(NcGeVector3d(0, 0, -1), 1.0, r.v, r.vLength);
        s1 += I * std::cos(downCosine == r.axisCosine ? r.gamma : std::acos(downCosine)) / (r.d * r.d);
      }
      e1 += g.flux / 1000.0 * mu * s1 / g.maintenance;
    } else if (vertical) {
      for (const CPointLightSources::Ray& r : rays) {
        const double I = g.tables.Intensity(r.plane, r.gamma);
        if (!normal && !(normal = BaseLineNormal(baseLine))) return false;
        const NcGeVector3d n = *normal;
        // The side of the plane the luminaire stands on: the ray taken back from the point to it.
        const double s = n.normal().dotProduct(-r.v);
        const double al = AngleBetween(r.v, s >= 0.0 ? -n : n);
        if (al > kHalfPi) {
          AfxMessageBox(L"При расчёте вертикальной освещённости угол AL более 90 град.", MB_OK);
          return false;
        }
        (s >= 0.0 ? s1 : s2) += I * std::cos(al) / (r.d * r.d);
      }
      e1 += g.flux / 1000.0 * s1 / g.maintenance;
      e2 += g.flux / 1000.0 * s2 / g.maintenance;
    }
  }
  return true;
}

bool CalcPointIlluminance(const LumLightData* groups, const resbuf* interiorObjects, NcGePoint3d& point, double mu,
                          const ads_name baseLine, const CString& mode, double& e1, double& e2) {
  const InteriorShapes interior = ReadInteriorShapes(interiorObjects);
  return CalcPointIlluminance(CPointLightSources(groups, interior), point, mu, baseLine, mode, e1, e2);
}
