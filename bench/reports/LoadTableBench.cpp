// The load table of 2,000 nodes among 500 distribution devices: each node's device found in plan and its rows
// built (heading, three groups of two subgroups, totals, phase rows), beside a bare pass over the same records
// (every device's extents and designation once, every node's extents and each value the rows show once).
// Prints the ratio, and a digest of every row's texts and flags of both outputs, to compare before and after a
// change. A pass takes a few milliseconds, so each is timed once a repetition over many repetitions, the two
// passes' repetitions shuffled together, and the ratio is that of their medians (and of their bests): a
// repetition the scheduler interrupts, or a spell of load, moves one repetition of either pass, not the ratio.

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "bench/ResultDigest.h"
#include "calculations/loads/LoadNodes.h"
#include "calculations/loads/LoadRecords.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextSplitting.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "reports/journals/LoadTableRows.h"

namespace {

constexpr int kDevices = 500;
constexpr int kNodesPerDevice = 4;

NcDbObjectId Append(NcDbBlockTableRecord* ms, NcDbEntity* ent) {
  NcDbObjectId id;
  ms->appendNcDbEntity(id, ent);
  ent->close();
  return id;
}

LoadGroupRec* Group(const std::wstring& name, int method, double unbalance) {
  LoadGroupRec* r = NewLoadGroupRec();
  SetMallocString(r->pszKey, name.c_str());
  r->nCalcMethod = method;
  r->nCount = 3;
  double p = 0, pc = 0;
  for (int i = 0; i < 3; ++i) {
    r->nPhaseCount[i] = 1;
    r->dPInst[kPhaseA + i] = 2 + unbalance * i;
    r->dPCalc[2 + i] = 1 + unbalance * i;
    r->dQCalc[2 + i] = r->dPCalc[2 + i] * 0.75;
    r->dSCalc[2 + i] = r->dPCalc[2 + i] * 1.25;
    p += r->dPInst[kPhaseA + i], pc += r->dPCalc[2 + i];
  }
  r->dPInst[kTotal] = p;
  r->dPCalc[0] = pc, r->dQCalc[0] = pc * 0.75, r->dSCalc[0] = pc * 1.25;
  r->dCosInst = 0.8, r->dTanInst = 0.75, r->dKEffective = 0.5, r->dKi[0] = 0.4;
  r->dPAvg = 2.4, r->dQAvg = 1.8, r->dSumSq[0] = 12.0, r->dNEffective = 3.0, r->dKDesign = 1.25;
  return r;
}

struct Scheme {
  NcDbDatabase db;
  resbuf* devices = nullptr;
  std::vector<LoadNode*> nodes;
};

// The devices as boxes along a row, four node elements inside each, and the nodes' records.
Scheme& Generated() {
  static Scheme* s = [] {
    auto* g = new Scheme;
    ncdbHostApplicationServices()->setWorkingDatabase(&g->db);
    {  // the model space closed again before its devices are listed
      NcDbObjectPointer<NcDbBlockTableRecord> ms(g->db.modelSpaceId(), NcDb::kForWrite);
      for (int d = 0; d < kDevices; ++d) {
        const double x = 200.0 * d;
        const NcDbObjectId dev = Append(ms.object(), new NcDbLine({x, 0, 0}, {x + 100, 100, 0}));
        AddExtDicRec(dev, L"KVE_WHAT", ncutBuildList(1, L"Схемный элемент", 2, L"Устройство распределения и управления", 0));
        AddExtDicRec(dev, L"KVE_DRAW", ncutBuildList(2, (L"ЩР" + std::to_wstring(d)).c_str(), 0));
        for (int k = 0; k < kNodesPerDevice; ++k) {
          const double nx = x + 10 + 20 * k;
          const NcDbObjectId elem = Append(ms.object(), new NcDbLine({nx, 10, 0}, {nx + 10, 20, 0}));
          LoadNode* n = NewLoadNode();
          std::wcscpy(n->szWhat6, L"Щит");
          SetMallocString(n->pszDesignation, (L"Узел " + std::to_wstring(d) + L"." + std::to_wstring(k)).c_str());
          ncdbGetAdsName(n->elem, elem);
          n->bLinkA = n->bLinkB = n->bLinkC = true;
          n->dPInst[0] = 36, n->dQInst[0] = 27;
          for (int i = 0; i < 3; ++i) {
            n->dPInst[2 + i] = 12, n->dQInst[2 + i] = 9;
            n->dPCalc[2 + i] = 6, n->dQCalc[2 + i] = 4.5, n->dSCalc[2 + i] = 7.5, n->dICalc[2 + i] = 11.4;
          }
          n->dPCalc[0] = 18, n->dQCalc[0] = 13.5, n->dSCalc[0] = 22.5;
          n->dPCalc[1] = 18, n->dQCalc[1] = 13.5, n->dSCalc[1] = 22.5, n->dICalc[1] = 34.2;
          LoadGroupRec** tail = &n->groups;
          for (int gi = 0; gi < 3; ++gi) {
            LoadGroupRec* group = Group(L"Группа электроприёмников номер " + std::to_wstring(gi + 1), gi % 2, gi * 0.5);
            group->subgroups = Group(L"Подгруппа 1", gi % 2, 0.0);
            group->subgroups->next = Group(L"Подгруппа 2", gi % 2, 1.0);
            *tail = group;
            tail = &group->next;
          }
          g->nodes.push_back(n);
        }
      }
    }
    ElemFilterTexts filter;
    filter.purpose = L"Схемный элемент";
    filter.group = L"Устройство распределения и управления";
    g->devices = GetElemList(&g->db, false, 0, filter, false);
    return g;
  }();
  return *s;
}

void AddText(Digest& d, std::wstring_view text) {
  d.Value(text.size());
  d.Add(text.data(), text.size() * sizeof(wchar_t));
}

// Every text and flag of every row of the table, for the workbook and for the drawing table.
void PrintDigest() {
  Scheme& s = Generated();
  const LoadTableSettings settings;
  for (bool workbook : {true, false}) {
    Digest d;
    std::size_t count = 0;
    LoadTableRows rows;
    const CDistribDevicePlaces places(s.devices);
    for (const LoadNode* node : s.nodes) {
      rows.clear();
      BuildLoadNodeRows(*node, places.Enclosing(node->elem), settings, workbook, rows);
      for (const LoadTableRow& row : rows) {
        AddText(d, row.Text());
        d.Value(row.bWrapped), d.Value(row.bHeading), d.Value(row.bBlank);
        for (int n = 3; n <= LoadTableRow::kColumns; ++n) AddText(d, row.Value(n));
      }
      count += rows.size();
    }
    std::printf("%s: %zu rows, digest %016llx\n", workbook ? "workbook" : "drawing table", count,
                static_cast<unsigned long long>(d.h));
  }
}

// Each repetition builds the whole table (or makes the whole bare pass) once, from nothing kept by another.
constexpr int kRepetitions = 60;
void Timed(benchmark::internal::Benchmark* b) { ShuffledRepetitions(b, kRepetitions); }

void BM_LoadTable(benchmark::State& state) {
  Scheme& s = Generated();
  const LoadTableSettings settings;
  for (auto _ : state) {
    LoadTableRows rows;
    std::size_t count = 0;
    const CDistribDevicePlaces places(s.devices);
    for (const LoadNode* node : s.nodes) {
      rows.clear();
      BuildLoadNodeRows(*node, places.Enclosing(node->elem), settings, true, rows);
      count += rows.size();
    }
    benchmark::DoNotOptimize(count);
    state.counters["rows"] = static_cast<double>(count);
  }
}
BENCHMARK(BM_LoadTable)->Apply(Timed);

double GroupValues(const LoadGroupRec* g) {
  double sum = 0;
  for (; g; g = g->next) {
    sum += std::wcslen(g->pszKey ? g->pszKey : L"") + g->nCalcMethod + g->nCount + g->dCosInst + g->dTanInst +
           g->dKEffective + g->dKi[0] + g->dPAvg + g->dQAvg + g->dSumSq[0] + g->dNEffective + g->dKDesign;
    for (int i = 0; i < 5; ++i) sum += g->dPInst[i] + g->dPCalc[i] + g->dQCalc[i] + g->dSCalc[i];
    sum += GroupValues(g->subgroups);
  }
  return sum;
}

void BM_BarePass(benchmark::State& state) {
  Scheme& s = Generated();
  for (auto _ : state) {
    double sum = 0;
    for (const resbuf* d = s.devices; d; d = d->rbnext) {
      NcGePoint3d lo, hi;
      CString name;
      GetEntExtents(d->resval.rlname, lo, hi);
      GetElemString(d->resval.rlname, L"KVE_DRAW", 2, name);
      sum += lo.x + hi.y + name.GetLength();
    }
    for (const LoadNode* n : s.nodes) {
      NcGePoint3d lo, hi;
      GetEntExtents(n->elem, lo, hi);
      sum += lo.x + std::wcslen(n->pszDesignation) + GroupValues(n->groups);
      for (int i = 0; i < 5; ++i) sum += n->dPInst[i] + n->dQInst[i] + n->dPCalc[i] + n->dQCalc[i] + n->dSCalc[i] + n->dICalc[i];
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_BarePass)->Apply(Timed);

}  // namespace

int main(int argc, char** argv) {
  std::vector<char*> args = ShuffledArgs(argc, argv);
  int count = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&count, args.data());
  PrintDigest();
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintShuffledRatios(reporter, "BM_BarePass", "BM_LoadTable", kRepetitions);
  std::printf("(goal: at most 3, by the medians)\n");
  benchmark::Shutdown();
  return 0;
}
