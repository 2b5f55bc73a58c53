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
  if (!GetInsertionServices().CheckCurLayerGroupShown()) return;
  NcDbObjectIdArray elems;
  InsertCabelSupportElems(elems, CString(), 1);
}

int InsertCabelSupportElems(NcDbObjectIdArray& elems, const CString& designation, int graphic) {
  CTemporaryResourceOverride resources;
  CInsertCabelSupportDialog dlg;
  if (!designation.IsEmpty()) dlg.m_sDesignation = designation;
  if (dlg.m_bTemplateFromElem) {
    NcDbObjectId elem, picked;
    if (SelectElemsOfKind(L"ЭЛЕМЕНТ ДЛЯ КОПИРОВАНИЯ СВОЙСТВ", false, nullptr, kCabelSupportPurpose,
                          kCabelSupportGroup, elem, picked) == 1) {
      dlg.ReadElemData(elem, picked.isNull() ? elem : picked, true);
      dlg.m_sLayerGroup = GetInsertionServices().GetElemGroupName(elem);
    } else {
      // The saved defaults, when the drawing has them.
      NcDbObjectId info;
      if (GetRootDicEntryId(kCabelSupportInformation, info) && HasExtDicRec(info, L"KVE_WHAT"))
        dlg.ReadElemData(info, info, false);
    }
  }
  CString prefix;
  if (GetStringFromRootDic(L"KV_SCHEME_PREF", 3, prefix) && !prefix.IsEmpty())
    dlg.m_sLayer.Format(L"%sУстройства", prefix.GetString());
  dlg.m_bEdit = 0;
  dlg.m_nElemObjKind = graphic;
  if (!dlg.m_bNoDialog && dlg.DoModal() != IDOK) return 0;
  if (elems.empty()) {
    // Without the dialog nothing has looked the symbol's file up yet.
    if (dlg.m_sBlockFile.IsEmpty() && !dlg.m_sBlockName.IsEmpty())
      FindUgoFileInBase(dlg.m_sBlockName, g_strElementsPath, dlg.m_sBlockFile, false);
    PlaceElemBlocks(dlg, elems);
  }
  int written = 0;
  for (NcDbObjectId id : elems) {
    if (id.isNull()) continue;
    const bool entity = GetObjKind(id) == 1;
    if (entity) MoveEntToLayer(id, dlg.m_sLayer);
    NcDbObjectId elem = id, picked = id;
    dlg.WriteElemData(elem, picked, false, true);
    if (entity) UpdateElemMarking(elem, L"Не изменять");
    ++written;
  }
  if (written == 0) AfxMessageBox(L"Некоторые из переданных указателей объектов ошибочны", MB_OK);
  return 1;
}

int RedactCabelSupport(NcDbObjectIdArray& elems, NcDbObjectIdArray& picked) {
  if (elems.empty()) return 0;
  CTemporaryResourceOverride resources;
  auto dlg = std::make_unique<CInsertCabelSupportDialog>();
  dlg->m_aElemIds = elems;
  dlg->m_aPrimitiveIds = picked;
  if (dlg->m_aPrimitiveIds.empty()) dlg->m_aPrimitiveIds.push_back(elems.front());
  dlg->ReadElemData(elems.front(), dlg->m_aPrimitiveIds.front(), true);
  dlg->m_bEdit = 1;
  if (dlg->DoModal() != IDOK) return 0;
  for (size_t i = 0; i < elems.size() && i < dlg->m_aElemIds.size(); ++i) elems[i] = dlg->m_aElemIds[i];
  for (size_t i = 0; i < picked.size() && i < dlg->m_aPrimitiveIds.size(); ++i) picked[i] = dlg->m_aPrimitiveIds[i];
  return 1;
}

RecTextNode* MakeCabelSupportRecList(NcDbObjectId elem, NcDbObjectId format) {
  return MakeElemCommonRecList(elem, format);
}
