#include "calculations/loads/GroupDemand.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cwchar>

#include "calculations/loads/DemandCoefficients.h"
#include "calculations/loads/ReceiverGroupPairs.h"
#include "drawingdata/TextSplitting.h"
#include "drawingdata/UnsetValue.h"

namespace {

// The calculated-load coefficient tables: effective numbers down the rows, utilisation coefficients across.
constexpr std::array<double, 9> kTable1Ki = {0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
constexpr std::array<double, 35> kTable1N = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18,
                                             19, 20, 21, 22, 23, 24, 25, 30, 35, 40, 45, 50, 60, 70, 80, 90, 100};
constexpr double kTable1[35][9] = {
    {8.00, 5.33, 4.00, 2.67, 2.00, 1.60, 1.33, 1.14, 1.0},  {6.22, 4.33, 3.39, 2.45, 1.98, 1.60, 1.33, 1.14, 1.0},
    {4.06, 2.89, 2.31, 1.74, 1.45, 1.34, 1.22, 1.14, 1.0},  {3.24, 2.35, 1.91, 1.47, 1.25, 1.21, 1.12, 1.06, 1.0},
    {2.84, 2.09, 1.72, 1.35, 1.16, 1.16, 1.08, 1.03, 1.0},  {2.64, 1.96, 1.62, 1.28, 1.14, 1.13, 1.06, 1.01, 1.0},
    {2.49, 1.86, 1.54, 1.23, 1.12, 1.10, 1.04, 1.0, 1.0},   {2.37, 1.78, 1.48, 1.19, 1.10, 1.08, 1.02, 1.0, 1.0},
    {2.27, 1.71, 1.43, 1.16, 1.09, 1.07, 1.01, 1.0, 1.0},   {2.18, 1.65, 1.39, 1.13, 1.07, 1.05, 1.0, 1.0, 1.0},
    {2.11, 1.61, 1.35, 1.10, 1.06, 1.04, 1.0, 1.0, 1.0},    {2.04, 1.56, 1.32, 1.08, 1.05, 1.03, 1.0, 1.0, 1.0},
    {1.99, 1.52, 1.29, 1.06, 1.04, 1.01, 1.0, 1.0, 1.0},    {1.94, 1.49, 1.27, 1.05, 1.02, 1.0, 1.0, 1.0, 1.0},
    {1.89, 1.46, 1.25, 1.03, 1.0, 1.0, 1.0, 1.0, 1.0},      {1.85, 1.43, 1.23, 1.02, 1.0, 1.0, 1.0, 1.0, 1.0},
    {1.81, 1.41, 1.21, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},       {1.78, 1.39, 1.19, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {1.75, 1.36, 1.17, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},       {1.72, 1.35, 1.16, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {1.69, 1.33, 1.15, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},       {1.67, 1.31, 1.13, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {1.64, 1.30, 1.12, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},       {1.62, 1.28, 1.11, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {1.60, 1.27, 1.10, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},       {1.51, 1.21, 1.05, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {1.44, 1.16, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},        {1.40, 1.13, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {1.35, 1.10, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},        {1.30, 1.07, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {1.25, 1.03, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},        {1.20, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {1.16, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},         {1.13, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
    {1.10, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}};
// Equal neighbouring rows make the ranges 6 to 8, 9 and 10, 11 to 25 and 26 to 50.
constexpr std::array<double, 8> kTable2Ki = {0.1, 0.15, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7};
constexpr std::array<double, 14> kTable2N = {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 25, 26, 50, 51};
constexpr double kTable2[14][8] = {
    {8.00, 5.33, 4.00, 2.67, 2.00, 1.60, 1.33, 1.14}, {5.01, 3.44, 2.69, 1.90, 1.52, 1.24, 1.11, 1.0},
    {2.94, 2.17, 1.80, 1.42, 1.23, 1.14, 1.08, 1.0},  {2.28, 1.73, 1.46, 1.19, 1.06, 1.04, 1.0, 0.97},
    {1.31, 1.12, 1.02, 1.0, 0.98, 0.96, 0.94, 0.93},  {1.20, 1.0, 0.96, 0.95, 0.94, 0.93, 0.92, 0.91},
    {1.20, 1.0, 0.96, 0.95, 0.94, 0.93, 0.92, 0.91},  {1.10, 0.97, 0.91, 0.90, 0.90, 0.90, 0.90, 0.90},
    {1.10, 0.97, 0.91, 0.90, 0.90, 0.90, 0.90, 0.90}, {0.80, 0.80, 0.80, 0.85, 0.85, 0.85, 0.90, 0.90},
    {0.80, 0.80, 0.80, 0.85, 0.85, 0.85, 0.90, 0.90}, {0.75, 0.75, 0.75, 0.75, 0.75, 0.80, 0.85, 0.85},
    {0.75, 0.75, 0.75, 0.75, 0.75, 0.80, 0.85, 0.85}, {0.65, 0.65, 0.65, 0.70, 0.70, 0.75, 0.80, 0.80}};

// Linear between the two neighbours of x in the ascending abscissae (the first not below x for rows, the
// first above x for columns); the end values outside.
template <std::size_t N, class Value>
double Lookup(const std::array<double, N>& xs, double x, bool firstAbove, Value value) {
  std::size_t i = 0;
  while (i < N && (firstAbove ? xs[i] <= x : xs[i] < x)) ++i;
  if (i == 0) return value(0);
  if (i == N) return value(N - 1);
  const double x0 = xs[i - 1], x1 = xs[i];
  return value(i - 1) + (x - x0) * (value(i) - value(i - 1)) / (x1 - x0);
}

template <std::size_t R, std::size_t C>
double TableFactor(const std::array<double, R>& ns, const std::array<double, C>& kis, const double (&cells)[R][C],
                   double x, double k) {
  // The row at x, interpolated cell by cell, then the column at k in that row.
  return Lookup(kis, k, true, [&](std::size_t col) {
    return Lookup(ns, x, false, [&](std::size_t row) { return cells[row][col]; });
  });
}

bool Is(const wchar_t* text, const wchar_t* value) { return text && std::wcscmp(text, value) == 0; }
const wchar_t* Or(const wchar_t* text) { return text ? text : L""; }

void SetNote(LoadGroupRec* rec, const wchar_t* note) { SetMallocString(rec->pszNote, note); }

// The coefficient of a receiver-group pair for the node's board type; an empty type is a distribution board,
// and a type of no level keeps the pair out (1.0).
double PairK(const ReceiverGroupPair* pair, const CString& boardType) {
  if (boardType.IsEmpty()) return pair->dK[1];
  const int level = BoardLevelIndex(boardType);
  return level < 0 ? 1.0 : pair->dK[level];
}

double SharingK(const LoadGroupRec* group, const LoadGroupRec* groups, const ReceiverGroupPair* pairs,
                const CString& boardType) {
  double k = 1.0;
  int refMode = 1;
  for (const ReceiverGroupPair* pair = pairs; pair; pair = pair->next) {
    if (!Is(group->pszKey, pair->szGroup1)) continue;
    for (const LoadGroupRec* other = groups; other; other = other->next) {
      if (!Is(other->pszKey, pair->szGroup2) || pair->nPriority < refMode) continue;
      refMode = pair->nPriority;
      k = PairK(pair, boardType);
    }
  }
  return k;
}

bool IsCateringGroup(const wchar_t* group) {
  for (const wchar_t* g : {L"Технология общепита механическая", L"Технология общепита подъёмная",
                           L"Технология общепита прочая", L"Технология общепита холодильная"})
    if (Is(group, g)) return true;
  return false;
}

// Apparent powers of the five places, power factor and tangent with the given limit.
void FinishCalc(LoadGroupRec* rec, double limit) {
  for (int i = 0; i < 5; ++i) rec->dSCalc[i] = std::hypot(rec->dPCalc[i], rec->dQCalc[i]);
  rec->dCosCalc = rec->dSCalc[0] <= limit ? KV_UNSET_VALUE : rec->dPCalc[0] / rec->dSCalc[0];
  rec->dTanCalc = rec->dPCalc[0] <= 0.0001 ? KV_UNSET_VALUE : rec->dQCalc[0] / rec->dPCalc[0];
  if (rec->dPInst[kTotal] > 0.0001) rec->dKEffective = rec->dPCalc[0] / rec->dPInst[kTotal];
}

// The places of a group's calculated powers for the installed ones (total and A, B, C).
constexpr int kCalcOf[4] = {0, 2, 3, 4};

double EffDivisor(const LoadItemRec* item) {
  return item->bDivideByEfficiency && item->dEfficiency > 0 ? item->dEfficiency : 1.0;
}

void CalcByDemand(LoadGroupRec* group, LoadGroupRec* groups, const ReceiverGroupPair* pairs, int thermalCount,
                  const CString& nodeGroup, const CString& nodeSubgroup, const CString& nodeProfil,
                  const CString& nodeConstruct, const CString& boardType) {
  const bool own = group->bOwnBuildData;
  const CString bGroup = own ? CString(Or(group->pszBuildGroup)) : nodeGroup;
  const CString bSubgroup = own ? CString(Or(group->pszBuildSubgroup)) : nodeSubgroup;
  const CString bProfil = own ? CString(Or(group->pszBuildProfil)) : nodeProfil;
  const CString bConstruct = own ? CString(Or(group->pszConstruct)) : nodeConstruct;
  const int level = BoardLevelIndex(boardType);
  for (LoadGroupRec* sub = group->subgroups; sub; sub = sub->next) {
    const double share = SharingK(group, groups, pairs, boardType);
    double k = 1.0;
    // A coefficient of 0 is the default record's, not one the receiver gives.
    if (level >= 0 && !IsUnset(sub->dKGiven[level]) && sub->dKGiven[level] > 0) {
      k = share * sub->dKGiven[level];
    } else {
      double catering = KV_UNSET_VALUE;
      if (IsCateringGroup(group->pszKey) && bSubgroup == L"Питания" && thermalCount > 0) {
        catering = GetGroupKs(L"Технология общепита тепловая", kAnyType, thermalCount, sub->dPInst[kTotal],
                              boardType, L"Общественные", L"Питания", kAnyType, kAnyType);
        if (IsUnset(catering)) SetNote(group, L"ошибка формирования Кс");
      }
      double ks = GetGroupKs(Or(group->pszKey), Or(sub->pszKey), sub->nCount, sub->dPInst[kTotal], boardType,
                             bGroup, bSubgroup, bProfil, bConstruct);
      if (IsUnset(ks)) {
        ks = 1.0;
        SetNote(sub, L"ошибка формирования Кс");
      }
      k = share * ks;
      if (!IsUnset(catering)) {
        k = catering;
        group->dKEffective = catering;
        SetNote(group, L"с учётом тепловой технологии");
      }
    }
    sub->dKEffective = k;
    double p[4] = {}, q[4] = {};
    for (const LoadItemRec* item = sub->items; item; item = item->next) {
      const double f = item->dLoadFactor / EffDivisor(item);
      for (int i = 0; i < 4; ++i) p[i] += item->dPInst[i] * f, q[i] += item->dQInst[i] * f;
    }
    for (int i = 0; i < 4; ++i) {
      sub->dPCalc[kCalcOf[i]] = p[i] * k;
      sub->dQCalc[kCalcOf[i]] = q[i] * k;
      group->dPCalc[kCalcOf[i]] += sub->dPCalc[kCalcOf[i]];
      group->dQCalc[kCalcOf[i]] += sub->dQCalc[kCalcOf[i]];
    }
    FinishCalc(sub, 1e-6);
  }
  FinishCalc(group, 0.0001);
}

// The power factors of a group's installed powers (unset below 0.0001 kVA or kW), and the tangent of its
// subgroups' receiver power factor (unset below 1e-8), whatever the method: the load table prints them.
void SetInstalledFactors(LoadGroupRec* group) {
  group->dSInst = std::hypot(group->dPInst[kTotal], group->dQInst[kTotal]);
  group->dCosInst = group->dSInst <= 0.0001 ? KV_UNSET_VALUE : group->dPInst[kTotal] / group->dSInst;
  group->dTanInst = group->dPInst[kTotal] <= 0.0001 ? KV_UNSET_VALUE : group->dQInst[kTotal] / group->dPInst[kTotal];
  for (LoadGroupRec* sub = group->subgroups; sub; sub = sub->next) {
    const double cos = std::min(sub->dCosInst, 1.0);
    sub->dTanInst = cos < 1e-8 ? KV_UNSET_VALUE : std::sqrt(1.0 - cos * cos) / cos;
  }
}

void CalcByUtilisation(LoadGroupRec* group, int n, int boardCode) {
  double sq[3] = {}, sqAll = 0;
  const double times = n == 3 ? 9.0 : n == 2 ? 4.0 : 1.0;
  double avgP[4] = {}, avgQ[4] = {};
  for (LoadGroupRec* sub = group->subgroups; sub; sub = sub->next) {
    double sp[4] = {}, sq4[4] = {};
    for (const LoadItemRec* item = sub->items; item; item = item->next) {
      bool on[3];
      int count = 0;
      for (int i = 0; i < 3; ++i) count += (on[i] = item->dPInst[i + 1] > 1e-5);
      for (int i = 0; i < 3; ++i) {
        if (!on[i]) continue;
        if (count == 3) {
          sq[i] += item->dPInst[0] * item->dPInst[0];
        } else if (count == 2) {
          double pair = 0;
          for (int j = 0; j < 3; ++j) if (on[j]) pair += item->dPInst[j + 1];
          sq[i] += (pair / 2) * (pair / 2) * times;
        } else {
          sq[i] += item->dPInst[i + 1] * item->dPInst[i + 1] * times;
        }
      }
      sqAll += item->dPInst[0] * item->dPInst[0];
      const double f = item->dLoadFactor * item->dKi / EffDivisor(item);
      for (int i = 0; i < 4; ++i) sp[i] += item->dPInst[i] * f, sq4[i] += item->dQInst[i] * f;
    }
    sub->dPAvg = sp[0];
    sub->dQAvg = sq4[0];
    for (int i = 0; i < 3; ++i) sub->dPAvgPhase[i] = sp[i + 1], sub->dQAvgPhase[i] = sq4[i + 1];
    for (int i = 0; i < 4; ++i) avgP[i] += sp[i], avgQ[i] += sq4[i];
  }
  for (int i = 0; i < 3; ++i) group->dSumSq[2 + i] = sq[i];
  group->dSumSq[0] = sqAll;
  group->dPAvg = avgP[0];
  group->dQAvg = avgQ[0];
  for (int i = 0; i < 3; ++i) group->dPAvgPhase[i] = avgP[i + 1], group->dQAvgPhase[i] = avgQ[i + 1];
  const double inst = group->dPInst[kTotal];
  group->dKi[0] = inst > 1e-5 ? avgP[0] / inst : 1.0;
  for (int i = 0; i < 3; ++i)
    if (group->dPInst[kPhaseA + i] > 1e-5) group->dKi[2 + i] = avgP[i + 1] / group->dPInst[kPhaseA + i];
  group->nMaxPhase = GetLargestOfThree(avgP[1], avgP[2], avgP[3]);
  if (group->nMaxPhase) {
    const int m = group->nMaxPhase - 1;
    group->dKi[1] = group->dKi[2 + m];
    group->dPInst[kMaxPhase] = group->dPInst[kPhaseA + m];
    group->dQInst[kMaxPhase] = group->dQInst[kPhaseA + m];
    group->dPInst[kMaxPhaseTimesCount] = group->dPInst[kPhaseA + m] * n;
    group->dQInst[kMaxPhaseTimesCount] = group->dQInst[kPhaseA + m] * n;
    group->dPAvgMax = avgP[m + 1];
    group->dQAvgMax = avgQ[m + 1];
    group->dPAvgEq = avgP[m + 1] * n;
    group->dQAvgEq = avgQ[m + 1] * n;
    group->dSumSq[1] = sq[m];
  }
  group->dNEffective = sqAll < 1e-6 ? 1.0 : inst * inst / sqAll;
  const double kp = GetDesignLoadFactor(group->dNEffective, group->dKi[0], boardCode);
  group->dKDesign = kp;
  group->dKEffective = group->dKi[0] * kp;
  const auto calc = [&](LoadGroupRec* rec, const double* phaseP, const double* phaseQ, double p, double q,
                        double pEq, double qEq) {
    rec->dPCalc[0] = kp * p;
    rec->dQCalc[0] = kp * q;
    rec->dPCalc[1] = kp * pEq;
    rec->dQCalc[1] = kp * qEq;
    for (int i = 0; i < 3; ++i) rec->dPCalc[2 + i] = kp * phaseP[i], rec->dQCalc[2 + i] = kp * phaseQ[i];
  };
  calc(group, group->dPAvgPhase, group->dQAvgPhase, group->dPAvg, group->dQAvg, group->dPAvgEq, group->dQAvgEq);
  const double dKi = group->dKEffective;
  FinishCalc(group, 0.0001);
  group->dKEffective = dKi;
  for (LoadGroupRec* sub = group->subgroups; sub; sub = sub->next) {
    sub->dKDesign = kp;
    const int m = group->nMaxPhase - 1;
    const double pEq = m >= 0 ? sub->dPAvgPhase[m] * n : 0, qEq = m >= 0 ? sub->dQAvgPhase[m] * n : 0;
    calc(sub, sub->dPAvgPhase, sub->dQAvgPhase, sub->dPAvg, sub->dQAvg, pEq, qEq);
    FinishCalc(sub, 1e-6);
  }
}

}  // namespace

int BoardLevelIndex(const CString& boardType) {
  if (boardType == L"групповой") return 0;
  if (boardType == L"распределительный") return 1;
  if (boardType == L"вводной") return 2;
  if (boardType == L"РУ на ТП") return 3;
  return -1;
}

double GetDesignLoadFactor(double x, double k, int selector) {
  if (selector == 2) return TableFactor(kTable1N, kTable1Ki, kTable1, x, k);
  if (selector == 3 || selector == 4) return TableFactor(kTable2N, kTable2Ki, kTable2, x, k);
  return 1.0;
}

int GetLargestOfThree(double a, double b, double c) {
  a = std::fabs(a), b = std::fabs(b), c = std::fabs(c);
  if (std::fabs(a - b) <= 1e-6 && std::fabs(b - c) <= 1e-6 && std::fabs(a - c) <= 1e-6) return 0;
  int best = 1;
  double v = a;
  if (b > v) best = 2, v = b;
  if (c > v) best = 3;
  return best;
}

int CalcGroupDemand(const ads_name, LoadGroupRec* groups, int n, int boardCode, const CString& buildGroup,
                    const CString& buildSubgroup, const CString& profil, const CString& construct, int,
                    const CString& boardType, double, double P[4], double Q[4]) {
  for (int i = 0; i < 4; ++i) P[i] = Q[i] = 0;
  if (!groups) return 0;
  int thermal = 0;
  for (const LoadGroupRec* g = groups; g; g = g->next) {
    const wchar_t* subgroup = g->bOwnBuildData ? Or(g->pszBuildSubgroup) : buildSubgroup.GetString();
    if (g->nCalcMethod == 0 && Is(g->pszKey, L"Технология общепита тепловая") && Is(subgroup, L"Питания"))
      thermal += g->nCount;
  }
  ReceiverGroupPair* pairs = GetReceiverGroupPairs();
  for (LoadGroupRec* g = groups; g; g = g->next)
    if (g->nCalcMethod == 0)
      CalcByDemand(g, groups, pairs, thermal, buildGroup, buildSubgroup, profil, construct, boardType);
  FreeReceiverGroupPairs(pairs);
  for (LoadGroupRec* g = groups; g; g = g->next)
    if (g->nCalcMethod == 1) CalcByUtilisation(g, n, boardCode);
  for (LoadGroupRec* g = groups; g; g = g->next) SetInstalledFactors(g);
  for (const LoadGroupRec* g = groups; g; g = g->next) {
    for (int i = 0; i < 4; ++i) P[i] += g->dPCalc[kCalcOf[i]], Q[i] += g->dQCalc[kCalcOf[i]];
  }
  return 1;
}
