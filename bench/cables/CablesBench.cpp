// The cable selection by design current over 1,000, 10,000 and (with KV_BENCH_LARGE=1) 100,000 generated ВВГ
// 5-core cables whose pole currents run from 10 to 400 A, each chosen afresh from the sample catalogue (one,
// or two per pole above the largest section) in one selection run, as the selection of every row makes it,
// every run on the cables as they were made.
// Beside it, the floor: one plain pass that reads each cable's current, scans the sorted rows of the series
// once (the cables taken in order of current) and writes each cable's section once. Prints the ratio and
// the growth from each size to the next. Works on a temporary copy of the image.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <filesystem>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/ElemState.h"
#include "bench/ResultDigest.h"
#include "bench/SizedBenchmarks.h"
#include "calculations/cables/LepSelection.h"
#include "calculations/loads/PolusValues.h"
#include "catalogue/BaseLepSet.h"
#include "catalogue/CatalogueGlobals.h"
#include "catalogue/ElemSet.h"
#include "drawingdata/CommandRecordCache.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/user/TestUser.h"
#include "platform/user/User.h"

namespace {

// The image's copy and the module's catalogue connection, once for every size.
struct Image {
  std::filesystem::path dir;
  Image() {
    char tmpl[] = "/tmp/kv-cables-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::copy(std::filesystem::path(KV_BINARY_DIR) / "image", dir / "Kv",
                          std::filesystem::copy_options::recursive);
    g_strBasePath = KvFromUtf8((dir / "Kv" / "Base").string());
    CString connect;
    connect.Format(L"Driver={Microsoft Access Driver %s};DBQ=%s\\KolvardBase.mdb", L"(*.mdb, *.accdb)",
                   g_strBasePath.GetString());
    g_db.OpenEx(connect, 8);
  }
  ~Image() {
    g_db.Close();
    std::filesystem::remove_all(dir);
  }
};

struct Drawing {
  NcApDocument* doc = nullptr;
  std::vector<NcDbObjectId> cables;
  CElemState made;  // the cables' records as made
  TestUser user;

  explicit Drawing(int count) {
    ncedSetCommandLineSink([](const std::wstring&) {});
    ncedSetAlertSink([](const std::wstring&) {});
    auto db = std::make_unique<NcDbDatabase>(false);
    db->readDxfFile(KvFromUtf8(std::string(KV_SOURCE_DIR) + "/host/tests/cables.dxf"));
    doc = ncDocManagerPtr()->addDocument(std::move(db), (L"cables-" + std::to_wstring(count) + L".dxf").c_str());
    ncDocManagerPtr()->activateDocument(doc);
    NcDbObjectId first;
    doc->database()->getNcDbObjectId(first, false, NcDbHandle(L"7E"));
    // Copies of W1 with their records, each with its own current.
    for (int i = 0; i < count; ++i) {
      NcDbObjectId id = first;
      if (i > 0) {
        NcDbObjectIdArray ids;
        ids.append(first);
        NcDbIdMapping map;
        doc->database()->deepCloneObjects(ids, doc->database()->currentSpaceId(), map);
        map.lookup(first, id);
      }
      const double current = 10.0 + (static_cast<long long>(i) * 7919 % count) * 390.0 / count;
      for (const wchar_t* pole : {L"KVE_POLUSA11", L"KVE_POLUSB11", L"KVE_POLUSC11"})
        ModRealInExtDic(id, pole, 50, current);
      ModRealInExtDic(id, L"KVE_CONSTRUCTION", 55, 7777777778.0);
      ModENameInExtDic(id, L"KVE_CONDITION", 333, NameOf(id));
      cables.push_back(id);
    }
    made.Take(cables);
  }
  static const std::int64_t* NameOf(NcDbObjectId id) {
    static ads_name n;
    ncdbGetAdsName(n, id);
    return n;
  }
};

Drawing& TheDrawing(int count) {
  static std::map<int, std::unique_ptr<Drawing>> drawings;
  std::unique_ptr<Drawing>& d = drawings[count];
  if (!d) d = std::make_unique<Drawing>(count);
  ncDocManagerPtr()->activateDocument(d->doc);
  return *d;
}

void BM_SelectLep(benchmark::State& state) {
  Drawing& d = TheDrawing(static_cast<int>(state.range(0)));
  KvScopedUser scope{d.user};
  int chosen = 0;
  for (auto _ : state) {
    // Every run on the cables as they were made, none chosen yet.
    state.PauseTiming();
    d.made.Restore();
    state.ResumeTiming();
    // Each run is a command, with the command's cache of dictionary entries.
    CCommandRecordCache entries;
    CLepSelectionRun run;
    for (NcDbObjectId id : d.cables) {
      ads_name n;
      ncdbGetAdsName(n, id);
      LepSelectionRow row;
      chosen += SelectLepByDesignCurrent(n, false, true, row, &run);
    }
  }
  state.counters["chosen"] = chosen;
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(d.cables.size()));
  // Outside the timed loop: every record of every cable and its layer, a cable's name as its place in the list
  // (names move from run to run), so that a change of speed can be seen to change no value.
  std::map<std::pair<std::int64_t, std::int64_t>, int> place;
  for (std::size_t k = 0; k < d.cables.size(); ++k) {
    ads_name n;
    ncdbGetAdsName(n, d.cables[k]);
    place[{n[0], n[1]}] = static_cast<int>(k);
  }
  Digest digest;
  for (NcDbObjectId id : d.cables) {
    {
      NcDbObjectPointer<NcDbEntity> ent(id, NcDb::kForRead);
      digest.Add(ent.openStatus() == Nc::eOk ? ent->layer() : L"?");
    }
    resbuf* names = GetExtDicRecNames(id, L"");
    for (const resbuf* name = names; name; name = name->rbnext) {
      digest.Add(name->resval.rstring);
      resbuf* chain = GetExtDicRecChain(id, name->resval.rstring);
      for (const resbuf* rb = chain; rb; rb = rb->rbnext) {
        digest.Value(rb->restype);
        switch (nrx::rbKind(rb->restype)) {
          case nrx::RbKind::String: digest.Add(rb->resval.rstring); break;
          case nrx::RbKind::Point: digest.Value(rb->resval.rpoint); break;
          case nrx::RbKind::Real: digest.Value(rb->resval.rreal); break;
          case nrx::RbKind::Int16: digest.Value(rb->resval.rint); break;
          case nrx::RbKind::Int32: digest.Value(rb->resval.rlong); break;
          case nrx::RbKind::Int64: digest.Value(rb->resval.mnInt64); break;
          case nrx::RbKind::EName: {
            const auto it = place.find({rb->resval.rlname[0], rb->resval.rlname[1]});
            digest.Value(it == place.end() ? -1 : it->second);
            break;
          }
          case nrx::RbKind::Binary: digest.Add(rb->resval.rbinary.buf, rb->resval.rbinary.clen); break;
          case nrx::RbKind::None: break;
        }
      }
      FreeRb(chain);
    }
    FreeRb(names);
  }
  std::printf("  records of %zu cables, %d chosen a run: digest %016llx\n", d.cables.size(),
              static_cast<int>(chosen / std::max<std::int64_t>(1, state.iterations())),
              static_cast<unsigned long long>(digest.h));
}

// Each current read once; the rows of the series read once in order of section; the cables taken in order
// of current, so one scan of the rows serves them all.
void BM_PlainPass(benchmark::State& state) {
  Drawing& d = TheDrawing(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    CCommandRecordCache entries;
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
    std::vector<std::size_t> order(currents.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = k;
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return currents[a] < currents[b]; });
    double sum = 0;
    std::size_t r = 0;
    for (std::size_t k : order) {
      while (r < rows.size() && !(rows[r].second < 7777777777.0 && rows[r].second > currents[k])) ++r;
      const double section = r < rows.size() ? rows[r].first : 0;
      ModRealInExtDic(d.cables[k], L"KVE_CONSTRUCTION", 55, section);
      sum += section;
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(d.cables.size()));
}

}  // namespace

int main(int argc, char** argv) {
  Image image;
  return RunSizedBenchmarks(argc, argv, {{"BM_SelectLep", BM_SelectLep}}, {"BM_PlainPass", BM_PlainPass});
}
