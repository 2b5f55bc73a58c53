#include "lighting/calculation/InteriorObjects.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/InteriorList.h"
#include "lighting/calculation/InsertInteriorDialog.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/win/WinUser.h"
#include "scheme/SelectElems.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

const wchar_t kInterior[] = L"Интерьер";

NcDbObjectId LastEntity() {
  ads_name last;
  return ncdbEntLast(last) == RTNORM ? IdFromEName(last) : NcDbObjectId();
}

// The entity a host command makes from the user's input; null when it made none.
NcDbObjectId RunShapeCommand(int shape) {
  const NcDbObjectId before = LastEntity();
  if (shape == 0)
    ncedCommandS(RTSTR, L"_RECTANG", RTSTR, PAUSE, RTSTR, PAUSE, RTNONE);
  else
    ncedCommandS(RTSTR, L"_CIRCLE", RTSTR, PAUSE, RTSTR, PAUSE, RTSTR, PAUSE, RTNONE);
  const NcDbObjectId made = LastEntity();
  return made == before ? NcDbObjectId() : made;
}

}  // namespace

void WriteInteriorRecords(NcDbObjectId entity, double height) {
  CreateDefaultElemRec(entity, L"KVE_WHAT");
  SetElemString(entity, L"KVE_WHAT", 1, L"Вспомогательный элемент");
  for (int code : {2, 4, 6}) SetElemString(entity, L"KVE_WHAT", code, kInterior);
  CreateDefaultElemRec(entity, L"KVE_CONSTRUCTION");
  SetElemReal(entity, L"KVE_CONSTRUCTION", 39, height);
}

void InsertInterior() {
  CInsertInteriorDialog dlg;
  {
    CTemporaryResourceOverride resources;
    if (dlg.DoModal() != IDOK) return;
  }
  NcDbObjectId entity;
  if (dlg.m_nShape == 2) {
    ads_name picked;
    if (!PickPlainEntity(L"ПРОИЗВОЛЬНЫЙ ПРИМИТИВ-->", picked)) return;
    entity = IdFromEName(picked);
  } else {
    entity = RunShapeCommand(dlg.m_nShape);
  }
  if (entity.isNull()) return;
  WriteInteriorRecords(entity, dlg.m_dHeight);
  // The luminaire drawing and the point method read the drawing's interior objects from the list.
  RebuildInteriorElemList();
}

void RedactInterior(const std::vector<NcDbObjectId>& elems, const ads_name) {
  if (elems.empty()) return;
  CTemporaryResourceOverride resources;
  CInsertInteriorDialog dlg;
  GetElemReal(elems.front(), L"KVE_CONSTRUCTION", 39, dlg.m_dHeight);
  if (dlg.DoModal() != IDOK) return;
  SetElemReal(elems.front(), L"KVE_CONSTRUCTION", 39, dlg.m_dHeight);
}
