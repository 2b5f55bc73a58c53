#include "supports/wiringaccessories/WiringAccessoreCommands.h"

#include <memory>

#include "drawingdata/Layers.h"
#include "elements/insertion/InsertionServices.h"
#include "shell/TemporaryResourceOverride.h"
#include "supports/wiringaccessories/InsertWiringAccessoreDialog.h"

void InsertWiringAccessore() {
  if (!GetInsertionServices().CheckCurLayerGroupShown()) return;
  NcDbObjectIdArray elems;
  InsertWiringAccessoreElems(elems, CString(), 1);
}

int InsertWiringAccessoreElems(NcDbObjectIdArray& elems, const CString& designation, int graphic) {
  CTemporaryResourceOverride resources;
  auto dlg = std::make_unique<CInsertWiringAccessoreDialog>();
  dlg->m_dLength = 12.5;
  return RunSupportInsertion(*dlg, elems, designation, graphic, GetCurLayerName());
}

int RedactWiringAccessore(NcDbObjectIdArray& elems, NcDbObjectIdArray& picked) {
  if (elems.empty()) return 0;
  CTemporaryResourceOverride resources;
  auto dlg = std::make_unique<CInsertWiringAccessoreDialog>();
  return RunSupportEdit(*dlg, elems, picked);
}

RecTextNode* MakeWiringAccessoreRecList(NcDbObjectId elem, NcDbObjectId name) {
  return MakeElemCommonRecList(elem, name);
}
