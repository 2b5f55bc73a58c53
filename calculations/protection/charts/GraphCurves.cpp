#include "calculations/protection/charts/GraphCurves.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "calculations/protection/charts/GraphPicture.h"
#include "calculations/protection/tcc/TccCurve.h"
#include "calculations/protection/tcc/TripTime.h"
#include "catalogue/DatabaseEx.h"
#include "catalogue/ElemSet.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "elements/commut/CommutElemData.h"
#include "elements/insertion/ElemDatabase.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/SchemeNavigation.h"
#include "shell/NumberTexts.h"

namespace {

// No band edge is sampled at more currents than this.
constexpr std::size_t kMaxMultiples = 10000;

// The device's entity name, when the record names a live one.
bool DeviceName(const CommutCurveRec& r, ads_name& elem) {
  return !r.Device.isNull() && ncdbGetAdsName(elem, r.Device) == Nc::eOk && IsValidEName(elem);
}

// The two abscissas around a pickup current that put a near-vertical step into the curve.
void AddPickupEdge(std::vector<double>& out, double pickup, double base) {
  out.push_back((pickup - 0.0001 * base) / base);
  out.push_back((pickup + 0.0001 * base) / base);
}

// The pickup edge of a release when it is present and its setting and tolerances are known.
void AddReleaseEdge(std::vector<double>& out, const CString& kind, double setting, double low, double upp, bool lower,
                    bool middle, double base) {
  if (kind == L"Нет" || !IsSet(setting) || !IsSet(low) || !IsSet(upp)) return;
  if (middle) low = upp = 0.0;
  AddPickupEdge(out, setting * (lower ? 1.0 - low : 1.0 + upp), base);
}

// A label's box: its text from the baseline start, the chart's text height up.
struct LabelBox {
  double x0, y0, x1, y1;
  // Whether the two boxes overlap or come nearer to each other than the gap.
  bool Meets(const LabelBox& b, double gap) const {
    return x0 < b.x1 + gap && b.x0 < x1 + gap && y0 < b.y1 + gap && b.y0 < y1 + gap;
  }
};

LabelBox BoxAt(const NcGiTextStyle& style, double h, const NcGePoint3d& at, const wchar_t* text) {
  return {at.x, at.y, at.x + style.extents(text).x, at.y + h};
}

// A label a record shows, with its curve: the lower one only when each curve has its own.
struct ShownLabel {
  NcGePoint3d* at;
  const wchar_t* text;
  const std::vector<NcGePoint2d>* curve;
};

std::vector<ShownLabel> ShownLabels(CommutCurveRec& r) {
  std::vector<ShownLabel> out;
  if (r.LabelCount == 1 && r.LowerText[0]) out.push_back({&r.LowerTextPoint, r.LowerText, &r.Lower});
  if (r.UpperText[0]) out.push_back({&r.UpperTextPoint, r.UpperText, &r.Upper});
  return out;
}

// Where a new label may stand, in the order tried: each point of its curve from the first, then steps of a
// line down from the first point as far as the chart's lowest time.
std::vector<NcGePoint3d> LabelPlaces(const ZT_SelectivityGraph& g, const std::vector<NcGePoint2d>& curve,
                                     double step) {
  std::vector<NcGePoint3d> places;
  for (const NcGePoint2d& p : curve) places.push_back({p.x, p.y, 0});
  if (curve.empty() || !(step > 0)) return places;
  const double bottom = std::isfinite(g.YOf(g.TMin)) ? g.YOf(g.TMin) : curve.front().y;
  for (double y = curve.front().y - step; y >= bottom && places.size() < curve.size() + 1000; y -= step)
    places.push_back({curve.front().x, y, 0});
  return places;
}

// The labels the last curve calculation put at their curves' first points go to the first of their places
// (LabelPlaces) where they keep a third of the text height clear of every other text of the chart: the other
// labels, the axes' values and captions and the characteristic currents' captions. One that finds no such
// place stays at the first point. Labels placed before (by the user or an earlier calculation) stay where
// they are.
void PlaceNewLabelsApart(ZT_SelectivityGraph& g) {
  if (std::none_of(g.CurveRecs.begin(), g.CurveRecs.end(), [](const CommutCurveRec* r) { return r->LabelsJustPlaced; }))
    return;
  const NcGiTextStyle style = GraphTextStyle(g);
  const double h = g.TextHeight, gap = h / 3;
  std::vector<LabelBox> taken;
  for (const GraphPart& p : MakeGraphPicture(g, style))
    if (p.kind == GraphPart::kText && p.role != GraphPart::kCurveText)
      taken.push_back(BoxAt(style, h, {p.points[0].x, p.points[0].y, 0}, p.text.c_str()));
  for (CommutCurveRec* r : g.CurveRecs)
    if (!r->LabelsJustPlaced)
      for (const ShownLabel& l : ShownLabels(*r)) taken.push_back(BoxAt(style, h, *l.at, l.text));
  for (CommutCurveRec* r : g.CurveRecs) {
    if (!r->LabelsJustPlaced) continue;
    r->LabelsJustPlaced = false;
    for (const ShownLabel& l : ShownLabels(*r)) {
      for (const NcGePoint3d& at : LabelPlaces(g, *l.curve, h + gap)) {
        const LabelBox box = BoxAt(style, h, at, l.text);
        if (std::none_of(taken.begin(), taken.end(), [&](const LabelBox& b) { return b.Meets(box, gap); })) {
          *l.at = at;
          break;
        }
      }
      taken.push_back(BoxAt(style, h, *l.at, l.text));
    }
  }
}

bool AllUnplaced(const CommutCurveRec& r) {
  for (const NcGePoint3d& p : {r.LowerTextPoint, r.UpperTextPoint})
    if (p.x != kLabelNotPlaced || p.y != kLabelNotPlaced || p.z != kLabelNotPlaced) return false;
  return true;
}

struct Sample {
  double m, t;
};

// One band edge of one device in chart coordinates.
// The device's trip record comes prepared, with its bands, once for both edges (preparing depends only on
// whether the curve is the middle one); each abscissa is then only the zone arithmetic, and the chart shows
// no messages.
struct PreparedTrip {
  CFullTripCatalogData trip;
  TripBands bands;
  TripHolderValues holder;
};

// The room the sampling of a band edge works in, kept from device to device of a computation.
struct SampleRoom {
  std::vector<double> abscissas;
  std::vector<Sample> samples;
};

// The band edge into points (whose room is kept).
void SampleEdge(const ZT_SelectivityGraph& g, const CommutCurveRec& r, const CCommutElemData& data,
                const PreparedTrip& prepared, CDatabaseEx& db, CChartCatalogues& catalogues, int poles, double kt,
                const wchar_t* side, SampleRoom& room, std::vector<NcGePoint2d>& points) {
  points.clear();
  const bool lower = CString(side) == kBandLower, middle = r.MiddleCurve != 0;
  const TccCurveRecord* chain = IsTccFormulaKind(data.LTDName) ? nullptr : catalogues.Chain(db, data, side);
  double base = data.IbnVal;
  if (IsSet(data.I1Val)) base = data.I1Val;
  if (IsSet(data.I1rVal)) base = data.I1rVal;
  // A base current of zero or unset gives no multiples: nothing to sample.
  if (!(base > 0 && IsSet(base))) return;
  BandAbscissas(chain, data, lower, middle, base, g.IMax / base / kt, g.XScaleKind == 1, room.abscissas);

  const TripEdges edges = TripEdgesOf(side, side);
  std::vector<Sample>& samples = room.samples;
  samples.clear();
  for (double m : room.abscissas) {
    double t = 0;
    CString message;
    TripShortfall shortfall;
    if (TripZoneTime(prepared.trip, prepared.bands, chain, prepared.holder, poles, edges, m * base, t, message,
                     shortfall) < 1)
      continue;
    auto at = samples.begin();
    while (at != samples.end() && at->m <= m) ++at;
    samples.insert(at, {m, t});
  }
  for (const Sample& s : samples) {
    const double current = s.m * base * kt;
    // A point the mapping cannot place (log10 of 0 or less) is left out.
    if (!(s.t > 0) || (g.XScaleKind != 1 && !(current > 0))) continue;
    points.push_back({g.XOf(current), g.YOf(s.t)});
  }
}

// RegularMultiples appended to out.
void AppendRegularMultiples(double top, bool linearAxis, std::vector<double>& out) {
  if (!std::isfinite(top)) return;
  std::size_t count = 0;
  for (double m = 1; m <= top && count < kMaxMultiples; ++count) {
    out.push_back(m);
    double step = 0.1;
    if (!linearAxis) {
      step = m < 3 ? 0.1 : 0.5;
      if (m > 5) step = 1;
      if (m > 7) step = 5;
      if (m > 10) step = 10;
      for (double limit = 100; limit <= 100000; limit *= 10)
        if (m > limit) step = limit;
    }
    m += step;
  }
}

}  // namespace

CChartCatalogues::~CChartCatalogues() {
  for (auto& [key, chain] : m_chains) FreePtrList(chain);
  for (auto& [file, db] : m_open) CloseDatabase(db.get());
}

CDatabaseEx* CChartCatalogues::Open(const ads_name elem) {
  CString file;
  GetElemString(elem, L"KVE_WHAT", 308, file);
  const std::wstring key = file.GetString();
  if (auto it = m_open.find(key); it != m_open.end()) return it->second.get();
  auto db = std::make_unique<CDatabaseEx>();
  if (!OpenCatalogDatabase(file, db.get())) return nullptr;
  return (m_open[key] = std::move(db)).get();
}

const TccCurveRecord* CChartCatalogues::Chain(CDatabaseEx& db, const CCommutElemData& data, const wchar_t* side) {
  // Devices come one after another with the same curves: the chain found last is asked first, without a key made.
  for (const ChainEntry* last : m_last)
    if (last && std::get<0>(last->first) == &db && std::get<1>(last->first) == data.LTDName.GetString() &&
        std::get<2>(last->first) == side && std::get<3>(last->first) == data.ContactHeatState.GetString())
      return last->second;
  const ChainEntry& found = Find(db, data, side);
  m_last[m_lastNext] = &found;
  m_lastNext = (m_lastNext + 1) % std::size(m_last);
  return found.second;
}

const CChartCatalogues::ChainEntry& CChartCatalogues::Find(CDatabaseEx& db, const CCommutElemData& data,
                                                           const wchar_t* side) {
  const auto key = std::make_tuple(&db, std::wstring(data.LTDName.GetString()), std::wstring(side),
                                   std::wstring(data.ContactHeatState.GetString()));
  if (auto it = m_chains.find(key); it != m_chains.end()) return *it;
  CString message;
  TccCurveRecord* chain =
      GetCommutTccCurve(&db, data.LTDName, data.Mark, data.IbnVal, data.T1fVal, side, data.ContactHeatState, message);
  return *m_chains.emplace(key, chain).first;
}

std::vector<double> BandAbscissas(const TccCurveRecord* chain, const CCommutElemData& data, bool lower, bool middle,
                                  double base, double top, bool linearAxis) {
  std::vector<double> abscissas;
  BandAbscissas(chain, data, lower, middle, base, top, linearAxis, abscissas);
  return abscissas;
}

void BandAbscissas(const TccCurveRecord* chain, const CCommutElemData& data, bool lower, bool middle, double base,
                   double top, bool linearAxis, std::vector<double>& abscissas) {
  abscissas.clear();
  for (const TccCurveRecord* c = chain; c; c = c->next) {
    if (c->CalcTmCond != 0) continue;
    const bool amperes = CString(c->XFrom) == L"Нет";
    for (double d : c->D)
      if (d != 0) abscissas.push_back(amperes ? d / base : d);
  }
  AddReleaseEdge(abscissas, data.INSTMainBreaker, data.I3MainVal, data.DI3MainLow, data.DI3MainUpp, lower, middle, base);
  AddReleaseEdge(abscissas, data.STDBreaker, data.I2Val, data.DI2Low, data.DI2Upp, lower, middle, base);
  AppendRegularMultiples(top, linearAxis, abscissas);
}

std::vector<double> RegularMultiples(double top, bool linearAxis) {
  std::vector<double> out;
  AppendRegularMultiples(top, linearAxis, out);
  return out;
}

void CalcGraphCurves(ZT_SelectivityGraph& g) {
  CChartCatalogues catalogues;
  CalcGraphCurves(g, catalogues);
}

void CalcGraphCurves(ZT_SelectivityGraph& g, CChartCatalogues& catalogues) {
  int gone = 0;
  SampleRoom room;
  for (CommutCurveRec* r : g.CurveRecs) {
    r->Lower.clear();
    r->Upper.clear();
    ads_name elem;
    // A device erased from the drawing has no band; the others are drawn.
    if (!DeviceName(*r, elem)) {
      ++gone;
      continue;
    }
    CCommutElemData data;
    data.ReadElemData(elem, elem);
    int poles = HasPolusRecs(elem, L'A') + HasPolusRecs(elem, L'B') + HasPolusRecs(elem, L'C');
    if (poles == 0) poles = 1;
    const wchar_t* none = L"Нет";
    if (data.TripBreaker == none && data.LTDBreaker == none && data.STDBreaker == none &&
        data.INSTMainBreaker == none && data.INSTRezBreaker == none)
      continue;
    const double kt = data.TransformRatio == 0 ? 1.0 : data.TransformRatio;
    CDatabaseEx* db = catalogues.Open(elem);
    if (!db) continue;
    PreparedTrip prepared{CFullTripCatalogData(static_cast<const CFullTripCatalogData&>(data)), {},
                          HolderValuesOf(data, elem)};
    BOOL show = FALSE;
    CString message;
    const bool middle = r->MiddleCurve != 0;
    prepared.bands = PrepareTripBands(prepared.trip, prepared.holder, !middle, !middle, show, message);
    SampleEdge(g, *r, data, prepared, *db, catalogues, poles, kt, kBandUpper, room, r->Upper);
    SampleEdge(g, *r, data, prepared, *db, catalogues, poles, kt, kBandLower, room, r->Lower);
    if (AllUnplaced(*r)) {
      if (!r->Lower.empty()) r->LowerTextPoint = {r->Lower.front().x, r->Lower.front().y, 0};
      if (!r->Upper.empty()) r->UpperTextPoint = {r->Upper.front().x, r->Upper.front().y, 0};
      r->LabelsJustPlaced = true;
    }
  }
  if (gone > 0)
    ncutPrintf(L"\nАппаратов графика, удалённых из чертежа: %d; их время-токовые зоны не построены", gone);
}

void MakeGraphCurveLabels(ZT_SelectivityGraph& g) {
  for (CommutCurveRec* r : g.CurveRecs) {
    ads_name elem;
    if (!DeviceName(*r, elem)) continue;
    CString designation, mark;
    GetElemString(elem, L"KVE_DRAW", 2, designation);
    GetElemString(elem, L"KVE_WHAT", 303, mark);
    double i1 = 2 * kUnsetBoundary, i1r = 2 * kUnsetBoundary;  // missing counts as unset
    {
      const CElemRecordRead ltd(r->Device, L"KVE_COMMUTREC_LTD");
      ltd.GetReal(40, i1);
      ltd.GetReal(45, i1r);
    }
    CString parts = r->ShowDesignation ? designation : CString();
    if (r->ShowMark) parts += L" " + mark;
    if (r->ShowLTDCurrent) {
      CString current;
      if (IsSet(i1r)) current.Format(L" I1r=%sА", FormatDouble(i1r, 2).GetString());
      else if (IsSet(i1)) current.Format(L" I1=%sА", FormatDouble(i1, 2).GetString());
      parts += current;
    }
    CopyToField(r->LowerText, (parts + L" " + r->LowerAttribute).GetString());
    CopyToField(r->UpperText, (parts + L" " + r->UpperAttribute).GetString());
  }
  PlaceNewLabelsApart(g);
}
