#include "calculations/shortcircuit/ShortResults.h"

#include <iterator>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecordSet.h"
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

// What the getters read of an element: whether it has a phase pole, the stored currents, and whether every
// fault counts one phase (a single-core or single-pole element).
struct ElemShortFacts {
  bool phasePoles = false;
  bool onePhase = false;
  ShortSourceChainRec currents{};
};

ElemShortFacts ReadShortFacts(const ads_name elem) {
  ElemShortFacts facts;
  facts.phasePoles = IsPolusExist(elem, 'A') || IsPolusExist(elem, 'B') || IsPolusExist(elem, 'C');
  if (!facts.phasePoles) return facts;
  GetElemShortCurrents(elem, facts.currents);
  bool singleCore = false;
  GetBoolFromExtDic(elem, L"KVE_CONSTRUCTION", 60, singleCore);
  facts.onePhase = singleCore || GetPolusCount(elem) == 1;
  return facts;
}

double ChooseCurrent(const ElemShortFacts& facts, ShortCurrentBlock block, Choose choose, short& phases) {
  phases = 1;
  if (!facts.phasePoles) return 0.0;
  const double* i = facts.currents.Currents[block].I;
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
  if (facts.onePhase) phases = 1;
  return result;
}

// The block and the choice of each getter, 01 to 16.
struct ShortChoice {
  ShortCurrentBlock block;
  Choose choose;
};
constexpr ShortChoice kChoices[kShortCurrentCount] = {
    {kBlockInPeakMetal, Choose::Largest},           {kBlockInRmsMetal, Choose::Largest},
    {kBlockInPeakArc, Choose::Largest},             {kBlockInRmsArc, Choose::Largest},
    {kBlockInPeakMetal, Choose::SmallestPositive},  {kBlockInRmsMetal, Choose::SmallestPositive},
    {kBlockInPeakArc, Choose::SmallestPositive},    {kBlockInRmsArc, Choose::SmallestPositive},
    {kBlockOutPeakMetal, Choose::Largest},          {kBlockOutRmsMetal, Choose::Largest},
    {kBlockOutPeakArc, Choose::Largest},            {kBlockOutRmsArc, Choose::Largest},
    {kBlockOutPeakMetal, Choose::SmallestPositive}, {kBlockOutRmsMetal, Choose::SmallestPositive},
    {kBlockOutPeakArc, Choose::SmallestPositive},   {kBlockOutRmsArc, Choose::SmallestPositive},
};

double ChooseCurrent(const ads_name elem, int getter, short& phases) {
  const ShortChoice& c = kChoices[getter];
  return ChooseCurrent(ReadShortFacts(elem), c.block, c.choose, phases);
}

}  // namespace

void GetElemShortCurrents(const ads_name elem, ShortSourceChainRec& target) {
  // Each record read in one walk; a value it lacks stays as it was.
  CElemRecordSet recs(IdFromEName(elem));
  for (const wchar_t* rec : {kRms, kPeak}) {
    CElemRecordSet::Ask asks[std::size(kStored) / 2 * kFaultKindCount];
    std::size_t count = 0;
    for (const StoredQuartet& q : kStored)
      if (q.rec == rec)
        for (int kind = 0; kind < kFaultKindCount; ++kind)
          asks[count++] = {q.firstCode + kind, &target.Currents[q.block].I[kind]};
    recs.GetValues(rec, asks, count);
  }
}

void GetShortCurrents(const ads_name elem, double currents[kShortCurrentCount], short phases[kShortCurrentCount]) {
  const ElemShortFacts facts = ReadShortFacts(elem);
  for (int n = 0; n < kShortCurrentCount; ++n)
    currents[n] = ChooseCurrent(facts, kChoices[n].block, kChoices[n].choose, phases[n]);
}

#define KV_SHORT_CURRENT(NN, AT)                                                                    \
  double GetShortCurrent##NN(const ads_name elem, short& phases) { return ChooseCurrent(elem, AT, phases); } \
  double GetShortCurrent##NN(const ads_name elem) {                                                \
    short phases = 0;                                                                              \
    return GetShortCurrent##NN(elem, phases);                                                      \
  }

KV_SHORT_CURRENT(01, 0)
KV_SHORT_CURRENT(02, 1)
KV_SHORT_CURRENT(03, 2)
KV_SHORT_CURRENT(04, 3)
KV_SHORT_CURRENT(05, 4)
KV_SHORT_CURRENT(06, 5)
KV_SHORT_CURRENT(07, 6)
KV_SHORT_CURRENT(08, 7)
KV_SHORT_CURRENT(09, 8)
KV_SHORT_CURRENT(10, 9)
KV_SHORT_CURRENT(11, 10)
KV_SHORT_CURRENT(12, 11)
KV_SHORT_CURRENT(13, 12)
KV_SHORT_CURRENT(14, 13)
KV_SHORT_CURRENT(15, 14)
KV_SHORT_CURRENT(16, 15)

#undef KV_SHORT_CURRENT
