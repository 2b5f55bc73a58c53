/*
 * Stores a solid as lines of body text and understands one kind of them, a frustum with an
 * elliptical base written by this class. Sizes and frame are held as numbers for the geometry
 * calls and mirrored in the text, which is what the DWG and DXF methods write. Reading takes the
 * lines first and then tries to parse them, so a body of another kind keeps its text but answers
 * eNotApplicable to extents and transforms.
 */
#include "platform/nrx/NcDb3dSolid.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "platform/nrx/NrxInternal.h"

NCDB_BUILTIN_MEMBERS(NcDb3dSolid, NcDbEntity, L"AcDb3dSolid", L"3DSOLID")

namespace {

// The first body line of a frustum of ours; the second holds its sizes, the third to fifth its frame rows.
const wchar_t kFrustumHeader[] = L"kvhost frustum 1";

}  // namespace

Nc::ErrorStatus NcDb3dSolid::createFrustum(double height, double xRadius, double yRadius, double topXRadius) {
  KV_WRITE_CHECK();
  // Written as !(x > 0) so that NaN is refused along with zero and negatives; a top radius of 0 is
  // allowed and gives a cone.
  if (!(height > 0) || !(xRadius > 0) || !(yRadius > 0) || topXRadius < 0) return Nc::eInvalidInput;
  m_frustum = true;
  m_height = height;
  m_xRadius = xRadius;
  m_yRadius = yRadius;
  m_topXRadius = topXRadius;
  m_frame.setToIdentity();
  WriteBodyLines();
  return Nc::eOk;
}

Nc::ErrorStatus NcDb3dSolid::getGeomExtents(NcDbExtents& ext) const {
  if (!m_frustum) return Nc::eNotApplicable;
  // The top keeps the base's ratio of radii: with radii 4 and 2 and a top x radius of 6, the top y
  // radius is 6 * 2 / 4 = 3, so ry is 3.
  const double rx = std::max(m_xRadius, m_topXRadius), ry = std::max(m_yRadius, m_topXRadius * m_yRadius / m_xRadius);
  NcDbExtents box({-rx, -ry, -m_height / 2}, {rx, ry, m_height / 2});
  NcDbExtents out;
  for (int i = 0; i < 8; ++i) {
    // The bits of i choose maximum or minimum for x, y and z: i = 5 takes maximum x, minimum y,
    // maximum z. Under a rotated frame the result encloses the turned box, so it can be larger
    // than the solid itself.
    const NcGePoint3d corner((i & 1 ? box.maxPoint() : box.minPoint()).x, (i & 2 ? box.maxPoint() : box.minPoint()).y,
                             (i & 4 ? box.maxPoint() : box.minPoint()).z);
    out.addPoint(m_frame * corner);
  }
  ext = out;
  return Nc::eOk;
}

Nc::ErrorStatus NcDb3dSolid::transformBy(const NcGeMatrix3d& m) {
  KV_WRITE_CHECK();
  if (!m_frustum) return Nc::eNotApplicable;
  // Multiplying on the left applies the new transform after those already in the frame.
  m_frame = m * m_frame;
  WriteBodyLines();
  return Nc::eOk;
}

void NcDb3dSolid::WriteBodyLines() {
  m_body.clear();
  m_body.emplace_back(kFrustumHeader);
  wchar_t line[256];
  // Seventeen significant digits bring a double back unchanged when the text is read again.
  std::swprintf(line, 256, L"%.17g %.17g %.17g %.17g", m_height, m_xRadius, m_yRadius, m_topXRadius);
  m_body.emplace_back(line);
  for (int r = 0; r < 3; ++r) {
    std::swprintf(line, 256, L"%.17g %.17g %.17g %.17g", m_frame(r, 0), m_frame(r, 1), m_frame(r, 2), m_frame(r, 3));
    m_body.emplace_back(line);
  }
}

// Members are set once every line has parsed, so a failure leaves the sizes and frame untouched
// with m_frustum false. The checks on sizes match those of createFrustum.
bool NcDb3dSolid::ReadBodyLines() {
  m_frustum = false;
  if (m_body.size() != 5 || m_body[0] != kFrustumHeader) return false;
  double v[4];
  if (std::swscanf(m_body[1].c_str(), L"%lf %lf %lf %lf", &v[0], &v[1], &v[2], &v[3]) != 4) return false;
  if (!(v[0] > 0) || !(v[1] > 0) || !(v[2] > 0) || v[3] < 0) return false;
  NcGeMatrix3d frame;
  for (int r = 0; r < 3; ++r)
    if (std::swscanf(m_body[2 + r].c_str(), L"%lf %lf %lf %lf", &frame(r, 0), &frame(r, 1), &frame(r, 2),
                     &frame(r, 3)) != 4)
      return false;
  m_height = v[0];
  m_xRadius = v[1];
  m_yRadius = v[2];
  m_topXRadius = v[3];
  m_frame = frame;
  m_frustum = true;
  return true;
}

Nc::ErrorStatus NcDb3dSolid::dwgOutFields(NcDbDwgFiler* f) const {
  NcDbEntity::dwgOutFields(f);
  f->writeInt32(static_cast<std::int32_t>(m_body.size()));
  for (const std::wstring& line : m_body) f->writeString(line.c_str());
  return f->filerStatus();
}

Nc::ErrorStatus NcDb3dSolid::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  std::int32_t count = 0;
  if (Nc::ErrorStatus es = f->readInt32(&count); es != Nc::eOk) return es;
  m_body.clear();
  // The filer's status is tested on each pass, so a count larger than the data ends at the first
  // failed read.
  for (std::int32_t i = 0; i < count && f->filerStatus() == Nc::eOk; ++i) {
    std::wstring text;
    f->readString(text);
    m_body.push_back(text);
  }
  ReadBodyLines();
  return f->filerStatus();
}

Nc::ErrorStatus NcDb3dSolid::dxfOutFields(NcDbDxfFiler* f) const {
  NcDbEntity::dxfOutFields(f);
  f->writeString(100, L"AcDbModelerGeometry");
  f->writeInt16(70, 1);
  // Group 1 carries the first line and group 3 each later one; dxfInFields takes both in the order
  // they arrive.
  for (std::size_t i = 0; i < m_body.size(); ++i) f->writeString(i == 0 ? 1 : 3, m_body[i].c_str());
  f->writeString(100, L"AcDb3dSolid");
  return f->filerStatus();
}

Nc::ErrorStatus NcDb3dSolid::dxfInFields(NcDbDxfFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dxfInFields(f); es != Nc::eOk) return es;
  m_body.clear();
  if (!f->atSubclassData(L"AcDbModelerGeometry")) return f->filerStatus();
  Nc::ErrorStatus es = nrx::readSubclass(f, [&](const resbuf& rb) {
    if (rb.restype == 1 || rb.restype == 3) m_body.emplace_back(rb.resval.rstring ? rb.resval.rstring : L"");
  });
  ReadBodyLines();
  return es;
}
