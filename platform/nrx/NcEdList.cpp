#include "platform/nrx/NcEdList.h"

#include <map>
#include <string>

#include "platform/nrx/NcDbFiler.h"
#include "platform/nrx/NcDbObject.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

std::map<std::wstring, NcEdListFunction>& ListFunctions() {
  static std::map<std::wstring, NcEdListFunction> functions;
  return functions;
}

}  // namespace

void ncedSetListFunction(const wchar_t* className, NcEdListFunction function) {
  if (!className) return;
  if (function)
    ListFunctions()[className] = function;
  else
    ListFunctions().erase(className);
}

void ncedListEntity(const NcDbEntity* entity) {
  if (!entity) return;
  const NcRxClass* cls = entity->isA();
  const wchar_t* kind = !cls ? L"" : *cls->dxfName() ? cls->dxfName() : cls->name();
  const std::string handle = NcDbDxfFiler::formatHandle(entity->handle().value());
  ncutPrintf(L"\n%20s    Слой: \"%s\"", kind, entity->layer());
  ncutPrintf(L"\n%20s    Метка = %s", L"", std::wstring(handle.begin(), handle.end()).c_str());
  for (const NcRxClass* c = cls; c; c = c->myParent()) {
    auto found = ListFunctions().find(c->name());
    if (found != ListFunctions().end()) {
      found->second(entity);
      return;
    }
  }
}
