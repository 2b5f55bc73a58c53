#include "elements/receivers/LumGroups.h"

#include <cmath>

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/LightingServices.h"
#include "elements/receivers/LuminaireAxes.h"

namespace {

// Where a luminaire stands: the insertion point of its image object or block, else its first point.
NcGePoint3d LumPosition(NcDbObjectId id) {
  LumImageData image;
  if (GetLightingServices().ReadLumImageObject && GetLightingServices().ReadLumImageObject(id, image))
    return image.insertPoint;
  double at[3] = {0, 0, 0};
  if (GetBlockRefPosition(id, at)) return {at[0], at[1], at[2]};
  ads_name name;
  ads_point p = {0, 0, 0};
  if (ncdbGetAdsName(name, id) == Nc::eOk) GetEntPoint10(name, p);
  return {p[0], p[1], p[2]};
}

std::vector<LumGroup> DefaultGetLumLightData(const std::vector<NcDbObjectId>& luminaires) {
  std::vector<LumGroup> groups;
  for (NcDbObjectId id : luminaires) {
    CString type;
    GetElemString(id, L"KVE_WHAT", 302, type);
    const NcGePoint3d at = LumPosition(id);
    LumGroup* group = nullptr;
    for (LumGroup& g : groups)
      if (g.type == type && std::fabs(g.points.front().z - at.z) < 1e-6) group = &g;
    if (!group) {
      group = &groups.emplace_back();
      group->type = type;
      GetElemInt(id, L"KVE_LIGHT_CHAR", 60, group->lampCount);
      GetElemReal(id, L"KVE_LTU_LAMPDATA", 40, group->lampPower);
    }
    group->luminaires.push_back(id);
    group->points.push_back(at);
  }
  return groups;
}

std::vector<LumGroup> DefaultGetRoomLumList(NcDbObjectId room) {
  ElemFilterTexts filter;
  filter.group = kReceiverGroup;
  resbuf* list = GetElemList(ncdbHostApplicationServices()->workingDatabase(), false, 0, filter, false);
  std::vector<NcDbObjectId> inside;
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    const NcDbObjectId id = IdFromEName(rb->resval.rlname);
    if (IsLuminaireElem(id) && IsElemInRoom(id, room)) inside.push_back(id);
  }
  FreeRb(list);
  return GetLumGroupServices().GetLumLightData(inside);
}

LumGroupServices Defaults() {
  LumGroupServices s;
  s.GetLumLightData = DefaultGetLumLightData;
  s.GetRoomLumList = DefaultGetRoomLumList;
  s.ResetReaderReports = [] {};
  return s;
}

LumGroupServices& Current() {
  static LumGroupServices services = Defaults();
  return services;
}

}  // namespace

const LumGroupServices& GetLumGroupServices() { return Current(); }

LumGroupServices SetLumGroupServices(const LumGroupServices& services) {
  LumGroupServices before = Current();
  if (services.GetLumLightData) Current().GetLumLightData = services.GetLumLightData;
  if (services.GetRoomLumList) Current().GetRoomLumList = services.GetRoomLumList;
  if (services.ResetReaderReports) Current().ResetReaderReports = services.ResetReaderReports;
  return before;
}

void ResetLumGroupServices() { Current() = Defaults(); }

bool IsLuminaireElem(NcDbObjectId id) {
  CString group, cls, code;
  if (!GetElemString(id, L"KVE_WHAT", 2, group) || group != kReceiverGroup) return false;
  GetElemString(id, L"KVE_WHAT", 6, cls);
  GetElemString(id, L"KVE_WHAT", 8, code);
  return cls == L"Светильник" || code.Find(L"СВЕТИЛЬНИК") >= 0;
}
