#include "elements/insertion/InsertionServices.h"

#include <cwchar>

#include "catalogue/SelectCondImageDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "elements/insertion/ElemBlocks.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/WinUser.h"

namespace {

const wchar_t* const kKeep = L"Не изменять";

// The chain of a settings record of the working drawing (the caller's).
resbuf* SettingsChain(const wchar_t* name) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  return db ? GetDicEntryChain(db->namedObjectsDictionaryId(), name) : nullptr;
}

bool IsText(const resbuf* rb, int code) { return rb->restype == code && rb->resval.rstring; }

std::vector<CString> DefaultGroupNames() {
  std::vector<CString> names;
  resbuf* chain = SettingsChain(L"KV_ELEM_GROUP_LAYERS");
  for (const resbuf* rb = chain; rb; rb = rb->rbnext)
    if (IsText(rb, 300)) names.emplace_back(rb->resval.rstring);
  FreeRb(chain);
  return names;
}

bool LayerExists(const CString& name) {
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  NcDbObjectPointer<NcDbLayerTable> layers(db ? db->layerTableId() : NcDbObjectId(), NcDb::kForRead);
  return layers && layers->has(name);
}

bool DefaultNewElemLayer(const CString& group, const wchar_t* category, CString& layer) {
  if (group == kKeep) return true;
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
  if (!LayerExists(layer)) {
    ncutPrintf(L"\nСлой %s отсутствует в чертеже, элемент будет установлен на текущий слой", layer.GetString());
    layer = GetCurLayerName();
  }
  return true;
}

int DefaultCheckLayerGroupShown(const CString&) { return 1; }

CString DefaultElemGroupName(NcDbObjectId elem) {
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

std::vector<CString> DefaultProjectCodes() {
  std::vector<CString> codes;
  resbuf* chain = SettingsChain(L"KV_PROJECT_CODE_LIST");
  for (const resbuf* rb = chain; rb; rb = rb->rbnext)
    if (rb->restype >= 1 && rb->restype <= 9 && rb->resval.rstring) codes.emplace_back(rb->resval.rstring);
  FreeRb(chain);
  return codes;
}

bool NoEditor(CWnd*) { return false; }
bool NoPlacementEditor(CWnd*, const CString&, const CString&, const CStringArray&, CString&,
                       CElemPlacementMarkingData&) {
  return false;
}

void DefaultEraseMarking(const ads_name elem) {
  for (const wchar_t* rec : {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"}) {
    for (int code = 330; code <= 339; ++code) {
      ads_name label;
      if (GetElemEName(elem, rec, code, label) && IsValidEName(label) && !IsEqualEName(label, elem)) EraseEnt(label);
    }
  }
}

bool ChooseSymbolInElements(CWnd* parent, const CString&, const CString&, const CString&, CString& name,
                            CString& file) {
  CSelectCommonCondImageDialog dlg(parent);
  if (dlg.DoModal() != IDOK || dlg.SymbolName.IsEmpty()) return false;
  name = dlg.SymbolName;
  file = dlg.SymbolPath;
  return true;
}
bool NoConversion(ads_name, ads_name) { return false; }
bool NoConnectObject(const ads_point, ads_name) { return false; }
bool NoSchemeEditor(CSchemeElemInsertDialog&) { return false; }

InsertionServices Defaults() {
  InsertionServices s;
  s.GetElemGroupNames = DefaultGroupNames;
  s.GetNewElemLayer = DefaultNewElemLayer;
  s.CheckLayerGroupShown = DefaultCheckLayerGroupShown;
  s.GetElemGroupName = DefaultElemGroupName;
  s.GetProjectCodes = DefaultProjectCodes;
  s.EditProjectCodes = NoEditor;
  s.EditMarkingPlacement = NoPlacementEditor;
  s.EraseElemMarkingEntities = DefaultEraseMarking;
  s.ChooseCommonSymbol = ChooseSymbolInElements;
  s.ConvertToConnectPrimitive = NoConversion;
  s.ConvertToPolylinePrimitive = NoConversion;
  s.CreateConnectObject = NoConnectObject;
  s.InsertCondImageBlock = InsertSymbolBlock;
  s.ReplaceElemBlock = ReplaceSymbolBlock;
  s.RestoreElemLinks = CarryElemToPrimitive;
  s.EditContactConditions = NoSchemeEditor;
  s.EditKnotConditions = NoSchemeEditor;
  s.EditShortConditions = NoSchemeEditor;
  return s;
}

InsertionServices& Current() {
  static InsertionServices s = Defaults();
  return s;
}

template <class F>
void Take(F& target, F source) {
  if (source) target = source;
}

}  // namespace

const InsertionServices& GetInsertionServices() { return Current(); }

InsertionServices SetInsertionServices(const InsertionServices& s) {
  InsertionServices before = Current();
  InsertionServices& c = Current();
  Take(c.GetElemGroupNames, s.GetElemGroupNames);
  Take(c.GetNewElemLayer, s.GetNewElemLayer);
  Take(c.CheckLayerGroupShown, s.CheckLayerGroupShown);
  Take(c.GetElemGroupName, s.GetElemGroupName);
  Take(c.GetProjectCodes, s.GetProjectCodes);
  Take(c.EditProjectCodes, s.EditProjectCodes);
  Take(c.EditMarkingPlacement, s.EditMarkingPlacement);
  Take(c.EraseElemMarkingEntities, s.EraseElemMarkingEntities);
  Take(c.ChooseCommonSymbol, s.ChooseCommonSymbol);
  Take(c.ConvertToConnectPrimitive, s.ConvertToConnectPrimitive);
  Take(c.ConvertToPolylinePrimitive, s.ConvertToPolylinePrimitive);
  Take(c.CreateConnectObject, s.CreateConnectObject);
  Take(c.InsertCondImageBlock, s.InsertCondImageBlock);
  Take(c.ReplaceElemBlock, s.ReplaceElemBlock);
  Take(c.RestoreElemLinks, s.RestoreElemLinks);
  Take(c.EditContactConditions, s.EditContactConditions);
  Take(c.EditKnotConditions, s.EditKnotConditions);
  Take(c.EditShortConditions, s.EditShortConditions);
  return before;
}

void ResetInsertionServices() { Current() = Defaults(); }
