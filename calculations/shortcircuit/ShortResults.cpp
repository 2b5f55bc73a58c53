#include "calculations/shortcircuit/ShortResults.h"

#include "drawingdata/ElemSideData.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/UnsetValue.h"
#include "scheme/SchemeNavigation.h"

namespace {

constexpr const wchar_t* kRms = L"KVE_CALC_SHORT_CHAR1";
constexpr const wchar_t* kPeak = L"KVE_CALC_SHORT_CHAR2";

// The record and the current block each stored quartet of the input and the output goes to.
struct StoredQuartet {
  const wchar_t* rec;
  int firstCode;
  ShortCurrentBlock block;
};
constexpr StoredQuartet kStored[] = {
    {kRms, 39, kBlockInRmsMetal},   {kRms, 43, kBlockInRmsArc},   {kRms, 47, kBlockOutRmsMetal},
    {kRms, 51, kBlockOutRmsArc},    {kPeak, 39, kBlockInPeakMetal}, {kPeak, 43, kBlockInPeakArc},
    {kPeak, 47, kBlockOutPeakMetal}, {kPeak, 51, kBlockOutPeakArc},
};

enum class Choose { Largest, SmallestPositive };

double ChooseCurrent(const ads_name elem, ShortCurrentBlock block, Choose choose, short& phases) {
  phases = 1;
  if (!IsPolusExist(elem, 'A') && !IsPolusExist(elem, 'B') && !IsPolusExist(elem, 'C')) return 0.0;
  ShortSourceChainRec currents{};
  GetElemShortCurrents(elem, currents);
  const double* i = currents.Currents[block].I;
  // Walked from phase to PE back to three-phase; strict comparisons keep the first of equal values.
  double result = 0;
  if (choose == Choose::Largest) {
    result = i[kFaultPhasePE];
    if (i[kFaultPhaseN] > result) result = i[kFaultPhaseN];
    if (i[kFaultTwo] > result) result = i[kFaultTwo], phases = 2;
    if (i[kFaultThree] > result) result = i[kFaultThree], phases = 3;
  } else {
    result = kUnsetValue;
    const short counts[kFaultKindCount] = {3, 2, 1, 1};
    for (int kind = kFaultPhasePE; kind >= kFaultThree; --kind)
      if (i[kind] > 1e-5 && i[kind] < result) {
        result = i[kind];
        if (counts[kind] > 1) phases = counts[kind];
      }
    if (IsUnset(result)) result = 0.0;
  }
  bool singleCore = false;
  GetBoolFromExtDic(elem, L"KVE_CONSTRUCTION", 60, singleCore);
  if (singleCore || GetPolusCount(elem) == 1) phases = 1;
  return result;
}

}  // namespace

void GetElemShortCurrents(const ads_name elem, ShortSourceChainRec& target) {
  for (const StoredQuartet& q : kStored)
    for (int kind = 0; kind < kFaultKindCount; ++kind)
      GetRealFromExtDic(elem, q.rec, q.firstCode + kind, target.Currents[q.block].I[kind]);
}

#define KV_SHORT_CURRENT(NN, BLOCK, CHOOSE)                                                         \
  double GetShortCurrent##NN(const ads_name elem, short& phases) {                                 \
    return ChooseCurrent(elem, BLOCK, Choose::CHOOSE, phases);                                     \
  }                                                                                                \
  double GetShortCurrent##NN(const ads_name elem) {                                                \
    short phases = 0;                                                                              \
    return GetShortCurrent##NN(elem, phases);                                                      \
  }

KV_SHORT_CURRENT(01, kBlockInPeakMetal, Largest)
KV_SHORT_CURRENT(02, kBlockInRmsMetal, Largest)
KV_SHORT_CURRENT(03, kBlockInPeakArc, Largest)
KV_SHORT_CURRENT(04, kBlockInRmsArc, Largest)
KV_SHORT_CURRENT(05, kBlockInPeakMetal, SmallestPositive)
KV_SHORT_CURRENT(06, kBlockInRmsMetal, SmallestPositive)
KV_SHORT_CURRENT(07, kBlockInPeakArc, SmallestPositive)
KV_SHORT_CURRENT(08, kBlockInRmsArc, SmallestPositive)
KV_SHORT_CURRENT(09, kBlockOutPeakMetal, Largest)
KV_SHORT_CURRENT(10, kBlockOutRmsMetal, Largest)
KV_SHORT_CURRENT(11, kBlockOutPeakArc, Largest)
KV_SHORT_CURRENT(12, kBlockOutRmsArc, Largest)
KV_SHORT_CURRENT(13, kBlockOutPeakMetal, SmallestPositive)
KV_SHORT_CURRENT(14, kBlockOutRmsMetal, SmallestPositive)
KV_SHORT_CURRENT(15, kBlockOutPeakArc, SmallestPositive)
KV_SHORT_CURRENT(16, kBlockOutRmsArc, SmallestPositive)

#undef KV_SHORT_CURRENT
