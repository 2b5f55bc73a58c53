#include "platform/nrx/NcEdInsertCommands.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdDrag.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

NcDbDatabase* working() { return ncdbHostApplicationServices()->workingDatabase(); }

// A prompt ended by Esc, or a failure: the command ends as cancelled.
bool stopped(int rc) { return nced::endedByEsc(rc); }
void fail() {
  nced::markCancelled();
  ncedEditor()->cancelCurrent();
}

NcDbObjectId findBlock(NcDbDatabase* db, const std::wstring& name) {
  NcDbObjectPointer<NcDbBlockTable> table(db->blockTableId(), NcDb::kForRead);
  NcDbObjectId id;
  if (table) table->getAt(name.c_str(), id);
  return id;
}

// Defines or redefines the block from the drawing file; the user is asked before an existing block is
// redefined. False (with a message) when the file cannot be read or the definition fails.
bool defineFromFile(NcDbDatabase* db, const std::wstring& name, const std::wstring& path, NcDbObjectId& blockId) {
  if (const std::wstring fault = ncdbSymbolNameFault(L"блока", name.c_str()); !fault.empty()) {
    ncutPrintf(L"\n%s", fault.c_str());
    return false;
  }
  blockId = findBlock(db, name);
  if (!blockId.isNull()) {
    wchar_t answer[16] = {0};
    ncedInitGet(0, L"Да Нет Yes No _Yes No Yes No");
    int rc = ncedGetKword((L"\nБлок \"" + name + L"\" уже существует. Переопределить его? [Да/Нет] <Нет>: ").c_str(), answer);
    if (stopped(rc)) return false;
    if (rc != RTNORM || std::wstring(answer) != L"Yes") return true;
  }
  auto source = std::make_unique<NcDbDatabase>(false, true);
  if (source->readDxfFile(path.c_str()) != Nc::eOk) {
    ncutPrintf(L"\nНе удаётся прочитать файл \"%s\".", path.c_str());
    return false;
  }
  if (db->insert(blockId, name.c_str(), source.get()) != Nc::eOk) {
    ncutPrintf(L"\nБлок \"%s\" не определён из файла \"%s\".", name.c_str(), path.c_str());
    return false;
  }
  return true;
}

struct Placement {
  ads_point point = {0, 0, 0};
  double sx = 1, sy = 1, rotation = 0;
};

// Insertion point with the scale and rotation options first, then the scales and the rotation that no
// option gave. False when cancelled.
bool askPlacement(NcDbObjectId blockId, Placement& p) {
  bool scaleGiven = false, rotationGiven = false;
  for (;;) {
    ncedInitGet(0, L"Масштаб Поворот Scale Rotate _Scale Rotate Scale Rotate");
    // The block follows the cursor at the scale and rotation given so far.
    nced::DraggedBlock drag(blockId, p.sx, p.sy, p.rotation);
    int rc = ncedGetPoint(nullptr, L"\nТочка вставки или [Масштаб/Поворот]: ", p.point);
    if (stopped(rc)) return false;
    if (rc == RTNORM) break;
    if (rc != RTKWORD) return false;
    wchar_t kw[32];
    ncedGetInput(kw);
    if (std::wstring(kw) == L"Scale") {
      ncedInitGet(RSG_NOZERO, nullptr);
      rc = ncedGetReal(L"\nМасштаб по осям XYZ <1>: ", &p.sx);
      if (stopped(rc)) return false;
      if (rc == RTNONE) p.sx = 1;
      p.sy = p.sx;
      scaleGiven = true;
    } else {
      rc = ncedGetAngle(nullptr, L"\nУгол поворота <0>: ", &p.rotation);
      if (stopped(rc)) return false;
      if (rc == RTNONE) p.rotation = 0;
      rotationGiven = true;
    }
  }
  if (!scaleGiven) {
    ncedInitGet(RSG_NOZERO, nullptr);
    int rc = ncedGetReal(L"\nМасштаб по X <1>: ", &p.sx);
    if (stopped(rc)) return false;
    if (rc == RTNONE) p.sx = 1;
    ncedInitGet(RSG_NOZERO, nullptr);
    rc = ncedGetReal(L"\nМасштаб по Y <равен X>: ", &p.sy);
    if (stopped(rc)) return false;
    if (rc == RTNONE) p.sy = p.sx;
  }
  if (!rotationGiven) {
    int rc = ncedGetAngle(p.point, L"\nУгол поворота <0>: ", &p.rotation);
    if (stopped(rc)) return false;
    if (rc == RTNONE) p.rotation = 0;
  }
  return true;
}

struct AttValue {
  NcDbObjectId def;
  std::wstring text;
};

// The values of the block's variable attributes: asked when ATTREQ is 1, the defaults otherwise.
bool askAttributes(NcDbDatabase* db, NcDbObjectId blockId, std::vector<AttValue>& values) {
  std::vector<AttValue> defs;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> block(blockId, NcDb::kForRead);
    if (!block) return false;
    for (NcDbObjectId id : block->entityIds()) {
      NcDbObjectPointer<NcDbAttributeDefinition> def(id, NcDb::kForRead);
      if (def && !def->isConstant()) defs.push_back({id, def->textString()});
    }
  }
  for (AttValue& v : defs) {
    if (db->attreq() != 0) {
      std::wstring prompt;
      {
        NcDbObjectPointer<NcDbAttributeDefinition> def(v.def, NcDb::kForRead);
        prompt = *def->prompt() ? def->prompt() : def->tag();
      }
      wchar_t buf[512];
      int rc = ncedGetString(1, (L"\n" + prompt + L" <" + v.text + L">: ").c_str(), buf);
      if (stopped(rc)) return false;
      if (rc == RTNORM && buf[0]) v.text = buf;
    }
    values.push_back(v);
  }
  return true;
}

void cmdInsert() {
  NcDbDatabase* db = working();
  if (!db) return;
  wchar_t buf[2048];
  int rc = ncedGetString(1, L"\nИмя блока: ", buf);
  if (stopped(rc) || rc != RTNORM || !buf[0]) return;
  // "name=file": the name ends at the first "=", so a file path may hold further ones.
  std::wstring arg = buf, name = arg, path;
  if (auto eq = arg.find(L'='); eq != std::wstring::npos) {
    name = arg.substr(0, eq);
    path = arg.substr(eq + 1);
    if (path.empty()) path = name;
  }
  if (name.empty()) return fail();
  NcDbObjectId blockId = findBlock(db, name);
  if (blockId.isNull() && path.empty()) {
    // A bare file path names the block by the file's own name, without its folder and extension.
    path = name;
    name = std::filesystem::path(path).stem().wstring();
    if (name.empty()) return fail();
    blockId = findBlock(db, name);
  }
  if (!path.empty() && !defineFromFile(db, name, path, blockId)) return fail();
  if (blockId.isNull()) return fail();

  Placement p;
  if (!askPlacement(blockId, p)) return;
  std::vector<AttValue> atts;
  if (!askAttributes(db, blockId, atts)) return;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> block(blockId, NcDb::kForRead);
    if (block && block->blockScaling() == NcDbBlockTableRecord::kUniform) p.sy = p.sx;
  }
  auto* ref = new NcDbBlockReference({p.point[0], p.point[1], p.point[2]}, blockId);
  ref->setDatabaseDefaults(db);
  ref->setScaleFactors(NcGeScale3d(p.sx, p.sy, p.sx));
  ref->setRotation(p.rotation);
  NcDbObjectPointer<NcDbBlockTableRecord> space(db->currentSpaceId(), NcDb::kForWrite);
  NcDbObjectId refId;
  if (!space || space->appendNcDbEntity(refId, ref) != Nc::eOk) {
    delete ref;
    return fail();
  }
  space.close();
  for (const AttValue& v : atts) {
    NcDbObjectPointer<NcDbAttributeDefinition> def(v.def, NcDb::kForRead);
    if (!def) continue;
    auto* att = new NcDbAttribute();
    att->setDatabaseDefaults(db);
    att->setAttributeFromBlock(def.object(), ref->blockTransform());
    att->setTextString(v.text.c_str());
    if (ref->appendAttribute(att) != Nc::eOk) {
      delete att;
      continue;
    }
    att->close();
  }
  ref->close();
}

}  // namespace

namespace nced {

void registerInsertCommands(NcEdCommandStack* stack) {
  stack->addCommand(NCED_HOST_GROUP, L"INSERT", L"INSERT", NcEdCommand::kModal, cmdInsert);
  stack->addCommand(NCED_HOST_GROUP, L"-INSERT", L"-INSERT", NcEdCommand::kModal, cmdInsert);
}

bool explodeBlockReference(NcDbObjectId id) {
  NcDbObjectId blockId, owner;
  NcGeMatrix3d xform;
  {
    NcDbObjectPointer<NcDbBlockReference> ref(id, NcDb::kForRead);
    if (!ref) return false;
    blockId = ref->blockTableRecord();
    owner = ref->ownerId();
    xform = ref->blockTransform();
  }
  NcDbObjectIdArray parts;
  {
    NcDbObjectPointer<NcDbBlockTableRecord> block(blockId, NcDb::kForRead);
    if (!block) return false;
    for (NcDbObjectId e : block->entityIds())
      if (!e.isErased()) parts.push_back(e);
  }
  NcDbDatabase* db = id.database();
  NcDbIdMapping map;
  if (db->deepCloneObjects(parts, owner, map) != Nc::eOk) return false;
  for (NcDbObjectId part : parts) {
    NcDbObjectId copy;
    if (!map.lookup(part, copy)) continue;
    NcDbEntityPointer ent(copy, NcDb::kForWrite);
    if (ent) ent->transformBy(xform);
  }
  NcDbEntityPointer ref(id, NcDb::kForWrite);
  if (ref) ref->erase();
  return true;
}

}  // namespace nced
