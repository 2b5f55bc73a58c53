// The refresh of every selectivity chart of generated schemes of 1,000, 10,000 and (with KV_BENCH_LARGE=1)
// 100,000 devices (16 A breakers of the sample catalogue, curve B), held by charts of 100 devices each: both
// band edges of every device sampled afresh. Beside it, one plain pass reading the records of every device,
// the floor a refresh that visits each device once cannot beat. Prints the ratio and the growth from each
// size to the next.
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SizedBenchmarks.h"
#include "calculations/protection/charts/ChartRefresh.h"
#include "calculations/protection/charts/ZT_SelectivityGraph.h"
#include "catalogue/CatalogueGlobals.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

constexpr int kPerChart = 100;

struct Scheme {
  NcDbDatabase db;
  std::vector<NcDbObjectId> devices, charts;

  NcDbObjectId Append(NcDbEntity* ent) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    ms->appendNcDbEntity(id, ent);
    ent->close();
    return id;
  }
  void Record(NcDbObjectId id, const wchar_t* name, resbuf* chain) {
    AddExtDicRec(id, name, chain);
    ncutRelRb(chain);
  }
  void Device(int i) {
    const NcDbObjectId id = Append(new NcDbLine({0, 10.0 * i, 0}, {1, 10.0 * i, 0}));
    wchar_t designation[16];
    swprintf(designation, 16, L"QF%d", i + 1);
    Record(id, L"KVE_WHAT", ncutBuildList(1, L"Схемный элемент", 2, L"Аппарат защиты и управления", 303,
                                          L"ВА47-29 1P 16А B", 308, L"Apparatus.mdb", 0));
    Record(id, L"KVE_DRAW", ncutBuildList(2, designation, 0));
    Record(id, L"KVE_COMMUTREC", ncutBuildList(40, 16.0, 0));
    Record(id, L"KVE_COMMUTREC_LTD", ncutBuildList(1, L"Тепловой", 2, L"Время-токовая характеристика B", 40, 16.0,
                                                   41, 1.13, 42, 1.45, 0));
    Record(id, L"KVE_COMMUTREC_INST", ncutBuildList(1, L"Электромагнитный", 3, L"Нет", 40, 64.0, 41, 0.25, 42, 0.25,
                                                    0));
    Record(id, L"KVE_COMMUTCONDITIONREC", ncutBuildList(1, L"холодное", 0));
    devices.push_back(id);
  }
  explicit Scheme(int count) {
    static const bool registered = [] {
      ZT_SelectivityGraph::rxInit();
      ncrxBuildClassHierarchy();
      return true;
    }();
    (void)registered;
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    ncedSetCommandLineSink([](const std::wstring&) {});
    ncedSetAlertSink([](const std::wstring&) {});
    g_strBasePath = KvFromUtf8(KV_BINARY_DIR "/image/Base");
    for (int i = 0; i < count; ++i) Device(i);
    for (int c = 0; c < count / kPerChart; ++c) {
      auto* chart = new ZT_SelectivityGraph();
      chart->IMin = 1, chart->IMax = 50, chart->TMin = 0.001, chart->TMax = 6000;
      chart->XScale = 80, chart->YScale = 30, chart->TextHeight = 2.5, chart->TextWidthFactor = 0.8;
      for (int k = 0; k < kPerChart; ++k) {
        CommutCurveRec* r = NewCommutCurveRec();
        r->Device = devices[c * kPerChart + k];
        chart->CurveRecs.push_back(r);
      }
      charts.push_back(Append(chart));
    }
  }
};

// One scheme at a time, the working database while its benchmarks run.
Scheme& TheScheme(int size) {
  static std::unique_ptr<Scheme> scheme;
  static int built = 0;
  if (!scheme || built != size) {
    if (scheme) ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
    scheme.reset();
    scheme = std::make_unique<Scheme>(size);
    built = size;
  }
  return *scheme;
}

void BM_RefreshCharts(benchmark::State& state) {
  Scheme& s = TheScheme(static_cast<int>(state.range(0)));
  for (auto _ : state) RefreshCharts();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.devices.size()));
  // The points the refresh made: every device has its band, or the refresh stopped early. Their digest (FNV-1a
  // over the coordinates' bits) tells that a change of speed moved no point.
  std::size_t points = 0;
  std::uint64_t digest = 1469598103934665603ull;
  auto add = [&](const void* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) digest = (digest ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
  };
  for (NcDbObjectId id : s.charts) {
    NcDbObjectPointer<ZT_SelectivityGraph> chart(id, NcDb::kForRead);
    for (const CommutCurveRec* r : chart->CurveRecs) {
      points += r->Lower.size() + r->Upper.size();
      for (const std::vector<NcGePoint2d>* edge : {&r->Lower, &r->Upper}) {
        const std::size_t size = edge->size();
        add(&size, sizeof size);
        for (const NcGePoint2d& p : *edge) add(&p.x, sizeof p.x), add(&p.y, sizeof p.y);
      }
      add(&r->LowerTextPoint.x, sizeof(double)), add(&r->LowerTextPoint.y, sizeof(double));
      add(&r->UpperTextPoint.x, sizeof(double)), add(&r->UpperTextPoint.y, sizeof(double));
    }
  }
  state.counters["points"] = static_cast<double>(points);
  std::printf("  bands of %zu devices: %zu points, digest %016llx\n", s.devices.size(), points,
              static_cast<unsigned long long>(digest));
}

// One pass over every device reading the records the refresh reads of it.
void BM_PlainPass(benchmark::State& state) {
  Scheme& s = TheScheme(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (NcDbObjectId id : s.devices) {
      CString curve, mark;
      double ibn = 0, pickup = 0;
      GetElemString(id, L"KVE_COMMUTREC_LTD", 2, curve);
      GetElemString(id, L"KVE_WHAT", 303, mark);
      GetElemReal(id, L"KVE_COMMUTREC", 40, ibn);
      GetElemReal(id, L"KVE_COMMUTREC_INST", 40, pickup);
      benchmark::DoNotOptimize(pickup);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.devices.size()));
}

}  // namespace

int main(int argc, char** argv) {
  return RunSizedBenchmarks(argc, argv, {{"BM_RefreshCharts", BM_RefreshCharts}}, {"BM_PlainPass", BM_PlainPass});
}
