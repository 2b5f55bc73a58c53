/*
 * Places scheme elements of various purpose and opens the same dialog to edit existing ones.
 * Insertion takes its starting data from a picked element or the saved settings, optionally shows
 * the dialog, places blocks if no ids were given, then writes each element and updates its
 * marking. Editing only fills the dialog and leaves the writing to its OK sequence.
 */
#include "elements/supply/VarSchemeCommands.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/PlaceElemBlocks.h"
#include "elements/supply/InsertVarSchemeElemDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/WinUser.h"
#include "scheme/SchemeEditServices.h"
#include "scheme/SelectElems.h"
#include "shell/FieldValidation.h"
#include "shell/Globals.h"
#include "shell/TemporaryResourceOverride.h"

void InsertDopSchemeElem() {
  if (!GetInsertionServices().CheckCurLayerGroupShown()) return;
  NcDbObjectIdArray elems;
  // The empty array makes the callee place new blocks instead of writing to given ones.
  InsertVarSchemeElems(elems, L"", 1);
}

int InsertVarSchemeElems(NcDbObjectIdArray& elems, const wchar_t*, int placement) {
  // Declared before the dialog so that it is destroyed after it and the override covers the
  // dialog's whole life.
  CTemporaryResourceOverride resources;
  CInsertVarSchemeElemDialog dlg;
  dlg.m_bEdit = 0;
  if (dlg.m_bTemplateFromElem) {
    NcDbObjectId elem, picked;
    if (SelectElemsOfKind(L"ЭЛЕМЕНТ ДЛЯ КОПИРОВАНИЯ СВОЙСТВ", false, nullptr, kSupplyPurpose, kSupplyPurpose, elem,
                          picked) == 1) {
      dlg.ReadElemData(elem, elem, true);
      dlg.m_sLayerGroup = GetInsertionServices().GetElemGroupName(elem);
    } else {
      NcDbObjectId info;
      // Settings without this record hold no saved data, so the dialog then keeps its constructed
      // values.
      if (GetRootDicEntryId(kVarSchemeInformation, info) && HasExtDicRec(info, L"KVE_WHAT"))
        dlg.ReadElemData(info, info, false);
    }
  }
  // Set after the template was read, so a copied element's layer cannot replace the current one.
  dlg.m_sLayer = GetCurLayerName();
  (void)placement;  // the blocks are placed below when no ids are given
  // In the mode without a dialog the data goes on as read. A cancel returns before anything is
  // placed or written.
  if (!dlg.m_bNoDialog && dlg.DoModal() != IDOK) return 0;
  // A symbol known by name only needs its file looked up before the blocks are placed.
  if (dlg.m_sBlockFile.IsEmpty() && !dlg.m_sBlockName.IsEmpty())
    FindUgoFileInBase(dlg.m_sBlockName, g_strElementsPath, dlg.m_sBlockFile, false);
  if (elems.empty()) {
    NcDbObjectIdArray placed;
    PlaceElemBlocks(dlg, placed);
    for (NcDbObjectId id : placed) elems.push_back(id);
  }
  int written = 0;
  for (NcDbObjectId id : elems) {
    if (id.isNull()) continue;
    if (GetObjKind(id) == 1) MoveEntToLayer(id, dlg.m_sLayer);
    dlg.WriteElemData(id, id, true);
    SetElemInt(id, L"KVE_CONDITION", 70, 1);
    ads_name name;
    // Comes last for each element, after both writes, so the marking is updated from finished
    // data.
    if (ncdbGetAdsName(name, id) == Nc::eOk) UpdateElemMarking(name, L"Не изменять");
    ++written;
  }
  if (written == 0) AfxMessageBox(L"Некоторые из переданных указателей объектов ошибочны", MB_OK);
  return 1;
}

int RedactVarSchemeElem(const NcDbObjectIdArray& elems, const NcDbObjectIdArray& picked) {
  if (elems.empty()) return 0;
  CTemporaryResourceOverride resources;
  CInsertVarSchemeElemDialog dlg;
  for (NcDbObjectId id : elems) dlg.m_aElemIds.push_back(id);
  for (NcDbObjectId id : picked)
    if (!id.isNull()) dlg.m_aPrimitiveIds.push_back(id);
  // Null picks were dropped above, so the list may be empty; the first element then stands in,
  // which keeps the front() below valid.
  if (dlg.m_aPrimitiveIds.empty()) dlg.m_aPrimitiveIds.push_back(elems.front());
  dlg.m_bEdit = 1;
  dlg.ReadElemData(elems.front(), dlg.m_aPrimitiveIds.front(), true);
  return dlg.DoModal() == IDOK ? 1 : 0;
}
