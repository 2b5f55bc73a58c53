#include "reports/journals/LoadTableRows.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cwchar>
#include <string_view>

#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "shell/NumberTexts.h"
#include "shell/NumberTextsInPlace.h"

using namespace std::string_view_literals;

namespace {

constexpr std::wstring_view kPhaseCaption[3] = {L"По L1(L+)"sv, L"По L2(L-)"sv, L"По L3"sv};

const wchar_t* Or(const wchar_t* text) { return text ? text : L""; }

// A value with the decimals its size gives it.
void Adaptive(LoadTableRow& row, int n, double v) { row.SetAdaptive(n, v); }
template <int kDecimals>
void Fixed(LoadTableRow& row, int n, double v) {
  row.SetFixed<kDecimals>(n, v);
}
void Fixed(LoadTableRow& row, int n, double v, int decimals) { row.SetNumber(n, v, decimals); }
// Fixed decimals, or "-" for an unset value.
template <int kDecimals>
void FixedOrDash(LoadTableRow& row, int n, double v) {
  if (IsUnset(v)) row.SetText(n, L"-"sv);
  else Fixed<kDecimals>(row, n, v);
}
// A count, as "%d" prints it.
void Count(LoadTableRow& row, int n, int count) { row.SetFixed<0>(n, count); }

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
  Fixed<2>(row, 7, std::cos(std::atan(tan)));
  Fixed(row, 8, tan, tanDecimals);
  if (demand) Fixed<2>(row, 14, pCalc / pInst);
}

void SetCalculated(LoadTableRow& row, double p, double q, double s) {
  Adaptive(row, 15, p);
  Adaptive(row, 16, q);
  Adaptive(row, 17, s);
}

LoadTableRow& NewRow(LoadTableRows& rows, bool wrapped = false) {
  LoadTableRow& row = rows.Add();
  row.bWrapped = wrapped;
  return row;
}

// A row titled by a literal.
LoadTableRow& NewRow(LoadTableRows& rows, std::wstring_view literal, bool wrapped = false) {
  LoadTableRow& row = NewRow(rows, wrapped);
  row.SetConstantText(literal);
  return row;
}

// A group shown without its subgroups: its only subgroup takes receivers of any type.
bool ShownWithSubgroups(const LoadGroupRec& g) {
  return !(g.subgroups && !g.subgroups->next && std::wcscmp(Or(g.subgroups->pszKey), L"любого типа") == 0);
}

// Whether the group names a group, subgroup or profile of structures to apply to: with none of the three the
// applicability says nothing.
bool NamesStructure(const LoadGroupRec& g) {
  return *Or(g.pszBuildGroup) || *Or(g.pszBuildSubgroup) || *Or(g.pszBuildProfil);
}

// key is the group's, read once for both of its titles.
void GroupTitle(LoadTableRow& row, const LoadGroupRec& g, std::wstring_view key, const LoadTableSettings& s) {
  if (g.bOwnBuildData && s.bShowStructureApplicability == 1 && NamesStructure(g))
    row.SetText(L"Группа \""sv, key, L"\" применительно к группе, п/группе и профилю сооружения \""sv,
                 Or(g.pszBuildGroup), L"\" \""sv, Or(g.pszBuildSubgroup), L"\" \""sv, Or(g.pszBuildProfil), L"\""sv);
  else
    row.SetText(L"Группа \""sv, key, L"\""sv);
}

// The rated power of one receiver when every receiver of the rows' loads has the same: a load's installed
// power over its count of identical receivers; loads counted apart take no part.
class UnitPower {
 public:
  void Add(const LoadItemRec* items) {
    for (; items; items = items->next) {
      const int count = items->bExcluded ? 0 : items->nCount;
      if (count == 0) continue;
      const double unit = items->dPInst[kTotal] / count;
      if (!m_any) m_unit = unit, m_any = true;
      else if (std::fabs(unit - m_unit) > 1e-9 * std::max(1.0, std::fabs(m_unit))) m_same = false;
    }
  }
  void Write(LoadTableRow& row) const {
    if (m_any && m_same) Adaptive(row, 4, m_unit);
  }

 private:
  bool m_any = false, m_same = true;
  double m_unit = 0.0;
};

void AddSubgroup(const LoadGroupRec& sub, const LoadTableSettings& s, LoadTableRows& rows) {
  LoadTableRow& row = NewRow(rows, true);
  Count(row, 3, sub.nCount);
  UnitPower unit;
  unit.Add(sub.items);
  unit.Write(row);
  Adaptive(row, 5, sub.dPInst[kTotal]);
  if (sub.nCalcMethod == 1) {
    Fixed<3>(row, 6, sub.dKi[0]);
    Adaptive(row, 9, sub.dPAvg);
    Adaptive(row, 10, sub.dQAvg);
  }
  Fixed<2>(row, 7, sub.dCosInst);
  if (!IsUnset(sub.dTanInst)) Fixed<2>(row, 8, sub.dTanInst);
  if (sub.nCalcMethod == 0) Fixed<3>(row, 14, sub.dKEffective);
  row.SetText(L"Подгруппа \""sv, Or(sub.pszKey), L"\""sv);
  // Phase rows only when a difference exceeds the threshold.
  const double p[3] = {sub.dPCalc[2], sub.dPCalc[3], sub.dPCalc[4]};
  if (!PhasesDiffer(p, sub.dSCalc[0] * s.dGroupImbalancePercent / 100, false)) return;
  for (int i = 0; i < 3; ++i) {
    if (sub.nPhaseCount[i] <= 0) continue;
    Adaptive(NewRow(rows, kPhaseCaption[i]), 5, sub.dPInst[kPhaseA + i]);
  }
}

void AddGroup(const LoadGroupRec& g, const LoadTableSettings& s, LoadTableRows& rows) {
  const bool withSubgroups = ShownWithSubgroups(g);
  const std::wstring_view key = Or(g.pszKey);
  if (withSubgroups) {
    LoadTableRow& title = NewRow(rows, true);
    GroupTitle(title, g, key, s);
    title.bKeepWithNext = true;
    for (const LoadGroupRec* sub = g.subgroups; sub; sub = sub->next) AddSubgroup(*sub, s, rows);
  }
  LoadTableRow& row = NewRow(rows, true);
  if (withSubgroups) row.SetText(L"ИТОГО по группе \""sv, key, L"\""sv);
  else GroupTitle(row, g, key, s);
  Count(row, 3, g.nCount);
  UnitPower unit;
  for (const LoadGroupRec* sub = g.subgroups; sub; sub = sub->next) unit.Add(sub->items);
  unit.Write(row);
  Fixed<3>(row, 14, g.dKEffective);
  Adaptive(row, 5, g.dPInst[kTotal]);
  if (g.nCalcMethod == 1) {
    if (!IsUnset(g.dKi[0])) Fixed<3>(row, 6, g.dKi[0]);
    Adaptive(row, 9, g.dPAvg);
    Adaptive(row, 10, g.dQAvg);
    Fixed<1>(row, 11, g.dSumSq[0]);
    Fixed<1>(row, 12, g.dNEffective);
    Fixed<3>(row, 13, g.dKDesign);
  }
  Adaptive(row, 15, g.dPCalc[0]);
  Adaptive(row, 16, g.dQCalc[0]);
  FixedOrDash<2>(row, 7, g.dCosInst);
  FixedOrDash<2>(row, 8, g.dTanInst);
  Adaptive(row, 17, g.dSCalc[0]);
  // Phase rows unless every difference stays below the threshold (an equal one writes them).
  const double p[3] = {g.dPCalc[2], g.dPCalc[3], g.dPCalc[4]};
  if (!PhasesDiffer(p, g.dSCalc[0] * s.dGroupImbalancePercent / 100, true)) return;
  for (int i = 0; i < 3; ++i) {
    if (g.nPhaseCount[i] == 0) continue;
    LoadTableRow& phase = NewRow(rows, kPhaseCaption[i]);
    Count(phase, 3, g.nPhaseCount[i]);
    Adaptive(phase, 5, g.dPInst[kPhaseA + i]);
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
  LoadTableRow& row = NewRow(rows, true);
  row.SetText(StructureText(b.elem, owner, 302).view());
  Adaptive(row, 5, b.dPInst[0]);
  SetRatios(row, b.dPInst[0], b.dQInst[0], b.dPCalc[0]);
  SetCalculated(row, b.dPCalc[0], b.dQCalc[0], std::hypot(b.dPCalc[0], b.dQCalc[0]));
  NewRow(rows, L"То же с учётом Кучастия в максимуме"sv).bKeepWithNext = true;
  LoadTableRow& part = NewRow(rows, true);
  part.SetText(L"Применительно к \""sv, StructureText(b.elem, owner, 306).GetString(), L"\", \""sv,
                   StructureText(b.elem, owner, 307).GetString(), L"\", \""sv,
                   StructureText(b.elem, owner, 308).GetString(), L"\""sv);
  const double k = b.dK51;
  Fixed<2>(part, 14, k);
  const double p = b.dPCalc[0] * k, q = b.dQCalc[0] * k;
  SetCalculated(part, p, q, std::hypot(p, q));
}

// designation is the node's, read once for its heading and its totals.
void AddNodeTotals(const LoadNode& n, std::wstring_view designation, const LoadTableSettings& s, bool workbook,
                   LoadTableRows& rows) {
  const double calc[3] = {n.dPCalc[kNodeA], n.dPCalc[kNodeB], n.dPCalc[kNodeC]};
  const bool phaseRows = PhasesDiffer(calc, n.dSCalc[kNodeTotal] * s.dNodeImbalancePercent / 100, true);
  const bool present[3] = {n.bLinkA, n.bLinkB, n.bLinkC};
  if (n.groups) {
    LoadTableRow& row = NewRow(rows, L"ИТОГО по групповым нагрузкам"sv);
    Adaptive(row, 5, n.dPGroupInst[0]);
    SetRatios(row, n.dPGroupInst[0], n.dQGroupInst[0], n.dPGroup[0]);
    SetCalculated(row, n.dPGroup[0], n.dQGroup[0], std::hypot(n.dPGroup[0], n.dQGroup[0]));
    for (int i = 0; phaseRows && i < 3; ++i) {
      if (!present[i]) continue;
      LoadTableRow& phase = NewRow(rows, kPhaseCaption[i]);
      Adaptive(phase, 5, n.dPGroupInst[1 + i]);
      SetCalculated(phase, n.dPGroup[1 + i], n.dQGroup[1 + i], n.dSGroup[1 + i]);
    }
  }
  if (n.buildings) {
    NewRow(rows, L"Сооружения (встроенные помещения)"sv).bKeepWithNext = true;
    for (const LoadItemRec* b = n.buildings; b; b = b->next) AddStructure(*b, rows);
  }
  LoadTableRow& total = NewRow(rows);
  total.SetText(L"ИТОГО ПО УЗЛУ "sv, workbook ? designation : L""sv);
  total.bKeepWithNext = true;
  LoadTableRow& sum = NewRow(rows, L"По сумме фазных мощностей "sv);
  Adaptive(sum, 5, n.dPInst[kNodeTotal]);
  SetRatios(sum, n.dPInst[kNodeTotal], n.dQInst[kNodeTotal], 0, workbook ? 3 : 2, false);
  SetCalculated(sum, n.dPCalc[kNodeTotal], n.dQCalc[kNodeTotal], n.dSCalc[kNodeTotal]);
  LoadTableRow& max = NewRow(rows, L"По максимально загруженной фазе "sv);
  SetCalculated(max, n.dPCalc[kNodeEq], n.dQCalc[kNodeEq], n.dSCalc[kNodeEq]);
  Adaptive(max, 18, n.dICalc[1]);
  for (int i = 0; phaseRows && i < 3; ++i) {
    if (!present[i]) continue;
    LoadTableRow& phase = NewRow(rows, kPhaseCaption[i]);
    Adaptive(phase, 5, n.dPInst[kNodeA + i]);
    SetRatios(phase, n.dPInst[kNodeA + i], n.dQInst[kNodeA + i], 0, 2, false);
    SetCalculated(phase, n.dPCalc[kNodeA + i], n.dQCalc[kNodeA + i], n.dSCalc[kNodeA + i]);
    Adaptive(phase, 18, n.dICalc[2 + i]);
  }
}

}  // namespace

LoadTableSettings& GetLoadTableSettings() {
  static LoadTableSettings settings;
  return settings;
}

std::wstring_view LoadTableRow::Column(int n) const {
  if (n == 2) return {m_owner->m_texts.data() + m_start[2], m_textLength};
  const std::size_t length = m_length[n - 3];
  const std::size_t start =
      length <= LoadTableRows::kValueChars ? m_values + (n - 3) * LoadTableRows::kValueChars : m_start[n];
  return {m_owner->m_texts.data() + start, length};
}

template <int kDecimals>
void LoadTableRow::SetFixed(int n, double value) {
  // The common values in the column's place the row was added with; what needs more than the quick digits
  // goes apart.
  assert(n >= 3 && n <= kColumns);
  wchar_t* const room =
      m_owner->m_texts.data() + m_values + static_cast<std::size_t>(n - 3) * LoadTableRows::kValueChars;
  const NumberTextPlace place = QuickFixedIn<kDecimals>(room, value);
  if (!place.first) return SetNumberApart(n, value, kDecimals);
  m_length[n - 3] = static_cast<std::uint16_t>(place.last - room);
}
template void LoadTableRow::SetFixed<0>(int, double);
template void LoadTableRow::SetFixed<1>(int, double);
template void LoadTableRow::SetFixed<2>(int, double);
template void LoadTableRow::SetFixed<3>(int, double);

void LoadTableRow::SetNumber(int n, double value, int decimals) {
  switch (decimals) {
    case 0: return SetFixed<0>(n, value);
    case 1: return SetFixed<1>(n, value);
    case 2: return SetFixed<2>(n, value);
    case 3: return SetFixed<3>(n, value);
    default: return SetNumberApart(n, value, decimals);
  }
}

void LoadTableRow::SetAdaptive(int n, double value) {
  // The decimals as GetDecimalCount gives them, NaN with the smallest values.
  if (!(value >= 1.0)) return SetFixed<3>(n, value);
  if (value < 10.0) return SetFixed<2>(n, value);
  if (value < 100.0) return SetFixed<1>(n, value);
  SetFixed<0>(n, value);
}

void LoadTableRow::SetNumberApart(int n, double value, int decimals) {
  wchar_t room[kQuickNumberChars];
  if (const NumberTextPlace place = FormatDoubleIn(room, value, decimals); place.first)
    SetText(n, std::wstring_view(place.first, static_cast<std::size_t>(place.last - place.first)));
  else
    SetText(n, FormatDouble(value, decimals).view());
}

void LoadTableRow::SetText(int n, std::wstring_view value) {
  assert(n >= 3 && n <= kColumns && value.size() <= 0xffff);
  m_length[n - 3] = static_cast<std::uint16_t>(value.size());
  if (value.size() <= LoadTableRows::kValueChars) {
    std::copy(value.begin(), value.end(),
              m_owner->m_texts.data() + m_values + static_cast<std::size_t>(n - 3) * LoadTableRows::kValueChars);
    return;
  }
  wchar_t* at = m_owner->Room(value.size());
  std::copy(value.begin(), value.end(), at);
  m_start[n] = static_cast<std::uint32_t>(m_owner->m_used);
  m_owner->m_used += value.size();
}

void LoadTableRows::AddRoom() {
  m_rows.resize(std::max<std::size_t>(2 * m_rows.size(), 64));
  m_capacity = m_rows.size();
  for (LoadTableRow& row : m_rows) row.m_owner = this;
}

void LoadTableRows::Grow(std::size_t chars) {
  m_texts.resize(std::max(2 * m_texts.size(), m_used + chars + kRowValueRoom + 1024));
}

CDistribDevicePlaces::CDistribDevicePlaces(const resbuf* devices) {
  for (const resbuf* d = devices; d; d = d->rbnext) {
    NcGePoint3d lo, hi;
    if (d->restype != RTENAME || !GetEntExtents(d->resval.rlname, lo, hi)) continue;
    m_devices.emplace_back();
    ads_name_set(d->resval.rlname, m_devices.back().name);
    m_boxes.push_back({lo.x, lo.y, hi.x, hi.y});
  }
  m_grid.emplace(m_boxes);
  m_names.resize(m_devices.size());
}

const CString& CDistribDevicePlaces::Enclosing(const ads_name node) const {
  static const CString none;
  NcGePoint3d lo, hi;
  if (!GetEntExtents(node, lo, hi)) return none;
  // A device enclosing the node holds its lower corner; the first of them in order wins.
  m_grid->Near(lo.x, lo.y, lo.x, lo.y, m_near);
  for (std::size_t i : m_near) {
    const CExtentsGrid::Box& p = m_boxes[i];
    if (!(lo.x >= p.x0 && lo.y >= p.y0 && p.x1 >= hi.x && p.y1 >= hi.y)) continue;
    std::optional<CString>& name = m_names[i];
    if (!name) {
      name.emplace();
      GetElemString(m_devices[i].name, L"KVE_DRAW", 2, *name);
    }
    return *name;
  }
  return none;
}

void BuildLoadNodeRows(const LoadNode& node, const CString& device, const LoadTableSettings& settings,
                       bool workbook, LoadTableRows& rows) {
  const std::wstring_view designation = Or(node.pszDesignation);
  LoadTableRow& heading = NewRow(rows);
  if (device.IsEmpty())
    heading.SetText(node.szWhat6, L" \""sv, designation, L"\" "sv);
  else
    heading.SetText(node.szWhat6, L" \""sv, designation, L"\" , РУ \""sv, device.view(), L"\""sv);
  heading.bHeading = heading.bKeepWithNext = true;
  for (const LoadGroupRec* g = node.groups; g; g = g->next) AddGroup(*g, settings, rows);
  AddNodeTotals(node, designation, settings, workbook, rows);
  for (int i = 0; i < 2; ++i) rows.Add().bBlank = true;
}
