#include "lighting/photometry/N_Light.h"

#include "drawingdata/Geometry.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/NcGi.h"

NCRX_DXF_DEFINE_MEMBERS(N_Light, NcDbEntity, 31, 1, 0, N_LIGHT, N_Light)

namespace {

constexpr Nc::ErrorStatus kVersionTooNew = Nc::eNotImplementedYet;

}  // namespace

void N_Light::UpdateImageCenter() { m_center = m_insert + m_xAxis * (m_length / 2.0); }

void N_Light::SetImageSize(double length, double width, double height) {
  const bool mm = IsMillimetreDrawing();
  m_length = length != 0.0 ? length : mm ? 500.0 : 0.5;
  m_width = width != 0.0 ? width : mm ? 500.0 : 0.5;
  m_height = height != 0.0 ? height : mm ? 200.0 : 0.2;
}

void N_Light::GetImageSize(double& length, double& width, double& height) const {
  length = m_length;
  width = m_width;
  height = m_height;
}

void N_Light::Corners(NcGePoint3d corners[4]) const {
  const NcGeVector3d half = m_xAxis * (m_length / 2.0), side = m_yAxis * (m_width / 2.0);
  corners[0] = m_center - half - side;
  corners[1] = m_center + half - side;
  corners[2] = m_center + half + side;
  corners[3] = m_center - half + side;
}

bool N_Light::worldDraw(NcGiWorldDraw* wd) {
  if (!m_show) return true;
  NcGePoint3d box[5];
  Corners(box);
  box[4] = box[0];
  wd->subEntityTraits().setColor(m_imageColor);
  wd->geometry().polyline(5, box);
  const NcGePoint3d beam[2] = {m_insert, m_beamEnd};
  wd->subEntityTraits().setColor(m_beamColor);
  wd->geometry().polyline(2, beam);
  return true;
}

Nc::ErrorStatus N_Light::getGeomExtents(NcDbExtents& extents) const {
  NcGePoint3d box[4];
  Corners(box);
  extents.set(m_insert, m_insert);
  for (const NcGePoint3d& p : box) extents.addPoint(p);
  extents.addPoint(m_beamEnd);
  return Nc::eOk;
}

Nc::ErrorStatus N_Light::transformBy(const NcGeMatrix3d& xform) {
  assertWriteEnabled();
  m_insert = xform * m_insert;
  m_beamEnd = xform * m_beamEnd;
  m_center = xform * m_center;
  m_xAxis = (xform * m_xAxis).normal();
  m_yAxis = (xform * m_yAxis).normal();
  return Nc::eOk;
}

Nc::ErrorStatus N_Light::getGripPoints(std::vector<NcGePoint3d>& gripPoints) const {
  gripPoints.push_back(m_insert);
  gripPoints.push_back(m_beamEnd);
  return Nc::eOk;
}

// The insertion grip moves the whole luminaire; the beam-end grip only the end of its axis.
Nc::ErrorStatus N_Light::moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  assertWriteEnabled();
  for (int i : indices) {
    if (i == 0) {
      m_insert = m_insert + offset;
      m_beamEnd = m_beamEnd + offset;
      m_center = m_center + offset;
    } else if (i == 1) {
      m_beamEnd = m_beamEnd + offset;
    }
  }
  return Nc::eOk;
}

// ---- filing ----

Nc::ErrorStatus N_Light::dwgOutFields(NcDbDwgFiler* f) const {
  if (Nc::ErrorStatus es = NcDbEntity::dwgOutFields(f); es != Nc::eOk) return es;
  f->writeUInt16(kFilingVersion);
  for (const NcGePoint3d& p : {m_insert, m_beamEnd, m_center}) f->writePoint3d(p);
  f->writeVector3d(m_xAxis);
  f->writeVector3d(m_yAxis);
  for (std::int16_t v : {m_imageColor, m_beamColor, m_show}) f->writeInt16(v);
  for (double v : {m_length, m_width, m_height, m_dScale}) f->writeDouble(v);
  f->writeString(m_text);
  return f->filerStatus();
}

Nc::ErrorStatus N_Light::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  std::uint16_t version = 0;
  f->readUInt16(&version);
  if (version > kFilingVersion) return kVersionTooNew;
  for (NcGePoint3d* p : {&m_insert, &m_beamEnd, &m_center}) f->readPoint3d(p);
  f->readVector3d(&m_xAxis);
  f->readVector3d(&m_yAxis);
  for (std::int16_t* v : {&m_imageColor, &m_beamColor, &m_show}) f->readInt16(v);
  for (double* v : {&m_length, &m_width, &m_height, &m_dScale}) f->readDouble(v);
  f->readString(m_text);
  return f->filerStatus();
}

// DXF: 10 insertion point, 11 beam end, 12 image centre, 13 and 14 the X and Y axes, 62 and 63 the image
// and beam colours, 70 the show flag, 40-42 the image size, 43 the scale, 1 the text.
Nc::ErrorStatus N_Light::dxfOutFields(NcDbDxfFiler* f) const {
  if (Nc::ErrorStatus es = NcDbEntity::dxfOutFields(f); es != Nc::eOk) return es;
  f->writeString(100, L"N_Light");
  f->writeInt16(90, static_cast<std::int16_t>(kFilingVersion));
  f->writePoint3d(10, m_insert);
  f->writePoint3d(11, m_beamEnd);
  f->writePoint3d(12, m_center);
  f->writeVector3d(13, m_xAxis);
  f->writeVector3d(14, m_yAxis);
  f->writeInt16(170, m_imageColor);
  f->writeInt16(171, m_beamColor);
  f->writeInt16(70, m_show);
  f->writeDouble(40, m_length);
  f->writeDouble(41, m_width);
  f->writeDouble(42, m_height);
  f->writeDouble(43, m_dScale);
  f->writeString(1, m_text);
  return f->filerStatus();
}

Nc::ErrorStatus N_Light::dxfInFields(NcDbDxfFiler* f) {
  if (NcDbEntity::dxfInFields(f) != Nc::eOk || !f->atSubclassData(L"N_Light")) return f->filerStatus();
  resbuf rb{};
  while (!f->atEOF() && f->readItem(&rb) == Nc::eOk) {
    const double* p = rb.resval.rpoint;
    switch (rb.restype) {
      case 90:
        if (static_cast<std::uint16_t>(rb.resval.rlong) > kFilingVersion) return kVersionTooNew;
        break;
      case 10: m_insert = NcGePoint3d(p[0], p[1], p[2]); break;
      case 11: m_beamEnd = NcGePoint3d(p[0], p[1], p[2]); break;
      case 12: m_center = NcGePoint3d(p[0], p[1], p[2]); break;
      case 13: m_xAxis = NcGeVector3d(p[0], p[1], p[2]); break;
      case 14: m_yAxis = NcGeVector3d(p[0], p[1], p[2]); break;
      case 170: m_imageColor = rb.resval.rint; break;
      case 171: m_beamColor = rb.resval.rint; break;
      case 70: m_show = rb.resval.rint; break;
      case 40: m_length = rb.resval.rreal; break;
      case 41: m_width = rb.resval.rreal; break;
      case 42: m_height = rb.resval.rreal; break;
      case 43: m_dScale = rb.resval.rreal; break;
      case 1: m_text = rb.resval.rstring ? rb.resval.rstring : L""; break;
      default:
        f->pushBackItem();
        return f->filerStatus();
    }
  }
  return f->filerStatus();
}
