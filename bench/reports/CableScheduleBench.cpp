// The cable and wire schedule over 10,000 generated connections of 12 series (three compositions each, their
// lengths entered): the offered laying methods, the summed and ordered rows, the series and the labels, as
// DrawCabelVed does them after its dialog; beside a bare pass reading each connection's records and length.
// Prints the ratio.

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "calculations/loads/LepLength.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "reports/journals/CableSchedule.h"

namespace {

constexpr int kConnections = 10000;
constexpr int kSeries = 12;

// Releases the chain once the record is stored, so callers can build the list inline and keep no
// pointer to it.
void Rec(NcDbObjectId id, const wchar_t* name, resbuf* chain) {
  AddExtDicRec(id, name, chain);
  ncutRelRb(chain);
}

// The working drawing with the connections, made once.
NcDbDatabase& Drawing() {
  // The first call builds the drawing and later calls return the same one, so both benchmarks read
  // identical records. Connections() makes that call ahead of the timed loop, which keeps the
  // building out of the measurement.
  static NcDbDatabase* db = [] {
    auto* d = new NcDbDatabase;
    ncdbHostApplicationServices()->setWorkingDatabase(d);
    static std::wstring series[kSeries];
    for (int s = 0; s < kSeries; ++s) series[s] = L"Серия " + std::to_wstring(s + 1);
    const double sections[3][2] = {{2.5, 1.5}, {70, 35}, {95, 50}};
    NcDbObjectPointer<NcDbBlockTableRecord> ms(d->modelSpaceId(), NcDb::kForWrite);
    for (int i = 0; i < kConnections; ++i) {
      auto* line = new NcDbLine({0, 10.0 * i, 0}, {1000, 10.0 * i, 0});
      NcDbObjectId id;
      ms->appendNcDbEntity(id, line);
      // The database owns the line once it is appended, so it is closed here, not deleted, and the
      // records are attached through its id.
      line->close();
      const double* q = sections[i % 3];
      Rec(id, L"KVE_WHAT", ncutBuildList(1, L"Схемный элемент", 2, L"Соединение", 4, L"Кабельное изделие", 302,
                                         series[i % kSeries].c_str(), 0));
      // The temporary string lives until the end of the full statement, so its c_str() stays valid
      // while the list is built and stored.
      Rec(id, L"KVE_DRAW", ncutBuildList(2, (L"W" + std::to_wstring(i)).c_str(), 0));
      Rec(id, L"KVE_CONDITION", ncutBuildList(68, 1, 70, 0, 4, L"в трубе", 0));
      // The list takes untyped arguments, so a real code needs a double: 5.0 + i % 7 gives lengths
      // of 5 to 11, while an int there would be misread. Connection 9 gets 5.0 + 2 = 7 and the
      // sections 2.5 and 1.5.
      Rec(id, L"KVE_CONSTRUCTION", ncutBuildList(50, 5.0 + i % 7, 55, q[0], 56, q[1], 66, 1, 67, 3, 68, 1, 0));
      Rec(id, L"KVE_ELECTRICAL_CHAR", ncutBuildList(40, 380.0, 0));
    }
    return d;
  }();
  return *db;
}

// The three texts must equal those Drawing() writes under codes 1, 2 and 4 of KVE_WHAT. The caller
// releases the list with FreeRb.
resbuf* Connections() {
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Соединение";
  filter.kind = L"Кабельное изделие";
  return GetElemList(&Drawing(), false, 1, filter, false);
}

void BM_CableSchedule(benchmark::State& state) {
  resbuf* elems = Connections();
  for (auto _ : state) {
    benchmark::DoNotOptimize(CableScheduleLayingMethods(elems).size());
    // Declared inside the loop so that each iteration sums from empty rows.
    CableScheduleRows rows;
    SumCableScheduleRows(elems, kAllLayingMethods, CStringArray(), rows);
    benchmark::DoNotOptimize(CableScheduleSeries(rows).size());
    for (const auto& row : rows) benchmark::DoNotOptimize(CableScheduleLabel(RowConnection(*row)).GetLength());
  }
  FreeRb(elems);
}
// The fixed iteration count becomes part of the reported name, which main looks up as
// "/iterations:3"; change both together.
BENCHMARK(BM_CableSchedule)->Unit(benchmark::kMillisecond)->Iterations(3);

// Each connection's designed flag, series, groups, voltage and length, read once.
void BM_BarePass(benchmark::State& state) {
  resbuf* elems = Connections();
  for (auto _ : state) {
    double sum = 0;
    for (const resbuf* rb = elems; rb; rb = rb->rbnext) {
      NcDbObjectId id;
      ncdbGetObjectId(id, rb->resval.rlname);
      int designed = 0, count = 0, count1 = 0;
      double q = 0, q1 = 0, u = 0;
      CString series;
      GetElemInt(id, L"KVE_CONDITION", 68, designed);
      GetElemString(id, L"KVE_WHAT", 302, series);
      GetElemInt(id, L"KVE_CONSTRUCTION", 67, count);
      GetElemInt(id, L"KVE_CONSTRUCTION", 68, count1);
      GetElemReal(id, L"KVE_CONSTRUCTION", 55, q);
      GetElemReal(id, L"KVE_CONSTRUCTION", 56, q1);
      GetElemReal(id, L"KVE_ELECTRICAL_CHAR", 40, u);
      // Every value read enters the sum, so no read can be dropped as unused. Connection 0 adds 1
      // * (2.5 + 1.5 + 380 + 3 + 1 + 7) = 395 plus its length, 7 being the characters of its
      // series name.
      sum += designed * (q + q1 + u + count + count1 + series.GetLength()) + GetLepLength(rb->resval.rlname, true, 0, L"");
    }
    benchmark::DoNotOptimize(sum);
  }
  FreeRb(elems);
}
BENCHMARK(BM_BarePass)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto bare = reporter.times.find("BM_BarePass/iterations:3");
  const auto schedule = reporter.times.find("BM_CableSchedule/iterations:3");
  // A benchmark filtered out on the command line has no entry, and then no ratio is printed; the
  // last test keeps the division from a zero time.
  if (bare != reporter.times.end() && schedule != reporter.times.end() && bare->second > 0)
    std::printf("cable schedule / bare pass: %.2f (goal: at most 3)\n", schedule->second / bare->second);
  benchmark::Shutdown();
  return 0;
}
