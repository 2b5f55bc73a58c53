#include "reports/journals/LoadTableRows.h"

#include <cmath>

#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "shell/NumberTexts.h"

namespace {

constexpr const wchar_t* kPhaseCaption[3] = {L"По L1(L+)", L"По L2(L-)", L"По L3"};

const wchar_t* Or(const wchar_t* text) { return text ? text : L""; }

CString Adaptive(double v) { return FormatDouble(v, GetDecimalCount(v)); }
CString Fixed(double v, int decimals) { return FormatDouble(v, decimals); }

// Whether three phase powers differ by more than the threshold; with orEqual a difference equal to it counts.
bool PhasesDiffer(const double p[3], double threshold, bool orEqual) {
  const double d[3] = {std::fabs(p[0] - p[1]), std::fabs(p[1] - p[2]), std::fabs(p[2] - p[0])};
  for (double x : d)
    if (orEqual ? x >= threshold : x > threshold) return true;
  return false;
}

// cos φ, tg φ and the demand coefficient of a total, each only when its installed active power counts.
void SetRatios(LoadTableRow& row, double pInst, double qInst, double pCalc, int tanDecimals = 2, bool demand = true) {
  if (pInst <= 1e-6) return;
  const double tan = qInst / pInst;
  row.values[7] = Fixed(std::cos(std::atan(tan)), 2);
  row.values[8] = Fixed(tan, tanDecimals);
  if (demand) row.values[14] = Fixed(pCalc / pInst, 2);
}

void SetCalculated(LoadTableRow& row, double p, double q, double s) {
  row.values[15] = Adaptive(p);
  row.values[16] = Adaptive(q);
  row.values[17] = Adaptive(s);
}

LoadTableRow& NewRow(LoadTableRows& rows, const CString& text, bool wrapped = false) {
  rows.emplace_back();
  rows.back().text = text;
  rows.back().bWrapped = wrapped;
  return rows.back();
}

CString GroupName(const LoadGroupRec& g) { return Or(g.pszKey); }

// A group shown without its subgroups: its only subgroup takes receivers of any type.
bool ShownWithSubgroups(const LoadGroupRec& g) {
  return !(g.subgroups && !g.subgroups->next && GroupName(*g.subgroups) == L"любого типа");
}

CString GroupTitle(const LoadGroupRec& g, const LoadTableSettings& s) {
  CString title;
  if (g.bOwnBuildData && s.bShowStructureApplicability == 1)
    title.Format(L"Группа \"%s\" применительно к группе, п/группе и профилю сооружения \"%s\" \"%s\" \"%s\"",
                 Or(g.pszKey), Or(g.pszBuildGroup), Or(g.pszBuildSubgroup), Or(g.pszBuildProfil));
  else
    title.Format(L"Группа \"%s\"", Or(g.pszKey));
  return title;
}

void AddSubgroup(const LoadGroupRec& sub, const LoadTableSettings& s, LoadTableRows& rows) {
  CString text;
  text.Format(L"Подгруппа \"%s\"", Or(sub.pszKey));
  LoadTableRow& row = NewRow(rows, text, true);
  row.values[3] = FormatInt(sub.nCount);
  row.values[5] = Adaptive(sub.dPInst[kTotal]);
  if (sub.nCalcMethod == 1) {
    row.values[6] = Fixed(sub.dKi[0], 3);
    row.values[9] = Adaptive(sub.dPAvg);
    row.values[10] = Adaptive(sub.dQAvg);
  }
  row.values[7] = Fixed(sub.dCosInst, 2);
  if (!IsUnset(sub.dTanInst)) row.values[8] = Fixed(sub.dTanInst, 2);
  if (sub.nCalcMethod == 0) row.values[14] = Fixed(sub.dKEffective, 3);
  // Phase rows only when a difference exceeds the threshold.
  const double p[3] = {sub.dPCalc[2], sub.dPCalc[3], sub.dPCalc[4]};
  if (!PhasesDiffer(p, sub.dSCalc[0] * s.dGroupImbalancePercent / 100, false)) return;
  for (int i = 0; i < 3; ++i) {
    if (sub.nPhaseCount[i] <= 0) continue;
    NewRow(rows, kPhaseCaption[i]).values[5] = Adaptive(sub.dPInst[kPhaseA + i]);
  }
}

void AddGroup(const LoadGroupRec& g, const LoadTableSettings& s, LoadTableRows& rows) {
  const bool withSubgroups = ShownWithSubgroups(g);
  const CString title = GroupTitle(g, s);
  if (withSubgroups) {
    NewRow(rows, title, true);
    for (const LoadGroupRec* sub = g.subgroups; sub; sub = sub->next) AddSubgroup(*sub, s, rows);
  }
  CString total = title;
  if (withSubgroups) total.Format(L"ИТОГО по группе \"%s\"", Or(g.pszKey));
  LoadTableRow& row = NewRow(rows, total, true);
  row.values[3] = FormatInt(g.nCount);
  row.values[14] = Fixed(g.dKEffective, 3);
  row.values[5] = Adaptive(g.dPInst[kTotal]);
  if (g.nCalcMethod == 1) {
    if (!IsUnset(g.dKi[0])) row.values[6] = Fixed(g.dKi[0], 3);
    row.values[9] = Adaptive(g.dPAvg);
    row.values[10] = Adaptive(g.dQAvg);
    row.values[11] = Fixed(g.dSumSq[0], 1);
    row.values[12] = Fixed(g.dNEffective, 1);
    row.values[13] = Fixed(g.dKDesign, 3);
  }
  row.values[15] = Adaptive(g.dPCalc[0]);
  row.values[16] = Adaptive(g.dQCalc[0]);
  row.values[7] = IsUnset(g.dCosInst) ? CString(L"-") : Fixed(g.dCosInst, 2);
  row.values[8] = IsUnset(g.dTanInst) ? CString(L"-") : Fixed(g.dTanInst, 2);
  row.values[17] = Adaptive(g.dSCalc[0]);
  // Phase rows unless every difference stays below the threshold (an equal one writes them).
  const double p[3] = {g.dPCalc[2], g.dPCalc[3], g.dPCalc[4]};
  if (!PhasesDiffer(p, g.dSCalc[0] * s.dGroupImbalancePercent / 100, true)) return;
  for (int i = 0; i < 3; ++i) {
    if (g.nPhaseCount[i] == 0) continue;
    LoadTableRow& phase = NewRow(rows, kPhaseCaption[i]);
    phase.values[3] = FormatInt(g.nPhaseCount[i]);
    phase.values[5] = Adaptive(g.dPInst[kPhaseA + i]);
    SetCalculated(phase, g.dPCalc[2 + i], g.dQCalc[2 + i], g.dSCalc[2 + i]);
  }
}

// A text of the structure's KVE_CONDITION record, from its owner (KVE_WHAT 335) when its own is empty.
CString StructureText(const ads_name elem, const ads_name owner, int code) {
  CString text;
  GetElemString(elem, L"KVE_CONDITION", code, text);
  if (text.IsEmpty()) GetElemString(owner, L"KVE_CONDITION", code, text);
  return text;
}

void AddStructure(const LoadItemRec& b, LoadTableRows& rows) {
  ads_name owner = {b.elem[0], b.elem[1]};
  ads_name named = {0, 0};
  if (GetENameFromExtDic(b.elem, L"KVE_WHAT", 335, named) && IsValidEName(named) && !IsEqualEName(named, b.elem))
    owner[0] = named[0], owner[1] = named[1];
  LoadTableRow& row = NewRow(rows, StructureText(b.elem, owner, 302), true);
  row.values[5] = Adaptive(b.dPInst[0]);
  SetRatios(row, b.dPInst[0], b.dQInst[0], b.dPCalc[0]);
  SetCalculated(row, b.dPCalc[0], b.dQCalc[0], std::hypot(b.dPCalc[0], b.dQCalc[0]));
  NewRow(rows, L"То же с учётом Кучастия в максимуме");
  CString text;
  text.Format(L"Применительно к \"%s\", \"%s\", \"%s\"", StructureText(b.elem, owner, 306).GetString(),
              StructureText(b.elem, owner, 307).GetString(), StructureText(b.elem, owner, 308).GetString());
  LoadTableRow& part = NewRow(rows, text, true);
  const double k = b.dK51;
  part.values[14] = Fixed(k, 2);
  const double p = b.dPCalc[0] * k, q = b.dQCalc[0] * k;
  SetCalculated(part, p, q, std::hypot(p, q));
}

void AddNodeTotals(const LoadNode& n, const LoadTableSettings& s, bool workbook, LoadTableRows& rows) {
  const double calc[3] = {n.dPCalc[kNodeA], n.dPCalc[kNodeB], n.dPCalc[kNodeC]};
  const bool phaseRows = PhasesDiffer(calc, n.dSCalc[kNodeTotal] * s.dNodeImbalancePercent / 100, true);
  const bool present[3] = {n.bLinkA, n.bLinkB, n.bLinkC};
  if (n.groups) {
    LoadTableRow& row = NewRow(rows, L"ИТОГО по групповым нагрузкам");
    row.values[5] = Adaptive(n.dPGroupInst[0]);
    SetRatios(row, n.dPGroupInst[0], n.dQGroupInst[0], n.dPGroup[0]);
    SetCalculated(row, n.dPGroup[0], n.dQGroup[0], std::hypot(n.dPGroup[0], n.dQGroup[0]));
    for (int i = 0; phaseRows && i < 3; ++i) {
      if (!present[i]) continue;
      LoadTableRow& phase = NewRow(rows, kPhaseCaption[i]);
      phase.values[5] = Adaptive(n.dPGroupInst[1 + i]);
      SetCalculated(phase, n.dPGroup[1 + i], n.dQGroup[1 + i], n.dSGroup[1 + i]);
    }
  }
  if (n.buildings) {
    NewRow(rows, L"Сооружения (встроенные помещения)");
    for (const LoadItemRec* b = n.buildings; b; b = b->next) AddStructure(*b, rows);
  }
  CString heading = L"ИТОГО ПО УЗЛУ ";
  if (workbook) heading += Or(n.pszDesignation);
  NewRow(rows, heading);
  LoadTableRow& sum = NewRow(rows, L"По сумме фазных мощностей ");
  sum.values[5] = Adaptive(n.dPInst[kNodeTotal]);
  SetRatios(sum, n.dPInst[kNodeTotal], n.dQInst[kNodeTotal], 0, workbook ? 3 : 2, false);
  SetCalculated(sum, n.dPCalc[kNodeTotal], n.dQCalc[kNodeTotal], n.dSCalc[kNodeTotal]);
  LoadTableRow& max = NewRow(rows, L"По максимально загруженной фазе ");
  SetCalculated(max, n.dPCalc[kNodeEq], n.dQCalc[kNodeEq], n.dSCalc[kNodeEq]);
  max.values[18] = Adaptive(n.dICalc[1]);
  for (int i = 0; phaseRows && i < 3; ++i) {
    if (!present[i]) continue;
    LoadTableRow& phase = NewRow(rows, kPhaseCaption[i]);
    phase.values[5] = Adaptive(n.dPInst[kNodeA + i]);
    SetRatios(phase, n.dPInst[kNodeA + i], n.dQInst[kNodeA + i], 0, 2, false);
    SetCalculated(phase, n.dPCalc[kNodeA + i], n.dQCalc[kNodeA + i], n.dSCalc[kNodeA + i]);
    phase.values[18] = Adaptive(n.dICalc[2 + i]);
  }
}

}  // namespace

LoadTableSettings& GetLoadTableSettings() {
  static LoadTableSettings settings;
  return settings;
}

CDistribDevicePlaces::CDistribDevicePlaces(const resbuf* devices) {
  for (const resbuf* d = devices; d; d = d->rbnext) {
    NcGePoint3d lo, hi;
    if (d->restype != RTENAME || !GetEntExtents(d->resval.rlname, lo, hi)) continue;
    Place p{{0, 0}, lo.x, lo.y, hi.x, hi.y};
    ads_name_set(d->resval.rlname, p.device);
    m_places.push_back(p);
  }
}

CString CDistribDevicePlaces::Enclosing(const ads_name node) const {
  NcGePoint3d lo, hi;
  if (!GetEntExtents(node, lo, hi)) return CString();
  for (const Place& p : m_places) {
    if (lo.x >= p.x0 && lo.y >= p.y0 && p.x1 >= hi.x && p.y1 >= hi.y) {
      CString name;
      GetElemString(p.device, L"KVE_DRAW", 2, name);
      return name;
    }
  }
  return CString();
}

void BuildLoadNodeRows(const LoadNode& node, const CString& device, const LoadTableSettings& settings,
                       bool workbook, LoadTableRows& rows) {
  CString deviceText;
  if (!device.IsEmpty()) deviceText.Format(L", РУ \"%s\"", device.GetString());
  CString heading;
  heading.Format(L"%s \"%s\" %s", node.szWhat6, Or(node.pszDesignation), deviceText.GetString());
  NewRow(rows, heading).bHeading = true;
  for (const LoadGroupRec* g = node.groups; g; g = g->next) AddGroup(*g, settings, rows);
  AddNodeTotals(node, settings, workbook, rows);
  for (int i = 0; i < 2; ++i) rows.emplace_back().bBlank = true;
}
