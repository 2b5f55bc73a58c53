#include "elements/receivers/ReceiverCommands.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdHostCommands.h"
#include "scheme/SchemeEditServices.h"
#include "scheme/SelectElems.h"
#include "shell/FieldValidation.h"
#include "shell/Globals.h"
#include "shell/TemporaryResourceOverride.h"

namespace {
constexpr const wchar_t* kLightPref = L"KV_LIGHT_PREF";
}  // namespace

void InsertReceiver() {
  NcDbObjectIdArray elems;
  InsertReceiverElems(elems, CString(), 1);
}

bool InsertReceiverElems(NcDbObjectIdArray& elems, const CString& designation, int nElemObjKind) {
  CTemporaryResourceOverride resources;
  CInsertReceiverDialog dlg;
  if (dlg.m_bTemplateFromElem) {
    NcDbObjectId elem, picked;
    if (SelectElemsOfKind(L"ЭЛЕМЕНТ ДЛЯ КОПИРОВАНИЯ СВОЙСТВ", false, nullptr, L"Схемный элемент", kReceiverGroup, elem,
                          picked) == 1) {
      dlg.ReadElemData(elem, elem, true);
      if (GetInsertionServices().GetElemGroupName) dlg.m_sLayerGroup = GetInsertionServices().GetElemGroupName(elem);
    } else {
      NcDbObjectId info;
      if (GetRootDicEntryId(kReceiverInformation, info) && HasExtDicRec(info, L"KVE_WHAT"))
        dlg.ReadElemData(info, info, false);
    }
  }
  dlg.m_sPurpose = L"Схемный элемент";
  dlg.m_sGroup = kReceiverGroup;
  dlg.ClassName = kAnyType;
  int unit = 0;
  GetIntFromRootDic(L"KV_SCHEME_PREF", 272, unit);
  dlg.m_nPowerUnit = unit == 1 ? 1 : 0;
  dlg.m_sDesignation = designation;
  dlg.m_nElemObjKind = nElemObjKind;
  if (dlg.m_sLayer.IsEmpty()) dlg.m_sLayer = GetCurLayerName();
  if (!dlg.m_bNoDialog) {
    if (dlg.DoModal() != IDOK) return false;
  } else if (!dlg.m_sBlockName.IsEmpty()) {
    // Without the dialog its start does not run: the symbol's drawing is looked up here.
    FindUgoFileInBase(dlg.m_sBlockName, g_strElementsPath, dlg.m_sBlockFile, false);
  }

  WriteInsertedReceivers(dlg, elems);
  return true;
}

void WriteInsertedReceivers(CInsertReceiverDialog& dlg, NcDbObjectIdArray& elems) {
  if (elems.empty()) dlg.PlaceReceivers(elems);
  for (NcDbObjectId id : elems) {
    if (id.isNull()) continue;
    const bool entity = GetObjKind(id) == 1;
    if (entity && !dlg.m_sLayer.IsEmpty()) MoveEntToLayer(id, dlg.m_sLayer);
    NcDbObjectId elem = id, source = id;
    dlg.WriteElemData(elem, source, false, true);
    if (entity) {
      ads_name name;
      ncdbGetAdsName(name, elem);
      UpdateElemMarking(name, L"Не изменять");
    }
  }
}

bool RedactReceiver(NcDbObjectIdArray& elems, NcDbObjectIdArray& sources) {
  if (elems.empty()) return false;
  CTemporaryResourceOverride resources;
  CInsertReceiverDialog dlg;
  dlg.m_aElemIds = elems;
  dlg.m_aPrimitiveIds = sources;
  dlg.m_bEdit = 1;
  dlg.ReadElemData(elems.front(), sources.empty() ? elems.front() : sources.front(), true);
  dlg.m_bPGiven = 1;
  dlg.m_bCosGiven = 1;
  dlg.m_PlaceContour = NcDbObjectId();
  if (dlg.DoModal() != IDOK) return false;
  for (std::size_t i = 0; i < elems.size() && i < dlg.m_aElemIds.size(); ++i) elems[i] = dlg.m_aElemIds[i];
  for (std::size_t i = 0; i < sources.size() && i < dlg.m_aPrimitiveIds.size(); ++i) sources[i] = dlg.m_aPrimitiveIds[i];
  return true;
}

void ViewTet() {
  int shown = 0;
  GetIntFromRootDic(kLightPref, 60, shown);
  if (shown != 1) {
    ModIntInRootDic(kLightPref, 60, 1);
    AfxMessageBox(L"Отображение угла наклона оптической оси к горизонту включено", MB_OK);
  } else {
    ModIntInRootDic(kLightPref, 60, 0);
    AfxMessageBox(L"Отображение угла наклона оптической оси к горизонту выключено", MB_OK);
  }
  ncedCommand(RTSTR, L"_regen", RTNONE);
}
