/*
 * Connects cable supports to the shared insertion, editing and label flows. The two functions that
 * show the dialog declare CTemporaryResourceOverride before it, so the override covers the
 * dialog's construction and lasts until after its destruction.
 */
#include "supports/cablesupports/CabelSupportCommands.h"

#include <memory>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/PlaceElemBlocks.h"
#include "marking/LabelEntities.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/WinUser.h"
#include "scheme/SelectElems.h"
#include "shell/FieldValidation.h"
#include "shell/Globals.h"
#include "shell/TemporaryResourceOverride.h"
#include "supports/cablesupports/InsertCabelSupportDialog.h"

void InsertCabelSupport() {
  // A failed layer check ends the command before any dialog. The id list is local, so the ids are
  // dropped when the command returns.
  if (!GetInsertionServices().CheckCurLayerGroupShown()) return;
  NcDbObjectIdArray elems;
  InsertCabelSupportElems(elems, CString(), 1);
}

int InsertCabelSupportElems(NcDbObjectIdArray& elems, const CString& designation, int graphic) {
  CTemporaryResourceOverride resources;
  CInsertCabelSupportDialog dlg;
  CString prefix, layer;
  // With no stored prefix the layer name is passed on empty; a prefix "А-" would give
  // "А-Устройства".
  if (GetStringFromRootDic(L"KV_SCHEME_PREF", 3, prefix) && !prefix.IsEmpty())
    layer.Format(L"%sУстройства", prefix.GetString());
  return RunSupportInsertion(dlg, elems, designation, graphic, layer);
}

int RedactCabelSupport(NcDbObjectIdArray& elems, NcDbObjectIdArray& picked) {
  if (elems.empty()) return 0;
  CTemporaryResourceOverride resources;
  auto dlg = std::make_unique<CInsertCabelSupportDialog>();
  return RunSupportEdit(*dlg, elems, picked);
}

RecTextNode* MakeCabelSupportRecList(NcDbObjectId elem, NcDbObjectId format) {
  return MakeElemCommonRecList(elem, format);
}
