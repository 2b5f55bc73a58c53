#include "shell/commands/UtilityCommands.h"

#include "drawingdata/ElemSelection.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/Globals.h"

bool GetElemMarkingEntity(const ads_name elem, const wchar_t* recName, int code, ads_name label) {
  ads_name found = {0, 0};
  if (!GetElemEName(elem, recName, code, found)) return false;
  if (!IsValidEName(found) || IsEqualEName(found, elem)) return false;
  ads_name owner = {0, 0};
  if (!GetElemEName(found, L"KVE_WHAT", 330, owner) || !IsEqualEName(owner, elem)) return false;
  ads_name_set(found, label);
  return true;
}

void LepProtCommand() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  ElemFilterTexts texts;
  texts.kind = L"Соединение";
  resbuf* list = GetElemList(db, true, 0, texts, false);
  for (resbuf* rb = list; rb; rb = rb->rbnext)
    if (rb->restype == RTENAME) SetElemInt(rb->resval.rlname, L"KVE_CONDITION", 170, 1);
  if (list) ncutRelRb(list);
}

void KVElemDeleteCommand() {
  ads_name ss = {0, 0};
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    ncedAlert(L"Ошибки при задании набора");
    return;
  }
  resbuf* list = GetElemList(ncdbHostApplicationServices()->workingDatabase(), ss, false, 3, ElemFilterTexts{},
                             false, {});
  for (resbuf* rb = list; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME) continue;
    for (const CString& rec : g_ElemDrawRecNames)
      for (int code = 330; code <= 339; ++code) {
        ads_name label = {0, 0};
        if (GetElemMarkingEntity(rb->resval.rlname, rec, code, label)) EraseEnt(label);
      }
    DelElemRecs(rb->resval.rlname);
  }
  if (list) ncutRelRb(list);
  ncedSSFree(ss);
}
