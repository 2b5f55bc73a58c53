// The container search of ElementGroupsInfo over 5,000 scheme elements: 500 boards (squares) each holding
// nine devices of three kinds, one of them a cable, which is no part. Beside it a bare pairwise comparison of
// their extents, read once. Prints the ratio.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/Geometry.h"
#include "organisation/elementlists/ElementComplects.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

constexpr int kBoards = 500, kPerBoard = 9;

struct Scheme {
  resbuf* elems = nullptr;  // every element, in drawing order
  int count = 0;
};

Scheme& TheScheme() {
  static Scheme* scheme = [] {
    auto* s = new Scheme;
    auto* db = new NcDbDatabase;
    ncdbHostApplicationServices()->setWorkingDatabase(db);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db->modelSpaceId(), NcDb::kForWrite);
    resbuf** tail = &s->elems;
    auto add = [&](NcDbEntity* ent, const wchar_t* kind, const wchar_t* cls, const std::wstring& designation) {
      NcDbObjectId id;
      ms->appendNcDbEntity(id, ent);
      ent->close();
      resbuf* what = ncutBuildList(1, L"Схемный элемент", 2, L"Группа", 4, kind, 6, cls, 7, L"", 302, L"", 303, L"", 0);
      AddExtDicRec(id, L"KVE_WHAT", what);
      ncutRelRb(what);
      resbuf* draw = ncutBuildList(2, designation.c_str(), 0);
      AddExtDicRec(id, L"KVE_DRAW", draw);
      ncutRelRb(draw);
      resbuf* rb = ncutNewRb(RTENAME);
      ncdbGetAdsName(rb->resval.rlname, id);
      *tail = rb;
      tail = &rb->rbnext;
      ++s->count;
    };
    const wchar_t* const kinds[] = {L"Выключатель", L"Контактор", L"Соединение"};
    for (int b = 0; b < kBoards; ++b) {
      const double x = (b % 25) * 100.0, y = (b / 25) * 100.0;
      auto* board = new NcDbPolyline;
      const double corners[][2] = {{0, 0}, {80, 0}, {80, 80}, {0, 80}};
      for (int k = 0; k < 4; ++k) board->addVertexAt(k, NcGePoint2d(x + corners[k][0], y + corners[k][1]));
      board->setClosed(true);
      add(board, L"Щит", L"Распределительный", L"Щр" + std::to_wstring(b));
      for (int d = 0; d < kPerBoard; ++d) {
        const double dx = x + 5 + (d % 3) * 25, dy = y + 5 + (d / 3) * 25;
        add(new NcDbLine({dx, dy, 0}, {dx + 10, dy + 10, 0}), kinds[d % 3], b % 2 ? L"К1" : L"К",
            L"D" + std::to_wstring(b * kPerBoard + d));
      }
    }
    return s;
  }();
  return *scheme;
}

void BM_FindContainers(benchmark::State& state) {
  Scheme& s = TheScheme();
  int containers = 0;
  for (auto _ : state) {
    ComplectStruct* found = FindContainers(s.elems);
    for (const ComplectStruct* c = found; c; c = c->next) ++containers;
    FreeComplects(found);
  }
  benchmark::DoNotOptimize(containers);
  state.counters["elements"] = s.count;
}
BENCHMARK(BM_FindContainers)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every element's extents read once, then each pair compared.
void BM_BarePairs(benchmark::State& state) {
  Scheme& s = TheScheme();
  std::size_t inside = 0;
  for (auto _ : state) {
    std::vector<std::pair<NcGePoint3d, NcGePoint3d>> extents;
    for (const resbuf* rb = s.elems; rb; rb = rb->rbnext) {
      NcGePoint3d lo, hi;
      GetEntExtents(rb->resval.rlname, lo, hi);
      extents.emplace_back(lo, hi);
    }
    for (const auto& e : extents)
      for (const auto& f : extents)
        if (f.first.x >= e.first.x && f.first.y >= e.first.y && f.second.x <= e.second.x && f.second.y <= e.second.y)
          ++inside;
  }
  benchmark::DoNotOptimize(inside);
}
BENCHMARK(BM_BarePairs)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter, "BM_BarePairs/iterations:3", {"BM_FindContainers/iterations:3"});
  benchmark::Shutdown();
  return 0;
}
