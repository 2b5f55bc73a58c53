// 1,000, 10,000 and (with KV_BENCH_LARGE=1) 100,000 generated receivers (lines with a full receiver record
// set): each read into the receiver data, its loads calculated and written back, timed beside a plain pass
// that reads one value of each of the same records and writes one once per element. Prints the ratio of the
// two and the growth from each size to the next.

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SizedBenchmarks.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingsetup/InitDrawingSchema.h"
#include "elements/receivers/InsertReceiverDialog.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

constexpr const wchar_t* kRecords[] = {L"KVE_WHAT",         L"KVE_CONDITION", L"KVE_ELECTRICAL_CHAR",
                                       L"KVE_MECHANICAL_CHAR", L"KVE_CALC_ELECTRICAL_CHAR", L"KVE_LIGHT_CHAR",
                                       L"KVE_LTU_LAMPDATA", L"KVE_DRAW2"};

// The receivers of each size, made at their first use in one drawing.
std::vector<NcDbObjectId>& TheReceivers(int count) {
  static std::map<int, std::vector<NcDbObjectId>> made;
  static const bool ready = [] {
    ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    InitDrawingSchema();
    return true;
  }();
  (void)ready;
  std::vector<NcDbObjectId>& v = made[count];
  if (!v.empty()) return v;
  NcDbDatabase* db = ncdbHostApplicationServices()->workingDatabase();
  for (int i = 0; i < count; ++i) {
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
    v.push_back(id);
  }
  return v;
}

void BM_ReadCalculateWrite(benchmark::State& state) {
  auto& elems = TheReceivers(static_cast<int>(state.range(0)));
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

// One value of each receiver record read, and one of its calculated record written, per element.
void BM_PlainPass(benchmark::State& state) {
  auto& elems = TheReceivers(static_cast<int>(state.range(0)));
  double sum = 0;
  for (auto _ : state) {
    for (NcDbObjectId id : elems) {
      for (const wchar_t* rec : kRecords) {
        double v = 0;
        GetElemReal(id, rec, 43, v);
        sum += v;
      }
      double calculated = 0;
      if (GetElemReal(id, L"KVE_CALC_ELECTRICAL_CHAR", 43, calculated))
        SetElemReal(id, L"KVE_CALC_ELECTRICAL_CHAR", 43, calculated + 1);
    }
  }
  benchmark::DoNotOptimize(sum);
}

}  // namespace

int main(int argc, char** argv) {
  return RunSizedBenchmarks(argc, argv, {{"BM_ReadCalculateWrite", BM_ReadCalculateWrite}}, {"BM_PlainPass", BM_PlainPass});
}
