/*
 * Supplies the point calculation with element lists, zone geometry and picked luminaires.
 * PointCalcLists sets up the batch of filters, and PointCalcElems then takes single kinds out of
 * it. Chains and luminaire lists are handed over to the caller, who frees them, usually through
 * ChainGuard or LumGuard.
 */
#include "lighting/calculation/PointCalcLists.h"

#include "drawingdata/EmbedElems.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "elements/receivers/RoomRecords.h"
#include "lighting/calculation/CalcZoneRecords.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

resbuf* ElemsOfKind(const ads_name ss, ElemFilterTexts filter, bool embedded, bool visibleOnly) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  return ss ? GetElemList(db, ss, embedded, 0, filter, visibleOnly, {}) : GetElemList(db, embedded, 0, filter, false);
}

}  // namespace

// A zone without a host is its own geometry, so comparing the result with the zone tells the two
// cases apart.
NcDbObjectId ZoneGeometry(NcDbObjectId zone) {
  NcDbObjectId host;
  return GetEmbedHostElem(zone, host) ? host : zone;
}

ElemFilterTexts GroupFilter(const wchar_t* group) {
  ElemFilterTexts filter;
  filter.group = group;
  return filter;
}

ElemFilterTexts KindFilter(const wchar_t* kind) {
  ElemFilterTexts filter;
  filter.kind = kind;
  return filter;
}

// ZoneRoom later asks for rooms with the same KindFilter(kRoomClass) as the second entry.
CElemListBatch PointCalcLists(CIllumTextReader& texts) {
  return CElemListBatch(ncdbHostApplicationServices()->workingDatabase(),
                        {{false, GroupFilter(L"Интерьер")},
                         {false, KindFilter(kRoomClass)},
                         {false, GroupFilter(kReceiverGroup)},
                         IllumTextsFilter(texts),
                         {true, KindFilter(kCalcZoneKind), nullptr, true}});
}

resbuf* PointCalcElems(CElemListBatch& lists, const ElemFilterTexts& filter) {
  return GetElemList(&lists, lists.Database(), false, filter);
}

LumLightData* PickedLuminaires(const wchar_t* message) {
  AfxMessageBox(message, MB_OK);
  ads_name ss;
  // Cancelled or empty input gives null, which CalcPointZone takes as no luminaires.
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) return nullptr;
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Электроприемник";
  filter.cls = L"Светильник";
  ChainGuard lums{ElemsOfKind(ss, filter, false, false)};
  // The set can go once the chain is built; the chain itself lives until the groups have been made
  // from it.
  ncedSSFree(ss);
  return GetLumLightData(lums.head);
}
