#pragma once
// Element groups, layers and project codes for the tests of the insert dialogs and of the folders below
// the layer subsystem (which installs the real ones at load): the groups and layers of the drawing's
// "KV_ELEM_GROUP_LAYERS" record, a missing layer replaced by the current one (said on the command line),
// every layer group shown, the codes of "KV_PROJECT_CODE_LIST".

#include <cwchar>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Layers.h"
#include "drawingdata/WholeRecords.h"
#include "elements/insertion/InsertionServices.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"

namespace test_elem_groups {

inline resbuf* SettingsChain(const wchar_t* name) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  return db ? GetDicEntryChain(db->namedObjectsDictionaryId(), name) : nullptr;
}

inline bool IsText(const resbuf* rb, int code) { return rb->restype == code && rb->resval.rstring; }

inline std::vector<CString> GroupNames() {
  std::vector<CString> names;
  resbuf* chain = SettingsChain(L"KV_ELEM_GROUP_LAYERS");
  for (const resbuf* rb = chain; rb; rb = rb->rbnext)
    if (IsText(rb, 300)) names.emplace_back(rb->resval.rstring);
  FreeRb(chain);
  return names;
}

inline bool NewElemLayer(const CString& group, const wchar_t* category, CString& layer) {
  if (group == L"Не изменять") return true;
  resbuf* chain = SettingsChain(L"KV_ELEM_GROUP_LAYERS");
  bool inGroup = false, found = false;
  for (const resbuf* rb = chain; rb && !found; rb = rb->rbnext) {
    if (IsText(rb, 300)) inGroup = group == rb->resval.rstring;
    if (inGroup && IsText(rb, 301) && std::wcscmp(rb->resval.rstring, category) == 0 && rb->rbnext &&
        IsText(rb->rbnext, 302)) {
      layer = rb->rbnext->resval.rstring;
      found = true;
    }
  }
  FreeRb(chain);
  if (!found) return false;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbObjectPointer<NcDbLayerTable> layers(db ? db->layerTableId() : NcDbObjectId(), NcDb::kForRead);
  if (!layers || !layers->has(layer)) {
    ncutPrintf(L"\nСлой %s отсутствует в чертеже, элемент будет установлен на текущий слой", layer.GetString());
    layer = GetCurLayerName();
  }
  return true;
}

inline CString ElemGroupName(NcDbObjectId elem) {
  CString layer, group, current;
  GetEntLayerName(layer, elem);
  resbuf* chain = SettingsChain(L"KV_ELEM_GROUP_LAYERS");
  for (const resbuf* rb = chain; rb && group.IsEmpty(); rb = rb->rbnext) {
    if (IsText(rb, 300)) current = rb->resval.rstring;
    if (IsText(rb, 302) && !layer.IsEmpty() && layer.CompareNoCase(rb->resval.rstring) == 0) group = current;
  }
  FreeRb(chain);
  return group;
}

inline std::vector<CString> ProjectCodes() {
  std::vector<CString> codes;
  resbuf* chain = SettingsChain(L"KV_PROJECT_CODE_LIST");
  for (const resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype >= 1 && rb->restype <= 9 && rb->resval.rstring) codes.emplace_back(rb->resval.rstring);
  FreeRb(chain);
  return codes;
}

}  // namespace test_elem_groups

// Installs the calls above (the others stay as they are).
inline void InstallTestElemGroups() {
  InsertionServices s;
  s.GetElemGroupNames = test_elem_groups::GroupNames;
  s.GetNewElemLayer = test_elem_groups::NewElemLayer;
  s.GetElemGroupName = test_elem_groups::ElemGroupName;
  s.GetProjectCodes = test_elem_groups::ProjectCodes;
  SetInsertionServices(s);
}
