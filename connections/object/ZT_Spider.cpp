#include "connections/object/ZT_Spider.h"

#include <cstdio>

#include "connections/object/ZT_Connect.h"
#include "drawingdata/DictionaryAccess.h"
#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NcEdSelection.h"

NCRX_DXF_DEFINE_MEMBERS(ZT_Spider, NcDbEntity, 31, 1, 0, ZT_SPIDER, ZT_Spider)

namespace {

constexpr Nc::ErrorStatus kVersionTooNew = Nc::eNotImplementedYet;  // status 1
constexpr Nc::ErrorStatus kBadDxfSequence = static_cast<Nc::ErrorStatus>(1025);

}  // namespace

bool ZT_Spider::worldDraw(NcGiWorldDraw* wd) {
  for (NcDbObjectId id : Connects) {
    NcDbObjectPointer<ZT_Connect> member(id, NcDb::kForRead);
    if (member.openStatus() == Nc::eOk) member->worldDraw(wd);
  }
  return true;
}

Nc::ErrorStatus ZT_Spider::getPlane(NcGePoint3d&, NcGeVector3d&, NcGeVector3d&, int& planarity) const {
  planarity = 0;
  return Nc::eOk;
}

Nc::ErrorStatus ZT_Spider::getOsnapPoints(int, long, const NcGePoint3d&, const NcGePoint3d&, const NcGeMatrix3d&,
                                          std::vector<NcGePoint3d>&) const {
  return Nc::eOk;
}
Nc::ErrorStatus ZT_Spider::transformBy(const NcGeMatrix3d&) { return Nc::eOk; }
Nc::ErrorStatus ZT_Spider::explode(std::vector<NcDbEntity*>&) const { return Nc::eOk; }
Nc::ErrorStatus ZT_Spider::getStretchPoints(std::vector<NcGePoint3d>&) const { return Nc::eOk; }
Nc::ErrorStatus ZT_Spider::moveStretchPointsAt(const std::vector<int>&, const NcGeVector3d&) { return Nc::eOk; }
Nc::ErrorStatus ZT_Spider::getGeomExtents(NcDbExtents&) const { return Nc::eOk; }

Nc::ErrorStatus ZT_Spider::getGripPoints(std::vector<NcGePoint3d>& gripPoints) const {
  for (NcDbObjectId id : Connects) {
    NcDbObjectPointer<ZT_Connect> member(id, NcDb::kForRead);
    if (member.openStatus() != Nc::eOk) continue;
    std::vector<NcGePoint3d> own;
    member->getGripPoints(own);
    gripPoints.insert(gripPoints.end(), own.begin(), own.end());
  }
  return Nc::eOk;
}

// Grip k belongs to the member whose grips start at or before k and reach past it; members that do not open
// take no grips, as in the grip list.
Nc::ErrorStatus ZT_Spider::moveGripPointsAt(const std::vector<int>& indices, const NcGeVector3d& offset) {
  int first = 0;
  for (NcDbObjectId id : Connects) {
    NcDbObjectPointer<ZT_Connect> member(id, NcDb::kForWrite);
    if (member.openStatus() != Nc::eOk) continue;
    std::vector<NcGePoint3d> own;
    member->getGripPoints(own);
    const int count = static_cast<int>(own.size());
    for (int k : indices)
      if (k >= first && k < first + count) member->moveGripPointsAt({k - first}, offset);
    first += count;
  }
  return Nc::eOk;
}

// ---- filing ----
// Besides the count and the members' hard pointers in the binary form, the DXF form carries them too (90 and
// one 340 per member), so a group read back from DXF alone keeps its members; a record without them reads
// as a group without members.

Nc::ErrorStatus ZT_Spider::dwgOutFields(NcDbDwgFiler* f) const {
  if (Nc::ErrorStatus es = NcDbEntity::dwgOutFields(f); es != Nc::eOk) return es;
  f->writeUInt16(kFilingVersion);
  f->writeInt16(static_cast<std::int16_t>(Connects.size()));
  for (NcDbObjectId id : Connects) f->writeHardPointerId(NcDbHardPointerId(id));
  return f->filerStatus();
}

Nc::ErrorStatus ZT_Spider::dwgInFields(NcDbDwgFiler* f) {
  if (Nc::ErrorStatus es = NcDbEntity::dwgInFields(f); es != Nc::eOk) return es;
  std::uint16_t version = 0;
  f->readUInt16(&version);
  if (version > kFilingVersion) return kVersionTooNew;
  f->readInt16(&ConnectCount);
  Connects.clear();
  for (std::int16_t i = 0; i < ConnectCount && f->filerStatus() == Nc::eOk; ++i) {
    NcDbHardPointerId id;
    f->readHardPointerId(&id);
    Connects.push_back(id);
  }
  return f->filerStatus();
}

Nc::ErrorStatus ZT_Spider::dxfOutFields(NcDbDxfFiler* f) const {
  if (Nc::ErrorStatus es = NcDbEntity::dxfOutFields(f); es != Nc::eOk) return es;
  f->writeString(100, L"ZT_Spider");
  f->writeInt16(70, static_cast<std::int16_t>(kFilingVersion));
  f->writeInt32(90, static_cast<std::int32_t>(Connects.size()));
  for (NcDbObjectId id : Connects) f->writeObjectId(340, id);
  return f->filerStatus();
}

Nc::ErrorStatus ZT_Spider::dxfInFields(NcDbDxfFiler* f) {
  if (NcDbEntity::dxfInFields(f) != Nc::eOk || !f->atSubclassData(L"ZT_Spider")) return f->filerStatus();
  resbuf rb{};
  if (f->atEOF() || f->readItem(&rb) != Nc::eOk || rb.restype != 70) {
    if (!f->atEOF() || rb.restype != 0) f->pushBackItem();
    wchar_t message[128];
    std::swprintf(message, 128, L"\nError: expected object version group code %d", 70);
    f->setError(kBadDxfSequence, message);
    return f->filerStatus();
  }
  if (static_cast<std::uint16_t>(rb.resval.rint) > kFilingVersion) return kVersionTooNew;
  ConnectCount = 0;
  Connects.clear();
  if (f->atEOF()) return f->filerStatus();
  if (f->readItem(&rb) != Nc::eOk || rb.restype != 90) {
    f->pushBackItem();
    return f->filerStatus();
  }
  ConnectCount = static_cast<std::int16_t>(rb.resval.rlong);
  for (std::int16_t i = 0; i < ConnectCount && !f->atEOF(); ++i) {
    if (f->readItem(&rb) != Nc::eOk || rb.restype != 340) {
      f->pushBackItem();
      break;
    }
    NcDbObjectId id;
    ncdbGetObjectId(id, rb.resval.rlname);
    Connects.push_back(id);
  }
  return f->filerStatus();
}

// ---- the command ----

void as() {
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    ncedAlert(L"Не выбраны элементы");
    return;
  }
  std::int32_t length = 0;
  if (ncedSSLength(ss, &length) != RTNORM) {
    ncedAlert(L"Ошибки при возврате количества примитивов в наборе");
    ncedSSFree(ss);
    return;
  }
  auto* spider = new ZT_Spider();
  for (std::int32_t i = 0; i < length; ++i) {
    ads_name ent;
    NcDbObjectId id;
    if (ncedSSName(ss, i, ent) != RTNORM || !ENameToId(ent, id)) continue;
    // Only connections open as one; other entities are left out.
    if (NcDbObjectPointer<ZT_Connect>(id, NcDb::kForRead).openStatus() == Nc::eOk) spider->Connects.push_back(id);
  }
  ncedSSFree(ss);
  if (AppendToModelSpace(spider))
    spider->close();
  else
    delete spider;
}
