// 10,000 generated receivers, every tenth shown by a leader (half leader objects, half multileaders): the
// refresh UpdateLeader runs over the 1,000 leaders (each recaptured), and UpdateElemLeaders for every element,
// each timed beside as many bare crossing selections of the same drawing.

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "annotation/LeaderCommands.h"
#include "annotation/ZT_Leader.h"
#include "bench/RatioReporter.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "marking/ElemRecList.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbMLeader.h"
#include "platform/nrx/NcEdSelection.h"

namespace {

constexpr int kElems = 10000;
constexpr int kEvery = 10;

RecTextNode* NameBuilder(NcDbObjectId data, NcDbObjectId) {
  CString name;
  GetElemString(data, L"KVE_WHAT", 3, name);
  return NewRecTextNode(name, 0, 0);
}

struct Drawing {
  NcDbDatabase db;
  std::vector<NcDbObjectId> elems;
  resbuf* leaders = nullptr;
  ~Drawing() { ncutRelRb(leaders); }
};

void Settings(NcDbObjectId id) {
  CreateDefaultElemRec(id, L"KVE_WHAT");
  SetElemString(id, L"KVE_WHAT", 2, L"Выноска");
  SetElemString(id, L"KVE_WHAT", 4, L"Выноска");
  CreateDefaultElemRec(id, L"KVE_CONDITION");
  SetElemString(id, L"KVE_CONDITION", 1, L"1");
  SetElemReal(id, L"KVE_CONDITION", 40, 0.8);
  SetElemReal(id, L"KVE_CONDITION", 42, 2.0);
  SetElemInt(id, L"KVE_CONDITION", 65, 0);
  SetElemInt(id, L"KVE_CONDITION", 67, 1);
}

Drawing& Generated() {
  static Drawing* d = [] {
    // The leader object's class, as the module registers it at load.
    if (!ZT_Leader::desc()) ZT_Leader::rxInit();
    ncrxBuildClassHierarchy();
    auto* drawing = new Drawing;
    ncdbHostApplicationServices()->setWorkingDatabase(&drawing->db);
    g_RecListBuilders.receiver = NameBuilder;
    resbuf** tail = &drawing->leaders;
    for (int i = 0; i < kElems; ++i) {
      const double x = (i % 100) * 20.0, y = (i / 100) * 20.0;
      NcDbObjectId id;
      {
        NcDbObjectPointer<NcDbBlockTableRecord> ms(drawing->db.modelSpaceId(), NcDb::kForWrite);
        auto* line = new NcDbLine({x, y, 0}, {x, y + 8, 0});
        ms->appendNcDbEntity(id, line);
        line->close();
      }
      CreateDefaultElemRec(id, L"KVE_WHAT");
      SetElemString(id, L"KVE_WHAT", 1, L"Схемный элемент");
      SetElemString(id, L"KVE_WHAT", 2, L"Электроприемник");
      SetElemString(id, L"KVE_WHAT", 3, (L"M" + std::to_wstring(i)).c_str());
      drawing->elems.push_back(id);
      if (i % kEvery) continue;
      NcDbEntity* leader = nullptr;
      const NcGePoint3d arrow(x, y + 4, 0), shelf(x + 6, y + 10, 0);
      if (i % (2 * kEvery)) {
        auto* m = new NcDbMLeader();
        int cluster = 0, line = 0;
        m->addLeader(cluster);
        m->addLeaderLine(cluster, line);
        m->addLastVertex(line, arrow);
        m->addLastVertex(line, shelf);
        leader = m;
      } else {
        auto* l = new ZT_Leader();
        l->vertices = {arrow, shelf};
        l->SetCapturePoint(arrow + NcGeVector3d(-1, -1, 0));
        l->SetShelfEndPoint(shelf);
        leader = l;
      }
      NcDbObjectId leaderId;
      {
        NcDbObjectPointer<NcDbBlockTableRecord> ms(drawing->db.modelSpaceId(), NcDb::kForWrite);
        ms->appendNcDbEntity(leaderId, leader);
        leader->close();
      }
      Settings(leaderId);
      resbuf* rb = ncutNewRb(RTENAME);
      ncdbGetAdsName(rb->resval.rlname, leaderId);
      *tail = rb;
      tail = &rb->rbnext;
    }
    // Each leader captures its element once, as placing it would.
    RebuildLeaders(drawing->leaders, true, 1);
    return drawing;
  }();
  ncdbHostApplicationServices()->setWorkingDatabase(&d->db);
  return *d;
}

// One crossing selection round each element, as many as the work compared with makes.
void BareCrossings(const Drawing& d, int step) {
  for (std::size_t i = 0; i < d.elems.size(); i += static_cast<std::size_t>(step)) {
    const double x = (i % 100) * 20.0, y = (i / 100) * 20.0;
    const ads_point lo = {x - 1, y + 3, 0}, hi = {x + 1, y + 5, 0};
    ads_name ss;
    if (ncedSSGet(L"_C", lo, hi, nullptr, ss) == RTNORM) ncedSSFree(ss);
  }
}

void BM_BareCrossingsPerLeader(benchmark::State& state) {
  Drawing& d = Generated();
  for (auto _ : state) BareCrossings(d, kEvery);
}
BENCHMARK(BM_BareCrossingsPerLeader)->Unit(benchmark::kMillisecond);

// What UpdateLeader does with the leaders the user gave: each recaptured and its text rebuilt.
void BM_UpdateLeader(benchmark::State& state) {
  Drawing& d = Generated();
  for (auto _ : state) RebuildLeaders(d.leaders, true, 1);
}
BENCHMARK(BM_UpdateLeader)->Unit(benchmark::kMillisecond);

void BM_BareCrossingsPerElement(benchmark::State& state) {
  Drawing& d = Generated();
  for (auto _ : state) BareCrossings(d, 1);
}
BENCHMARK(BM_BareCrossingsPerElement)->Unit(benchmark::kMillisecond)->Iterations(1);

// The refresh the marking and the calculations ask for each element they change.
void BM_UpdateElemLeaders(benchmark::State& state) {
  Drawing& d = Generated();
  for (auto _ : state)
    for (NcDbObjectId id : d.elems) {
      ads_name name;
      ncdbGetAdsName(name, id);
      UpdateElemLeaders(name, false, 1);
    }
}
BENCHMARK(BM_UpdateElemLeaders)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* work, const char* bare, const char* label) {
    const auto w = reporter.times.find(work), b = reporter.times.find(bare);
    if (w != reporter.times.end() && b != reporter.times.end() && b->second > 0)
      std::printf("%s: %.2f (goal 3)\n", label, w->second / b->second);
  };
  ratio("BM_UpdateLeader", "BM_BareCrossingsPerLeader", "UpdateLeader / bare crossings");
  ratio("BM_UpdateElemLeaders/iterations:1", "BM_BareCrossingsPerElement/iterations:1",
        "UpdateElemLeaders / bare crossings");
  benchmark::Shutdown();
  return 0;
}
