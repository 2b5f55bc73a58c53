// The reference labels of 10,000 generated devices (designation and position shown, two text blocks each)
// drawn and then refreshed, and the automatic marking of the same set, each timed beside a plain pass that
// reads the same records once per element. What the commands print to the command line is counted, not
// printed, so that no timed run writes to the terminal; the count is printed at the end.

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/RecordValues.h"
#include "marking/AutoMarking.h"
#include "marking/LabelEntities.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

constexpr int kElems = 10000;

struct Drawing {
  NcDbDatabase db;
  std::vector<NcDbObjectId> elems;
  resbuf* set = nullptr;
  ~Drawing() { ncutRelRb(set); }
};

Drawing& Generated() {
  static Drawing* d = [] {
    auto* drawing = new Drawing;
    ncdbHostApplicationServices()->setWorkingDatabase(&drawing->db);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(drawing->db.modelSpaceId(), NcDb::kForWrite);
    resbuf** tail = &drawing->set;
    for (int i = 0; i < kElems; ++i) {
      const double x = (i % 100) * 20.0, y = (i / 100) * 20.0;
      auto* line = new NcDbLine({x, y, 0}, {x + 6, y + 4, 0});
      NcDbObjectId id;
      ms->appendNcDbEntity(id, line);
      line->close();
      for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2", L"KVE_MARKING_ORDER",
                                 L"KVE_BLOCK_POSITION_NUMS", L"KVE_CONSTRUCTION"})
        CreateDefaultElemRec(id, rec);
      SetElemString(id, L"KVE_WHAT", 2, L"Аппарат защиты и управления");
      SetElemString(id, L"KVE_DRAW", 2, (L"E" + std::to_wstring(i)).c_str());
      SetElemString(id, L"KVE_DRAW", 1, std::to_wstring(i).c_str());
      SetElemString(id, L"KVE_DRAW", 8, i % 2 ? L"QF" : L"KM");
      SetElemInt(id, L"KVE_DRAW1", 60, 1);
      SetElemInt(id, L"KVE_DRAW1", 61, 111);
      SetElemReal(id, L"KVE_DRAW1", 39, -1.3);
      SetElemReal(id, L"KVE_DRAW1", 43, 2.5);
      SetElemInt(id, L"KVE_DRAW1", 275, 11);
      SetElemInt(id, L"KVE_DRAW1", 277, 1);
      drawing->elems.push_back(id);
      resbuf* rb = ncutNewRb(RTENAME);
      ncdbGetAdsName(rb->resval.rlname, id);
      *tail = rb;
      tail = &rb->rbnext;
    }
    return drawing;
  }();
  ncdbHostApplicationServices()->setWorkingDatabase(&d->db);
  return *d;
}

// What every label and mark reads of an element, once.
void PlainPass(benchmark::State& state) {
  Drawing& d = Generated();
  for (auto _ : state) {
    std::size_t total = 0;
    for (NcDbObjectId id : d.elems) {
      CString designation, position, prefix;
      GetElemString(id, L"KVE_DRAW", 2, designation);
      GetElemString(id, L"KVE_DRAW", 1, position);
      GetElemString(id, L"KVE_DRAW", 8, prefix);
      int shown = 0;
      GetElemInt(id, L"KVE_DRAW1", 277, shown);
      total += designation.GetLength() + position.GetLength() + prefix.GetLength() + shown;
    }
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(PlainPass)->Unit(benchmark::kMillisecond);

// Every element's label refreshed (the first iteration draws the texts, the others rewrite them).
void LabelRefresh(benchmark::State& state) {
  Drawing& d = Generated();
  for (auto _ : state)
    for (NcDbObjectId id : d.elems) UpdateElemMarking(id, kKeepLayers);
}
BENCHMARK(LabelRefresh)->Unit(benchmark::kMillisecond);

// The whole set numbered left to right and top to bottom, two prefixes, each label refreshed.
void AutoMarkingOfTheSet(benchmark::State& state) {
  Drawing& d = Generated();
  AutoMarkOptions options;
  options.prefix = L"Щ";
  for (auto _ : state) MarkElemSet(d.set, L"Аппарат защиты и управления", options);
}
BENCHMARK(AutoMarkingOfTheSet)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  std::size_t lines = 0;
  ncedSetCommandLineSink([&lines](const std::wstring&) { ++lines; });
  ncedSetAlertSink([&lines](const std::wstring&) { ++lines; });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("command-line output of the runs, counted and not printed: %zu lines\n", lines);
  return 0;
}
