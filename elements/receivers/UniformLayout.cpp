#include "elements/receivers/UniformLayout.h"

#include <algorithm>
#include <cmath>

#include "drawingdata/EmbedElems.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/LightingServices.h"

namespace {

constexpr double kRadiansPerDegree = 0.017453292519943295;

// n rounded to the nearest integer, exactly .5 rounded down.
int RoundHalfDown(double n) { return static_cast<int>(std::ceil(n - 0.5)); }

void RowPositions(int mode, double xmin, double xmax, double pitch, double edge, std::vector<double>& xs) {
  const double length = std::fabs(xmax - xmin);
  if (mode == 0) {
    const int n = pitch >= 1e-7 ? RoundHalfDown(((length + pitch) - 2.0 * edge) / pitch) : 1;
    if (n < 1) return;
    const double d = length / n;
    for (int k = 0; k < n; ++k) xs.push_back(xmin + d / 2.0 + k * d);
    return;
  }
  if (pitch <= 0.0) {
    // One element: at the start edge, or in the middle with both margins alike.
    xs.push_back(mode == 2 ? xmin + edge : xmin + (xmax - xmin) / 2.0);
    return;
  }
  double start = edge;
  if (mode == 1) {
    double rest = edge;
    for (int k = 0; xmin + edge + k * pitch <= xmax; ++k) rest = xmax - (xmin + edge + k * pitch);
    start = (rest + edge) / 2.0;
  }
  for (int k = 0; xmin + start + k * pitch <= xmax; ++k) xs.push_back(xmin + start + k * pitch);
}

}  // namespace

double GetLayoutZoneAngle(NcDbObjectId elem) {
  CString group;
  GetElemString(elem, L"KVE_WHAT", 2, group);
  NcDbObjectId zone;
  if (group == L"Расчетная зона освещения") {
    zone = elem;
  } else if (group == L"Помещение") {
    ads_name name;
    NcDbObjectIdArray embedded;
    if (ncdbGetAdsName(name, elem) == Nc::eOk) GetEmbedElemList(name, embedded, false);
    if (!embedded.empty()) zone = embedded.front();
  }
  double degrees = 0.0;
  if (!zone.isNull()) GetElemReal(zone, L"KVE_CONSTRUCTION", 43, degrees);
  return degrees * kRadiansPerDegree;
}

bool LayOutElemsInRoom(NcDbObjectId elem, int mode, int rows, double rowPitch, double elemPitch, double rowEdge,
                       double elemEdge, double z, std::vector<NcGePoint3d>& points) {
  if (elem.isNull()) return false;
  const LightingServices& lighting = GetLightingServices();
  const double alpha = GetLayoutZoneAngle(elem);
  const std::vector<NcGePoint3d> vertices = lighting.GetPlineVertList(elem, alpha);
  if (vertices.empty()) return true;
  double ymin = vertices.front().y;
  for (const NcGePoint3d& v : vertices) ymin = std::min(ymin, v.y);
  const double c = std::cos(alpha), s = std::sin(alpha);
  for (int r = 0; r < rows; ++r) {
    const double y = ymin + rowEdge + r * rowPitch;
    // A row that meets no segment keeps the unset marks and gets no elements.
    double xmin = kUnsetCoord, xmax = kUnsetCoord;
    lighting.GetVertListXRangeAtY(vertices, y, xmin, xmax);
    if (xmin == kUnsetCoord) continue;
    std::vector<double> xs;
    RowPositions(mode, xmin, xmax, elemPitch, elemEdge, xs);
    for (double x : xs) points.emplace_back(x * c - y * s, y * c + x * s, z);
  }
  return true;
}
