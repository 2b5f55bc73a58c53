// CollectLepGroups over 10,000 generated cable lines in 300 groups: each group's board feeds a fan of lines,
// each ending at a receiver block with its capture zone; the elements at the ends are chosen among all
// elements of the drawing (search mode 2). Timed beside a plain pass that reads the designation of every
// line and takes its group name. Prints the ratio.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "connections/editing/LepGroups.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

constexpr int kGroups = 300;
constexpr int kLines = 10000;

struct Plan {
  NcDbDatabase db;
  resbuf* lines = nullptr;
};

NcDbObjectId Append(NcDbBlockTableRecord* ms, NcDbEntity* ent) {
  NcDbObjectId id;
  ms->appendNcDbEntity(id, ent);
  ent->close();
  return id;
}

void Records(NcDbObjectId id, const wchar_t* cls, const std::wstring& designation) {
  ads_name n;
  ncdbGetAdsName(n, id);
  const bool line = std::wstring(cls) == L"Соединение";
  resbuf* what = ncutBuildList(1, L"Схемный элемент", 2, cls, 3, line ? L"Промежуточный элемент" : L"Конечный элемент",
                               60, 0, 302, L"ВВГ", 330, n, 0);
  AddExtDicRec(id, L"KVE_WHAT", what);
  ncutRelRb(what);
  resbuf* draw = ncutBuildList(2, designation.c_str(), 3, L"0", 0);
  AddExtDicRec(id, L"KVE_DRAW", draw);
  ncutRelRb(draw);
  resbuf* cond = line ? ncutBuildList(4, L"в трубе", 6, L"", 7, L"", 68, 1, 69, 0, 70, 1, 0)
                      : ncutBuildList(40, 200.0, 74, 1, 0);
  AddExtDicRec(id, L"KVE_CONDITION", cond);
  ncutRelRb(cond);
  if (line) {
    resbuf* cons = ncutBuildList(55, 2.5, 56, 0.0, 57, 0.0, 66, 1, 67, 3, 68, 0, 69, 0, 0);
    AddExtDicRec(id, L"KVE_CONSTRUCTION", cons);
    ncutRelRb(cons);
  }
}

Plan& ThePlan() {
  static Plan* plan = [] {
    auto* p = new Plan;
    ncdbHostApplicationServices()->setWorkingDatabase(&p->db);
    ncedSetCommandLineSink([](const std::wstring&) {});
    resbuf* sep = ncutBuildList(1, L".", 0);
    AddDicRec(p->db.namedObjectsDictionaryId(), L"KV_CONNECTION_INFORMATION", sep);
    ncutRelRb(sep);
    NcDbObjectId block;
    auto* def = new NcDbBlockTableRecord();
    def->setName(L"ЭП");
    NcDbObjectPointer<NcDbBlockTable>(p->db.blockTableId(), NcDb::kForWrite)->add(block, def);
    auto* circle = new NcDbCircle({0, 0, 0}, {0, 0, 1}, 50);
    def->appendNcDbEntity(circle);
    circle->close();
    def->close();
    NcDbBlockTableRecord* ms = nullptr;
    ncdbOpenObject(ms, p->db.modelSpaceId(), NcDb::kForWrite);
    resbuf** next = &p->lines;
    const int perGroup = (kLines + kGroups - 1) / kGroups;
    for (int g = 0, made = 0; g < kGroups; ++g) {
      // Boards on a 20 x 15 grid 100 m apart; each fans its lines out up to 40 m.
      const NcGePoint3d board((g % 20) * 100000.0, (g / 20) * 100000.0, 0);
      Records(Append(ms, new NcDbBlockReference(board, block)), L"Устройство распределения и управления",
              L"ЩР" + std::to_wstring(g + 1));
      for (int k = 0; k < perGroup && made < kLines; ++k, ++made) {
        const double a = 2 * M_PI * k / perGroup, len = 10000.0 + 300.0 * k;
        const NcGePoint3d end(board.x + len * std::cos(a), board.y + len * std::sin(a), 0);
        Records(Append(ms, new NcDbBlockReference(end, block)), L"Электроприемник",
                L"М" + std::to_wstring(made + 1));
        const NcDbObjectId line = Append(ms, new NcDbLine(board, end));
        Records(line, L"Соединение", L"Гр" + std::to_wstring(g + 1) + L"." + std::to_wstring(k + 1));
        *next = ncutNewRb(RTENAME);
        ncdbGetAdsName((*next)->resval.rlname, line);
        next = &(*next)->rbnext;
      }
    }
    ms->close();
    return p;
  }();
  return *plan;
}

void BM_CollectLepGroups(benchmark::State& state) {
  Plan& p = ThePlan();
  std::size_t groups = 0;
  for (auto _ : state) {
    LepGroupList* list = CollectLepGroups(nullptr, p.lines, 2, {}, true, 1, 100, true, true, false, false, false, true);
    groups += list->groups.size();
    FreeLepGroupList(list);
  }
  benchmark::DoNotOptimize(groups);
  state.counters["lines"] = kLines;
}
BENCHMARK(BM_CollectLepGroups)->Unit(benchmark::kMillisecond)->Iterations(3);

// One designation read and one group name per line.
void BM_PlainPass(benchmark::State& state) {
  Plan& p = ThePlan();
  std::size_t length = 0;
  for (auto _ : state) {
    for (const resbuf* rb = p.lines; rb; rb = rb->rbnext) {
      CString designation;
      GetElemString(rb->resval.rlname, L"KVE_DRAW", 2, designation);
      length += GetLepGroupName(designation, L'.').GetLength();
    }
  }
  benchmark::DoNotOptimize(length);
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto plain = reporter.times.find("BM_PlainPass/iterations:3");
  const auto collect = reporter.times.find("BM_CollectLepGroups/iterations:3");
  if (collect != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
    std::printf("CollectLepGroups / plain pass: %.2f\n", collect->second / plain->second);
  benchmark::Shutdown();
  return 0;
}
