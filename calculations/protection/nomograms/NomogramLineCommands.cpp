// Making a nomogram line element of a picked polyline, and its editor.
#include "calculations/protection/nomograms/NomogramLine.h"

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/LabelOwner.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "elements/insertion/InsertionServices.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdEditor.h"
#include "platform/win/WinUser.h"
#include "scheme/SchemeEditServices.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

const wchar_t* const kKeep = L"Не изменять";

// A lightweight polyline picked at "ЛИНИЯ-->"; false when the user gives up.
bool PickPolyline(ads_name ent) {
  for (;;) {
    ads_point pt;
    if (ncedEntSel(L"ЛИНИЯ-->", ent, pt) != RTNORM) {
      if (AfxMessageBox(L"Не удалось указать примитив. Повторить?", MB_YESNO) == IDYES) continue;
      return false;
    }
    if (NcDbObjectPointer<NcDbPolyline>(IdFromEName(ent), NcDb::kForRead).openStatus() == Nc::eOk) return true;
    if (AfxMessageBox(L"Не удалось указать полилинию. Повторить?", MB_YESNO) != IDYES) return false;
  }
}

void WriteLineData(const ads_name ent, const CNomogramLineDialog& dlg) {
  const NcDbObjectId id = IdFromEName(ent);
  ModRealInExtDic(ent, L"KVE_CONDITION", 39, dlg.m_dParameter);
  ModStringInExtDic(ent, L"KVE_DRAW", 3, dlg.m_strLayer);
  MoveEntToLayer(ent, dlg.m_strLayer);
  WriteNomogramLineLabelSettings(id, dlg.m_label);
  WriteNomogramLinePlacement(id, dlg.m_placement);
  UpdateElemMarking(ent, kKeep);
}

}  // namespace

void InsertNomorgammLine() {
  CTemporaryResourceOverride resources;
  ads_name ent;
  if (!PickPolyline(ent)) return;
  CNomogramLineDialog dlg;
  dlg.m_placement = NewNomogramLinePlacement();
  if (dlg.DoModal() != IDOK) return;
  if (!GetInsertionServices().GetNewElemLayer(dlg.m_strGroup, L"Элементы", dlg.m_strLayer)) return;
  for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_CONDITION", L"KVE_DRAW", L"KVE_DRAW1"}) CreateDefaultElemRec(ent, rec);
  ModStringInExtDic(ent, L"KVE_WHAT", 1, L"Элемент графиков");
  ModStringInExtDic(ent, L"KVE_WHAT", 2, L"Элемент графиков");
  ModStringInExtDic(ent, L"KVE_WHAT", 4, kNomogramLine);
  WriteLineData(ent, dlg);
}

void RedactNomogramLine(const ads_name elem) {
  CTemporaryResourceOverride resources;
  const NcDbObjectId id = IdFromEName(elem);
  CNomogramLineDialog dlg;
  GetRealFromExtDic(elem, L"KVE_CONDITION", 39, dlg.m_dParameter);
  GetStringFromExtDic(elem, L"KVE_DRAW", 3, dlg.m_strLayer);
  ReadNomogramLineLabelSettings(id, dlg.m_label);
  dlg.m_placement = NewNomogramLinePlacement();
  ReadNomogramLinePlacement(id, dlg.m_placement);
  dlg.m_bMulti = true;
  if (dlg.DoModal() != IDOK) return;
  if (dlg.m_strGroup != kKeep) {
    const wchar_t* category = GetLabelState(elem) == 1 ? L"Ярлыки" : L"Элементы";
    CString layer = dlg.m_strLayer;
    if (!GetInsertionServices().GetNewElemLayer(dlg.m_strGroup, category, layer)) return;
    dlg.m_strLayer = layer;
  }
  WriteLineData(elem, dlg);
}
