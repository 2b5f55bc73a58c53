/*
 * Creates a time-current chart in the drawing and edits an existing one, both through the same
 * dialog. Creation appends the new object, closes it and then fills its element records by object
 * id. The edit copies the chart into the dialog, closes it, lets the user pick devices between
 * dialog rounds, and reopens it to store the result and recompute curves and labels. Axis values
 * live both in the object and in its KVE_CONSTRUCTION record, so both commands write both places.
 */
#include "calculations/protection/charts/SelectivityChartCommands.h"

#include <algorithm>

#include "calculations/protection/charts/CurveNetDialogs.h"
#include "calculations/protection/charts/GraphCurves.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbEntList.h"
#include "scheme/SelectElems.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

const wchar_t* const kDevice = L"Аппарат защиты и управления";

// KVE_CONSTRUCTION of the chart element: the axis values the element records keep beside the object.
void WriteConstruction(NcDbObjectId chart, const CCommutCurveNetPropDialog& d, bool withBase) {
  const wchar_t* rec = L"KVE_CONSTRUCTION";
  const struct {
    int code;
    double value;
  } reals[] = {{39, d.IMin}, {40, d.IMax}, {41, d.TMin}, {42, d.TMax}, {45, d.XScale}, {46, d.YScale},
               {47, d.TextHeight}};
  for (const auto& r : reals) ModRealInExtDic(chart, rec, r.code, r.value);
  // Only the edit asks for the base current; a newly inserted chart gets no code 49 here.
  if (withBase) ModRealInExtDic(chart, rec, 49, d.BaseCurrent);
  ModIntInExtDic(chart, rec, 60, d.XScaleKind);
  ModIntInExtDic(chart, rec, 61, d.YScaleKind);
  ModIntInExtDic(chart, rec, 62, d.XDigitisation);
}

}  // namespace

void InsertGraphNet() {
  CTemporaryResourceOverride resources;
  CCommutCurveNetPropDialog d;
  // Axes the chart cannot draw are refused in the dialog, with what was typed kept.
  d.CheckAxes = true;
  if (d.DoModal() != IDOK) return;
  NcGePoint3d origin;
  // Both prompts come before the object is allocated, so cancelling either one leaves nothing to
  // release.
  if (GetPointInputFrom(nullptr, L"\nТОЧКА НАЧАЛА КООРДИНАТ-->", 0, origin) != RTNORM) return;
  auto* chart = new ZT_SelectivityGraph();
  chart->Origin = origin;
  d.ToGraph(*chart);
  chart->TextWidthFactor = 0.8;
  // Once appended, the chart belongs to the database and is closed, not deleted; if the append
  // fails it still belongs to this function.
  if (!AppendToModelSpace(chart)) {
    delete chart;
    return;
  }
  const NcDbObjectId id = chart->objectId();
  chart->close();
  CreateDefaultElemRec(id, L"KVE_WHAT");
  CreateDefaultElemRec(id, L"KVE_CONSTRUCTION");
  ModStringInExtDic(id, L"KVE_WHAT", 1, L"Элемент графиков");
  ModStringInExtDic(id, L"KVE_WHAT", 2, L"Элемент графиков");
  ModStringInExtDic(id, L"KVE_WHAT", 4, L"Сетка время-токовой зоны");
  ModStringInExtDic(id, L"KVE_CONSTRUCTION", 1, d.Name.GetString());
  WriteConstruction(id, d, false);
}

void GetSelectedCommuts(const ads_name chartName) {
  CTemporaryResourceOverride resources;
  NcDbObjectId id;
  if (!ENameToId(chartName, id)) return;
  CCommutCurveNetPropDialog d;
  {
    NcDbObjectPointer<ZT_SelectivityGraph> chart(id, NcDb::kForWrite);
    if (chart.openStatus() != Nc::eOk) return;
    // Devices erased since the last edit leave the chart for good.
    std::erase_if(chart->CurveRecs, [](CommutCurveRec* r) {
      if (r->Device.isValid() && !r->Device.isErased()) return false;
      delete r;
      return true;
    });
    d.FromGraph(*chart.object());
  }
  d.CheckAxes = true;
  // The chart is closed while the dialog is open, so the device's own edit can open the charts it is on.
  std::vector<CommutCurveRec*> added;
  // New records belong to this function until the chart's list takes them over, so each exit
  // before that must free them.
  const auto dropAdded = [&] {
    for (CommutCurveRec* r : added) delete r;
  };
  for (;;) {
    if (d.DoModal() != IDOK) {
      dropAdded();
      return;
    }
    // IDOK with AddRequest set means the dialog closed only to let the user pick a device in the
    // drawing; the loop then shows it again with its values kept.
    if (!d.AddRequest) break;
    ads_name elem, picked;
    CString cls;
    NcDbObjectId device;
    // A pick that fails any of these tests adds nothing, and the dialog simply comes back.
    if (SelectElems(L"КОММУТАТОР", false, nullptr, elem, picked) && GetElemString(elem, L"KVE_WHAT", 2, cls) &&
        cls == kDevice && ENameToId(elem, device)) {
      CommutCurveRec* r = NewCommutCurveRec();
      r->Device = device;
      // The default point 0,0,0 would pass for a real position, so the marker for an unplaced
      // label is set instead.
      r->LowerTextPoint = r->UpperTextPoint = {kLabelNotPlaced, kLabelNotPlaced, kLabelNotPlaced};
      added.push_back(r);
      d.Curves.push_back(r);
    }
  }
  {
    NcDbObjectPointer<ZT_SelectivityGraph> chart(id, NcDb::kForWrite);
    if (chart.openStatus() != Nc::eOk) {
      dropAdded();
      return;
    }
    d.ToGraph(*chart.object());
    // Records the dialog removed are released; the rest move to the dialog's order.
    for (CommutCurveRec* r : chart->CurveRecs)
      if (std::find(d.Curves.begin(), d.Curves.end(), r) == d.Curves.end()) delete r;
    chart->CurveRecs.assign(d.Curves.begin(), d.Curves.end());
    // Curves come before labels, because labels are positioned from the curve points; dwgInFields
    // keeps the same order.
    CalcGraphCurves(*chart.object());
    MakeGraphCurveLabels(*chart.object());
  }
  WriteConstruction(id, d, true);
}
