// GetElemList over 20,000 entities of a generated drawing: elements of four groups, every tenth with two
// embedded elements, every fifth followed by a label of it, and lines without records; a table of several
// rows with lists and negations, in label mode 4 with the embedded elements asked for. Beside it a bare
// sweep of the same space that reads each entity's KVE_WHAT once.

#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/EmbedElems.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

constexpr int kEntities = 20000;
const wchar_t* const kGroups[] = {L"Соединение", L"Электроприемник", L"Аппарат защиты и управления", L"Лист"};

NcDbObjectId AddLine(NcDbBlockTableRecord* ms, double x) {
  auto* line = new NcDbLine({x, 0, 0}, {x + 1, 1, 0});
  NcDbObjectId id;
  ms->appendNcDbEntity(id, line);
  line->close();
  return id;
}

void AddWhat(NcDbObjectId id, const wchar_t* group, const wchar_t* kind, int label, const ads_name elem) {
  resbuf* chain = label ? ncutBuildList(1, L"Схемный элемент", 2, group, 4, kind, 6, L"К", 60, 1, 330, elem, 0)
                        : ncutBuildList(1, L"Схемный элемент", 2, group, 3, L"Промежуточный элемент", 4, kind, 6,
                                        L"К", 7, L"", 60, 0, 0);
  AddExtDicRec(id, L"KVE_WHAT", chain);
  ncutRelRb(chain);
}

NcDbDatabase& Generated() {
  static NcDbDatabase* db = [] {
    auto* d = new NcDbDatabase;
    ncdbHostApplicationServices()->setWorkingDatabase(d);
    NcDbObjectPointer<NcDbBlockTableRecord> ms(d->modelSpaceId(), NcDb::kForWrite);
    int made = 0;
    for (int i = 0; made < kEntities; ++i) {
      const NcDbObjectId id = AddLine(ms.object(), i);
      ++made;
      if (i % 7 == 6) continue;  // a plain line
      const wchar_t* group = kGroups[i % 4];
      AddWhat(id, group, i % 3 ? L"Кабель" : L"Провод", 0, nullptr);
      if (i % 10 == 0)
        for (int n = 0; n < 2; ++n) {
          NcDbObjectId rec;
          GetEmbedElemRec(id, EmbedElemKey(n), rec);
          AddWhat(rec, kGroups[(i + n + 1) % 4], L"Провод", 0, nullptr);
        }
      if (i % 5 == 0 && made < kEntities) {
        ads_name elem, label;
        ncdbGetAdsName(elem, id);
        const NcDbObjectId labelId = AddLine(ms.object(), i + 0.5);
        ++made;
        ncdbGetAdsName(label, labelId);
        AddWhat(labelId, group, L"", 1, elem);
        resbuf* back = ncutBuildList(330, label, 0);
        AddExtDicRec(id, L"KVE_LABEL1", back);
        ncutRelRb(back);
      }
    }
    return d;
  }();
  ncdbHostApplicationServices()->setWorkingDatabase(db);
  return *db;
}

ElemFilterTable Table() {
  ElemFilterTable table = MakeElemFilterTable({.group = L"Соединение, Электроприемник", .kind = L"-Провод"});
  table[2][1] = L"Схемный элемент";
  table[2][2] = L"-Лист,Соединение,,Электроприемник";
  table[3][1] = L"";
  table[3][4] = L"Провод";
  table[3][6] = L"К,Л";
  return table;
}

void BM_GetElemList(benchmark::State& state) {
  NcDbDatabase& db = Generated();
  const ElemFilterTable table = Table();
  std::size_t n = 0;
  for (auto _ : state) {
    resbuf* list = GetElemList({&db}, {}, true, 4, table, false, {});
    for (const resbuf* rb = list; rb; rb = rb->rbnext) ++n;
    FreeRb(list);
  }
  benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_GetElemList)->Unit(benchmark::kMillisecond);

// Each entity of the space and its KVE_WHAT read once.
void BM_BareSweep(benchmark::State& state) {
  NcDbDatabase& db = Generated();
  std::size_t n = 0;
  for (auto _ : state) {
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForRead);
    NcDbBlockTableRecordIterator* it = nullptr;
    ms->newIterator(it);
    for (; !it->done(); it->step()) {
      NcDbObjectId id;
      it->getEntityId(id);
      CString group;
      GetStringFromExtDic(id, L"KVE_WHAT", 2, group);
      n += group.GetLength();
    }
    delete it;
  }
  benchmark::DoNotOptimize(n);
}
BENCHMARK(BM_BareSweep)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto bare = reporter.times.find("BM_BareSweep");
  const auto list = reporter.times.find("BM_GetElemList");
  if (bare != reporter.times.end() && list != reporter.times.end() && bare->second > 0)
    std::printf("GetElemList / bare sweep: %.2f\n", list->second / bare->second);
  benchmark::Shutdown();
  return 0;
}
