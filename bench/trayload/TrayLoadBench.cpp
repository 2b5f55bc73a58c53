// The tray load dialog over 5,000 chosen connections: its list filled (designation, class, mark with the
// conductor composition, designed state, weight, diameter, length) and the sums of all rows selected. Beside
// it, one plain pass that reads the same records of each connection once, the floor a linear walk cannot
// beat.
#include <cstdio>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "calculations/loads/LepLength.h"
#include "connections/data/LepCompositionText.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/user/TestUser.h"
#include "platform/user/User.h"
#include "scheme/SchemeNavigation.h"
#include "shell/KolvardApp.h"
#include "supports/trayload/CabelSupportCalcDialog.h"
#include "supports/trayload/TrayLoadResources.h"

namespace {

constexpr int kLeps = 5000;

class CBenchCalcDialog : public CCabelSupportCalcDialog {
 public:
  using CCabelSupportCalcDialog::CalcLepSums;
  void SelectAll() {
    m_List.SetItemState(-1, LVIS_SELECTED, LVIS_SELECTED);
  }
};

struct Leps {
  NcDbDatabase db;
  std::vector<NcDbObjectId> ids;
  resbuf* chain = nullptr;
  TestUser user;
  CBenchCalcDialog dlg;

  Leps() {
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    ncedSetCommandLineSink([](const std::wstring&) {});
    ncedSetAlertSink([](const std::wstring&) {});
    resbuf** tail = &chain;
    for (int i = 0; i < kLeps; ++i) {
      auto* line = new NcDbLine({0, double(i), 0}, {1000, double(i), 0});
      NcDbObjectId id;
      {
        NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
        ms->appendNcDbEntity(id, line);
      }
      line->close();
      for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_CONDITION", L"KVE_CONSTRUCTION"})
        CreateDefaultElemRec(id, rec);
      ModStringInExtDic(id, L"KVE_WHAT", 2, L"Соединение");
      ModStringInExtDic(id, L"KVE_WHAT", 6, L"Кабель силовой");
      ModStringInExtDic(id, L"KVE_WHAT", 303, L"ВВГ 5х10");
      ModStringInExtDic(id, L"KVE_DRAW", 2, L"W");
      ModIntInExtDic(id, L"KVE_CONDITION", 68, 1);
      ModRealInExtDic(id, L"KVE_CONSTRUCTION", 41, 10.0 + i % 20);
      ModRealInExtDic(id, L"KVE_CONSTRUCTION", 43, 10.0 + i % 20);
      ModRealInExtDic(id, L"KVE_CONSTRUCTION", 44, 0.5 + i % 7);
      ModRealInExtDic(id, L"KVE_CONSTRUCTION", 50, 12.5);
      ModIntInExtDic(id, L"KVE_CONSTRUCTION", 60, i % 2);
      ModIntInExtDic(id, L"KVE_CONSTRUCTION", 66, 1 + i % 3);
      ads_name n;
      ncdbGetAdsName(n, id);
      for (int pole : {kPolusA, kPolusB, kPolusC, kPolusN}) CreatePolusRec(n, 0, 1, pole);
      ids.push_back(id);
      *tail = ncutNewRb(RTENAME);
      ads_name_set(n, (*tail)->resval.rlname);
      tail = &(*tail)->rbnext;
    }
    HINSTANCE module = KvCreateResourceModule(L"trayload-bench");
    AddTrayLoadResources(module);
    AfxSetResourceHandle(module);
    g_hModuleInstance = module;
    dlg.m_pLepList = chain;
    KvScopedUser scope{user};
    dlg.Create(IDD_CABELSUPPORT_CALC);
  }
  ~Leps() { ncutRelRb(chain); }
};

Leps& TheLeps() {
  static Leps leps;
  return leps;
}

void BM_FillAndSum(benchmark::State& state) {
  Leps& s = TheLeps();
  KvScopedUser scope{s.user};
  for (auto _ : state) {
    s.dlg.FillLepList();
    s.dlg.SelectAll();
    s.dlg.CalcLepSums();
  }
  state.SetItemsProcessed(state.iterations() * kLeps);
}
BENCHMARK(BM_FillAndSum)->Iterations(3)->Unit(benchmark::kMillisecond);

// Each connection's records read once, as the list and the sums read them.
void BM_PlainPass(benchmark::State& state) {
  Leps& s = TheLeps();
  for (auto _ : state) {
    double sum = 0;
    for (NcDbObjectId id : s.ids) {
      ads_name n;
      ncdbGetAdsName(n, id);
      CString text;
      GetElemString(n, L"KVE_DRAW", 2, text);
      GetElemString(n, L"KVE_WHAT", 6, text);
      GetLepCompositionText(n, true, text);
      short designed = 0;
      GetShortFromExtDic(n, L"KVE_CONDITION", 68, designed);
      double w = 0, d = 0, shown = 0;
      GetRealFromExtDic(n, L"KVE_CONSTRUCTION", 44, w);
      GetRealFromExtDic(n, L"KVE_CONSTRUCTION", 43, shown);
      GetRealFromExtDic(n, L"KVE_CONSTRUCTION", 41, d);
      sum += GetLepLength(n, false, 0, nullptr);
      bool p[6];
      GetPolusFlags(n, p[0], p[1], p[2], p[3], p[4], p[5]);
      bool single = false;
      GetBoolFromExtDic(n, L"KVE_CONSTRUCTION", 60, single);
      int count = 1;
      GetIntFromExtDic(n, L"KVE_CONSTRUCTION", 66, count);
      sum += w * count + d * d + shown + designed;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kLeps);
}
BENCHMARK(BM_PlainPass)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto work = reporter.times.find("BM_FillAndSum/iterations:3");
  const auto plain = reporter.times.find("BM_PlainPass/iterations:3");
  if (work != reporter.times.end() && plain != reporter.times.end() && plain->second > 0)
    std::printf("list and sums of %d connections / plain pass: %.1f (goal: at most 3)\n", kLeps,
                work->second / plain->second);
  benchmark::Shutdown();
  return 0;
}
