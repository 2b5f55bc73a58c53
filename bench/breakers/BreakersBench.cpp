// The per-row work of the breaker list fill on a generated table of 10,000 breakers: the comparison with
// the device and the 119 cells of each row (breaking capacities by voltage, setting texts). Beside it, one
// plain pass reading a field of every row, the floor a linear fill cannot beat.
#include <vector>

#include <benchmark/benchmark.h>

#include "elements/commut/CommutElemData.h"
#include "elements/commut/CommutRematch.h"
#include "elements/commutcatalogue/BreakerColumns.h"

namespace {

constexpr int kRows = 10000;

const std::vector<CCircuitBreakerSet>& Table() {
  static std::vector<CCircuitBreakerSet> rows = [] {
    std::vector<CCircuitBreakerSet> t(kRows);
    for (int i = 0; i < kRows; ++i) {
      CCircuitBreakerSet& r = t[static_cast<std::size_t>(i)];
      r.Seria = L"ВА99";
      r.Mark.Format(L"ВА99-%d", i);
      r.Inom = 100.0 + i % 7 * 50.0;
      r.PolusCount = 3;
      r.VarUnom = 400.0;
      r.VarIcnList = L"U0-250:6000,U250-440:4500";
      r.VarIcuList = L"25000";
      r.IbnList = L"100,160,250";
      r.I0List = L"0.4,0.5,1";
      r.I1List = L"250A";
      r.I1rFrom = L"I1";
      r.I1rList = L"0.4,0.5,0.63,0.8,1";
      r.I2From = L"I1r";
      r.I2List = L"1.5,2,3";
      r.I3MainFrom = L"In";
      r.I3MainList = L"2,5,10";
      r.T1fList = L"0.5,1,2";
      r.IDnList = L"0.1,0.5,1";
      r.BreakerMark = L"MP211";
    }
    return t;
  }();
  return rows;
}

void BM_BreakerListRows(benchmark::State& state) {
  const std::vector<CCircuitBreakerSet>& table = Table();
  CCommutElemData d;
  d.PolusCount = 3;
  d.IbnVal = 160;
  d.I1Val = 250;
  d.I1rVal = 200;
  d.TripMark = L"MP211";
  const CommutCatalogStates states;
  for (auto _ : state) {
    int current = 0, n = 0;
    for (const CCircuitBreakerSet& r : table) {
      if (IsBreakerCatalogEqual(d, r, states)) current = n;
      std::vector<CString> cells = BreakerRowCells(r, 400.0, n++);
      benchmark::DoNotOptimize(cells.data());
    }
    benchmark::DoNotOptimize(current);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BreakerListRows)->Unit(benchmark::kMillisecond);

void BM_PlainPass(benchmark::State& state) {
  const std::vector<CCircuitBreakerSet>& table = Table();
  for (auto _ : state) {
    int length = 0;
    for (const CCircuitBreakerSet& r : table) length += r.Mark.GetLength();
    benchmark::DoNotOptimize(length);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
