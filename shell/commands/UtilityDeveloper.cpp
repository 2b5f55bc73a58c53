// The developer aids of the utility commands: reading the current paper-space viewport, and inserting a
// test drawing as a block.

#include <cwchar>

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSideDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "shell/Globals.h"
#include "shell/commands/SymbolRecords.h"
#include "shell/commands/UtilityCommands.h"

namespace {

// The test drawing in the Elements folder and the block of it that ibl inserts.
const wchar_t* const kTestDrawing = L"IblTest.dwg";
const wchar_t* const kTestBlock = L"IblTest";

// IblCommand prints this list before and after the insertion, so the difference between the two
// shows what the insertion added.
void PrintBlockNames(NcDbDatabase* db) {
  ForEachSymbolRecord(db, &NcDbDatabase::getBlockTable, NcDb::kForRead,
                      [](NcDbSymbolTableRecord* rec) { ncutPrintf(L"\n  %s", rec->name()); });
}

// A code can occur more than once in an entity's list; the first node wins. A null list gives
// null, so callers need no separate check after a failed ncdbEntGet.
const resbuf* Group(const resbuf* list, int code) {
  for (; list; list = list->rbnext)
    if (list->restype == code) return list;
  return nullptr;
}

// What vpt reads of a viewport; nothing is done with it.
struct ViewportData {
  // A group missing from the viewport's list leaves its field at zero.
  CString layout;
  ads_point viewCenter = {0, 0, 0}, center = {0, 0, 0}, target = {0, 0, 0};
  double height = 0, width = 0;
};

}  // namespace

void VptCommand() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  // With TILEMODE on, the model tab is active and there is no current paper-space viewport to
  // read.
  if (!db || db->tilemode()) return;
  resbuf cvport;
  if (ncedGetVar(L"CVPORT", &cvport) != RTNORM) return;
  NcDbBlockTableRecord* space = nullptr;
  if (ncdbOpenObject(space, db->paperSpaceId(), NcDb::kForRead) != Nc::eOk) return;
  // The ids are held in an array of their own, so the space record can be closed before the
  // entities are read.
  const NcDbObjectIdArray ids = space->entityIds();
  ViewportData data;
  data.layout = space->name();
  space->close();
  for (NcDbObjectId id : ids) {
    ads_name ent;
    if (ncdbGetAdsName(ent, id) != Nc::eOk) continue;
    resbuf* list = ncdbEntGet(ent);
    const resbuf* type = Group(list, 0);
    const resbuf* number = Group(list, 69);
    // Group 69 is the viewport's number, which is what CVPORT reports for the current one.
    if (type && type->resval.rstring && std::wcscmp(type->resval.rstring, L"VIEWPORT") == 0 && number &&
        number->resval.rint == cvport.resval.rint) {
      if (const resbuf* g = Group(list, 12)) CopyPoint(data.viewCenter, g->resval.rpoint);
      if (const resbuf* g = Group(list, 10)) CopyPoint(data.center, g->resval.rpoint);
      if (const resbuf* g = Group(list, 17)) CopyPoint(data.target, g->resval.rpoint);
      if (const resbuf* g = Group(list, 40)) data.height = g->resval.rreal;
      if (const resbuf* g = Group(list, 41)) data.width = g->resval.rreal;
      // Freed here as well, because the break skips the release at the end of the loop body.
      FreeRb(list);
      break;
    }
    FreeRb(list);
  }
}

void IblCommand() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  ncutPrintf(L"\nЦелевой файл до вставки");
  PrintBlockNames(db);
  CString path;
  path.Format(L"%s\\%s", g_strElementsPath.GetString(), kTestDrawing);
  // Created without a default drawing, since its content is to come from the file.
  auto* side = new NcDbDatabase(false, true);
  int status = ncdbReadSideDatabase(side, path, kSideReadWriteOnly);
  // The one status variable holds the result of the read or, after a good read, that of the
  // insertion, so the printed number tells of the last step reached. The side database is deleted
  // after either.
  if (status == kSideStatusOk) {
    NcDbObjectId blockId;
    status = db->insert(blockId, kTestBlock, L"WWW", side, true);
  }
  ncutPrintf(L"\nРезультат вставки = %d", status);
  ncdbDeleteSideDatabase(side);
  ncutPrintf(L"\nЦелевой файл после вставки");
  PrintBlockNames(db);
  NcDbObjectId www;
  NcDbBlockTable* blocks = nullptr;
  if (db->getBlockTable(blocks, NcDb::kForRead) != Nc::eOk) return;
  // The block is looked up by name and not by the id from the insertion, so a WWW that was already
  // in the drawing serves too.
  const bool found = blocks->getAt(L"WWW", www) == Nc::eOk;
  blocks->close();
  if (!found) return;
  auto* ref = new NcDbBlockReference;
  if (ref->setBlockTableRecord(www) != Nc::eOk) {
    delete ref;
    ncutPrintf(L"\nНевозможно распределить AcDbBlockReference");
    return;
  }
  ads_point at = {0, 0, 0};
  GetPointInput(nullptr, L"Точка вставки->", 0, at);
  ref->setPosition(NcGePoint3d(at[0], at[1], at[2]));
  // Until it is appended the reference belongs to this function and must be deleted on failure;
  // afterwards the drawing owns it and it is only closed.
  if (!AppendToModelSpace(ref)) {
    delete ref;
    return;
  }
  ref->close();
}
