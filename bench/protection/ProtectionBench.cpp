// The circuit walks and the trip time of every device of a generated scheme of 10,000 elements: a source,
// a main device fanning out to 3,333 lines of device, cable and receiver. Beside them, one plain pass
// reading the same records of every element, the floor a linear walk cannot beat.
#include <array>
#include <vector>

#include <benchmark/benchmark.h>

#include "calculations/protection/selection/CircuitWalks.h"
#include "calculations/protection/tcc/TripTime.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/FormCircuit.h"
#include "scheme/PolusBind.h"

namespace {

constexpr int kLines = 3333;

struct Scheme {
  NcDbDatabase db;
  std::vector<std::array<std::int64_t, 2>> elems, devices;
  ads_name source = {0, 0};

  void Add(const wchar_t* designation, const wchar_t* cls, const wchar_t* role, ads_name out) {
    auto* ent = new NcDbLine({0, 0, 0}, {1, 1, 0});
    NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
    NcDbObjectId id;
    ms->appendNcDbEntity(id, ent);
    ent->close();
    ads_name n;
    ncdbGetAdsName(n, id);
    out[0] = n[0];
    out[1] = n[1];
    resbuf* draw = ncutBuildList(2, designation, 3, L"", 0);
    resbuf* what = ncutBuildList(1, L"Схемный элемент", 2, cls, 3, role, 60, 0, 0);
    resbuf* cond = ncutBuildList(1, L"", 2, L"", 63, 0, 65, 1, 66, 1, 67, 0, 75, 0, 170, 1, 0);
    AddExtDicRec(id, L"KVE_DRAW", draw);
    AddExtDicRec(id, L"KVE_WHAT", what);
    AddExtDicRec(id, L"KVE_CONDITION", cond);
    ncutRelRb(draw);
    ncutRelRb(what);
    ncutRelRb(cond);
    for (int side = 0; side < 2; ++side) CreatePolusRec(out, side, 1, kPolusA);
    elems.push_back({out[0], out[1]});
    if (CString(cls) == L"Аппарат защиты и управления") {
      resbuf* inst = ncutBuildList(1, L"Электромагнитный", 3, L"Нет", 40, 1000.0, 45, 0.02, 60, 1, 61, 0, 0);
      AddExtDicRec(id, L"KVE_COMMUTREC_INST", inst);
      ncutRelRb(inst);
      devices.push_back({out[0], out[1]});
    }
  }
  Scheme() {
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    ncedSetCommandLineSink([](const std::wstring&) {});
    ncedSetAlertSink([](const std::wstring&) {});
    ads_name main, qf, w, r;
    Add(L"S", L"", L"Источник питания", source);
    Add(L"QF", L"Аппарат защиты и управления", L"Промежуточный элемент", main);
    WritePolusBind(source, 2, 1, main, 1, 1, L"KVE_NDER", L'A');
    for (int i = 0; i < kLines; ++i) {
      Add(L"QF", L"Аппарат защиты и управления", L"Промежуточный элемент", qf);
      Add(L"W", L"Соединение", L"Промежуточный элемент", w);
      Add(L"R", L"", L"Электроприемник", r);
      WritePolusBind(main, 2, 1, qf, 1, 1, L"KVE_NDER", L'A');
      WritePolusBind(qf, 2, 1, w, 1, 1, L"KVE_NDER", L'A');
      WritePolusBind(w, 2, 1, r, 1, 1, L"KVE_NDER", L'A');
    }
    FormCircuit(source, L"A", true, 1);
  }
};

Scheme& TheScheme() {
  static Scheme scheme;
  return scheme;
}

void BM_WalksOfEveryDevice(benchmark::State& state) {
  Scheme& s = TheScheme();
  for (auto _ : state) {
    // One check run: the walks of all devices share what they read.
    CCircuitWalkMemo memo;
    for (const auto& d : s.devices) {
      const ads_name device = {d[0], d[1]};
      ncutRelRb(GetCommutProtectedLeps(device, &memo));
      ncutRelRb(GetCommutMinShortElems(device, &memo));
      CommutLoadNode* loads = GetCommutStartLoads(device, &memo);
      FreePtrList(loads);
      double peak = 0, effective = 0, current = 0;
      GetCommutMaxShortCurrents(device, peak, effective, &memo);
      GetCommutMaxLoadCurrent(device, current, &memo);
      benchmark::DoNotOptimize(GetCommutLepLength(device, nullptr, &memo));
      ncutRelRb(GetUpperCommuts(device, &memo));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.devices.size()));
}
BENCHMARK(BM_WalksOfEveryDevice)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TripTimeOfEveryDevice(benchmark::State& state) {
  Scheme& s = TheScheme();
  for (auto _ : state) {
    for (const auto& d : s.devices) {
      const ads_name device = {d[0], d[1]};
      double time = 0;
      CString message;
      benchmark::DoNotOptimize(GetCommutTripTime(device, 1, kBandUpper, kBandUpper, 5000.0, FALSE, time, message));
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.devices.size()));
}
BENCHMARK(BM_TripTimeOfEveryDevice)->Iterations(1)->Unit(benchmark::kMillisecond);

// One pass over every element reading the records a walk reads of it.
void BM_PlainPass(benchmark::State& state) {
  Scheme& s = TheScheme();
  for (auto _ : state) {
    for (const auto& e : s.elems) {
      const ads_name elem = {e[0], e[1]};
      CString cls, role;
      short flag = 0;
      GetElemString(elem, L"KVE_WHAT", 2, cls);
      GetElemString(elem, L"KVE_WHAT", 3, role);
      GetElemShort(elem, L"KVE_CONDITION", 170, flag);
      benchmark::DoNotOptimize(flag);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.elems.size()));
}
BENCHMARK(BM_PlainPass)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
