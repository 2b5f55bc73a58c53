// The light data of 10,000 generated luminaires (points with their element records, 4 marks at 5 heights: 20
// groups): GetLumLightData over all of them and GetRoomLumList of a room holding a quarter of them, each timed
// beside a plain pass that reads the same records and the position of each luminaire once. Prints the ratios.

#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioMain.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/RecordValues.h"
#include "lighting/photometry/lightdata/LumLightData.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbPolylines.h"
#include "platform/nrx/NcDbSymbolTable.h"

namespace {

constexpr int kSide = 100;

struct Plan {
  NcDbDatabase db;
  ads_name room;
  resbuf* luminaires = nullptr;
  std::vector<NcDbObjectId> ids;
};

NcDbObjectId Append(NcDbBlockTableRecord* ms, NcDbEntity* ent) {
  NcDbObjectId id;
  ms->appendNcDbEntity(id, ent);
  ent->close();
  return id;
}

Plan& ThePlan() {
  static Plan* plan = [] {
    auto* p = new Plan;
    p->db.setInsunits(NcDb::kUnitsMillimeters);
    ncdbHostApplicationServices()->setWorkingDatabase(&p->db);
    NcDbBlockTableRecord* ms = nullptr;
    ncdbOpenObject(ms, p->db.modelSpaceId(), NcDb::kForWrite);
    // A room over the lower left quarter of the 120 x 120 m grid.
    auto* room = new NcDbPolyline();
    const NcGePoint2d corners[] = {{-500, -500}, {59500, -500}, {59500, 59500}, {-500, 59500}};
    for (unsigned i = 0; i < 4; ++i) room->addVertexAt(i, corners[i]);
    room->setClosed(true);
    ncdbGetAdsName(p->room, Append(ms, room));
    for (int i = 0; i < kSide; ++i)
      for (int j = 0; j < kSide; ++j)
        p->ids.push_back(Append(ms, new NcDbPoint(NcGePoint3d(i * 1200.0, j * 1200.0, 0))));
    ms->close();
    const wchar_t* marks[] = {L"ЛПО-2х36", L"ДПО-40", L"НСП-100", L"ЛСП-2х58"};
    resbuf** tail = &p->luminaires;
    for (std::size_t k = 0; k < p->ids.size(); ++k) {
      const NcDbObjectId id = p->ids[k];
      const int group = static_cast<int>(k % 20);
      AddExtDicRec(id, L"KVE_WHAT",
                   ncutBuildList(2, L"Электроприемник", 6, L"Светильник", 302, L"С", 303, marks[group % 4], 0));
      AddExtDicRec(id, L"KVE_LIGHT_CHAR", ncutBuildList(41, 1.25, 44, 1000.0, 60, static_cast<short>(2), 0));
      AddExtDicRec(id, L"KVE_LTU_LAMPDATA", ncutBuildList(40, 36.0, 50, 3200.0, 303, L"ЛБ 36", 0));
      AddExtDicRec(id, L"KVE_CONSTRUCTION", ncutBuildList(66, static_cast<short>(1), 0));
      AddExtDicRec(id, L"KVE_CONDITION", ncutBuildList(39, 2.5 + 0.5 * (group / 4), 63, static_cast<short>(0), 69,
                                                        static_cast<short>(0), 0));
      *tail = ncutNewRb(RTENAME);
      ncdbGetAdsName((*tail)->resval.rlname, id);
      tail = &(*tail)->rbnext;
    }
    return p;
  }();
  return *plan;
}

void BM_GetLumLightData(benchmark::State& state) {
  Plan& p = ThePlan();
  int groups = 0;
  for (auto _ : state) {
    LumLightData* list = GetLumLightData(p.luminaires);
    for (const LumLightData* n = list; n; n = n->Next) ++groups;
    FreeLumDataList(list);
  }
  benchmark::DoNotOptimize(groups);
}
BENCHMARK(BM_GetLumLightData)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GetRoomLumList(benchmark::State& state) {
  Plan& p = ThePlan();
  int count = 0;
  for (auto _ : state) {
    LumLightData* list = GetRoomLumList(p.room);
    for (const LumLightData* n = list; n; n = n->Next) count += n->Count;
    FreeLumDataList(list);
  }
  benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_GetRoomLumList)->Unit(benchmark::kMillisecond)->Iterations(3);

// The records the list reads and the position of each luminaire, once.
void BM_PlainPass(benchmark::State& state) {
  Plan& p = ThePlan();
  double sum = 0;
  for (auto _ : state) {
    for (NcDbObjectId id : p.ids) {
      CString text;
      double value = 0;
      int n = 0;
      for (int code : {8, 9, 302, 303, 307, 308}) GetElemString(id, L"KVE_WHAT", code, text);
      for (int code : {1, 2, 3, 4}) GetElemString(id, L"KVE_LIGHT_CHAR", code, text);
      GetElemReal(id, L"KVE_LIGHT_CHAR", 41, value);
      GetElemReal(id, L"KVE_LIGHT_CHAR", 44, value);
      GetElemInt(id, L"KVE_LIGHT_CHAR", 60, n);
      GetElemReal(id, L"KVE_LTU_LAMPDATA", 40, value);
      GetElemReal(id, L"KVE_LTU_LAMPDATA", 50, value);
      GetElemString(id, L"KVE_LTU_LAMPDATA", 303, text);
      GetElemInt(id, L"KVE_CONSTRUCTION", 66, n);
      sum += GetLumPosition(id).z + value + n;
    }
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  return RunRatioBenchmarks(argc, argv, ThePlan, "BM_PlainPass/iterations:3",
                            {"BM_GetLumLightData/iterations:3", "BM_GetRoomLumList/iterations:3"});
}
