#include "platform/nrx/NcEdLayerCommands.h"

#include <memory>
#include <string>

#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdCommandStack.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

// Sets one setting on each named layer; false when none was found.
template <class Fn>
bool onLayers(NcDbDatabase* db, const std::wstring& names, Fn&& set) {
  const NcDbObjectIdArray ids = nced::namedLayers(db, names);
  for (NcDbObjectId id : ids) {
    NcDbObjectPointer<NcDbLayerTableRecord> rec(id, NcDb::kForWrite);
    if (rec) set(id, rec.object());
  }
  return !ids.empty();
}

bool askNames(const wchar_t* prompt, std::wstring& names) {
  wchar_t text[1024] = L"";
  const int rc = ncedGetString(1, prompt, text);
  if (rc != RTNORM) return false;
  names = text;
  return true;
}

void cmdLayer() {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  if (!db) return;
  for (;;) {
    ncedInitGet(0,
                L"Установить Вкл Откл Заморозить Разморозить Блокировать Разблокировать Цвет "
                L"_Set ON OFF Freeze Thaw LOck Unlock Color");
    wchar_t kw[64] = L"";
    const int rc = ncedGetKword(
        L"\nЗадайте параметр [Установить/Вкл/Откл/Заморозить/Разморозить/Блокировать/Разблокировать/Цвет]: ", kw);
    if (rc != RTNORM) return;
    const std::wstring option = kw;
    std::wstring names;
    if (option == L"Set") {
      if (!askNames(L"\nИмя слоя, который сделать текущим: ", names)) return;
      NcDbObjectIdArray ids = nced::namedLayers(db, names);
      if (ids.size() == 1) db->setClayer(ids[0]);
      else if (ids.size() > 1) ncutPrintf(L"\nТекущим можно сделать только один слой.");
      continue;
    }
    int color = 0;
    if (option == L"Color") {
      ncedInitGet(RSG_NONULL | RSG_NOZERO | RSG_NONEG, nullptr);
      if (ncedGetInt(L"\nНомер цвета (1-255): ", &color) != RTNORM) return;
      if (color > 255) {
        ncutPrintf(L"\nНомер цвета должен быть от 1 до 255.");
        continue;
      }
    }
    if (!askNames(L"\nИмена слоёв через запятую: ", names)) return;
    onLayers(db, names, [&](NcDbObjectId id, NcDbLayerTableRecord* rec) {
      if (option == L"ON" || option == L"OFF") rec->setIsOff(option == L"OFF");
      else if (option == L"Thaw") rec->setIsFrozen(false);
      else if (option == L"Freeze" && id == db->clayer()) ncutPrintf(L"\nНельзя заморозить текущий слой.");
      else if (option == L"Freeze") rec->setIsFrozen(true);
      else if (option == L"LOck" || option == L"Unlock") rec->setIsLocked(option == L"LOck");
      else if (option == L"Color") rec->setColorIndex(static_cast<std::int16_t>(color));
    });
  }
}

}  // namespace

namespace nced {

NcDbObjectIdArray namedLayers(NcDbDatabase* db, const std::wstring& names) {
  NcDbObjectIdArray ids;
  NcDbObjectPointer<NcDbLayerTable> table(db->layerTableId(), NcDb::kForRead);
  if (!table) return ids;
  std::size_t start = 0;
  while (start <= names.size()) {
    std::size_t comma = names.find(L',', start);
    if (comma == std::wstring::npos) comma = names.size();
    const std::wstring name = names.substr(start, comma - start);
    NcDbObjectId id;
    if (!name.empty() && table->getAt(name.c_str(), id) == Nc::eOk) ids.push_back(id);
    else if (!name.empty()) ncutPrintf(L"\nСлой \"%s\" не найден.", name.c_str());
    start = comma + 1;
  }
  return ids;
}

NcDbObjectIdArray allLayers(NcDbDatabase* db) {
  NcDbObjectIdArray ids;
  NcDbObjectPointer<NcDbLayerTable> table(db ? db->layerTableId() : NcDbObjectId(), NcDb::kForRead);
  NcDbSymbolTableIterator* raw = nullptr;
  if (!table || table->newIterator(raw) != Nc::eOk) return ids;
  std::unique_ptr<NcDbSymbolTableIterator> it(raw);
  for (NcDbObjectId id; !it->done(); it->step())
    if (it->getRecordId(id) == Nc::eOk) ids.push_back(id);
  return ids;
}

void registerLayerCommands(NcEdCommandStack* stack) {
  stack->addCommand(NCED_HOST_GROUP, L"-LAYER", L"-LAYER", NcEdCommand::kModal, cmdLayer);
}

}  // namespace nced
