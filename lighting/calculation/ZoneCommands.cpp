#include "lighting/calculation/ZoneCommands.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/receivers/RoomCommands.h"
#include "lighting/calculation/CalcZoneDialog.h"
#include "lighting/calculation/ChangeCalcZonesDialog.h"
#include "lighting/photometry/curves/CurveFlags.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// An object made a zone loses its labels and element records first.
void ClearZoneRecords(NcDbObjectId id) {
  ads_name name;
  if (ncdbGetAdsName(name, id) == Nc::eOk && GetInsertionServices().EraseElemMarkingEntities)
    GetInsertionServices().EraseElemMarkingEntities(name);
  DelElemRecs(id);
}

bool IsEntity(NcDbObjectId id) { return GetObjKind(id) == 1; }

}  // namespace

void InsertCalcZone() {
  // The zone's luminaires are read afresh: the reader boxes silenced in an earlier command show again.
  ResetCurveReaderFlags();
  InsertCalcZoneElems({}, 1);
}

bool InsertCalcZoneElems(const NcDbObjectIdArray& given, int entityFlag) {
  CTemporaryResourceOverride resources;
  CCalcZoneDialog dlg;
  dlg.m_zone.designation.Empty();
  dlg.m_zone.normDoc.Empty();
  dlg.m_zone.horMode.Empty();
  dlg.m_zone.horSubmode.Empty();
  dlg.m_zone.level = 0.0;
  dlg.m_bEdit = 0;
  dlg.m_nElemObjKind = entityFlag;
  if (dlg.DoModal() != IDOK) return false;

  CString layer;
  if (GetInsertionServices().GetNewElemLayer)
    GetInsertionServices().GetNewElemLayer(dlg.m_sLayerGroup, L"Элементы", layer);
  NcDbObjectIdArray ids = given;
  if (ids.empty() &&
      !CollectOutlineElems(dlg.m_nPrimitiveKind,
                           {L"Обведите зону линиями",
                            L"Некоторые из выделенных примитивов не являются 2D-поллиниями и не будут обработаны"},
                           ClearZoneRecords, ids))
    return false;
  for (NcDbObjectId id : ids) {
    const bool entity = IsEntity(id);
    if (entity) MoveEntToLayer(id, L"KVПомещения");
    if (!CreateCalcZoneRecords(id)) continue;
    NcDbObjectId elem = id, primitive = id;
    dlg.WriteElemData(elem, primitive, false, true);
    if (entity && !layer.IsEmpty()) MoveEntToLayer(elem, layer);
  }
  return true;
}

void RedactCalcZone(const NcDbObjectIdArray& zones, ads_name& current) {
  if (zones.empty()) return;
  CTemporaryResourceOverride resources;
  CCalcZoneDialog dlg;
  CChangeCalcZonesDialog change;
  dlg.m_idZone = zones.front();
  GetEmbedHostElem(zones.front(), dlg.m_idContour);
  dlg.m_aElemIds = zones;
  dlg.m_aPrimitiveIds = zones;
  dlg.ReadElemData(zones.front(), zones.front(), true);
  const bool group = zones.size() > 1;
  if (group && change.DoModal() != IDOK) return;
  ncdbGetAdsName(current, zones.front());
  dlg.m_bEdit = 1;
  dlg.m_nPrimitiveKind = -1;
  if (dlg.DoModal() != IDOK) return;
  for (NcDbObjectId zone : zones) {
    CString designation;
    GetElemString(zone, L"KVE_DRAW", 2, designation);
    ncutPrintf(L"\nРедактирование элемента %s", designation.GetString());
    if (group) {
      ncdbGetAdsName(current, zone);
      dlg.ReadUnchangedElemData(zone, change);
    }
    NcDbObjectId elem = zone, primitive = zone;
    dlg.WriteElemData(elem, primitive, false, true);
  }
}

bool InsertRoomCalcZone(NcDbObjectId room) {
  NcDbObjectId zone;
  if (!GetEmbedElemRec(room, L"KVE_ELEMENT0", zone)) return false;
  if (InsertCalcZoneElems({zone}, 0)) return true;
  RemoveExtDicRec(room, L"KVE_ELEMENT0");
  return false;
}
