#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/PlaceElemBlocks.h"
#include "elements/supply/ConnectPointDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/WinUser.h"
#include "scheme/SchemeEditServices.h"
#include "shell/TemporaryResourceOverride.h"

void InsertFileConnectPoint() {
  if (!GetInsertionServices().CheckCurLayerGroupShown()) return;
  NcDbObjectIdArray elems;
  DoInsertConnectPoint(elems);
}

bool DoInsertConnectPoint(NcDbObjectIdArray& elems) {
  CTemporaryResourceOverride resources;
  CConnectPointInsertDialog dlg;
  dlg.m_bEdit = elems.empty() ? 0 : 1;
  dlg.m_sLayer = GetCurLayerName();
  if (dlg.DoModal() != IDOK) return false;
  if (elems.empty()) PlaceElemBlocks(dlg, elems);
  bool any = false;
  for (NcDbObjectId id : elems) {
    if (id.isNull()) continue;
    any = true;
    ads_name name;
    const bool entity = ncdbGetAdsName(name, id) == Nc::eOk && GetObjKind(id) == 1;
    if (entity) MoveEntToLayer(id, dlg.m_sLayer);
    dlg.WriteElemData(id, id);
    if (entity) UpdateElemMarking(name, L"Не изменять");
  }
  if (!any) AfxMessageBox(L"Некоторые из переданных указателей объектов ошибочны", MB_OK);
  return true;
}

bool RedactConnectPoint(const NcDbObjectIdArray& elems, const NcDbObjectIdArray& sources) {
  if (elems.empty()) return false;
  CTemporaryResourceOverride resources;
  CConnectPointInsertDialog dlg;
  for (NcDbObjectId id : elems) dlg.m_aElemIds.push_back(id);
  for (NcDbObjectId id : sources)
    if (!id.isNull()) dlg.m_aPrimitiveIds.push_back(id);
  if (dlg.m_aPrimitiveIds.empty()) dlg.m_aPrimitiveIds.push_back(elems.front());
  dlg.m_bEdit = 1;
  dlg.ReadElemData(elems.front(), dlg.m_aPrimitiveIds.front(), true);
  return dlg.DoModal() == IDOK;
}
