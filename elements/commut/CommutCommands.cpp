/*
 * Inserts switching devices into the drawing and opens existing ones for editing, both through
 * CInsertCommutDialog. Insertion fills the dialog from a picked element or a record in the root
 * dictionary, lets the user confirm, places blocks if the caller passed no ids, and writes the
 * data to each object. Editing loads the first element, hands all ids to the dialog and reports
 * whether it was accepted.
 */
#include "elements/commut/CommutCommands.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "elements/commut/InsertCommutDialog.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/PlaceElemBlocks.h"
#include "platform/mfc/MessageBox.h"
#include "platform/win/WinUser.h"
#include "scheme/SelectElems.h"
#include "shell/FieldValidation.h"
#include "shell/Globals.h"
#include "shell/TemporaryResourceOverride.h"

namespace {
constexpr const wchar_t* kCommutInformation = L"KV_COMMUT_INFORMATION";
}  // namespace

void InsertCommut() {
  if (!GetInsertionServices().CheckCurLayerGroupShown()) return;
  NcDbObjectIdArray elems;
  // The empty array asks for new blocks to be placed.
  InsertCommutElems(elems, 1);
}

bool InsertCommutElems(NcDbObjectIdArray& elems, int nElemObjKind) {
  // Declared before the dialog so that it is destroyed after it and covers its whole life.
  CTemporaryResourceOverride resources;
  CInsertCommutDialog dlg;
  if (dlg.m_bTemplateFromElem) {
    NcDbObjectId elem, picked;
    if (SelectElemsOfKind(L"ЭЛЕМЕНТ ДЛЯ КОПИРОВАНИЯ СВОЙСТВ", false, nullptr, L"Схемный элемент",
                          L"Аппарат защиты и управления", elem, picked) == 1) {
      dlg.ReadElemData(elem, elem, true);
      dlg.m_sLayerGroup = GetInsertionServices().GetElemGroupName(elem);
    } else {
      NcDbObjectId info;
      // If this record is missing too, the dialog keeps the values its constructor gave it.
      if (GetRootDicEntryId(kCommutInformation, info) && HasExtDicRec(info, L"KVE_WHAT"))
        dlg.ReadElemData(info, info, false);
    }
  }
  // Set after ReadElemData, so the current layer and the caller's kind replace whatever the source
  // supplied.
  dlg.m_sLayer = GetCurLayerName();
  dlg.m_nElemObjKind = nElemObjKind;
  // Cancelling leaves before anything is placed or written, with elems as passed.
  if (!dlg.m_bNoDialog && dlg.DoModal() != IDOK) return false;
  // Without the dialog nobody has looked up the symbol's drawing yet.
  if (dlg.m_bNoDialog && dlg.m_sBlockFile.IsEmpty() && !dlg.m_sBlockName.IsEmpty())
    FindUgoFileInBase(dlg.m_sBlockName, g_strElementsPath, dlg.m_sBlockFile, false);

  // Ids from the caller receive the data as they are; newly placed ones are returned through
  // elems.
  if (elems.empty()) {
    NcDbObjectIdArray placed;
    PlaceElemBlocks(dlg, placed);
    for (NcDbObjectId id : placed) elems.push_back(id);
  }
  bool someNull = false;
  for (NcDbObjectId id : elems) {
    // A null id does not stop the rest: it is skipped, reported once after the loop, and the
    // result is still true.
    if (id.isNull()) {
      someNull = true;
      continue;
    }
    // Objects of another kind get the data but neither the layer nor the marking.
    const bool entity = GetObjKind(id) == 1;
    if (entity && !dlg.m_sLayer.IsEmpty()) MoveEntToLayer(id, dlg.m_sLayer);
    dlg.WriteElemData(id, id, false, true);
    if (entity) GetCommutDialogServices().UpdateMarking(id, id, dlg.m_sLayerGroup);
  }
  if (someNull) AfxMessageBox(L"Некоторые из переданных указателей объектов ошибочны", MB_OK);
  return true;
}

bool RedactCommut(const NcDbObjectIdArray& elems, const NcDbObjectIdArray& picked) {
  // front() below needs at least one element.
  if (elems.empty()) return false;
  CTemporaryResourceOverride resources;
  CInsertCommutDialog dlg;
  for (NcDbObjectId id : elems) dlg.m_aElemIds.push_back(id);
  for (NcDbObjectId id : picked) dlg.m_aPrimitiveIds.push_back(id);
  dlg.m_bEdit = 1;
  // The first element supplies the values for the whole selection; without picked primitives it
  // also stands in as the second argument.
  dlg.ReadElemData(elems.front(), picked.empty() ? elems.front() : picked.front(), true);
  // The pole composition is the scheme level's text; without that level it stays empty.
  const CString composition;
  dlg.m_sInstalledText.Format(L"%s %s %s\nрасц.-%s", dlg.ElemCatalog().ClassName.GetString(),
                              dlg.ElemCatalog().Mark.GetString(), composition.GetString(), dlg.LTDBreaker.GetString());
  return dlg.DoModal() == IDOK;
}

