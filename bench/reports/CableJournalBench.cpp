// The cable journal per connection over 10,000 connections without links, each end found by the crossing
// search at its end points (a device drawn at each start), beside a bare pass reading each connection's
// records and length. Prints the ratio. Each pass is timed once a repetition, the repetitions of both shuffled
// together, and the ratio is that of their medians (bench/RatioReporter.h): a drift of the machine's speed moves
// a repetition of either pass, not one pass against the other. Each repetition builds every row anew.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "calculations/loads/LepLength.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "reports/journals/CableJournalRows.h"

namespace {

constexpr int kConnections = 10000;

void Rec(NcDbObjectId id, const wchar_t* name, resbuf* chain) {
  AddExtDicRec(id, name, chain);
  ncutRelRb(chain);
}

NcDbObjectId Append(NcDbBlockTableRecord* ms, NcDbEntity* ent) {
  NcDbObjectId id;
  ms->appendNcDbEntity(id, ent);
  ent->close();
  return id;
}

// The working drawing with the connections and their start devices, made once.
NcDbDatabase& Drawing() {
  static NcDbDatabase* db = [] {
    auto* d = new NcDbDatabase;
    ncdbHostApplicationServices()->setWorkingDatabase(d);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(d->modelSpaceId(), NcDb::kForWrite);
    for (int i = 0; i < kConnections; ++i) {
      const double y = 10.0 * i;
      const NcDbObjectId line = Append(ms.object(), new NcDbLine({0, y, 0}, {1000, y, 0}));
      Rec(line, L"KVE_WHAT", ncutBuildList(1, L"Схемный элемент", 2, L"Соединение", 0));
      Rec(line, L"KVE_DRAW", ncutBuildList(2, (L"W" + std::to_wstring(i)).c_str(), 0));
      Rec(line, L"KVE_CONDITION", ncutBuildList(68, 1, 70, 0, 0));
      Rec(line, L"KVE_CONSTRUCTION", ncutBuildList(50, 12.0, 55, 2.5, 66, 1, 67, 3, 0));
      const NcDbObjectId dev = Append(ms.object(), new NcDbCircle({0, y, 0}, NcGeVector3d::kZAxis, 0.0005));
      Rec(dev, L"KVE_WHAT", ncutBuildList(1, L"Схемный элемент", 2, L"Устройство распределения и управления", 0));
      Rec(dev, L"KVE_DRAW", ncutBuildList(2, (L"ЩР" + std::to_wstring(i)).c_str(), 0));
      Rec(dev, L"KVE_CONDITION", ncutBuildList(40, 0.5, 74, 1, 0));
    }
    return d;
  }();
  return *db;
}

// FNV-1a over every field of every row, in order: to check that a change of speed changed no text.
std::uint64_t RowsDigest(const CableJournalRows& rows) {
  std::uint64_t h = 1469598103934665603ull;
  auto add = [&h](const void* p, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) h = (h ^ static_cast<const unsigned char*>(p)[i]) * 1099511628211ull;
  };
  for (const CableJournalRow& r : rows)
    for (int i = 0; i < CableJournalRow::kFields; ++i) {
      const CString& f = r.Field(i);
      add(f.GetString(), (static_cast<std::size_t>(f.GetLength()) + 1) * sizeof(wchar_t));
    }
  return h;
}

resbuf* Connections() {
  ElemFilterTexts filter;
  filter.purpose = L"Схемный элемент";
  filter.group = L"Соединение";
  return GetElemList(&Drawing(), false, 0, filter, false);
}

constexpr int kRepetitions = 15;
void Timed(benchmark::internal::Benchmark* b) { ShuffledRepetitions(b, kRepetitions); }

void BM_ConnectionJournal(benchmark::State& state) {
  resbuf* conns = Connections();
  // Without a screen: the lines the journal prints go nowhere.
  const NcEdTextSink screen = ncedSetCommandLineSink([](const std::wstring&) {});
  for (auto _ : state) {
    CableJournalRows rows;
    BuildConnectionJournalRows(conns, CableJournalConditions(), rows);
    benchmark::DoNotOptimize(rows.size());
  }
  ncedSetCommandLineSink(screen);
  FreeRb(conns);
}
BENCHMARK(BM_ConnectionJournal)->Apply(Timed);

void BM_BarePass(benchmark::State& state) {
  resbuf* conns = Connections();
  for (auto _ : state) {
    double sum = 0;
    for (const resbuf* rb = conns; rb; rb = rb->rbnext) {
      CString name, start, end;
      int journal = 0;
      GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, name);
      GetElemString(rb->resval.rlname, L"KVE_DRAW", 309, start);
      GetElemString(rb->resval.rlname, L"KVE_DRAW", 308, end);
      GetElemInt(rb->resval.rlname, L"KVE_CONDITION", 68, journal);
      sum += journal + name.GetLength() + start.GetLength() + end.GetLength() + GetLepLength(rb->resval.rlname, false, 0, L"");
    }
    benchmark::DoNotOptimize(sum);
  }
  FreeRb(conns);
}
BENCHMARK(BM_BarePass)->Apply(Timed);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args = ShuffledArgs(argc, argv);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintShuffledRatios(reporter, "BM_BarePass", "BM_ConnectionJournal", kRepetitions);
  std::printf("(goal: at most 3, by the medians)\n");
  if (!reporter.times.empty()) {
    resbuf* conns = Connections();
    const NcEdTextSink screen = ncedSetCommandLineSink([](const std::wstring&) {});
    CableJournalRows rows;
    BuildConnectionJournalRows(conns, CableJournalConditions(), rows);
    ncedSetCommandLineSink(screen);
    FreeRb(conns);
    std::printf("journal rows: %zu, digest %016llx\n", rows.size(), static_cast<unsigned long long>(RowsDigest(rows)));
  }
  benchmark::Shutdown();
  return 0;
}
