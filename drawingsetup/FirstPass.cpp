#include "drawingsetup/FirstPass.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/ElemRecordRepairs.h"
#include "drawingsetup/SheetFrames.h"
#include "drawingsetup/UpgradeOperations.h"

void UpdateDrawingFirstPass() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  if (GetDrawingDataVersion() < 54) CompleteElemRecs(db);
  ElemFilterTexts scheme;
  scheme.purpose = L"Схемный элемент";
  resbuf* list = GetElemList(db, true, 0, scheme, false);
  for (const resbuf* rb = list; rb; rb = rb->rbnext) UpdateSchemeElemRecs(rb->resval.rlname);
  FreeRb(list);
  UpdateDistribDevs();
  UpdateSites();
  UpdateNomogramLines();
  DeleteUnboundLightingTexts();
  UpdateSheets();
}
