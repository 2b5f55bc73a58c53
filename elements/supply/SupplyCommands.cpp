#include "elements/supply/SupplyCommands.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/PlaceElemBlocks.h"
#include "elements/supply/InsertDistribDevDialog.h"
#include "elements/supply/InsertSourceDialog.h"
#include "elements/supply/InsertTransformeDialog.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/win/WinUser.h"
#include "scheme/SchemeEditServices.h"
#include "scheme/SelectElems.h"
#include "shell/FieldValidation.h"
#include "shell/Globals.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// The template element of the kind the user gives, else the drawing's saved defaults of the kind.
void ReadTemplate(CSupplyInsertDialog& dlg, const wchar_t* group) {
  if (!dlg.m_bTemplateFromElem) return;
  NcDbObjectId elem, picked;
  if (SelectElemsOfKind(L"ЭЛЕМЕНТ ДЛЯ КОПИРОВАНИЯ СВОЙСТВ", false, nullptr, kSupplyPurpose, group, elem, picked) == 1) {
    dlg.ReadSupplyData(elem, elem, true);
    dlg.m_sLayerGroup = GetInsertionServices().GetElemGroupName(elem);
    return;
  }
  NcDbObjectId info;
  if (GetRootDicEntryId(dlg.m_sInformation, info) && HasExtDicRec(info, L"KVE_WHAT")) dlg.ReadSupplyData(info, info, false);
}

int DoInsert(CSupplyInsertDialog& dlg, const wchar_t* group, NcDbObjectIdArray& elems) {
  ReadTemplate(dlg, group);
  // The labels take the template's element group; without a template they keep their own.
  const CString labelGroup = dlg.m_bTemplateFromElem ? dlg.m_sLayerGroup : CString();
  dlg.m_sLayer = GetCurLayerName();
  dlg.m_bEdit = 0;
  if (!dlg.m_bNoDialog && dlg.DoModal() != IDOK) return 0;
  // Without the dialog, or with saved defaults that name only the symbol, nobody has looked up its drawing yet.
  if (dlg.m_sBlockFile.IsEmpty() && !dlg.m_sBlockName.IsEmpty())
    FindUgoFileInBase(dlg.m_sBlockName, g_strElementsPath, dlg.m_sBlockFile, false);
  if (elems.empty()) {
    NcDbObjectIdArray placed;
    PlaceElemBlocks(dlg, placed);
    for (NcDbObjectId id : placed) elems.push_back(id);
  }
  for (NcDbObjectId id : elems) {
    if (id.isNull()) continue;
    dlg.WriteSupplyData(id, id, true);
    ads_name name;
    if (ncdbGetAdsName(name, id) == Nc::eOk) UpdateElemMarking(name, labelGroup);
  }
  return 1;
}

int Redact(CSupplyInsertDialog& dlg, const NcDbObjectIdArray& elems, const NcDbObjectIdArray& sources) {
  if (elems.empty()) return 0;
  for (NcDbObjectId id : elems) dlg.m_aElemIds.push_back(id);
  for (NcDbObjectId id : sources)
    if (!id.isNull()) dlg.m_aPrimitiveIds.push_back(id);
  if (dlg.m_aPrimitiveIds.empty()) dlg.m_aPrimitiveIds.push_back(elems.front());
  dlg.m_bEdit = 1;
  dlg.ReadSupplyData(elems.front(), dlg.m_aPrimitiveIds.front(), true);
  return dlg.DoModal() == IDOK ? 1 : 0;
}

bool LayerGroupShown() { return GetInsertionServices().CheckCurLayerGroupShown(); }

}  // namespace

void InsertSource() {
  if (!LayerGroupShown()) return;
  NcDbObjectIdArray elems;
  DoInsertSource(elems);
}

int DoInsertSource(NcDbObjectIdArray& elems) {
  CTemporaryResourceOverride resources;
  CInsertSourceDialog dlg;
  return DoInsert(dlg, kSourceRole, elems);
}

int RedactSource(const NcDbObjectIdArray& elems, NcDbObjectId source) {
  CTemporaryResourceOverride resources;
  CInsertSourceDialog dlg;
  return Redact(dlg, elems, {source});
}

void InsertTransforme() {
  if (!LayerGroupShown()) return;
  NcDbObjectIdArray elems;
  DoInsertTransforme(elems);
}

int DoInsertTransforme(NcDbObjectIdArray& elems) {
  CTemporaryResourceOverride resources;
  CInsertTransformeDialog dlg;
  return DoInsert(dlg, kConverterGroup, elems);
}

int RedactTransforme(const NcDbObjectIdArray& elems, NcDbObjectId source) {
  CTemporaryResourceOverride resources;
  CInsertTransformeDialog dlg;
  return Redact(dlg, elems, {source});
}

void InsertDistribDev() {
  if (!LayerGroupShown()) return;
  NcDbObjectIdArray elems;
  DoInsertDistribDev(elems);
}

int DoInsertDistribDev(NcDbObjectIdArray& elems) {
  CTemporaryResourceOverride resources;
  CInsertDistribDevDialog dlg;
  return DoInsert(dlg, kDistribDevGroup, elems);
}

int RedactDistribDev(const NcDbObjectIdArray& elems, const NcDbObjectIdArray& sources) {
  CTemporaryResourceOverride resources;
  CInsertDistribDevDialog dlg;
  ncutPrintf(L"\nВыбрано %d элементов", static_cast<int>(elems.size()));
  return Redact(dlg, elems, sources);
}
