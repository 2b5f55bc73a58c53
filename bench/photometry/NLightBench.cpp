// A plan of 10,000 luminaire objects with the records of their labels: every object regenerated (its
// picture, labels and illuminance drawn into a world-draw context) and the drawing saved, each timed beside a
// plain pass that opens each object and reads its light record. Prints the ratios.

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioMain.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "lighting/photometry/nlight/N_Light.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcGi.h"
#include "platform/nrx/NrxInternal.h"

namespace {

constexpr int kSide = 100;

struct Plan {
  NcDbDatabase db;
  std::vector<NcDbObjectId> ids;
  std::filesystem::path file = std::filesystem::temp_directory_path() / "kv-nlight-bench.dxf";
};

Plan& ThePlan() {
  static Plan* plan = [] {
    N_Light::rxInit();
    ncrxBuildClassHierarchy();
    auto* p = new Plan;
    p->db.setInsunits(NcDb::kUnitsMillimeters);
    ncdbHostApplicationServices()->setWorkingDatabase(&p->db);
    NcDbBlockTableRecord* ms = nullptr;
    ncdbOpenObject(ms, p->db.modelSpaceId(), NcDb::kForWrite);
    for (int i = 0; i < kSide; ++i)
      for (int j = 0; j < kSide; ++j) {
        auto* light = new N_Light();
        light->SetInsertPoint(NcGePoint3d(i * 3000.0, j * 3000.0, 3000));
        light->SetBeamEnd(NcGePoint3d(i * 3000.0 + 1000 + 10 * j, j * 3000.0 + 500, 0));
        light->SetImageShape(static_cast<std::uint16_t>((i + j) % 2));
        light->UpdateImageCenter();
        NcDbObjectId id;
        ms->appendNcDbEntity(id, light);
        light->close();
        p->ids.push_back(id);
      }
    ms->close();
    for (NcDbObjectId id : p->ids) {
      resbuf* chain = ncutBuildList(62, short(3), 63, short(4), 6, L"", 45, 250.0, 69, short(0), 65, short(1), 68,
                                    short(1), 66, short(1), 67, short(1), 64, short(1), 46, 300.0, 47, 30.0, 60,
                                    short(2), 43, 200.0, 44, 1000.0, 41, 1.25, 0);
      AddExtDicRec(id, L"KVE_LIGHT_CHAR", chain);
      ncutRelRb(chain);
      chain = ncutBuildList(40, 36.0, 50, 3200.0, 303, L"ЛБ 36", 0);
      AddExtDicRec(id, L"KVE_LTU_LAMPDATA", chain);
      ncutRelRb(chain);
    }
    return p;
  }();
  return *plan;
}

void BM_Regenerate(benchmark::State& state) {
  Plan& p = ThePlan();
  std::size_t primitives = 0;
  for (auto _ : state) {
    for (NcDbObjectId id : p.ids) {
      NcDbObjectPointer<N_Light> light(id, NcDb::kForRead);
      NcGiWorldDraw wd;
      light->worldDraw(&wd);
      primitives += wd.primitives().size();
    }
  }
  benchmark::DoNotOptimize(primitives);
}
BENCHMARK(BM_Regenerate)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_Save(benchmark::State& state) {
  Plan& p = ThePlan();
  for (auto _ : state) p.db.saveAs(nrx::fromUtf8(p.file.string()).c_str());
  std::filesystem::remove(p.file);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMillisecond)->Iterations(20);

// Each object opened and its light record read once.
void BM_PlainPass(benchmark::State& state) {
  Plan& p = ThePlan();
  double sum = 0;
  for (auto _ : state) {
    for (NcDbObjectId id : p.ids) {
      NcDbObjectPointer<N_Light> light(id, NcDb::kForRead);
      NcGePoint3d at;
      light->GetInsertPoint(at);
      const NcDbObjectId dict = light->extensionDictionary();
      double value = 0;
      short n = 0;
      for (int code : {62, 63, 69, 65, 68, 66, 67, 64, 60}) GetShortFromDic(dict, L"KVE_LIGHT_CHAR", code, n);
      for (int code : {45, 46, 47, 43, 44, 41}) GetRealFromDic(dict, L"KVE_LIGHT_CHAR", code, value);
      sum += at.x + value + n;
    }
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  return RunRatioBenchmarks(argc, argv, ThePlan, "BM_PlainPass/iterations:20",
                            {"BM_Regenerate/iterations:20", "BM_Save/iterations:20"});
}
