// The load calculation of generated schemes of about 1,000, 10,000 and (with KV_BENCH_LARGE=1) 100,000
// elements: a source feeding one board per 500 elements through cables, each board 5 boards below it, each
// of those 33 lines of breaker, cable and receiver. Beside it, one plain pass that reads each receiver's
// powers once and writes every element's load results once, the floor a linear walk cannot beat, and the
// chain forming the calculation starts with. Prints the ratio and the growth from each size to the next, and
// a digest of every number and text of the node list and of every result the calculation writes.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/ResultDigest.h"
#include "bench/SizedBenchmarks.h"
#include "calculations/loads/SchemeLoads.h"
#include "drawingdata/CommandRecordCache.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/PolusBind.h"
#include "scheme/SourceCircuits.h"

namespace {

constexpr int kSubBoards = 5, kLines = 33;  // each board with its sub-boards: about 500 elements

struct Scheme {
  NcDbDatabase db;
  std::vector<std::array<std::int64_t, 2>> elems, receivers;
  ads_name source = {0, 0};

  void Add(const wchar_t* role, ads_name out) {
    auto* ent = new NcDbLine({0, 0, 0}, {1, 1, 0});
    NcDbObjectId id;
    {
      NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
      ms->appendNcDbEntity(id, ent);
    }
    ent->close();
    ads_name n;
    ncdbGetAdsName(n, id);
    ads_name_set(n, out);
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_CONDITION", L"KVE_ELECTRICAL_CHAR",
                               L"KVE_CALC_ELECTRICAL_CHAR", L"KVE_CONSTRUCTION"})
      CreateDefaultElemRec(id, rec);
    ModStringInExtDic(id, L"KVE_WHAT", 1, L"Схемный элемент");
    ModStringInExtDic(id, L"KVE_WHAT", 3, role);
    ModStringInExtDic(id, L"KVE_DRAW", 2, L"E");
    for (int side = 0; side < 2; ++side) {
      for (int pole : {kPolusA, kPolusB, kPolusC}) CreatePolusRec(out, side, 1, pole);
      const CString net = NetRecName(side, 1);
      CreateNetRecs(out, net.GetString());
      ModRealInExtDic(id, net.GetString(), 41, 400.0);
      ModIntInExtDic(id, net.GetString(), 60, 0);
    }
    elems.push_back({out[0], out[1]});
  }
  void Link(const ads_name a, const ads_name b) {
    for (wchar_t p : {L'A', L'B', L'C'}) WritePolusBind(a, 2, 1, b, 1, 1, L"KVE_NDER", p);
  }
  void Board(ads_name board) {
    Add(L"Промежуточный элемент", board);
    ModStringInExtDic(board, L"KVE_CONDITION", 305, L"распределительный");
  }
  explicit Scheme(int size) {
    const int boards = std::max(1, size / 500);
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    ncedSetCommandLineSink([](const std::wstring&) {});
    ncedSetAlertSink([](const std::wstring&) {});
    Add(L"Источник питания", source);
    for (int b = 0; b < boards; ++b) {
      ads_name w, board;
      Add(L"Промежуточный элемент", w);
      Board(board);
      Link(source, w);
      Link(w, board);
      for (int s = 0; s < kSubBoards; ++s) {
        ads_name w2, sub;
        Add(L"Промежуточный элемент", w2);
        Board(sub);
        Link(board, w2);
        Link(w2, sub);
        for (int l = 0; l < kLines; ++l) {
          ads_name qf, w3, r;
          Add(L"Промежуточный элемент", qf);
          Add(L"Промежуточный элемент", w3);
          Add(L"Электроприемник", r);
          ModStringInExtDic(r, L"KVE_ELECTRICAL_CHAR", 4, L"Активный и индуктивный");
          ModRealInExtDic(r, L"KVE_ELECTRICAL_CHAR", 39, 1.0 + l % 7);
          ModRealInExtDic(r, L"KVE_ELECTRICAL_CHAR", 42, 0.85);
          ModRealInExtDic(r, L"KVE_ELECTRICAL_CHAR", 43, 100.0);
          ModRealInExtDic(r, L"KVE_CONDITION", 51, 0.8);
          ModStringInExtDic(r, L"KVE_CONDITION", 4, l % 2 ? L"Вентиляция" : L"Освещение");
          receivers.push_back({r[0], r[1]});
          Link(sub, qf);
          Link(qf, w3);
          Link(w3, r);
        }
      }
    }
  }
};

// One scheme at a time, the working database while its benchmarks run.
Scheme& TheScheme(int size) {
  static std::unique_ptr<Scheme> scheme;
  static int built = 0;
  if (!scheme || built != size) {
    scheme.reset();
    scheme = std::make_unique<Scheme>(size);
    built = size;
  }
  return *scheme;
}

void AddLoads(Digest& d, const LoadItemRec* list) {
  for (const LoadItemRec* l = list; l; l = l->next) {
    d.Value(l->elem[0] != 0), d.Value(l->nCount), d.Value(l->bExcluded), d.Value(l->nKind);
    for (const wchar_t* t : {l->pszDesignation, l->pszKind, l->pszRGroup, l->pszRSubgroup}) d.Add(t);
    d.Value(l->dPInst), d.Value(l->dQInst), d.Value(l->dPCalc), d.Value(l->dQCalc), d.Value(l->dCos);
    d.Value(l->dKi), d.Value(l->dK51), d.Value(l->dLoadFactor), d.Value(l->dEfficiency), d.Value(l->dNodeP);
    d.Value(0x5a5a);
  }
}

void AddGroups(Digest& d, const LoadGroupRec* list) {
  for (const LoadGroupRec* g = list; g; g = g->next) {
    for (const wchar_t* t : {g->pszKey, g->pszKind, g->pszNote, g->pszPurpose}) d.Add(t);
    d.Value(g->nCount), d.Value(g->nExcludedCount), d.Value(g->nPhaseCount), d.Value(g->nMaxPhase);
    d.Value(g->dPInst), d.Value(g->dQInst), d.Value(g->dSInst), d.Value(g->dPCalc), d.Value(g->dQCalc);
    d.Value(g->dSCalc), d.Value(g->dCosInst), d.Value(g->dTanInst), d.Value(g->dCosCalc), d.Value(g->dTanCalc);
    d.Value(g->dKEffective), d.Value(g->dNEffective), d.Value(g->dKDesign), d.Value(g->dKi), d.Value(g->dSumSq);
    AddGroups(d, g->subgroups);
    AddLoads(d, g->items);
  }
}

// Every number and text of the node list, and every load result and pole current written to the elements.
void PrintDigests(const Scheme& s, const LoadNode* nodes) {
  Digest list, records;
  for (const LoadNode* n = nodes; n; n = n->next) {
    list.Value(n->nLevel), list.Add(n->szWhat4), list.Add(n->szWhat6), list.Add(n->pszDesignation);
    list.Value(n->bMaxA), list.Value(n->bMaxB), list.Value(n->bMaxC), list.Value(n->nPhaseCount);
    list.Value(n->dPInst), list.Value(n->dQInst), list.Value(n->dPCalc), list.Value(n->dQCalc);
    list.Value(n->dSCalc), list.Value(n->dICalc), list.Value(n->dKP), list.Value(n->dKQ), list.Value(n->dKPEq);
    list.Value(n->dKQEq), list.Value(n->dKPPhase), list.Value(n->dKQPhase), list.Value(n->dCosInst);
    list.Value(n->dCosCalc), list.Value(n->dCosEq), list.Value(n->dTanCalc), list.Value(n->dTanEq);
    list.Value(n->dPGroupInst), list.Value(n->dQGroupInst), list.Value(n->dPGroup), list.Value(n->dQGroup);
    list.Value(n->dSGroup), list.Value(n->dParticipationK), list.Value(n->dKPRatio), list.Value(n->dKQEqRatio);
    AddLoads(list, n->branches);
    AddLoads(list, n->buildings);
    AddGroups(list, n->groups);
  }
  for (const auto& e : s.elems) {
    const ads_name n = {e[0], e[1]};
    for (int code = 39; code <= 59; ++code) {
      double v = -1;
      records.Value(GetElemReal(n, L"KVE_CALC_ELECTRICAL_CHAR", code, v)), records.Value(v);
    }
    for (int code = 140; code <= 143; ++code) {
      double v = -1;
      records.Value(GetElemReal(n, L"KVE_CALC_ELECTRICAL_CHAR", code, v)), records.Value(v);
    }
    int level = -1;
    records.Value(GetElemInt(n, L"KVE_CALC_ELECTRICAL_CHAR", 60, level)), records.Value(level);
    for (int side = 0; side < 2; ++side)
      for (wchar_t pole : {L'A', L'B', L'C'})
        for (int code : {50, 55, 56}) {
          double v = -1;
          records.Value(GetElemReal(n, PolusRecName(pole, side, 1).GetString(), code, v)), records.Value(v);
        }
  }
  std::printf("  %zu elements: digests: node list %016llx, result records %016llx\n", s.elems.size(),
              static_cast<unsigned long long>(list.h), static_cast<unsigned long long>(records.h));
}

void BM_CalcSchemeLoads(benchmark::State& state) {
  Scheme& s = TheScheme(static_cast<int>(state.range(0)));
  // The node list of the last run is freed and its digests printed after the timed loop.
  LoadNode* nodes = nullptr;
  for (auto _ : state) {
    FreeLoadNodeList(nodes);
    // Each run is a command, with the command's cache of dictionary entries.
    CCommandRecordCache entries;
    nodes = CalcSchemeLoads(s.source);
    benchmark::DoNotOptimize(nodes);
  }
  PrintDigests(s, nodes);
  FreeLoadNodeList(nodes);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.elems.size()));
}

// The four chain formings the calculation starts with, alone: the share of the walk is the difference.
void BM_FormChains(benchmark::State& state) {
  Scheme& s = TheScheme(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CCommandRecordCache entries;
    for (const wchar_t* pole : {L"F", L"A", L"B", L"C"}) benchmark::DoNotOptimize(FormSourceCircuits(s.source, pole, true, 1));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.elems.size()));
}

// Each receiver's powers read once and summed; every element's load results written once. A function of its
// own, so that callgrind can count it alone (--toggle-collect='*PlainLoadPass*').
[[gnu::noinline]] void PlainLoadPass(const Scheme& s) {
  double p = 0, q = 0;
  for (const auto& e : s.receivers) {
    const ads_name r = {e[0], e[1]};
    double apparent = 0, cosPhi = 1;
    GetElemReal(r, L"KVE_ELECTRICAL_CHAR", 39, apparent);
    GetElemReal(r, L"KVE_ELECTRICAL_CHAR", 42, cosPhi);
    p += apparent * cosPhi;
    q += apparent * std::sin(std::acos(cosPhi));
  }
  for (const auto& e : s.elems) {
    const ads_name n = {e[0], e[1]};
    ModRealInExtDic(n, L"KVE_CALC_ELECTRICAL_CHAR", 39, p);
    ModRealInExtDic(n, L"KVE_CALC_ELECTRICAL_CHAR", 40, q);
    ModRealInExtDic(n, L"KVE_CALC_ELECTRICAL_CHAR", 41, std::hypot(p, q));
    ModRealInExtDic(n, L"KVE_CALC_ELECTRICAL_CHAR", 43, p + q);
  }
  benchmark::DoNotOptimize(p);
  benchmark::DoNotOptimize(q);
}

void BM_PlainPass(benchmark::State& state) {
  Scheme& s = TheScheme(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CCommandRecordCache entries;
    PlainLoadPass(s);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.elems.size()));
}

}  // namespace

int main(int argc, char** argv) {
  return RunSizedBenchmarks(argc, argv, {{"BM_CalcSchemeLoads", BM_CalcSchemeLoads}, {"BM_FormChains", BM_FormChains}}, {"BM_PlainPass", BM_PlainPass});
}
