#include "lighting/calculation/PointCalcCommands.h"

#include <bit>
#include <cstdint>
#include <vector>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextStyles.h"
#include "lighting/calculation/CalcZoneRecords.h"
#include "lighting/calculation/PointCalcConditionDialog.h"
#include "lighting/calculation/PointCalcLists.h"
#include "lighting/calculation/PointCalcVariants.h"
#include "lighting/calculation/PointCalcZone.h"
#include "lighting/calculation/RoomGeometry.h"
#include "lighting/photometry/curves/CurveFlags.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcEdSelection.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

const wchar_t kLightPref[] = L"KV_LIGHT_PREF";

// A preference of KV_LIGHT_PREF as it was read. One the dialog leaves as it was is not written again: the
// record would hold the same value, and the drawing stays unchanged for the lists found before the dialog.
struct StoredPref {
  int code;
  bool read;
  double was;
  void Store(double value) const {
    if (!read || std::bit_cast<std::uint64_t>(value) != std::bit_cast<std::uint64_t>(was))
      ModRealInRootDic(kLightPref, code, value);
  }
};

}  // namespace

void CalcByPtMethodInPoint() {
  ResetCurveReaderFlags();
  CalcByPtMethod();
}

void CalcByPtMethodInPoints() {
  ResetCurveReaderFlags();
  CalcByPtMethod();
}

void CalcByPtMethod() {
  CTemporaryResourceOverride resources;
  CPointCalcConditionDialog dlg;
  dlg.m_nLuminaires = 0;
  dlg.m_nPoints = 1;
  dlg.m_nPlane = 0;
  const StoredPref heightPref{48, GetRealFromRootDic(kLightPref, 48, dlg.m_dTextHeight), dlg.m_dTextHeight};
  const StoredPref thresholdPref{42, GetRealFromRootDic(kLightPref, 42, dlg.m_dThreshold), dlg.m_dThreshold};
  CIllumTextReader textReader;
  CElemListBatch lists = PointCalcLists(textReader);
  ChainGuard interior{PointCalcElems(lists, GroupFilter(L"Интерьер"))};
  const double units = IsMillimetreDrawing() ? 1000.0 : 1.0;

  AfxMessageBox(L"Укажите расчётные зоны", MB_OK);
  ads_name ss;
  if (ncedSSGet(nullptr, nullptr, nullptr, nullptr, ss) != RTNORM) {
    AfxMessageBox(L"Не указаны примитивы", MB_OK);
    return;
  }
  // The selected zones on visible layers: listed first whatever their layers, then those whose entity (the
  // zone, or the element it is stored in) is on a visible layer, as the list of visible elements gives them;
  // the layers of the few zones are looked up, not those of every entity selected.
  ChainGuard zoneList{lists.List(ss, true, KindFilter(kCalcZoneKind))};
  ncedSSFree(ss);
  std::vector<NcDbObjectId> zones;
  for (const resbuf* z = zoneList.head; z; z = z->rbnext) {
    CString layer;
    GetEntLayerName(layer, ZoneGeometry(ListedId(z)));
    if (IsLayerVisible(layer)) zones.push_back(ListedId(z));
  }
  if (zones.empty()) {
    AfxMessageBox(L"Не указаны расчётные зоны", MB_OK);
    return;
  }

  ZoneTexts read;
  dlg.m_variants = ZoneVariants(zones, lists, textReader, read);
  dlg.m_bVariantsExist = !dlg.m_variants.empty();
  dlg.m_nLuminaires = 0;
  dlg.m_nMode = 0;
  if (dlg.DoModal() != IDOK) return;
  heightPref.Store(dlg.m_dTextHeight);
  thresholdPref.Store(dlg.m_dThreshold);

  if (dlg.m_nMode == 1) {
    CString layer;
    for (NcDbObjectId zone : zones) read.Delete(ZoneGeometry(zone), dlg.m_sVariant, layer, lists);
    return;
  }
  if (dlg.m_nPoints == 0) zones.resize(1);
  const double height = dlg.m_dTextHeight == 0.0 ? GetTextHeight() : dlg.m_dTextHeight;
  LumGuard forAll;
  if (dlg.m_nLuminaires == 3)
    forAll.head =
        PickedLuminaires(L"Укажите светильники, которые необходимо учесть в расчёте освещённости выбранных зон");
  const InteriorShapes shapes = ReadInteriorShapes(interior.head);
  for (NcDbObjectId zone : zones)
    if (CalcPointZone(zone, dlg, forAll.head, shapes, units, height, lists, read) == ZoneEnd::stop) break;
}
