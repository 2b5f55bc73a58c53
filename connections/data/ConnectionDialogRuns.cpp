// The connection dialog run over connections: a new one placed with its data, placed ones edited.
#include "connections/data/ConnectionDialogRuns.h"

#include <memory>

#include "connections/data/ConnectionDialogServices.h"
#include "connections/data/InsertConnectionDialog.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/InsertionServices.h"
#include "elements/insertion/PlaceElemBlocks.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/SelectElems.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

bool IsEntity(NcDbObjectId id) {
  NcDbObjectPointer<NcDbEntity> e(id, NcDb::kForRead);
  return static_cast<bool>(e);
}

}  // namespace

bool InsertConnectionElems(NcDbObjectIdArray& ids, int elemKind) {
  CTemporaryResourceOverride resources(ShellResourceModule());
  CInsertConnectionDialog dlg;
  if (dlg.m_Lep.TemplateFlag) {
    NcDbObjectId elem, picked;
    if (SelectElemsOfKind(L"ЭЛЕМЕНТ ДЛЯ КОПИРОВАНИЯ СВОЙСТВ", false, nullptr, L"Схемный элемент", L"Соединение", elem,
                          picked) > 0) {
      dlg.ReadElemData(elem, elem, true);
      dlg.m_sLayerGroup = GetInsertionServices().GetElemGroupName(elem);
    } else {
      NcDbObjectId entry;
      if (GetRootDicEntryId(kConnectionInformation, entry) && HasExtDicRec(entry, L"KVE_WHAT"))
        dlg.ReadElemData(entry, entry, false);
    }
  }
  bool skip = false;
  if (dlg.m_Lep.SkipDialogFlag) {
    wchar_t answer[256] = {};
    skip = ncedGetString(0, L"\nИГНОРИРОВАТЬ диалог <ВВОД//ПРОБЕЛ//ПР.КНОПКА> ВЫЗВАТЬ <ESC>", answer) != RTCAN;
  }
  dlg.m_nElemObjKind = elemKind;
  if (!skip && dlg.DoModal() != IDOK) return false;
  if (ids.empty()) PlaceElemBlocks(dlg, ids);
  for (NcDbObjectId& id : ids) {
    const bool entity = IsEntity(id);
    if (entity && !dlg.m_sLayer.IsEmpty()) MoveEntToLayer(id, dlg.m_sLayer);
    NcDbObjectId source = id;
    dlg.WriteElemData(id, source, false, false);
    if (!entity) continue;
    GetConnectionDialogServices().BindConnectionEnds(id);
    GetConnectionDialogServices().UpdateElemMarking(id, L"Не изменять");
  }
  dlg.ReleaseGivenUpConductor();
  return true;
}

bool RedactConnection(const NcDbObjectIdArray& elems, const NcDbObjectIdArray& selected) {
  if (elems.empty()) return false;
  CTemporaryResourceOverride resources(ShellResourceModule());
  auto dlg = std::make_unique<CInsertConnectionDialog>();
  ncutPrintf(L"\nВыбрано %d соединений", static_cast<int>(elems.size()));
  dlg->m_aElemIds = elems;
  dlg->m_aPrimitiveIds = selected;
  dlg->m_bGroupEdit = 1;
  dlg->m_bEdit = 1;
  NcDbObjectId first = elems.front();
  dlg->ReadElemData(first, selected.empty() ? first : selected.front(), true);
  if (dlg->m_bLengthFromDrawing && IsEntity(first))
    dlg->m_dLength = GetConnectionDialogServices().MeasureLepLength(first, dlg->m_dAllowanceAbs, dlg->m_dAllowanceRel);
  ads_name self = {0, 0}, pe = {0, 0};
  ncdbGetAdsName(self, first);
  if (!GetElemEName(first, L"KVE_CONDITION", 334, pe) || !IsValidEName(pe)) ads_name_set(self, pe);
  ads_name_set(pe, dlg->m_Lep.SeparatePe);
  if (ads_name_equal(pe, self) && dlg->m_Lep.PePlacement == 40) dlg->m_Lep.PePlacement = 0;
  dlg->m_bRestrictPoles = 0;
  return dlg->DoModal() == IDOK;
}
