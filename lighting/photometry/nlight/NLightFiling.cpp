#include <cmath>
#include <cstring>
#include <vector>

#include "drawingdata/DxfFieldReading.h"
#include "lighting/photometry/nlight/N_Light.h"
#include "platform/nrx/NcDbFiler.h"

namespace {

constexpr Nc::ErrorStatus kVersionTooNew = Nc::eNotImplementedYet;  // status 1

// The fields after the version of filing version 1: colours, sizes, shape, five points and vectors, the
// Z axis and the show flag.
constexpr std::size_t kVersion1Size = 2 + 2 + 3 * 8 + 2 + 6 * 24 + 2;
// The first drawings of luminaires filed version 1 another way: the insertion point, beam end and centre,
// the X and Y axes, the image and beam colours and the show flag, the drawn sizes, the scale and the text.
constexpr std::size_t kEarlyFixedSize = 3 * 24 + 2 * 24 + 3 * 2 + 4 * 8;

// The divisor of the filed sizes: a scale of 0 (or no number) files the drawn sizes as they are, with a
// scale of 1, so that nothing divides by it.
double FilingScale(double scale) { return std::isfinite(scale) && scale != 0.0 ? scale : 1.0; }

bool IsEarlyLayout(const std::vector<std::uint8_t>& rest) {
  if (rest.size() < kEarlyFixedSize + 4) return false;
  std::uint32_t textBytes = 0;
  std::memcpy(&textBytes, rest.data() + kEarlyFixedSize, 4);
  return rest.size() - kEarlyFixedSize - 4 == textBytes;
}

}  // namespace

Nc::ErrorStatus N_Light::dwgOutFields(NcDbDwgFiler* f) const {
  assertReadEnabled();
  if (Nc::ErrorStatus es = NcDbEntity::dwgOutFields(f); es != Nc::eOk) return es;
  const double scale = FilingScale(m_dScale);
  f->writeUInt16(kFilingVersion);
  f->writeUInt16(m_beamColor);
  f->writeUInt16(m_imageColor);
  f->writeDouble(m_length / scale);
  f->writeDouble(m_width / scale);
  f->writeDouble(m_height / scale);
  f->writeUInt16(m_shape);
  f->writeVector3d(m_yAxis);
  f->writeVector3d(m_xAxis);
  f->writePoint3d(m_beamEnd);
  f->writePoint3d(m_insert);
  f->writePoint3d(m_center);
  f->writeVector3d(m_zAxis);
  f->writeUInt16(m_show);
  f->writeString(m_text);
  f->writeDouble(scale);
  return f->filerStatus();
}

Nc::ErrorStatus N_Light::dwgInFields(NcDbDwgFiler* f) {
  assertWriteEnabled();
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  std::uint16_t version = 0;
  if (f->readUInt16(&version) != Nc::eOk) return f->filerStatus();
  if (version > kFilingVersion) return kVersionTooNew;

  NcDbDwgFiler* in = f;
  NcDbDwgFiler rest(f->filerType(), f->database());
  if (version <= 1) {
    // Version 1 was also the first layout: the rest of the fields tells which one this is.
    std::vector<std::uint8_t> bytes;
    for (std::uint8_t b = 0; !f->atEnd() && f->readBytes(&b, 1) == Nc::eOk;) bytes.push_back(b);
    const bool early = bytes.size() != kVersion1Size && IsEarlyLayout(bytes);
    if (!early && bytes.size() != kVersion1Size) return Nc::eInvalidInput;
    rest.setBytes(std::move(bytes));
    in = &rest;
    if (early) {
      in->readPoint3d(&m_insert);
      in->readPoint3d(&m_beamEnd);
      in->readPoint3d(&m_center);
      in->readVector3d(&m_xAxis);
      in->readVector3d(&m_yAxis);
      std::int16_t imageColor = 0, beamColor = 0, show = 0;
      in->readInt16(&imageColor);
      in->readInt16(&beamColor);
      in->readInt16(&show);
      m_imageColor = static_cast<std::uint16_t>(imageColor);
      m_beamColor = static_cast<std::uint16_t>(beamColor);
      m_show = static_cast<std::uint16_t>(show);
      double length = 0, width = 0, height = 0;
      in->readDouble(&length);
      in->readDouble(&width);
      in->readDouble(&height);
      in->readDouble(&m_dScale);
      in->readString(m_text);
      m_zAxis = NcGeVector3d(0, 0, 1);
      m_shape = kBox;
      SetImageSize(length, width, height);
      UpdateImageCenter();
      return in->filerStatus();
    }
  }

  std::uint16_t u = 0;
  in->readUInt16(&u);
  SetBeamColor(u);
  in->readUInt16(&u);
  SetImageColor(u);
  double length = 0, width = 0, height = 0;
  in->readDouble(&length);
  in->readDouble(&width);
  in->readDouble(&height);
  in->readUInt16(&u);
  SetImageShape(u);
  NcGeVector3d v;
  NcGePoint3d p;
  in->readVector3d(&v);
  SetYAxis(v);
  in->readVector3d(&v);
  SetXAxis(v);
  in->readPoint3d(&p);
  SetBeamEnd(p);
  in->readPoint3d(&p);
  SetInsertPoint(p);
  in->readPoint3d(&p);  // the image centre follows from the others
  in->readVector3d(&v);
  SetZAxis(v);
  in->readUInt16(&u);
  SetShowFlag(u);
  if (version >= 2)
    in->readString(m_text);
  else
    m_text.clear();
  if (version >= 3)
    in->readDouble(&m_dScale);
  else
    m_dScale = 1.0;
  SetImageSize(length * m_dScale, width * m_dScale, height * m_dScale);
  UpdateImageCenter();
  return in->filerStatus();
}

Nc::ErrorStatus N_Light::dxfOutFields(NcDbDxfFiler* f) const {
  assertReadEnabled();
  if (Nc::ErrorStatus es = NcDbEntity::dxfOutFields(f); es != Nc::eOk) return es;
  const double scale = FilingScale(m_dScale);
  f->writeString(100, L"N_Light");
  f->writeInt16(70, static_cast<std::int16_t>(kFilingVersion));
  f->writeInt16(72, static_cast<std::int16_t>(m_beamColor));
  f->writeInt16(71, static_cast<std::int16_t>(m_imageColor));
  f->writeDouble(40, m_length / scale);
  f->writeDouble(41, m_width / scale);
  f->writeDouble(42, m_height / scale);
  f->writeInt16(70, static_cast<std::int16_t>(m_shape));
  f->writeVector3d(13, m_yAxis);
  f->writeVector3d(12, m_xAxis);
  f->writePoint3d(11, m_beamEnd);
  f->writePoint3d(10, m_insert);
  f->writePoint3d(14, m_center);
  f->writeVector3d(15, m_zAxis);
  f->writeInt16(72, static_cast<std::int16_t>(m_show));
  f->writeString(300, m_text);
  f->writeDouble(43, scale);
  return f->filerStatus();
}

namespace {

bool ReadExpected(NcDbDxfFiler* f, int code, resbuf& rb) {
  return ReadExpectedDxfItem(f, code, rb, L"nОшибка: ожидался код группы %d");
}

NcGePoint3d PointOf(const resbuf& rb) { return {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]}; }
NcGeVector3d VectorOf(const resbuf& rb) { return {rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]}; }
std::uint16_t UInt16Of(const resbuf& rb) { return static_cast<std::uint16_t>(rb.resval.rint); }

}  // namespace

// Strictly in the written order; a group out of place stops the reading with the filer's error, the fields
// read before it keeping their new values.
Nc::ErrorStatus N_Light::dxfInFields(NcDbDxfFiler* f) {
  assertWriteEnabled();
  if (NcDbEntity::dxfInFields(f) != Nc::eOk || !f->atSubclassData(L"N_Light")) return f->filerStatus();
  resbuf rb{};
  if (!ReadExpectedDxfItem(f, 70, rb, L"nError: expected object version group code %d")) return f->filerStatus();
  const std::uint16_t version = UInt16Of(rb);
  if (version > kFilingVersion) return kVersionTooNew;
  if (!ReadExpected(f, 72, rb)) return f->filerStatus();
  SetBeamColor(UInt16Of(rb));
  if (!ReadExpected(f, 71, rb)) return f->filerStatus();
  SetImageColor(UInt16Of(rb));
  double size[3] = {0, 0, 0};
  for (int k = 0; k < 3; ++k) {
    resbuf item{};
    if (f->atEOF() || f->readItem(&item) != Nc::eOk || item.restype != 40 + k) {
      // Any of the three out of place names the first.
      if (!f->atEOF()) f->pushBackItem();
      wchar_t message[64];
      std::swprintf(message, 64, L"nОшибка: ожидался код группы %d", 40);
      f->setError(kDxfUnexpectedGroup, message);
      return f->filerStatus();
    }
    size[k] = item.resval.rreal;
  }
  if (!ReadExpected(f, 70, rb)) return f->filerStatus();
  SetImageShape(UInt16Of(rb));
  if (!ReadExpected(f, 13, rb)) return f->filerStatus();
  SetYAxis(VectorOf(rb));
  if (!ReadExpected(f, 12, rb)) return f->filerStatus();
  SetXAxis(VectorOf(rb));
  if (!ReadExpected(f, 11, rb)) return f->filerStatus();
  SetBeamEnd(PointOf(rb));
  if (!ReadExpected(f, 10, rb)) return f->filerStatus();
  SetInsertPoint(PointOf(rb));
  if (!ReadExpected(f, 14, rb)) return f->filerStatus();  // the image centre follows from the others
  if (!ReadExpected(f, 15, rb)) return f->filerStatus();
  SetZAxis(VectorOf(rb));
  if (!ReadExpected(f, 72, rb)) return f->filerStatus();
  SetShowFlag(UInt16Of(rb));
  if (version > 1) {
    if (!ReadExpected(f, 300, rb)) return f->filerStatus();
    SetText(rb.resval.rstring);
  }
  if (version > 2) {
    if (!ReadExpected(f, 43, rb)) return f->filerStatus();
    m_dScale = rb.resval.rreal;
  }
  SetImageSize(size[0] * m_dScale, size[1] * m_dScale, size[2] * m_dScale);
  UpdateImageCenter();
  return f->filerStatus();
}
