// The cable selection by design current over 10,000 generated ВВГ 5-core cables whose pole currents run from
// 10 to 400 A, each chosen afresh from the sample catalogue (one, or two per pole above the largest section).
// Beside it, the floor: one plain pass that reads each cable's current and scans the sorted rows of the
// series once (the cables taken in order of current). Works on a temporary copy of the image.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "calculations/loads/LepSelection.h"
#include "calculations/loads/PolusValues.h"
#include "catalogue/BaseLepSet.h"
#include "catalogue/CatalogueGlobals.h"
#include "catalogue/ElemSet.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/user/TestUser.h"
#include "platform/user/User.h"

namespace {

constexpr int kCables = 10000;

struct Drawing {
  std::filesystem::path dir;
  NcApDocument* doc = nullptr;
  std::vector<NcDbObjectId> cables;
  TestUser user;

  Drawing() {
    char tmpl[] = "/tmp/kv-cables-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::copy(std::filesystem::path(KV_BINARY_DIR) / "image", dir / "Kv",
                          std::filesystem::copy_options::recursive);
    g_strBasePath = KvFromUtf8((dir / "Kv" / "Base").string());
    CString connect;
    connect.Format(L"Driver={Microsoft Access Driver %s};DBQ=%s\\KolvardBase.mdb", L"(*.mdb, *.accdb)",
                   g_strBasePath.GetString());
    g_db.OpenEx(connect, 8);
    ncedSetCommandLineSink([](const std::wstring&) {});
    ncedSetAlertSink([](const std::wstring&) {});
    auto db = std::make_unique<NcDbDatabase>(false);
    db->readDxfFile(KvFromUtf8(std::string(KV_SOURCE_DIR) + "/host/tests/cables.dxf"));
    doc = ncDocManagerPtr()->addDocument(std::move(db), L"cables.dxf");
    NcDbObjectId first;
    doc->database()->getNcDbObjectId(first, false, NcDbHandle(L"7E"));
    // Copies of W1 with their records, each with its own current.
    for (int i = 0; i < kCables; ++i) {
      NcDbObjectId id = first;
      if (i > 0) {
        NcDbObjectIdArray ids;
        ids.append(first);
        NcDbIdMapping map;
        doc->database()->deepCloneObjects(ids, doc->database()->currentSpaceId(), map);
        map.lookup(first, id);
      }
      const double current = 10.0 + (i * 7919 % kCables) * 390.0 / kCables;
      for (const wchar_t* pole : {L"KVE_POLUSA11", L"KVE_POLUSB11", L"KVE_POLUSC11"})
        ModRealInExtDic(id, pole, 50, current);
      ModRealInExtDic(id, L"KVE_CONSTRUCTION", 55, 7777777778.0);
      ModENameInExtDic(id, L"KVE_CONDITION", 333, NameOf(id));
      cables.push_back(id);
    }
  }
  static const std::int64_t* NameOf(NcDbObjectId id) {
    static ads_name n;
    ncdbGetAdsName(n, id);
    return n;
  }
  ~Drawing() {
    g_db.Close();
    std::filesystem::remove_all(dir);
  }
};

Drawing& TheDrawing() {
  static Drawing d;
  return d;
}

void BM_SelectLep(benchmark::State& state) {
  Drawing& d = TheDrawing();
  KvScopedUser scope{d.user};
  int chosen = 0;
  for (auto _ : state) {
    for (NcDbObjectId id : d.cables) {
      ads_name n;
      ncdbGetAdsName(n, id);
      LepSelectionRow row;
      chosen += SelectLepByDesignCurrent(n, false, true, row);
    }
  }
  state.counters["chosen"] = chosen;
  state.SetItemsProcessed(state.iterations() * kCables);
}
BENCHMARK(BM_SelectLep)->Iterations(1)->Unit(benchmark::kMillisecond);

// Each current read once; the rows of the series read once in order of section; the cables taken in order
// of current, so one scan of the rows serves them all.
void BM_PlainPass(benchmark::State& state) {
  Drawing& d = TheDrawing();
  for (auto _ : state) {
    CDatabaseEx db;
    OpenCatalogDatabase(L"Lines.mdb", &db);
    std::vector<std::pair<double, double>> rows;  // section, permissible current
    CBaseLepSet rs(&db, kLepKindCable);
    KVQuery q{L"SELECT * FROM \"Кабели силовые\" WHERE ClassName=? AND Seria=? AND Count=5 ORDER BY Q",
              {L"Кабель силовой", L"ВВГ"}};
    if (rs.OpenSQL(q) == 1)
      for (; !rs.IsEOF(); rs.MoveNext()) rows.emplace_back(rs.Q, rs.CConnectionDopCatalogData::IDop);
    std::vector<double> currents;
    currents.reserve(d.cables.size());
    for (NcDbObjectId id : d.cables) {
      ads_name n;
      ncdbGetAdsName(n, id);
      currents.push_back(GetMaxPolusValue(n));
    }
    std::sort(currents.begin(), currents.end());
    double sum = 0;
    std::size_t r = 0;
    for (double c : currents) {
      while (r < rows.size() && !(rows[r].second < 7777777777.0 && rows[r].second > c)) ++r;
      sum += r < rows.size() ? rows[r].first : 0;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCables);
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
