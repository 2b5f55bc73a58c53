#include "calculations/loads/NodeSummation.h"

#include <cmath>
#include <cwchar>
#include <unordered_map>

#include "calculations/loads/DemandCoefficients.h"
#include "calculations/loads/GroupDemand.h"
#include "calculations/loads/PhaseCurrents.h"
#include "catalogue/KVRecordset.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextSplitting.h"
#include "drawingdata/UnsetValue.h"
#include "elements/supply/BuildProfilDialog.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

const wchar_t* Or(const wchar_t* text) { return text ? text : L""; }
bool Same(const wchar_t* a, const wchar_t* b) { return std::wcscmp(Or(a), Or(b)) == 0; }
bool Near(double a, double b) { return std::fabs(a - b) <= 1e-9; }
constexpr int kInstOf[4] = {kTotal, kPhaseA, kPhaseB, kPhaseC};

// The subgroup's coefficient slots (group, distribution, input, source level) from a load.
void LoadLevelKs(const LoadItemRec* load, double k[4]) {
  k[0] = load->dKGiven[0];
  k[1] = load->dK51;
  k[2] = load->dKGiven[1];
  k[3] = load->dKGiven[2];
}

bool SameSubgroup(const LoadGroupRec* sub, const LoadItemRec* load, int level) {
  if (!Same(sub->pszKey, load->pszRSubgroup)) return false;
  if (load->nCalcMethod == 1) return Near(sub->dKi[0], load->dKi);
  double k[4];
  LoadLevelKs(load, k);
  if (level >= 0) return Near(sub->dKGiven[level], k[level]);
  for (int i = 0; i < 4; ++i)
    if (!Near(sub->dKGiven[i], k[i])) return false;
  return true;
}

bool SameGroup(const LoadGroupRec* g, const LoadItemRec* load) {
  if (!Same(g->pszKey, load->pszRGroup) || g->nCalcMethod != load->nCalcMethod ||
      g->bOwnBuildData != load->bOwnBuildData)
    return false;
  return !g->bOwnBuildData ||
         (Same(g->pszBuildGroup, load->pszBuildGroup) && Same(g->pszBuildSubgroup, load->pszBuildSubgroup) &&
          Same(g->pszBuildProfil, load->pszBuildProfil) && Same(g->pszConstruct, load->pszConstruct));
}

// Counts and installed sums of a group or subgroup grow by the load.
void AddLoad(LoadGroupRec* rec, const LoadItemRec* load) {
  if (load->bExcluded) {
    rec->nExcludedCount += load->nCount;
    return;
  }
  rec->nCount += load->nCount;
  for (int i = 0; i < 3; ++i)
    if (load->dPInst[i + 1] > 0.0001) rec->nPhaseCount[i] += load->nCount;
  for (int i = 0; i < 4; ++i) rec->dPInst[kInstOf[i]] += load->dPInst[i], rec->dQInst[kInstOf[i]] += load->dQInst[i];
}

template <class Rec>
Rec* Append(Rec*& head, Rec* rec) {
  Rec** tail = &head;
  while (*tail) tail = &(*tail)->next;
  return *tail = rec;
}

// Where the next item of each subgroup goes: appending never walks a subgroup's items.
using ItemTails = std::unordered_map<const LoadGroupRec*, LoadItemRec**>;

void GroupLoad(LoadGroupRec*& groups, const LoadItemRec* load, int level, ItemTails& itemTails) {
  LoadGroupRec* group = groups;
  while (group && !SameGroup(group, load)) group = group->next;
  if (!group) {
    group = Append(groups, NewLoadGroupRec());
    SetMallocString(group->pszKind, Or(load->pszKind));
    SetMallocString(group->pszNormDoc, Or(load->pszNormDoc));
    SetMallocString(group->pszKey, Or(load->pszRGroup));
    SetMallocString(group->pszPurpose, Or(load->pszPurpose));
    SetMallocString(group->pszBuildGroup, Or(load->pszBuildGroup));
    SetMallocString(group->pszBuildSubgroup, Or(load->pszBuildSubgroup));
    SetMallocString(group->pszBuildProfil, Or(load->pszBuildProfil));
    SetMallocString(group->pszConstruct, Or(load->pszConstruct));
    group->nCalcMethod = load->nCalcMethod;
    group->bOwnBuildData = load->bOwnBuildData;
  }
  AddLoad(group, load);
  LoadGroupRec* sub = group->subgroups;
  while (sub && !SameSubgroup(sub, load, level)) sub = sub->next;
  if (!sub) {
    sub = Append(group->subgroups, NewLoadGroupRec());
    SetMallocString(sub->pszKey, Or(load->pszRSubgroup));
    sub->nCalcMethod = load->nCalcMethod;
    sub->bOwnBuildData = load->bOwnBuildData;
    sub->dCosInst = load->dCos;
    sub->dKi[0] = load->dKi;
    LoadLevelKs(load, sub->dKGiven);
  }
  AddLoad(sub, load);
  LoadItemRec**& itemTail = itemTails[sub];
  if (!itemTail)
    for (itemTail = &sub->items; *itemTail;) itemTail = &(*itemTail)->next;
  // The subgroup's copy of the load: its count of identical receivers always, and for a working load the
  // element and the powers; a load counted apart stays so and adds no power.
  LoadItemRec* copy = *itemTail = NewLoadItemRec();
  itemTail = &copy->next;
  copy->nCount = load->nCount;
  copy->bExcluded = load->bExcluded;
  if (load->bExcluded) return;
  copy->elem[0] = load->elem[0], copy->elem[1] = load->elem[1];
  copy->dKi = load->dKi;
  copy->dLoadFactor = load->dLoadFactor;
  for (int i = 0; i < 4; ++i) copy->dPInst[i] = load->dPInst[i], copy->dQInst[i] = load->dQInst[i];
  copy->dEfficiency = load->dEfficiency;
  copy->bDivideByEfficiency = load->bDivideByEfficiency;
}

// A building's participation: its own coefficient when it has one, else the table's for the pair.
double BuildingK(LoadItemRec* b, const wchar_t* mainProfil) {
  if (!(b->bFilled && IsSet(b->dK51))) b->dK51 = GetParticipationK(Or(b->pszBuildProfil), mainProfil);
  return b->dK51;
}

void AddScaled(double sum[4], const double v[4], double k) {
  for (int i = 0; i < 4; ++i) sum[i] += v[i] * k;
}

// Index 0 to 2 of the largest of three values, A first, later ones only when strictly greater.
int LargestPhase(const double v[3]) {
  int m = 0;
  for (int i = 1; i < 3; ++i)
    if (v[i] > v[m]) m = i;
  return m;
}

double Ratio(double a, double b, double limit) { return b > limit ? a / b : 1.0; }

}  // namespace

LoadSettings ReadLoadSettings() {
  LoadSettings s;
  short v = 0;
  if (GetShortFromRootDic(L"KV_SCHEME_PREF", 66, v)) s.bInstalledOnly = v != 0;
  v = 0;
  if (GetShortFromRootDic(L"KV_SCHEME_PREF", 67, v)) s.bRaiseP = v != 0;
  v = 0;
  if (GetShortFromRootDic(L"KV_SCHEME_PREF", 68, v)) s.bRaiseQ = v != 0;
  GetRealFromRootDic(L"KV_SCHEME_PREF", 46, s.dMinCos);
  return s;
}

void SumNodeLoads(const NodeSumInput& in, LoadItemRec* branches, const LoadSettings& settings, LoadNode& node,
                  NodeSumResult& out) {
  // Collect, remembering the largest single calculated powers per phase. A summary's loads move over whole,
  // so that each load is copied once, by the node it is a branch of, however deep the scheme.
  LoadItemRec** tail = &out.collected;
  double maxP[3] = {}, maxQ[3] = {};
  for (LoadItemRec* b = branches; b; b = b->next) {
    if (b->bBreak) continue;
    if (b->components) {
      *tail = b->components;
      b->components = nullptr;
      while (*tail) tail = &(*tail)->next;
    } else {
      tail = &(*tail = DupLoadRec(b))->next;
    }
    for (int i = 0; i < 3; ++i) {
      if (b->dPCalc[i + 1] > maxP[i]) maxP[i] = b->dPCalc[i + 1];
      if (std::fabs(b->dQCalc[i + 1]) > std::fabs(maxQ[i])) maxQ[i] = b->dQCalc[i + 1];
    }
  }

  // Installed sums of the working loads.
  double instP[4] = {}, instQ[4] = {};
  for (const LoadItemRec* l = out.collected; l; l = l->next)
    if (!l->bExcluded) AddScaled(instP, l->dPInst, 1.0), AddScaled(instQ, l->dQInst, 1.0);

  // Grouping.
  const int level = BoardLevelIndex(in.boardType);
  LoadItemRec* asIs = nullptr;
  LoadItemRec** asIsTail = &asIs;
  LoadItemRec** bTail = &node.buildings;
  ItemTails itemTails;
  for (const LoadItemRec* l = out.collected; l; l = l->next) {
    if (l->nKind == 3) {
      LoadItemRec* b = *bTail = DupLoadRec(l);
      bTail = &b->next;
      if (b->bExcluded) {
        for (double* v : {b->dPInst, b->dQInst, b->dPCalc, b->dQCalc})
          for (int i = 0; i < 4; ++i) v[i] = 1e-5;
      }
    } else if (l->nCalcMethod >= 2) {
      if (l->nCalcMethod == 2) asIsTail = &(*asIsTail = DupLoadRec(l))->next;
    } else {
      GroupLoad(node.groups, l, level, itemTails);
    }
  }
  for (const LoadGroupRec* g = node.groups; g; g = g->next)
    for (int i = 0; i < 4; ++i)
      node.dPGroupInst[i] += g->dPInst[kInstOf[i]], node.dQGroupInst[i] += g->dQInst[kInstOf[i]];

  // The groups.
  double gP[4], gQ[4];
  CalcGroupDemand(in.elem, node.groups, in.n, in.boardCode, in.buildGroup, in.buildSubgroup, in.profil,
                  in.construct, in.n, in.boardType, instP[0], gP, gQ);
  out.ownP = gP[0];

  // Loads counted as they are.
  double aP[4] = {}, aQ[4] = {};
  for (const LoadItemRec* l = asIs; l; l = l->next) {
    const double f = l->dLoadFactor / (l->dEfficiency > 0 ? l->dEfficiency : 1.0);
    AddScaled(aP, l->dPInst, f);
    AddScaled(aQ, l->dQInst, f);
  }
  FreeLoadItemList(asIs);

  // Buildings with their participation in the maximum.
  double bP[4] = {}, bQ[4] = {}, bInstP[4] = {}, bInstQ[4] = {};
  node.dParticipationK = 1.0;
  if (node.buildings) {
    LoadItemRec* lead = nullptr;
    double largest = gP[0];
    for (LoadItemRec* b = node.buildings; b; b = b->next)
      if (b->dPCalc[0] > largest) largest = b->dPCalc[0], lead = b;
    if (std::fabs(gP[0] - largest) <= 1e-6) lead = nullptr;
    const wchar_t* mainProfil = lead ? Or(lead->pszBuildProfil) : in.profil.GetString();
    for (LoadItemRec* b = node.buildings; b; b = b->next) {
      double k = 1.0;
      if (b == lead) {
        if (!(b->bFilled && IsSet(b->dK51))) b->dK51 = 1.0;
        k = b->dK51;
      } else {
        k = BuildingK(b, mainProfil);
      }
      AddScaled(bP, b->dPCalc, k);
      AddScaled(bQ, b->dQCalc, k);
      AddScaled(bInstP, b->dPInst, 1.0);
      AddScaled(bInstQ, b->dQInst, 1.0);
    }
    if (lead) {
      node.dParticipationK = gP[0] < 1e-6 ? 0.0 : GetParticipationK(in.profil, Or(lead->pszBuildProfil));
      for (int i = 0; i < 4; ++i) gP[i] *= node.dParticipationK, gQ[i] *= node.dParticipationK;
    }
  }

  // The node's own demand coefficients.
  if (in.k148 > 0)
    for (int i = 0; i < 4; ++i) gP[i] = node.dPGroupInst[i] * in.k148, bP[i] = bInstP[i] * in.k148;
  if (in.k149 > 0)
    for (int i = 0; i < 4; ++i) gQ[i] = node.dQGroupInst[i] * in.k149, bQ[i] = bInstQ[i] * in.k149;

  // Node totals.
  double cP[4], cQ[4];
  if (settings.bInstalledOnly) {
    for (int i = 0; i < 4; ++i) cP[i] = instP[i], cQ[i] = instQ[i];
  } else {
    for (int i = 0; i < 4; ++i) cP[i] = gP[i] + bP[i] + aP[i], cQ[i] = gQ[i] + bQ[i] + aQ[i];
    CString asIsText;
    asIsText.Format(L"%.1f", aP[0]);
    ncutPrintf(L"\nУзел %s: %s", in.designation.GetString(), asIsText.GetString());
    if (settings.bRaiseP) {
      for (int i = 0; i < 3; ++i)
        if (cP[i + 1] < maxP[i]) cP[i + 1] = maxP[i], out.raisedP = true;
      if (out.raisedP) cP[0] = cP[1] + cP[2] + cP[3];
    }
    if (settings.bRaiseQ) {
      for (int i = 0; i < 3; ++i)
        if (std::fabs(cQ[i + 1]) < std::fabs(maxQ[i])) cQ[i + 1] = maxQ[i], out.raisedQ = true;
      if (out.raisedQ) cQ[0] = cQ[1] + cQ[2] + cQ[3];
    }
  }
  const int n = in.n;
  double instS[4], calcS[4];
  for (int i = 0; i < 4; ++i) instS[i] = std::hypot(instP[i], instQ[i]), calcS[i] = std::hypot(cP[i], cQ[i]);
  const double phP[3] = {instP[1], instP[2], instP[3]}, phQ[3] = {instQ[1], instQ[2], instQ[3]},
               phS[3] = {instS[1], instS[2], instS[3]}, clS[3] = {calcS[1], calcS[2], calcS[3]};
  out.maxInst[0] = phP[LargestPhase(phP)];
  out.maxInst[1] = phQ[LargestPhase(phQ)];
  out.maxInst[2] = phS[LargestPhase(phS)];
  const int m = LargestPhase(clS);
  node.bMaxA = m == 0, node.bMaxB = m == 1, node.bMaxC = m == 2;

  node.dPInst[kNodeTotal] = instP[0];
  node.dQInst[kNodeTotal] = instQ[0];
  node.dPInst[kNodeEq] = out.maxInst[0] * n;
  node.dQInst[kNodeEq] = out.maxInst[1] * n;
  node.dPCalc[kNodeTotal] = cP[0];
  node.dQCalc[kNodeTotal] = cQ[0];
  node.dSCalc[kNodeTotal] = calcS[0];
  node.dPCalc[kNodeEq] = cP[m + 1] * n;
  node.dQCalc[kNodeEq] = cQ[m + 1] * n;
  node.dSCalc[kNodeEq] = calcS[m + 1] * n;
  for (int i = 0; i < 3; ++i) {
    node.dPInst[kNodeA + i] = instP[i + 1];
    node.dQInst[kNodeA + i] = instQ[i + 1];
    node.dPCalc[kNodeA + i] = cP[i + 1];
    node.dQCalc[kNodeA + i] = cQ[i + 1];
    node.dSCalc[kNodeA + i] = calcS[i + 1];
    node.dKPPhase[i] = Ratio(cP[i + 1], instP[i + 1], 0.0);
    node.dKQPhase[i] = Ratio(cQ[i + 1], instQ[i + 1], 0.0);
  }
  for (int i = 0; i < 4; ++i) node.dSGroup[i] = std::hypot(gP[i], gQ[i]);
  for (int i = 0; i < 4; ++i) node.dPGroup[i] = gP[i], node.dQGroup[i] = gQ[i];

  node.dCosInst = instS[0] < 0.0001 ? 1.0 : instP[0] / instS[0];
  node.dCosCalc = calcS[0] < 0.0001 ? 1.0 : cP[0] / calcS[0];
  node.dTanCalc = cP[0] < 0.0001 ? 0.0 : cQ[0] / cP[0];
  node.dCosEq = node.dSCalc[kNodeEq] < 0.0001 ? 1.0 : node.dPCalc[kNodeEq] / node.dSCalc[kNodeEq];
  node.dTanEq = node.dPCalc[kNodeEq] < 0.0001 ? 0.0 : node.dQCalc[kNodeEq] / node.dPCalc[kNodeEq];

  double powers[12] = {};
  for (int t = 0; t < 4; ++t) powers[3 * t + 1] = cP[t] * 1000, powers[3 * t + 2] = cQ[t] * 1000;
  CalcPhaseCurrents(in.elem, powers, out.currents);
  double eq[12] = {0, node.dPCalc[kNodeEq] * 1000, node.dQCalc[kNodeEq] * 1000};
  CalcPhaseCurrents(in.elem, eq, out.eqCurrents);
  node.dICalc[kNodeTotal] = out.currents[0];
  node.dICalc[kNodeEq] = out.eqCurrents[0];
  for (int i = 0; i < 3; ++i) node.dICalc[kNodeA + i] = out.currents[3 * (i + 1)];

  node.dKP = Ratio(cP[0], instP[0], 0.0);
  node.dKQ = Ratio(cQ[0], instQ[0], 0.0);
  node.dKPEq = Ratio(node.dPCalc[kNodeEq], node.dPInst[kNodeEq], 0.0);
  node.dKQEq = Ratio(node.dQCalc[kNodeEq], node.dQInst[kNodeEq], 0.0);
  node.dKPRatio = Ratio(cP[0], instP[0], 0.0001);
  node.dKQEqRatio = Ratio(node.dQCalc[kNodeEq], node.dQInst[kNodeEq], 0.0001);
}

void MakeBuildingInputLoad(LoadItemRec* branch, const CString& profil) {
  CString rClass = L"Сооружение", rGroup = kAnyType, rSubgroup = kAnyType;
  const KVQuery query{L"SELECT * FROM \"" + SqlName(kProfilTable) + L"\" WHERE Profil = ?", {profil}};
  g_strSQL = query.strSQL;
  CProfilSet row(&g_db);
  if (row.OpenSQL(query, TRUE) == 1) {
    rClass = row.RClass, rGroup = row.RGroup, rSubgroup = row.RSubgroup;
    row.Close();
  } else {
    if (row.IsOpen()) row.Close();
    CString message;
    message.Format(L"Не найден профиль сооружения(встроенного помещения) \"%s\" в таблице \"Сооружения Участие в "
                   L"максимуме\"",
                   profil.GetString());
    ncutPrintf(L"\n%s\n", message.GetString());
  }
  branch->dEfficiency = 1.0;
  branch->nCount = 1;
  SetMallocString(branch->pszPurpose, L"Смешанная");
  if (rClass == L"Сооружение") {
    SetMallocString(branch->pszRGroup, L"");
    branch->nKind = 3;
    SetMallocString(branch->pszBuildProfil, profil);
    // A building from a node has no coefficient of its own: the table gives its participation.
    branch->dK51 = KV_UNSET_VALUE;
  } else {
    SetMallocString(branch->pszKind, rClass);
    SetMallocString(branch->pszRGroup, rGroup);
    SetMallocString(branch->pszRSubgroup, rSubgroup);
    branch->nCalcMethod = 1;
    branch->bOwnBuildData = true;
    const double sum = branch->dPCalc[1] + branch->dPCalc[2] + branch->dPCalc[3];
    branch->dPInst[0] = branch->dPCalc[0] = sum;
    for (int i = 1; i < 4; ++i) branch->dPInst[i] = branch->dPCalc[i];
  }
  FreeLoadItemList(branch->components);
}
