/*
 * Converts a luminaire's optical axis from points to azimuth and tilt and back, makes the
 * luminaire image from the result, and tests whether elements lie in a room. The drawing's azimuth
 * offset is added on the way to angles and taken off on the way back, so the two directions must
 * change together. Image objects are made and read through the lighting services. The room test
 * reduces an element to the centre of its extents and looks at where lines through it cross the
 * outline.
 */
#include "elements/receivers/LuminaireAxes.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/LightingServices.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"

namespace {

constexpr double kDegrees = 57.29577951308232;
constexpr double kHalfPi = 1.5707963267948966;

double AzimuthOffset() {
  double offset = 0.0;
  GetRealFromRootDic(L"KV_LIGHT_PREF", 47, offset);
  return offset;
}

// The angle between two vectors in degrees; 0 when one of them has no length.
double AngleBetween(const NcGeVector3d& a, const NcGeVector3d& b) {
  const double la = a.length(), lb = b.length();
  if (la == 0.0 || lb == 0.0) return 0.0;
  // Rounding can push the quotient for parallel vectors slightly past 1, where acos gives no
  // number; hence the clamp.
  return std::acos(std::clamp(a.dotProduct(b) / (la * lb), -1.0, 1.0)) * kDegrees;
}

// The crossings of the curve with the line through c along the direction (dx, dy), by the coordinate along it.
bool Crossings(const NcDbCurve& curve, const NcGePoint3d& c, bool alongX, std::vector<double>& values) {
  NcDbExtents ext;
  if (curve.getGeomExtents(ext) != Nc::eOk) return false;
  // A segment reaching past the curve's extents on both sides stands for the infinite line.
  const double reach = 1.0 + (ext.maxPoint() - ext.minPoint()).length();
  // For a flat curve over x 0 to 10 and y 0 to 5 the diagonal is about 11.18 and the reach 12.18,
  // so the horizontal line runs from x -12.18 to 22.18.
  NcGePoint3d a = c, b = c;
  (alongX ? a.x : a.y) = (alongX ? ext.minPoint().x : ext.minPoint().y) - reach;
  (alongX ? b.x : b.y) = (alongX ? ext.maxPoint().x : ext.maxPoint().y) + reach;
  // The line is laid at level 0 whatever the z of c, so the crossings are those of a curve at that
  // level.
  a.z = b.z = 0.0;
  NcDbLine line(a, b);
  std::vector<NcGePoint3d> points;
  curve.intersectWith(&line, NcDb::kOnBothOperands, points);
  for (const NcGePoint3d& p : points) values.push_back(alongX ? p.x : p.y);
  // The pair test needs ascending values, and the intersection call is not relied on for their
  // order.
  std::sort(values.begin(), values.end());
  return true;
}

// Values are taken two by two as entry and exit: with 0, 4, 6, 10 the value 3 is inside, 5 is in
// the gap, and 4 is outside because the test is strict. A last value without a partner is ignored.
bool StrictlyBetweenPair(const std::vector<double>& values, double v) {
  for (std::size_t k = 0; k + 1 < values.size(); k += 2)
    if (values[k] < v && v < values[k + 1]) return true;
  return false;
}

}  // namespace

void GetOpticalAxisAngles(const NcGePoint3d& p0, const NcGePoint3d& p1, const NcGePoint3d& p2, double& azimuth,
                          double& tilt, bool& parallel) {
  const NcGeVector3d d(p1.x - p0.x, p1.y - p0.y, 0.0);
  // The angle from +Y has no sign, so the x part supplies the side: plan direction (1, 0) gives 90
  // and (-1, 0) gives -90. The offset is added afterwards without wrapping the sum back into a
  // range.
  const double s = d.dotProduct(NcGeVector3d(1, 0, 0));
  const double fromY = AngleBetween(d, NcGeVector3d(0, 1, 0));
  if (s > 0)
    azimuth = fromY;
  else if (s < 0)
    azimuth = -fromY;
  else
    azimuth = d.y < 0 ? 180.0 : 0.0;  // an axis without plan direction (straight up or down) counts as 0
  azimuth += AzimuthOffset();
  // Straight down gives 90, horizontal 0 and straight up -90. Coinciding points give 90 too, as
  // AngleBetween returns 0 for them.
  tilt = 90.0 - AngleBetween(p1 - p0, NcGeVector3d(0, 0, -1));
  const NcGeVector3d e(p2.x - p0.x, p2.y - p0.y, 0.0);
  // The cross product of unit vectors is the sine of their angle, so opposite directions count as
  // parallel. If either plan direction has no length, the answer is false.
  parallel = d.length() > 0 && e.length() > 0 && d.normal().crossProduct(e.normal()).length() <= 1e-6;
}

void GetOpticalAxisEnd(const NcGePoint3d& p, double azimuth, double tilt, double /*extensionHeight*/,
                       NcGePoint3d& end) {
  // The drop to level 0 turned up about X by pi/2 - tilt, then clockwise about Z by the drawing azimuth.
  const double a = (azimuth - AzimuthOffset()) / kDegrees, t = tilt / kDegrees;
  // From height 3, tilt 90 gives the drop (0, 0, -3), which ends at level 0; tilt 0 gives (0, 3,
  // 0), a point 3 away at the same height. At height 0 the end falls on p itself.
  const double up = kHalfPi - t, h = p.z;
  const NcGeVector3d drop(0.0, std::sin(up) * h, -std::cos(up) * h);
  end = p + NcGeVector3d(drop.y * std::sin(a), drop.y * std::cos(a), drop.z);
}

bool MakeLumImage(const NcGePoint3d& insertPoint, const CString& text, double length, double width, double height,
                  double scale, double tilt, double azimuth, bool longitudinalRotation, double extensionHeight,
                  ads_name result) {
  LumImageData data;
  data.insertPoint = insertPoint;
  GetOpticalAxisEnd(insertPoint, azimuth, tilt, extensionHeight, data.beamEnd);
  NcGeVector3d a(1, 0, 0), b(0, 1, 0);
  const NcGeVector3d plan(data.beamEnd.x - insertPoint.x, data.beamEnd.y - insertPoint.y, 0.0);
  // A vertical beam has no plan direction to normalise, so the drawing's X and Y stay. Otherwise a
  // points along the beam in plan and b is a turned 90 degrees counterclockwise.
  if (std::fabs(tilt - 90.0) > 0.0001 && plan.length() > 0) {
    a = plan.normal();
    b = a.crossProduct(NcGeVector3d(0, 0, -1)).normal();
  }
  // With the longitudinal turn on, the image's x axis follows the beam in plan; with it off, the y
  // axis does.
  data.xAxis = longitudinalRotation ? a : b;
  data.yAxis = longitudinalRotation ? b : a;
  data.imageColor = 256;
  GetShortFromRootDic(L"KV_LIGHT_PREF", 61, data.beamColor);
  data.length = length * scale;
  data.width = width * scale;
  data.height = height * scale;
  data.showFlag = 1;
  data.text = text;
  data.scale = scale;
  return GetLightingServices().MakeLumImageObject(data, result);
}

namespace {

// The insertion point, beam end and image centre of a luminaire object; false when the element is none.
bool LumPoints(NcDbObjectId lum, NcGePoint3d& insert, NcGePoint3d& beamEnd, NcGePoint3d& center) {
  LumImageData data;
  if (!GetLightingServices().ReadLumImageObject(lum, data)) return false;
  insert = data.insertPoint;
  beamEnd = data.beamEnd;
  center = data.imageCenter;
  return true;
}

}  // namespace

bool GetLumAxisAngles(NcDbObjectId lum, double& azimuth, double& tilt, bool& parallel) {
  NcGePoint3d p, b, c;
  if (LumPoints(lum, p, b, c)) GetOpticalAxisAngles(p, b, c, azimuth, tilt, parallel);
  return true;
}

bool GetLumLongAxisAzimuth(NcDbObjectId lum, double& azimuth) {
  NcGePoint3d p, b, c;
  double tilt = 0.0;
  bool parallel = false;
  // The image centre and the beam end change places against GetLumAxisAngles, so the centre serves
  // as the end of the axis; the tilt and the parallel flag are dropped.
  if (LumPoints(lum, p, b, c)) GetOpticalAxisAngles(p, c, b, azimuth, tilt, parallel);
  return true;
}

bool IsElemInRoom(NcDbObjectId elem, NcDbObjectId room) {
  NcDbObjectPointer<NcDbCurve> curve(room, NcDb::kForRead);
  if (curve.openStatus() != Nc::eOk) {
    CString message;
    message.Format(L"Ошибка при возврате указателя на помещение. %s", ncadErrorStatusText(curve.openStatus()));
    AfxMessageBox(message);
    return false;
  }
  NcGePoint3d lower, upper;
  if (!GetEntExtents(elem, lower, upper)) return false;
  // An element standing across the outline counts as inside if its centre is.
  return IsPointInCurve(*curve.object(), NcGePoint3d((lower.x + upper.x) / 2, (lower.y + upper.y) / 2, 0.0));
}

bool IsPointInCurve(const NcDbCurve& curve, const NcGePoint3d& p) {
  std::vector<double> xs, ys;
  // Both directions must agree; the vertical line is not computed once the horizontal one has
  // failed.
  if (!Crossings(curve, p, true, xs) || !StrictlyBetweenPair(xs, p.x)) return false;
  return Crossings(curve, p, false, ys) && StrictlyBetweenPair(ys, p.y);
}

bool IsElemInRoom(const ads_name elem, const ads_name room) { return IsElemInRoom(IdFromEName(elem), IdFromEName(room)); }
