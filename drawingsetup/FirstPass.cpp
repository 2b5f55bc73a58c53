#include "drawingsetup/FirstPass.h"

#include "drawingdata/CommandRecordCache.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/ElemRecordRepairs.h"
#include "drawingsetup/InteriorList.h"
#include "drawingsetup/LoadReactors.h"
#include "drawingsetup/OldElemWords.h"
#include "drawingsetup/SheetFrames.h"
#include "drawingsetup/UpgradeDriver.h"
#include "drawingsetup/UpgradeOperations.h"

void UpdateDrawingFirstPass() {
  UpdateDrawingFirstPass(GetDrawingDataVersion());
}

void UpdateDrawingFirstPass(int version) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  // The repairs' look-ups of records share one cache of dictionary entries, as a command's do.
  CCommandRecordCache entries;
  if (version < 54) UpgradeOldElemWords(db);
  ElemFilterTexts scheme;
  scheme.purpose = L"Схемный элемент";
  // The lists the repairs below ask for, in their order: one walk of the drawing finds them all, and a new
  // walk is made only once a repair has changed the drawing (a list asked with other texts is walked on its
  // own).
  CElemListBatch lists(db, {{true, scheme},
                            {true, {.kind = L"Устройство распределения и управления"}},
                            {false, {.group = L"ПЛОЩАДКА"}},
                            {false, {.kind = L"Площадка"}},
                            {false, {.kind = L"NOMOGRAM_LINE"}},
                            {false, {.kind = L"Текст расчета освещённости"}},
                            {false, {.kind = L"Лист"}},
                            {false, {.group = L"Интерьер"}}});
  resbuf* list = GetElemList(&lists, db, true, scheme);
  for (const resbuf* rb = list; rb; rb = rb->rbnext) UpdateSchemeElemRecs(rb->resval.rlname);
  FreeRb(list);
  UpdateDistribDevs(&lists);
  UpdateSites(&lists);
  UpdateNomogramLines(&lists);
  DeleteUnboundLightingTexts(&lists);
  UpdateSheets(&lists);
  RebuildInteriorElemList(&lists);
  CreateDrawingReactors();
}
