// GetPageList over a drawing of 5,000 sheets spread over model space and four paper layouts, given a
// selection of all of them in reverse order, timed beside a bare walk of the same layouts that reads each
// entity's "KVE_WHAT" 4 once. Prints the ratio of the two. The selection is made before each run as the
// host's selection makes one, from its ids at once: added name by name it cost some 35 million instructions
// before each run (each addition looks through the set), and the timed run after that pause took half as
// long again for the same work.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "organisation/layers/PageLists.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbDictionary.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

constexpr int kPages = 5000, kLayouts = 5;

struct Drawing {
  NcDbDatabase db;
  std::vector<NcDbObjectId> spaces;
  NcDbObjectIdArray pages;  // in reverse order of making
};

NcDbObjectId AddLayout(NcDbDatabase& db, int n) {
  NcDbObjectPointer<NcDbBlockTable> table(db.blockTableId(), NcDb::kForWrite);
  auto* block = new NcDbBlockTableRecord();
  block->setName((L"*Paper_Space" + std::to_wstring(n)).c_str());
  NcDbObjectId blockId;
  table->add(blockId, block);
  table.close();
  NcDbObjectPointer<NcDbDictionary> layouts(db.layoutDictionaryId(), NcDb::kForWrite);
  auto* layout = new NcDbLayout();
  const std::wstring name = L"Лист" + std::to_wstring(n);
  layout->setLayoutName(name.c_str());
  layout->setBlockTableRecordId(blockId);
  NcDbObjectId layoutId;
  layouts->setAt(name.c_str(), layout, layoutId);
  layout->close();
  block->setLayoutId(layoutId);
  block->close();
  return blockId;
}

Drawing& TheDrawing() {
  static Drawing* d = [] {
    auto* s = new Drawing;
    ncdbHostApplicationServices()->setWorkingDatabase(&s->db);
    s->spaces = {s->db.modelSpaceId(), s->db.paperSpaceId()};
    for (int n = 0; s->spaces.size() < kLayouts; ++n) s->spaces.push_back(AddLayout(s->db, n));
    NcDbObjectId frame;
    {
      NcDbObjectPointer<NcDbBlockTable> table(s->db.blockTableId(), NcDb::kForWrite);
      auto* block = new NcDbBlockTableRecord();
      block->setName(L"Лист А3");
      table->add(frame, block);
      block->close();
    }
    for (int i = 0; i < kPages; ++i) {
      NcDbObjectPointer<NcDbBlockTableRecord> space(s->spaces[i % kLayouts], NcDb::kForWrite);
      auto* ref = new NcDbBlockReference({i * 500.0, 0, 0}, frame);
      NcDbObjectId id;
      space->appendNcDbEntity(id, ref);
      ref->close();
      space.close();
      resbuf* what = ncutBuildList(1, L"Групповой элемент отображения свойств", 2, L"Лист", 4, L"Лист", 0);
      AddExtDicRec(id, L"KVE_WHAT", what);
      ncutRelRb(what);
      s->pages.push_back(id);
    }
    std::reverse(s->pages.begin(), s->pages.end());
    return s;
  }();
  return *d;
}

void BM_GetPageList(benchmark::State& state) {
  Drawing& d = TheDrawing();
  std::size_t found = 0;
  for (auto _ : state) {
    state.PauseTiming();
    ads_name ss;
    nced::newSelectionSet(d.pages, ss);
    state.ResumeTiming();
    resbuf* list = GetPageList(ss);
    for (const resbuf* rb = list; rb; rb = rb->rbnext) ++found;
    FreeRb(list);
  }
  benchmark::DoNotOptimize(found);
  state.counters["sheets"] = kPages;
}
BENCHMARK(BM_GetPageList)->Unit(benchmark::kMillisecond)->Iterations(50);

void BM_BareWalk(benchmark::State& state) {
  Drawing& d = TheDrawing();
  std::size_t found = 0;
  for (auto _ : state) {
    for (NcDbObjectId space : d.spaces) {
      NcDbObjectPointer<NcDbBlockTableRecord> rec(space, NcDb::kForRead);
      const NcDbObjectIdArray ids = rec->entityIds();
      rec.close();
      for (NcDbObjectId id : ids) {
        CString kind;
        if (GetElemString(id, L"KVE_WHAT", 4, kind) && kind == L"Лист") ++found;
      }
    }
  }
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_BareWalk)->Unit(benchmark::kMillisecond)->Iterations(50);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto full = reporter.times.find("BM_GetPageList/iterations:50");
  const auto bare = reporter.times.find("BM_BareWalk/iterations:50");
  if (full != reporter.times.end() && bare != reporter.times.end() && bare->second > 0)
    std::printf("GetPageList / bare walk: %.1f\n", full->second / bare->second);
  benchmark::Shutdown();
  return 0;
}
