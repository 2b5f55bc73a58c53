#include <cmath>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextStyles.h"
#include "elements/receivers/LuminaireAxes.h"
#include "lighting/photometry/nlight/LumBeamServices.h"
#include "lighting/photometry/nlight/N_Light.h"
#include "lighting/photometry/nlight/NLightLabels.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcGi.h"
#include "shell/NumberTexts.h"

namespace {

constexpr const wchar_t* kChar = L"KVE_LIGHT_CHAR";
constexpr double kDegrees = 57.29577951308232;

// The circle through three points: its centre, radius and normal; false when they stand on one line.
bool CircleThrough(const NcGePoint3d& a, const NcGePoint3d& b, const NcGePoint3d& c, NcGePoint3d& centre,
                   double& radius, NcGeVector3d& normal) {
  const NcGeVector3d u = b - a, v = c - a, n = u.crossProduct(v);
  const double n2 = n.dotProduct(n);
  if (n2 <= 0.0) return false;
  const NcGeVector3d toCentre = (v.crossProduct(n) * u.dotProduct(u) + n.crossProduct(u) * v.dotProduct(v)) * (0.5 / n2);
  centre = a + toCentre;
  radius = toCentre.length();
  normal = n.normal();
  return true;
}

void Segment(NcGiWorldDraw* wd, const NcGePoint3d& a, const NcGePoint3d& b) {
  const NcGePoint3d points[2] = {a, b};
  wd->geometry().polyline(2, points);
}

void Label(NcGiWorldDraw* wd, const NcGePoint3d& at, const NcGeVector3d& direction, double height, const CString& text) {
  NcGiTextStyle style;
  style.setTextSize(height);
  style.setXScale(kLumLabelWidthFactor);
  style.setObliquingAngle(0.0);
  wd->geometry().text(at, NcGeVector3d(0, 0, 1), direction, text, -1, false, style);
}

}  // namespace

CLumCharRecord::CLumCharRecord(NcDbObjectId dict) {
  NcDbObjectId id;
  if (!dict.isValid() || !GetDicEntryId(dict, kChar, id)) return;
  NcDbObjectPointer<NcDbXrecord> rec(id, NcDb::kForRead);
  if (rec.openStatus() != Nc::eOk) return;
  rec->valuesOf(kCodes, kCount, m_values, m_found);
  // The style's text lies in the record: it is copied before the record closes.
  for (std::size_t i = 0; i < kCount; ++i) {
    if (kCodes[i] != 6 || !m_found[i]) continue;
    const resbuf& style = m_values[i];
    if (nrx::rbKind(style.restype) == nrx::RbKind::String && style.resval.rstring)
      m_style = style.resval.rstring;
    else
      m_found[i] = false;
  }
}

const resbuf* CLumCharRecord::Value(int code) const {
  for (std::size_t i = 0; i < kCount; ++i)
    if (kCodes[i] == code) return m_found[i] ? &m_values[i] : nullptr;
  return nullptr;
}

bool CLumCharRecord::GetShort(int code, short& value) const {
  const resbuf* rb = Value(code);
  if (rb) value = rb->resval.rint;
  return rb != nullptr;
}

bool CLumCharRecord::GetBool(int code, bool& value) const {
  const resbuf* rb = Value(code);
  if (rb) value = rb->resval.rint >= 1;
  return rb != nullptr;
}

bool CLumCharRecord::GetReal(int code, double& value) const {
  const resbuf* rb = Value(code);
  if (rb) value = rb->resval.rreal;
  return rb != nullptr;
}

bool CLumCharRecord::GetString(int code, CString& value) const {
  value.Empty();
  if (code != 6 || !Value(6)) return false;
  value = m_style;
  return true;
}

double LumLabelHeight(const CLumCharRecord& rec) {
  double h = 0.0;
  if (!rec.GetReal(45, h)) h = 0.0;
  CString style;
  if (h == 0.0 && rec.GetString(6, style) && !style.IsEmpty()) h = GetTextStyleHeight(style);
  if (h == 0.0) h = GetTextHeight();
  return h;
}

bool LumLabelFlag(const CLumCharRecord& rec, int code) {
  bool on = false;
  return rec.GetBool(code, on) && on;
}

CString LumAngleLabel(const wchar_t* prefix, double degrees) {
  CString text(prefix);
  text += FormatDouble(degrees, 1);
  return text;
}

void LumSummaryPlace(const NcGePoint3d& insert, const NcGePoint3d& beamEnd, NcGePoint3d& place,
                     NcGeVector3d& direction) {
  NcGeVector3d d = beamEnd - insert;
  d.z = 0.0;
  const bool reversed = d.x < 0.0 || (d.x == 0.0 && d.y < 0.0);
  if (d.length() == 0.0) d = NcGeVector3d(1, 0, 0);
  direction = reversed ? -d.normal() : d.normal();
  place = insert + (beamEnd - insert) * (reversed ? 0.625 : 0.125);
}

bool N_Light::worldDraw(NcGiWorldDraw* wd) {
  assertReadEnabled();
  m_dictId = extensionDictionary();
  switch (wd->regenType()) {
    case kNcGiStandardDisplay:
    case kNcGiHideOrShadeCommand:
    case kNcGiRenderCommand:
    case kNcGiSaveWorldDrawForProxy:
      break;
    default:
      return true;
  }
  NcGiSubEntityTraits& traits = wd->subEntityTraits();
  traits.setSelectionMarker(0);
  traits.setColor(static_cast<short>(m_imageColor));

  if (m_shape == kBox) {
    NcGePoint3d t[4], b[4];
    BoxCorners(t, b);
    const NcGePoint3d faces[4][4] = {
        {t[0], t[1], t[2], t[3]}, {b[0], b[1], b[2], b[3]}, {t[3], t[2], b[2], b[3]}, {t[0], t[1], b[1], b[0]}};
    for (const auto& face : faces) wd->geometry().polygon(4, face);
  } else if (m_shape == kCylinder) {
    NcGePoint3d top[4], bottom[4];
    CylinderPoints(m_height / 2.0, top);
    CylinderPoints(-m_height / 2.0, bottom);
    for (const NcGePoint3d* ring : {top, bottom}) {
      NcGePoint3d centre;
      double radius = 0.0;
      NcGeVector3d normal;
      // Through P + Y·W/2, P - Y·W/2 and P + X·W/2 at that height.
      if (CircleThrough(ring[0], ring[3], ring[1], centre, radius, normal)) wd->geometry().circle(centre, radius, normal);
    }
    for (int k = 0; k < 4; ++k) Segment(wd, top[k], bottom[k]);
  }
  Segment(wd, m_insert, m_center);

  // Every label value but the lamps' flux is in the one record, read with it open.
  const CLumCharRecord rec(m_dictId);
  short beamColor = static_cast<short>(m_beamColor);
  rec.GetShort(62, beamColor);
  traits.setColor(beamColor);
  Segment(wd, m_insert, m_beamEnd);

  short labelColor = beamColor;
  if (rec.GetShort(63, labelColor)) traits.setColor(labelColor);
  const double h = LumLabelHeight(rec);
  const double step = kLumLabelLineStep * h;
  double azimuth = 0.0, tilt = 0.0;
  bool parallel = false;
  GetOpticalAxisAngles(m_insert, m_beamEnd, m_center, azimuth, tilt, parallel);
  const bool summaryMode = LumLabelFlag(rec, 69);
  const NcGeVector3d along(1, 0, 0);
  CString summary;
  NcGePoint3d q = m_beamEnd;

  if (LumLabelFlag(rec, 65)) {
    const CString text = LumAngleLabel(L"T=", tilt);
    if (summaryMode) {
      summary += text;
      summary += L",";
    } else {
      Label(wd, q, along, h, text);
    }
  }
  double arrowAngle = 0.0;
  const bool hasArrowAngle = rec.GetReal(47, arrowAngle);
  if (LumLabelFlag(rec, 68) && hasArrowAngle) {
    const CString text = LumAngleLabel(L"A=", azimuth);
    if (summaryMode) {
      summary += text;
    } else {
      q.y -= step;
      Label(wd, q, along, h, text);
    }
  }
  const double toMetres = IsMillimetreDrawing() ? 1000.0 : 1.0;
  if (LumLabelFlag(rec, 66)) {
    q.y -= step;
    NcGeVector3d beam = m_beamEnd - m_insert;
    const double d3 = beam.length() / toMetres;
    beam.z = 0.0;
    const double d2 = beam.length() / toMetres;
    CString text;
    text.Format(L"D=%.f/%.f", d3, d2);
    Label(wd, q, along, h, text);
  }
  if (LumLabelFlag(rec, 67)) {
    short lamps = 1;
    double flux = 0.0, maintenance = 1.0, intensity = 0.0, referenceFlux = 0.0;
    rec.GetShort(60, lamps);
    const bool known = GetRealFromDic(m_dictId, L"KVE_LTU_LAMPDATA", 50, flux) &&
                       rec.GetReal(43, intensity) &&
                       rec.GetReal(44, referenceFlux);
    if (!rec.GetReal(41, maintenance)) maintenance = 1.0;
    NcGePoint3d end = m_beamEnd;
    const auto beamTest = GetLumBeamServices().IsBeamFreeOfConstructions;
    const bool visible = !beamTest || beamTest(m_insert, end);
    const NcGeVector3d v = end - m_insert;
    const double d = v.length() / toMetres;
    q.y -= step;
    // No label where the value would be no number: an unknown or zero reference flux or maintenance
    // factor, or a beam end on the luminaire.
    if (visible && known && referenceFlux != 0.0 && maintenance != 0.0 && d > 0.0) {
      const double cosAlpha = -v.z / v.length();
      const double lux = intensity * (lamps * flux / referenceFlux) * cosAlpha / (d * d) / maintenance;
      if (std::isfinite(lux)) {
        CString text;
        text.Format(L"E=%.1f", lux);
        Label(wd, q, along, h, text);
      }
    }
  }
  if (!summary.IsEmpty()) {
    NcGePoint3d place;
    NcGeVector3d direction;
    LumSummaryPlace(m_insert, m_beamEnd, place, direction);
    Label(wd, place, direction, h, summary);
  }
  short arrowhead = 0;
  double arrowLength = 0.0;
  NcGeVector3d back = m_insert - m_beamEnd;
  back.z = 0.0;
  if (rec.GetShort(64, arrowhead) && arrowhead == 1 && hasArrowAngle &&
      rec.GetReal(46, arrowLength) && back.length() > 0.0) {
    traits.setColor(beamColor);
    const NcGePoint3d r = m_beamEnd + back.normal() * arrowLength;
    const double half = arrowAngle / 2.0 / kDegrees;
    for (double turn : {half, -half})
      Segment(wd, m_beamEnd, NcGeMatrix3d::rotation(turn, NcGeVector3d(0, 0, 1), m_beamEnd) * r);
  }
  return true;
}

void N_Light::subList() const {
  assertReadEnabled();
  ncutPrintf(L"\n\t\tРазмер изображения:\t\tДлина=%.3f,Ширина=%.3f,Высота=%.3f", m_length, m_width, m_height);
  ncutPrintf(L"\n\t\tТочка вставки (MCK):\t  (%.3f, %.3f, %.3f)", m_insert.x, m_insert.y, m_insert.z);
  ncutPrintf(L"\n\t\tКонец луча  (MCK):\t  (%.3f, %.3f, %.3f)", m_beamEnd.x, m_beamEnd.y, m_beamEnd.z);
  ncutPrintf(L"\n\t\tОсь X (MCK):\t\t\t\t\t(%.3f, %.3f, %.3f)", m_xAxis.x, m_xAxis.y, m_xAxis.z);
  ncutPrintf(L"\n\t\tОсь Y (MCK):\t\t\t\t\t(%.3f, %.3f, %.3f)", m_yAxis.x, m_yAxis.y, m_yAxis.z);
  ncutPrintf(L"\n\t\tОсь Z (MCK):\t\t\t\t\t(%.3f, %.3f, %.3f)", m_zAxis.x, m_zAxis.y, m_zAxis.z);
  ncutPrintf(L"\n\t\tЦвет изображения:\t %d", static_cast<int>(m_imageColor));
  ncutPrintf(L"\n\t\tЦвет луча:\t\t %d", static_cast<int>(m_beamColor));
}
