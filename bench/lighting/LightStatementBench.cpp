// The lighting statement (DrawLightTehVed without a screen: its dialog and the rooms picked by a scripted user)
// of 1,000 rooms of 6 x 4 m, each with its zone and a luminaire of the catalogue's IES file, into the workbook
// template; beside CalcUtilizationFactor called once per room on the same values (the file read once). Prints
// the ratio.

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioMain.h"
#include "bench/ResultDigest.h"
#include "bench/lighting/LightingBench.h"
#include "catalogue/LumDataStruct.h"
#include "lighting/calculation/LightStatement.h"
#include "lighting/calculation/UtilizationFactor.h"
#include "lighting/photometry/curves/PhotometricFiles.h"
#include "platform/excel/ExcelSession.h"

namespace {

constexpr int kRooms = 1000;

struct Plan {
  LightingBenchDrawing drawing;
  std::vector<NcDbObjectId> rooms;
  std::filesystem::path reports;

  Plan() {
    for (int i = 0; i < kRooms; ++i) {
      const double x = (i % 40) * 7000.0, y = (i / 40) * 5000.0;
      rooms.push_back(LightingBenchDrawing::Room(x, y, x + 6000, y + 4000, std::to_wstring(100 + i).c_str()));
      LightingBenchDrawing::Luminaire(x + 3000, y + 2000);
    }
    reports = std::filesystem::temp_directory_path() / "kv-light-statement-bench";
    std::filesystem::create_directories(reports);
    kv::excel::SetReportFolder(reports);
    kv::excel::SetPrintHook([](const std::wstring&) {});
  }
  ~Plan() { std::filesystem::remove_all(reports); }
};

Plan& ThePlan() {
  static Plan* plan = new Plan;
  return *plan;
}

void BM_LightStatement(benchmark::State& state) {
  Plan& p = ThePlan();
  for (auto _ : state) {
    p.drawing.RunScripted(L":dialog 20012\nrows 1785 2\nclick 1\n:end\n:select all", DrawLightTehVed);
  }
}
BENCHMARK(BM_LightStatement)->Unit(benchmark::kMillisecond)->Iterations(3);

// The texts of every row the statement writes, in their order.
class DigestOutput : public LightStatementOutput {
 public:
  void Room(const LightRoomTexts& c) override { Add(c); }
  void Group(const LightGroupTexts& c) override { Add(c); }
  void RoomEnd() override { digest.Value(0x5a5a); }
  Digest digest;
  int rows = 0;

 private:
  template <class Texts>
  void Add(const Texts& texts) {
    for (const CString& t : texts) digest.Add(t.GetString()), digest.Value(L'\0');
    ++rows;
  }
};

// Outside the timing: the digest of the statement's rows, so that a change of speed can be seen to change none.
void PrintRowDigest() {
  Plan& p = ThePlan();
  resbuf* chain = nullptr;
  resbuf** tail = &chain;
  for (NcDbObjectId id : p.rooms) {
    *tail = ncutNewRb(RTENAME);
    ncdbGetAdsName((*tail)->resval.rlname, id);
    tail = &(*tail)->rbnext;
  }
  const LightRoomList rooms = MakeLightRoomList(chain);
  ncutRelRb(chain);
  DigestOutput out;
  const int missing = WriteLightStatement(rooms, out);
  std::printf("statement rows: %d (rooms without a zone %d), digest %016llx\n", out.rows, missing,
              static_cast<unsigned long long>(out.digest.h));
}

// The method alone for each room: perimeter 20 m, area 24 m², calculation height 2.2 m, one luminaire.
void BM_UtilizationFactorPerRoom(benchmark::State& state) {
  ThePlan();
  auto data = std::make_unique<LumDataStruct>();
  GetCurvesFromIesFile(g_strBasePath + L"\\IES\\Офисные\\ЛПО\\LPO-2x36.ies", *data, true);
  IntensityTable table;
  GetIntensityTable(*data, table);
  const LampSetRecord& lamp = data->LampSets[0];
  for (auto _ : state) {
    double sum = 0;
    for (int i = 0; i < kRooms; ++i) {
      double eta = 0, sf = 0, wf = 0, cf = 0, sk = 0, w = 0, c = 0, E = 0, Ew = 0, Ec = 0;
      CalcUtilizationFactor(20.0, 24.0, 0.0, 0.0, 2.2, 0.0, 1.0, table, lamp.LampCount, lamp.FluxPerLamp,
                            data->ReferenceFlux, 1.25, 0.3, 0.5, 0.7, eta, sf, wf, cf, sk, w, c, E, Ew, Ec);
      sum += eta + E;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_UtilizationFactorPerRoom)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  const int done = RunRatioBenchmarks(argc, argv, ThePlan, "BM_UtilizationFactorPerRoom/iterations:3",
                            {"BM_LightStatement/iterations:3"});
  PrintRowDigest();
  return done;
}
