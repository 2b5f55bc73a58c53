// 10,000 generated receivers (lines with a full receiver record set): each read into the receiver data,
// its loads calculated and written back, timed beside a plain pass that reads one value of each of the
// same records once per element. Prints the ratio of the two.

#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/InitDrawingSchema.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

constexpr int kReceivers = 10000;
constexpr const wchar_t* kRecords[] = {L"KVE_WHAT",         L"KVE_CONDITION", L"KVE_ELECTRICAL_CHAR",
                                       L"KVE_MECHANICAL_CHAR", L"KVE_CALC_ELECTRICAL_CHAR", L"KVE_LIGHT_CHAR",
                                       L"KVE_LTU_LAMPDATA", L"KVE_DRAW2"};

std::vector<NcDbObjectId>& TheReceivers() {
  static std::vector<NcDbObjectId>* elems = [] {
    auto* v = new std::vector<NcDbObjectId>;
    ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    InitDrawingSchema();
    NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
    for (int i = 0; i < kReceivers; ++i) {
      auto* line = new NcDbLine(NcGePoint3d(i, 0, 0), NcGePoint3d(i + 0.5, 0, 0));
      NcDbObjectId id;
      {
        NcDbObjectPointer<NcDbBlockTableRecord> ms(db->modelSpaceId(), NcDb::kForWrite);
        ms->appendNcDbEntity(id, line);
        line->close();
      }
      CInsertReceiverDialog r;
      r.Snom = 1.0 + i % 50;
      NcDbObjectId e = id, s = id;
      r.WriteElemData(e, s, false, false);
      v->push_back(id);
    }
    return v;
  }();
  return *elems;
}

void BM_ReadCalculateWrite(benchmark::State& state) {
  auto& elems = TheReceivers();
  for (auto _ : state) {
    for (NcDbObjectId id : elems) {
      CInsertReceiverDialog r;
      r.ReadElemData(id, id, false);
      r.CosFi = 0.85;
      NcDbObjectId e = id, s = id;
      r.WriteElemData(e, s, false, false);
    }
  }
  state.counters["receivers"] = static_cast<double>(elems.size());
}
BENCHMARK(BM_ReadCalculateWrite)->Unit(benchmark::kMillisecond)->Iterations(1);

// One value of each receiver record, per element.
void BM_PlainPass(benchmark::State& state) {
  auto& elems = TheReceivers();
  double sum = 0;
  for (auto _ : state) {
    for (NcDbObjectId id : elems) {
      for (const wchar_t* rec : kRecords) {
        double v = 0;
        GetElemReal(id, rec, 43, v);
        sum += v;
      }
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
  const auto work = reporter.times.find("BM_ReadCalculateWrite/iterations:1");
  const auto plain = reporter.times.find("BM_PlainPass/iterations:3");
  if (work != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
    std::printf("read, calculate and write / plain pass: %.1f\n", work->second / plain->second);
  benchmark::Shutdown();
  return 0;
}
