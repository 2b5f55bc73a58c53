// Filing of the lightning-protection zone: its binary fields and its DXF groups, version 1.
#include <cstdio>

#include "annotation/ZT_LightningProtectZone.h"
#include "drawingdata/DxfFieldReading.h"
#include "platform/nrx/NcDbFiler.h"

namespace {

constexpr Nc::ErrorStatus kVersionTooNew = Nc::eNotImplementedYet;  // status 1
constexpr Nc::ErrorStatus kTooManyRods = Nc::eInvalidInput;

// Both ends count: with room for two rods, 0, 1 and 2 pass while -1 and 3 fail. The readers depend
// on this before they use the count to index rodPoints and rodHeights.
bool RodCountHeld(std::int16_t n) { return n >= 0 && n <= ZT_LightningProtectZone::kMaxRods; }

// dxfInFields asks for its groups one at a time by code, so its order has to match that of
// dxfOutFields. After a false result rb holds no value to use.
bool ReadExpected(NcDbDxfFiler* f, int code, resbuf& rb) {
  return ReadExpectedDxfItem(f, code, rb, L"nОшибка: ожидался код группы %d");
}

}  // namespace

// Nothing in the binary record names its fields, so position alone tells what a value is:
// dwgInFields must read the same types in the same order.
Nc::ErrorStatus ZT_LightningProtectZone::dwgOutFields(NcDbDwgFiler* f) const {
  assertReadEnabled();
  if (Nc::ErrorStatus es = NcDbEntity::dwgOutFields(f); es != Nc::eOk) return es;
  f->writeUInt16(kFilingVersion);
  f->writeVector3d(xAxis);
  f->writeVector3d(yAxis);
  f->writeVector3d(zAxis);
  f->writeInt16(category);
  f->writeInt16(document);
  f->writeInt16(rodCount);
  for (int i = 0; i < rodCount && i < kMaxRods; ++i) f->writePoint3d(rodPoints[i]);
  for (int i = 0; i < rodCount && i < kMaxRods; ++i) f->writeDouble(rodHeights[i]);
  f->writeDouble(zoneHeight);
  return f->filerStatus();
}

Nc::ErrorStatus ZT_LightningProtectZone::dwgInFields(NcDbDwgFiler* f) {
  assertWriteEnabled();
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  std::uint16_t version = 0;
  f->readUInt16(&version);
  // Tested before the zone's own fields are touched, so a refused record leaves them as they were.
  // Version 0 or 1 passes, 2 does not.
  if (version > kFilingVersion) return kVersionTooNew;
  f->readVector3d(&xAxis);
  f->readVector3d(&yAxis);
  f->readVector3d(&zAxis);
  f->readInt16(&category);
  f->readInt16(&document);
  // The count goes into a local first: rodCount changes only after the check, though the axes,
  // category and document are already overwritten by then.
  std::int16_t count = 0;
  f->readInt16(&count);
  // The zone holds two rods: a larger count is refused before any rod is read.
  if (!RodCountHeld(count)) {
    f->setFilerStatus(kTooManyRods);
    return kTooManyRods;
  }
  rodCount = count;
  for (int i = 0; i < count; ++i) f->readPoint3d(&rodPoints[i]);
  for (int i = 0; i < count; ++i) f->readDouble(&rodHeights[i]);
  f->readDouble(&zoneHeight);
  return f->filerStatus();
}

Nc::ErrorStatus ZT_LightningProtectZone::dxfOutFields(NcDbDxfFiler* f) const {
  assertReadEnabled();
  if (Nc::ErrorStatus es = NcDbEntity::dxfOutFields(f); es != Nc::eOk) return es;
  // A count out of range is replaced by kMaxRods, so that group 73, both loops and the code of the
  // zone height agree.
  const int count = RodCountHeld(rodCount) ? rodCount : kMaxRods;
  f->writeString(100, L"ZT_LightningProtectZone");
  f->writeInt16(70, static_cast<std::int16_t>(kFilingVersion));
  f->writeVector3d(10, xAxis);
  f->writeVector3d(11, yAxis);
  f->writeVector3d(12, zAxis);
  f->writeInt16(71, category);
  f->writeInt16(72, document);
  f->writeInt16(73, static_cast<std::int16_t>(count));
  for (int i = 0; i < count; ++i) f->writePoint3d(13 + i, rodPoints[i]);
  for (int i = 0; i < count; ++i) f->writeDouble(40 + i, rodHeights[i]);
  // The zone height takes the code after the last rod height: 40 with no rods, 41 with one, 42
  // with two. The reader can find it only once it knows the count from group 73.
  f->writeDouble(40 + count, zoneHeight);
  return f->filerStatus();
}

Nc::ErrorStatus ZT_LightningProtectZone::dxfInFields(NcDbDxfFiler* f) {
  assertWriteEnabled();
  if (NcDbEntity::dxfInFields(f) != Nc::eOk || !f->atSubclassData(L"ZT_LightningProtectZone"))
    return f->filerStatus();
  resbuf rb{};
  if (!ReadExpected(f, 70, rb)) return f->filerStatus();
  if (static_cast<std::uint16_t>(rb.resval.rint) > kFilingVersion) return kVersionTooNew;
  // The three helpers share rb and assign only after a successful read, so a field whose group
  // does not come keeps its earlier value.
  auto vector = [&](int code, NcGeVector3d& v) {
    if (!ReadExpected(f, code, rb)) return false;
    v = NcGeVector3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
    return true;
  };
  auto integer = [&](int code, std::int16_t& v) {
    if (!ReadExpected(f, code, rb)) return false;
    v = static_cast<std::int16_t>(rb.resval.rint);
    return true;
  };
  auto real = [&](int code, double& v) {
    if (!ReadExpected(f, code, rb)) return false;
    v = rb.resval.rreal;
    return true;
  };
  std::int16_t count = 0;
  if (!vector(10, xAxis) || !vector(11, yAxis) || !vector(12, zAxis) || !integer(71, category) ||
      !integer(72, document) || !integer(73, count))
    return f->filerStatus();
  if (!RodCountHeld(count)) {
    wchar_t message[128];
    std::swprintf(message, 128, L"Ошибка: число молниеотводов %d, допускается не более %d", count, kMaxRods);
    return f->setError(kTooManyRods, message);
  }
  rodCount = count;
  for (int i = 0; i < count; ++i) {
    if (!ReadExpected(f, 13 + i, rb)) return f->filerStatus();
    rodPoints[i] = NcGePoint3d(rb.resval.rpoint[0], rb.resval.rpoint[1], rb.resval.rpoint[2]);
  }
  for (int i = 0; i < count; ++i)
    if (!real(40 + i, rodHeights[i])) return f->filerStatus();
  // The result needs no test, since the filer's status is returned next either way.
  real(40 + count, zoneHeight);
  return f->filerStatus();
}
