/*
 * Keeps one table of function pointers through which the insert dialogs reach other subsystems.
 * The table starts with defaults that mostly decline or let the user go on, and an installation
 * replaces just the members it supplies. Since the defaults fill every member and a null is never
 * taken over, the table has no empty entry. A new member therefore needs a line in both Defaults
 * and SetInsertionServices.
 */
#include "elements/insertion/InsertionServices.h"

#include <cwchar>

#include "catalogue/SelectCondImageDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/ElemBlocks.h"
#include "platform/win/WinUser.h"

namespace {

std::vector<CString> NoGroups() { return {}; }
// Returns true with the layer untouched, so the caller goes on with the one it passed in.
bool KeepLayer(const CString&, const wchar_t*, CString&) { return true; }
bool Shown() { return true; }
bool LayerShown(const CString&) { return true; }
CString NoGroup(NcDbObjectId) { return CString(); }
CString NoLayer(const wchar_t*, const wchar_t*) { return CString(); }
// False reads as a cancelled edit, and the stubs of this kind leave their output arguments as they
// were.
bool NoEditor(CWnd*) { return false; }
bool NoPlacementEditor(CWnd*, const CString&, const CString&, const CStringArray&, CString&,
                       CElemPlacementMarkingData&) {
  return false;
}

void DefaultEraseMarking(const ads_name elem) {
  for (const wchar_t* rec : {L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"}) {
    // Three records with ten codes each give up to 30 labels. A code that names the element itself
    // is passed over, or the element would be erased along with its labels.
    for (int code = 330; code <= 339; ++code) {
      ads_name label;
      if (GetElemEName(elem, rec, code, label) && IsValidEName(label) && !IsEqualEName(label, elem)) EraseEnt(label);
    }
  }
}

bool ChooseSymbolInElements(CWnd* parent, const CString&, const CString&, const CString&, CString& name,
                            CString& file) {
  CSelectCommonCondImageDialog dlg(parent);
  // An accepted dialog without a symbol name counts as cancelled; name and file are written only
  // on success. Purpose, group and kind do not narrow the choice here.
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
  s.GetElemGroupNames = NoGroups;
  s.GetNewElemLayer = KeepLayer;
  s.CheckCurLayerGroupShown = Shown;
  s.CheckNewLayerGroupShown = LayerShown;
  s.GetElemGroupName = NoGroup;
  s.GetElemGroupLayerName = NoLayer;
  s.GetProjectCodes = NoGroups;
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
  // The lambda captures nothing, which is what lets it convert to a plain function pointer.
  s.ShowEmbeddedElems = [](CWnd*, NcDbObjectId, const CString&, int, NcDbObjectIdArray&) { return false; };
  return s;
}

InsertionServices& Current() {
  // Built on the first call, so an installation made during static initialisation already finds
  // the defaults in place.
  static InsertionServices s = Defaults();
  return s;
}

template <class F>
void Take(F& target, F source) {
  if (source) target = source;
}

}  // namespace

// Refers to the live table: a reference that is kept shows later installations too.
const InsertionServices& GetInsertionServices() { return Current(); }

InsertionServices SetInsertionServices(const InsertionServices& s) {
  // A copy, not a reference, because the table changes below. Passing the returned value back in
  // restores all the earlier calls, as none of its members is null.
  InsertionServices before = Current();
  InsertionServices& c = Current();
  Take(c.GetElemGroupNames, s.GetElemGroupNames);
  Take(c.GetNewElemLayer, s.GetNewElemLayer);
  Take(c.CheckCurLayerGroupShown, s.CheckCurLayerGroupShown);
  Take(c.CheckNewLayerGroupShown, s.CheckNewLayerGroupShown);
  Take(c.GetElemGroupName, s.GetElemGroupName);
  Take(c.GetElemGroupLayerName, s.GetElemGroupLayerName);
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
  Take(c.ShowEmbeddedElems, s.ShowEmbeddedElems);
  return before;
}

// Drops the calls of every subsystem at once; each has to install its own again.
void ResetInsertionServices() { Current() = Defaults(); }
