#include "elements/insertion/ElemBlocks.h"

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcDbEntList.h"
#include "platform/nrx/NcEdDrag.h"
#include "platform/nrx/NcEdHostCommands.h"

namespace {

NcDbDatabase* Working() { return ncdbHostApplicationServices()->workingDatabase(); }

void Alert(const wchar_t* format, const CString& what) {
  CString text;
  text.Format(format, what.GetString());
  AfxMessageBox(text);
}

// Every entity name in the chain equal to from becomes to; true when one did.
bool Repoint(resbuf* chain, const ads_name from, const ads_name to) {
  bool changed = false;
  for (resbuf* rb = chain; rb; rb = rb->rbnext) {
    if (rb->restype != RTENAME || !IsEqualEName(rb->resval.rlname, from)) continue;
    ads_name_set(to, rb->resval.rlname);
    changed = true;
  }
  return changed;
}

}  // namespace

bool GetSymbolBlockId(const CString& blockName, const CString& blockFile, NcDbObjectId& blockId) {
  NcDbDatabase* db = Working();
  if (!db || blockName.IsEmpty()) return false;
  if (NcDbObjectPointer<NcDbBlockTable> blocks(db->blockTableId(), NcDb::kForRead);
      blocks && blocks->getAt(blockName, blockId) == Nc::eOk)
    return true;
  NcDbDatabase symbol(false, true);
  Nc::ErrorStatus es = blockFile.IsEmpty() ? Nc::eFileNotFound : symbol.readDwgFile(blockFile);
  if (es == Nc::eFileNotFound) {
    Alert(L"Не найден файл УГО %s", blockFile.IsEmpty() ? blockName : blockFile);
    return false;
  }
  if (es != Nc::eOk || db->insert(blockId, blockName, &symbol) != Nc::eOk) {
    Alert(L"Невозможно прочитать файл %s", blockFile);
    return false;
  }
  return true;
}

bool InsertSymbolBlock(const CString& blockName, const CString& blockFile, bool pick, const ads_point point,
                       double scale, const wchar_t* prompt, ads_name result) {
  NcDbObjectId blockId;
  if (!GetSymbolBlockId(blockName, blockFile, blockId)) return false;
  ads_point at = {0, 0, 0};
  if (pick) {
    // The symbol follows the cursor until its insertion point is given.
    nced::DraggedBlock drag(blockId, scale, scale);
    if (GetPointInput(nullptr, prompt ? prompt : L"\nТочка вставки: ", 0, at) != RTNORM) return false;
  } else if (point) {
    CopyPoint(at, point);
  }
  // The host's insertion places the reference with the symbol's attributes (their defaults: no questions).
  NcDbDatabase* db = Working();
  ads_name last;
  NcDbObjectId before;
  if (ncdbEntLast(last) == RTNORM) before = IdFromEName(last);
  const std::int16_t attreq = db->attreq();
  db->setAttreq(0);
  const int rc = ncedCommandS(RTSTR, L"-INSERT", RTSTR, blockName.GetString(), RT3DPOINT, at, RTREAL, scale, RTREAL,
                              scale, RTREAL, 0.0, RTNONE);
  db->setAttreq(attreq);
  if (rc != RTNORM || ncdbEntLast(last) != RTNORM || IdFromEName(last) == before) return false;
  ads_name_set(last, result);
  return true;
}

bool ReplaceSymbolBlock(const ads_name primitive, const CString& blockName, const CString& blockFile,
                        const CString& layer, ads_name result) {
  double pos[3] = {0, 0, 0};
  GetBlockRefPosition(primitive, pos);
  double rotation = 0;
  if (NcDbObjectPointer<NcDbBlockReference> old(IdFromEName(primitive), NcDb::kForRead); old)
    rotation = old->rotation();
  if (!InsertSymbolBlock(blockName, blockFile, false, pos, 1.0, nullptr, result)) return false;
  if (NcDbObjectPointer<NcDbBlockReference> ref(IdFromEName(result), NcDb::kForWrite); ref)
    ref->setRotation(rotation);
  if (!layer.IsEmpty()) MoveEntToLayer(result, layer);
  return true;
}

bool CarryElemToPrimitive(const ads_name source, const ads_name copy, const ads_name target) {
  if (!IsValidEName(target)) return false;
  const bool same = IsEqualEName(source, copy);
  if (!CopyElemDic(same ? source : copy, target)) return false;
  // References to the old primitive inside the records, and the labels' links back to the element.
  resbuf* names = GetExtDicRecNames(target, L"KVE_");
  for (const resbuf* n = names; n; n = n->rbnext) {
    resbuf* chain = GetExtDicRecChain(target, n->resval.rstring);
    if (Repoint(chain, source, target) || (!same && Repoint(chain, copy, target)))
      SetExtDicRecChain(target, chain, n->resval.rstring);
    FreeRb(chain);
  }
  FreeRb(names);
  for (const wchar_t* rec : {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"}) {
    for (int code = 330; code <= 339; ++code) {
      ads_name label;
      if (GetElemEName(target, rec, code, label) && IsValidEName(label) && !IsEqualEName(label, target))
        SetElemEName(label, L"KVE_WHAT", 330, target);
    }
  }
  EraseEnt(source);
  return true;
}
