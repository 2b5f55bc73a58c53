// The rooms' geometry on 10,000 generated elements: IsElemInRoom of every element (circles on a 100 x 100
// grid over an L-shaped room and around it) and LayOutElemsInRoom laying 100 rows of 100 positions, each
// timed beside a plain pass that reads the extents of the same elements once. Prints the two ratios.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "drawingdata/Geometry.h"
#include "elements/receivers/LightingServices.h"
#include "elements/receivers/LuminaireAxes.h"
#include "elements/receivers/UniformLayout.h"
#include "lighting/calculation/RoomGeometry.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

constexpr int kSide = 100;

struct Plan {
  NcDbDatabase db;
  NcDbObjectId room;
  std::vector<NcDbObjectId> elems;
};

NcDbObjectId Append(NcDbBlockTableRecord* ms, NcDbEntity* ent) {
  NcDbObjectId id;
  ms->appendNcDbEntity(id, ent);
  ent->close();
  return id;
}

Plan& ThePlan() {
  static Plan* plan = [] {
    auto* p = new Plan;
    ncdbHostApplicationServices()->setWorkingDatabase(&p->db);
    LightingServices lighting;
    lighting.GetPlineVertList = GetPlineVertList;
    lighting.GetVertListXRangeAtY = GetVertListXRangeAtY;
    SetLightingServices(lighting);
    NcDbBlockTableRecord* ms = nullptr;
    ncdbOpenObject(ms, p->db.modelSpaceId(), NcDb::kForWrite);
    // An L of 100 x 100 m with a 50 x 50 m notch; the grid reaches 10 m beyond it on every side.
    auto* room = new NcDbPolyline();
    const NcGePoint2d corners[] = {{0, 0}, {100000, 0}, {100000, 100000}, {50000, 100000}, {50000, 50000}, {0, 50000}};
    for (unsigned i = 0; i < 6; ++i) room->addVertexAt(i, corners[i]);
    room->setClosed(true);
    p->room = Append(ms, room);
    for (int i = 0; i < kSide; ++i)
      for (int j = 0; j < kSide; ++j)
        p->elems.push_back(Append(
            ms, new NcDbCircle(NcGePoint3d(-10000 + i * 1200.0, -10000 + j * 1200.0, 0), NcGeVector3d(0, 0, 1), 100)));
    ms->close();
    return p;
  }();
  return *plan;
}

void BM_IsElemInRoom(benchmark::State& state) {
  Plan& p = ThePlan();
  int inside = 0;
  for (auto _ : state)
    for (NcDbObjectId e : p.elems) inside += IsElemInRoom(e, p.room) ? 1 : 0;
  benchmark::DoNotOptimize(inside);
  state.counters["elements"] = static_cast<double>(p.elems.size());
}
BENCHMARK(BM_IsElemInRoom)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LayOutElemsInRoom(benchmark::State& state) {
  Plan& p = ThePlan();
  std::size_t count = 0;
  for (auto _ : state) {
    std::vector<NcGePoint3d> points;
    // 100 rows 1 m apart of 100 positions 1 m apart in the full width; the notch halves the upper rows.
    LayOutElemsInRoom(p.room, 2, 100, 1000, 500, 500, 500, 0, points);
    count += points.size();
  }
  benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_LayOutElemsInRoom)->Unit(benchmark::kMillisecond)->Iterations(3);

// One extents read per element.
void BM_PlainPass(benchmark::State& state) {
  Plan& p = ThePlan();
  double sum = 0;
  for (auto _ : state) {
    for (NcDbObjectId e : p.elems) {
      NcGePoint3d lower, upper;
      GetEntExtents(e, lower, upper);
      sum += lower.x + upper.y;
    }
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto plain = reporter.times.find("BM_PlainPass/iterations:3");
  for (const char* name : {"BM_IsElemInRoom/iterations:3", "BM_LayOutElemsInRoom/iterations:3"}) {
    const auto t = reporter.times.find(name);
    if (t != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
      std::printf("%s / plain pass: %.2f\n", name, t->second / plain->second);
  }
  benchmark::Shutdown();
  return 0;
}
