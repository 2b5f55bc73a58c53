// Opening the main catalogue and running the kinds query of the insertion
// dialogs 10,000 times through CKVRecordset::OpenSQL, walking every row.
// Prints rows per second. Works on a temporary copy of the image.
#include <stdlib.h>

#include <filesystem>

#include <benchmark/benchmark.h>

#include "catalogue/ElemKindsSet.h"

namespace {

std::filesystem::path CopyImage() {
  char tmpl[] = "/tmp/kv-bench-catalogue-XXXXXX";
  if (!mkdtemp(tmpl)) return {};
  std::filesystem::path dir = tmpl;
  std::filesystem::copy(std::filesystem::path(KV_BINARY_DIR) / "image", dir / "Kv",
                        std::filesystem::copy_options::recursive);
  return dir;
}

CString ConnectString(const std::filesystem::path& dir) {
  CString base = KvFromUtf8((dir / "Kv").string()) + L"\\Base";
  CString connect;
  connect.Format(L"Driver={Microsoft Access Driver %s};DBQ=%s\\KolvardBase.mdb", L"(*.mdb, *.accdb)",
                 base.GetString());
  return connect;
}

void BM_OpenCatalogue(benchmark::State& state) {
  std::filesystem::path dir = CopyImage();
  CString connect = ConnectString(dir);
  for (auto _ : state) {
    CDatabaseEx db;
    db.OpenEx(connect, 8);
    benchmark::DoNotOptimize(db.m_hdbc);
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenCatalogue)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_KindsQuery(benchmark::State& state) {
  std::filesystem::path dir = CopyImage();
  g_db.OpenEx(ConnectString(dir), 8);
  std::int64_t rows = 0;
  for (auto _ : state) {
    g_strSQL.Format(L"SELECT * FROM \"%s\" WHERE [Purpose]='%s' AND [Group]='%s'", L"Базы элементов",
                    L"Схемный элемент", L"Аппарат защиты и управления");
    CElemKindsSet kinds(L"Ф0", &g_db);
    if (kinds.OpenSQL(g_strSQL) != 1) {
      state.SkipWithError("the kinds query found no row");
      break;
    }
    for (; !kinds.IsEOF(); kinds.MoveNext()) {
      benchmark::DoNotOptimize(kinds.m_BaseRelPath.GetLength());
      ++rows;
    }
  }
  state.counters["rows/s"] = benchmark::Counter(static_cast<double>(rows), benchmark::Counter::kIsRate);
  g_db.Close();
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_KindsQuery)->Iterations(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
