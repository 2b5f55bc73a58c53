// The load calculation of generated schemes of about 1,000, 10,000 and (with KV_BENCH_LARGE=1) 100,000
// elements: a source feeding one board per 500 elements through cables, each board 5 boards below it, each
// of those 33 lines of breaker, cable and receiver. Beside it, one plain pass that reads each receiver's
// powers once and writes every element's load results once, the floor a linear walk cannot beat, and the
// chain forming the calculation starts with. Prints the ratio and the growth from each size to the next.
#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SizedBenchmarks.h"
#include "calculations/loads/SchemeLoads.h"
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

void BM_CalcSchemeLoads(benchmark::State& state) {
  Scheme& s = TheScheme(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    LoadNode* nodes = CalcSchemeLoads(s.source);
    benchmark::DoNotOptimize(nodes);
    FreeLoadNodeList(nodes);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.elems.size()));
}

// The four chain formings the calculation starts with, alone: the share of the walk is the difference.
void BM_FormChains(benchmark::State& state) {
  Scheme& s = TheScheme(static_cast<int>(state.range(0)));
  for (auto _ : state)
    for (const wchar_t* pole : {L"F", L"A", L"B", L"C"}) benchmark::DoNotOptimize(FormSourceCircuits(s.source, pole, true, 1));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.elems.size()));
}

// Each receiver's powers read once and summed; every element's load results written once.
void BM_PlainPass(benchmark::State& state) {
  Scheme& s = TheScheme(static_cast<int>(state.range(0)));
  for (auto _ : state) {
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
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.elems.size()));
}

}  // namespace

int main(int argc, char** argv) {
  return RunSizedBenchmarks(argc, argv, {{"BM_CalcSchemeLoads", BM_CalcSchemeLoads}, {"BM_FormChains", BM_FormChains}}, {"BM_PlainPass", BM_PlainPass});
}
