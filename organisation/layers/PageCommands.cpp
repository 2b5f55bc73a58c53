#include "organisation/layers/PageCommands.h"

#include "drawingdata/Blocks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "marking/LabelEntities.h"
#include "organisation/layers/LayerGroups.h"
#include "organisation/layers/PagesRedactDialogNew.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdSelection.h"
#include "platform/nrx/Resbuf.h"
#include "scheme/SymbolInsert.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

// What a new sheet takes unless the dialog changes it: placement by block at scale 1.
constexpr int kPagePlacementMode = 0;
constexpr double kPageBlockScale = 1.0;

// The field order of a new sheet's attributes (indexes into kPageFields), the document code left out.
constexpr int kNewPageOrder[] = {1, 7, 2, 4, 6, 3, 5, 9, 8, 10, 11};

bool IsElement(NcDbObjectId id) { return HasExtDicRec(id, L"KVE_WHAT"); }

void RecordPage(NcDbObjectId id, const CPagesRedactDialogNew& dlg) {
  CreateDefaultElemRec(id, L"KVE_WHAT");
  SetElemString(id, L"KVE_WHAT", 1, L"Групповой элемент отображения свойств");
  SetElemString(id, L"KVE_WHAT", 2, L"Лист");
  SetElemString(id, L"KVE_WHAT", 4, L"Лист");
  CreateDefaultElemRec(id, L"KVE_DRAW");
  SetElemString(id, L"KVE_DRAW", 1, dlg.m_aFields[kPageDocCode]);
  SetElemString(id, L"KVE_DRAW", 2, dlg.m_aFields[7]);
  SetElemInt(id, L"KVE_DRAW", 61, dlg.m_nPlacementMode);
  CreateDefaultElemRec(id, L"KVE_DRAW1");
  for (int code : {175, 277, 278}) SetElemInt(id, L"KVE_DRAW1", code, 1);
  CreateDefaultElemRec(id, L"KVE_PLOT_PROPERTY");
  const wchar_t* const plot = L"KVE_PLOT_PROPERTY";
  SetElemString(id, plot, 1, dlg.m_sPlotDevice);
  SetElemString(id, plot, 2, dlg.m_sPlotStyle);
  SetElemString(id, plot, 3, dlg.m_sMedia);
  SetElemString(id, plot, 4, dlg.m_sAnnoScale);
  SetElemString(id, plot, 6, dlg.m_sPlotLayerGroup);
  SetElemInt(id, plot, 60, dlg.m_nCarried);
  SetElemInt(id, plot, 61, dlg.m_nNaming);
  auto write = [&](int i) {
    if (kPageFields[i].tag) SetAttText(id, kPageFields[i].tag, dlg.m_aFields[i]);
  };
  for (int i : kNewPageOrder) write(i);
  for (int i = 12; i < kPageFieldCount; ++i) write(i);
}

// The entities the user picks, made plain first when some are elements (with the user's word); false when
// nothing is to be recorded.
bool PickPageEntities(NcDbObjectIdArray& ids) {
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не выбраны примитивы");
    return false;
  }
  std::int32_t count = 0;
  if (ncedSSLength(ss, &count) != RTNORM) {
    ncedSSFree(ss);
    AfxMessageBox(L"Ошибки при возврате количества примитивов");
    return false;
  }
  NcDbObjectIdArray picked;
  bool anyElement = false;
  for (std::int32_t i = 0; i < count; ++i) {
    ads_name ent;
    NcDbObjectId id;
    if (ncedSSName(ss, i, ent) != RTNORM || ncdbGetObjectId(id, ent) != Nc::eOk) continue;
    picked.push_back(id);
    anyElement = anyElement || IsElement(id);
  }
  if (anyElement && AfxMessageBox(L"Некоторые из выделенных элементов имеют статус KV-элемента.\nПродолжить?",
                                  MB_YESNO) != IDYES) {
    ncedSSFree(ss);
    return false;
  }
  for (NcDbObjectId id : picked) {
    if (IsElement(id)) {
      ads_name ent;
      ncdbGetAdsName(ent, id);
      EraseElemMarkingEntities(ent);
      DelElemRecs(id);
    }
    ids.push_back(id);
  }
  ncedSSFree(ss);
  return true;
}

}  // namespace

int InsertPageElements(NcDbObjectIdArray& ids) {
  CTemporaryResourceOverride resources;
  CPagesRedactDialogNew dlg;
  dlg.m_bOnePage = 1;
  dlg.m_bEdit = 0;
  dlg.m_nPlacementMode = kPagePlacementMode;
  dlg.m_dBlockScale = kPageBlockScale;
  dlg.m_sAnnoScale = L"1:100";
  dlg.m_sPurpose = L"Групповой элемент отображения свойств";
  dlg.m_sGroup = L"Лист";
  dlg.m_sKind = L"Лист";
  if (dlg.DoModal() != IDOK) return 0;
  const CString layer = GetElemGroupLayerName(dlg.m_sLayerGroup, L"Справочные записи");
  if (ids.empty()) {
    if (dlg.m_nPlacementMode == 0) {
      double point[3] = {0, 0, 0};
      double scale[3] = {dlg.m_dBlockScale, dlg.m_dBlockScale, dlg.m_dBlockScale};
      ads_name placed = {0, 0};
      NcDbObjectId id;
      if (!InsertCondImageBlock(dlg.m_sBlockName, dlg.m_sBlockFile, true, true, point, 0.0, scale, layer, placed) ||
          ncdbGetObjectId(id, placed) != Nc::eOk || id.isNull())
        return 0;
      ids.push_back(id);
    } else if (dlg.m_nPlacementMode == 9) {
      if (!PickPageEntities(ids)) return 0;
    }
  }
  for (NcDbObjectId id : ids) RecordPage(id, dlg);
  return 1;
}

void RedactPage(const NcDbObjectIdArray& pages, ads_name first) {
  if (pages.empty()) return;
  CTemporaryResourceOverride resources;
  CPagesRedactDialogNew dlg;
  dlg.ReadElemData(pages.front(), pages.front());
  if (pages.size() > 1) {
    ads_name name = {0, 0};
    ncdbGetAdsName(name, pages.front());
    first[0] = name[0], first[1] = name[1];
    dlg.m_bOnePage = 0;
  } else {
    dlg.m_bOnePage = 1;
  }
  dlg.m_aElemIds = {pages.front()};
  dlg.m_aPrimitiveIds = {pages.front()};
  dlg.m_bEdit = 1;
  if (dlg.DoModal() != IDOK) return;
  for (NcDbObjectId page : pages) {
    dlg.WriteElemData(page, page);
    UpdateElemMarking(page, L"");
  }
}

void InsertPage() {
  NcDbObjectIdArray ids;
  InsertPageElements(ids);
}

void ChangePage() {
  resbuf* filter = ncutBuildList(RTDXF0, L"ZT_PAGE", RTNONE);
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, filter, ss) == RTNORM) {
    // Sheets are block references: nothing passes the filter, and what would is only listed.
    NcDbObjectIdArray ids;
    std::int32_t count = 0;
    ncedSSLength(ss, &count);
    for (std::int32_t i = 0; i < count; ++i) {
      ads_name ent;
      NcDbObjectId id;
      if (ncedSSName(ss, i, ent) == RTNORM && ncdbGetObjectId(id, ent) == Nc::eOk) ids.push_back(id);
    }
    ncedSSFree(ss);
  }
  ncutRelRb(filter);
}
