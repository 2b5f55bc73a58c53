#include "drawingsetup/LoadReactors.h"

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcEdOutput.h"

const DrawingReactorRow kDrawingReactors[4] = {
    {L"ElemEditByAcadPrReactor", L"CElemEditByAcadPrReactor", L"\nСоздан реактор ElemEditByAcadPrReactor\n"},
    {L"MLeaderReactor", L"ZT_MLeaderPersistentReactor", L"\nСоздан реактор MLeaderReactor\n"},
    {L"OBJECT_REACTOR", L"ZT_PersistentObjReactor", L"\nСоздан реактор OBJECT_REACTOR\n"},
    {L"ElemCopyReactor", L"ZT_ElemCopyReactor", L"\nСоздан реактор ElemCopyReactor\n"},
};

namespace {

// The reactor dictionary, added empty when the named-objects dictionary has none; null when the lookup
// fails otherwise.
NcDbObjectId ReactorsDictionary(NcDbDatabase* db) {
  NcDbObjectPointer<NcDbDictionary> root(db->namedObjectsDictionaryId(), NcDb::kForWrite);
  if (root.openStatus() != Nc::eOk) return {};
  NcDbObjectId id;
  Nc::ErrorStatus es = root->getAt(L"KV_REACTORS", id);
  if (es == Nc::eOk) return id;
  if (es != Nc::eKeyNotFound) return {};
  auto* dict = new NcDbDictionary();
  if (root->setAt(L"KV_REACTORS", dict, id) != Nc::eOk) {
    delete dict;
    return {};
  }
  dict->close();
  return id;
}

}  // namespace

void CreateDrawingReactors() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  const NcDbObjectId dictId = ReactorsDictionary(db);
  if (dictId.isNull()) return;
  NcDbObjectPointer<NcDbDictionary> dict(dictId, NcDb::kForWrite);
  if (dict.openStatus() != Nc::eOk) return;
  for (const DrawingReactorRow& row : kDrawingReactors) {
    if (dict->has(row.entry)) continue;
    const NcRxClass* cls = NcRxClass::find(row.className);
    NcRxObject* made = cls ? cls->create() : nullptr;
    auto* reactor = made ? NcDbObject::cast(made) : nullptr;
    if (!reactor) {
      delete made;
      continue;
    }
    NcDbObjectId id;
    if (dict->setAt(row.entry, reactor, id) != Nc::eOk) {
      delete reactor;
      continue;
    }
    ncutPrintf(row.message);
    reactor->close();
  }
}
