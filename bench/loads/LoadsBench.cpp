// The load calculation of a generated scheme of about 10,000 elements: a source feeding 20 boards through
// cables, each board 5 boards below it, each of those 33 lines of breaker, cable and receiver. Beside it, one
// plain pass that reads each receiver once and sums its powers, the floor a linear walk cannot beat, and the
// chain forming the calculation starts with.
#include <array>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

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

constexpr int kBoards = 20, kSubBoards = 5, kLines = 33;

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
  Scheme() {
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    ncedSetCommandLineSink([](const std::wstring&) {});
    ncedSetAlertSink([](const std::wstring&) {});
    Add(L"Источник питания", source);
    for (int b = 0; b < kBoards; ++b) {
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

Scheme& TheScheme() {
  static Scheme scheme;
  return scheme;
}

void BM_CalcSchemeLoads(benchmark::State& state) {
  Scheme& s = TheScheme();
  for (auto _ : state) {
    LoadNode* nodes = CalcSchemeLoads(s.source);
    benchmark::DoNotOptimize(nodes);
    FreeLoadNodeList(nodes);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.elems.size()));
}
BENCHMARK(BM_CalcSchemeLoads)->Iterations(1)->Unit(benchmark::kMillisecond);

// The four chain formings the calculation starts with, alone: the share of the walk is the difference.
void BM_FormChains(benchmark::State& state) {
  Scheme& s = TheScheme();
  for (auto _ : state)
    for (const wchar_t* pole : {L"F", L"A", L"B", L"C"}) benchmark::DoNotOptimize(FormSourceCircuits(s.source, pole, true, 1));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.elems.size()));
}
BENCHMARK(BM_FormChains)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each receiver read once, its installed powers summed.
void BM_PlainPass(benchmark::State& state) {
  Scheme& s = TheScheme();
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
    benchmark::DoNotOptimize(p);
    benchmark::DoNotOptimize(q);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.elems.size()));
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
