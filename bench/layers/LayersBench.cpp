// SetBaseLayer over a drawing of 10,000 scheme elements lying on the two state layers (half inactive, half
// highlighted), each with its base layer in "KVE_DRAW" 3, timed beside a bare pass that walks model space
// and sets each entity's layer to the one its record names. The elements go back onto the state layers
// between runs, untimed. Prints the ratio of the two.

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Layers.h"
#include "drawingdata/RecordValues.h"
#include "organisation/layers/LayerCommands.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

constexpr int kElems = 10000;
const wchar_t* const kBases[] = {L"E-{Общее}-Элементы", L"E-{Щит}-Элементы"};

struct Drawing {
  NcDbDatabase db;
  std::vector<NcDbObjectId> elems;
};

void AddRec(NcDbObjectId id, const wchar_t* name, resbuf* codes) {
  AddExtDicRec(id, name, codes);
  ncutRelRb(codes);
}

Drawing& TheDrawing() {
  static Drawing* d = [] {
    auto* s = new Drawing;
    ncdbHostApplicationServices()->setWorkingDatabase(&s->db);
    for (const wchar_t* l : {kBases[0], kBases[1], kInactiveLayer, kHighlightedLayer}) CreateLayer(l, 7, false, false, false);
    NcDbBlockTableRecord* ms = nullptr;
    ncdbOpenObject(ms, s->db.modelSpaceId(), NcDb::kForWrite);
    for (int i = 0; i < kElems; ++i) {
      auto* line = new NcDbLine({i * 1.0, 0, 0}, {i + 1.0, 0, 0});
      NcDbObjectId id;
      ms->appendNcDbEntity(id, line);
      line->close();
      AddRec(id, L"KVE_WHAT", ncutBuildList(1, L"Схемный элемент", 2, L"Аппарат защиты и управления", 4, L"Автомат", 6,
                                            L"", 0));
      AddRec(id, L"KVE_DRAW", ncutBuildList(2, (L"QF" + std::to_wstring(i)).c_str(), 3, kBases[i % 2], 60, 1, 0));
      s->elems.push_back(id);
    }
    ms->close();
    return s;
  }();
  return *d;
}

// Puts every element back on a state layer, its base layer kept.
void ToStateLayers(Drawing& d) {
  for (std::size_t i = 0; i < d.elems.size(); ++i) {
    NcDbObjectPointer<NcDbEntity> ent(d.elems[i], NcDb::kForWrite);
    ent->setLayer(i % 2 ? kInactiveLayer : kHighlightedLayer);
  }
}

void BM_SetBaseLayer(benchmark::State& state) {
  Drawing& d = TheDrawing();
  for (auto _ : state) {
    state.PauseTiming();
    ToStateLayers(d);
    state.ResumeTiming();
    SetBaseLayer();
  }
  state.counters["elements"] = kElems;
}
BENCHMARK(BM_SetBaseLayer)->Unit(benchmark::kMillisecond)->Iterations(10);

// The same moves without the element filter, the state-layer test or the layer's states.
void BM_BarePass(benchmark::State& state) {
  Drawing& d = TheDrawing();
  for (auto _ : state) {
    state.PauseTiming();
    ToStateLayers(d);
    state.ResumeTiming();
    NcDbObjectPointer<NcDbBlockTableRecord> ms(d.db.modelSpaceId(), NcDb::kForRead);
    const NcDbObjectIdArray ids = ms->entityIds();
    ms.close();
    for (NcDbObjectId id : ids) {
      CString base;
      GetStringFromExtDic(id, L"KVE_DRAW", 3, base);
      NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForWrite);
      if (ent && !base.IsEmpty()) ent->setLayer(base.GetString());
    }
  }
}
BENCHMARK(BM_BarePass)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto full = reporter.times.find("BM_SetBaseLayer/iterations:10");
  const auto bare = reporter.times.find("BM_BarePass/iterations:10");
  if (full != reporter.times.end() && bare != reporter.times.end() && bare->second > 0)
    std::printf("SetBaseLayer / bare pass: %.1f\n", full->second / bare->second);
  benchmark::Shutdown();
  return 0;
}
