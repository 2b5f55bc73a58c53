#include "platform/nrx/NcEdInsertCommand.h"

#include <filesystem>
#include <string>

#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/nrx/NrxInternal.h"

namespace {

NcDbDatabase* working() { return ncdbHostApplicationServices()->workingDatabase(); }

bool cancelled(int rc) {
  if (rc != RTCAN) return false;
  ncutPrintf(L"\n*Прервано*");
  ncedEditor()->cancelCurrent();
  return true;
}

bool looksLikeFile(const std::wstring& s) {
  auto lower = s;
  for (wchar_t& c : lower) c = static_cast<wchar_t>(std::towlower(c));
  return lower.ends_with(L".dwg") || lower.ends_with(L".dxf");
}

// The block of the name, made from the file when the drawing has none of that name.
NcDbObjectId blockOf(NcDbDatabase* db, const std::wstring& name, const std::wstring& file) {
  NcDbObjectId id;
  if (NcDbObjectPointer<NcDbBlockTable> blocks(db->blockTableId(), NcDb::kForRead);
      blocks && blocks->getAt(name.c_str(), id) == Nc::eOk)
    return id;
  if (file.empty()) {
    ncutPrintf(L"\nБлок \"%ls\" не найден.", name.c_str());
    return {};
  }
  NcDbDatabase source(false, true);
  if (source.readDwgFile(file.c_str()) != Nc::eOk) {
    ncutPrintf(L"\nНевозможно прочитать файл %ls", file.c_str());
    return {};
  }
  if (db->insert(id, name.c_str(), &source) != Nc::eOk) return {};
  return id;
}

void cmdInsert() {
  wchar_t text[1024] = {};
  int rc = ncedGetString(1, L"\nИмя блока или файла: ", text);
  if (cancelled(rc) || rc != RTNORM || !*text) return;
  std::wstring answer = text, name = answer, file;
  if (auto eq = answer.find(L'='); eq != std::wstring::npos) {
    name = answer.substr(0, eq);
    file = answer.substr(eq + 1);
  } else if (looksLikeFile(answer)) {
    file = answer;
    std::wstring forward = answer;
    for (wchar_t& c : forward)
      if (c == L'\\') c = L'/';
    name = nrx::fromUtf8(std::filesystem::path(nrx::toUtf8(forward)).stem().string());
  }
  NcDbDatabase* db = working();
  NcDbObjectId block = db ? blockOf(db, name, file) : NcDbObjectId();
  if (block.isNull()) return;
  ads_point at;
  rc = ncedGetPoint(nullptr, L"\nТочка вставки: ", at);
  if (cancelled(rc) || rc != RTNORM) return;
  ads_real scale = 1.0, rotation = 0.0;
  ncedInitGet(RSG_NOZERO, nullptr);
  rc = ncedGetReal(L"\nМасштаб <1>: ", &scale);
  if (cancelled(rc)) return;
  if (rc != RTNORM) scale = 1.0;
  rc = ncedGetAngle(at, L"\nУгол поворота <0>: ", &rotation);
  if (cancelled(rc)) return;
  if (rc != RTNORM) rotation = 0.0;
  nced::appendBlockReference(db, block, {at[0], at[1], at[2]}, scale, rotation);
}

}  // namespace

namespace nced {

NcDbObjectId appendBlockReference(NcDbDatabase* db, NcDbObjectId blockId, const NcGePoint3d& at, double scale,
                                  double rotation) {
  auto* ref = new NcDbBlockReference(at, blockId);
  ref->setDatabaseDefaults(db);
  ref->setScaleFactors(NcGeScale3d(scale, scale, scale));
  ref->setRotation(rotation);
  NcDbObjectId id;
  NcDbObjectPointer<NcDbBlockTableRecord> space(db->currentSpaceId(), NcDb::kForWrite);
  if (!space || space->appendNcDbEntity(id, ref) != Nc::eOk) {
    delete ref;
    return {};
  }
  if (NcDbObjectPointer<NcDbBlockTableRecord> block(blockId, NcDb::kForRead); block) {
    for (NcDbObjectId entId : block->entityIds()) {
      NcDbObjectPointer<NcDbAttributeDefinition> def(entId, NcDb::kForRead);
      if (!def || def->isConstant()) continue;
      auto* attr = new NcDbAttribute;
      attr->setDatabaseDefaults(db);
      attr->setAttributeFromBlock(def.object(), ref->blockTransform());
      if (ref->appendAttribute(attr) != Nc::eOk) {
        delete attr;
        continue;
      }
      attr->close();
    }
  }
  ref->close();
  return id;
}

void registerInsertCommand(NcEdCommandStack* stack, const wchar_t* group) {
  stack->addCommand(group, L"INSERT", L"INSERT", NcEdCommand::kModal, cmdInsert);
  stack->addCommand(group, L"-INSERT", L"-INSERT", NcEdCommand::kModal, cmdInsert);
}

}  // namespace nced
