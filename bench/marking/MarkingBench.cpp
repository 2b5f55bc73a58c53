// The six calculated-value label texts (short-circuit currents, powers, currents, voltage deviations,
// losses in the element and up to the source) of every element of generated schemes of 1,000, 10,000 and
// (with KV_BENCH_LARGE=1) 100,000 elements: one source feeding chains of ten elements (cables and boards by
// turns, one phase each), timed beside a plain pass that reads the same records once per element. Prints the
// ratio of the two and the growth from each size to the next. Each run of the texts is a refresh of every
// element's labels, run as the scheme-wide refresh after a calculation runs them (RunWithLabelWalks, through
// the hook the module installs), keeping the walks to the source for its run.

#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SizedBenchmarks.h"
#include "calculations/network/FullScheme.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "marking/CalcTexts.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "scheme/PolusBind.h"

namespace {

constexpr int kDepth = 10;

struct Scheme {
  NcDbDatabase db;
  std::vector<NcDbObjectId> elems;
};

void AddRec(NcDbObjectId id, const CString& name, resbuf* codes) {
  AddExtDicRec(id, name.GetString(), codes);
  ncutRelRb(codes);
}

NcDbObjectId AddElem(NcDbBlockTableRecord* ms, int i, const wchar_t* cls, const wchar_t* role, const wchar_t* group) {
  auto* line = new NcDbLine({i * 1.0, 0, 0}, {i + 1.0, 0, 0});
  NcDbObjectId id;
  ms->appendNcDbEntity(id, line);
  line->close();
  AddRec(id, L"KVE_DRAW", ncutBuildList(2, (L"E" + std::to_wstring(i)).c_str(), 0));
  AddRec(id, L"KVE_WHAT", ncutBuildList(2, cls, 3, role, 4, group, 6, L"", 61, 0, 0));
  AddRec(id, L"KVE_CONDITION", ncutBuildList(65, 1, 66, 1, 0));
  AddRec(id, L"KVE_ELECTRICAL_CHAR", ncutBuildList(39, 25.0, 42, 0.85, 48, 0.02, 49, 0.01, 0));
  AddRec(id, L"KVE_LEP_ELECTRICAL_CHAR", ncutBuildList(39, 0.3, 0));
  AddRec(id, L"KVE_CONSTRUCTION", ncutBuildList(50, 40.0, 0));
  AddRec(id, L"KVE_CALC_ELECTRICAL_CHAR",
         ncutBuildList(39, 21.0, 40, 13.0, 41, 25.0, 54, 8.0, 55, 6.0, 56, 10.0, 57, 30.0, 58, 18.0, 59, 35.0, 0));
  AddRec(id, L"KVE_CALC_SHORT_CHAR1", ncutBuildList(39, 5200.0, 40, 4500.0, 41, 3100.0, 42, 2900.0, 0));
  AddRec(id, L"KVE_CALC_SHORT_CHAR2", ncutBuildList(39, 9100.0, 40, 7900.0, 41, 5400.0, 42, 5100.0, 0));
  AddRec(id, NetRecName(0, 1), ncutBuildList(41, 380.0, 42, 220.0, 60, 0, 0));
  AddRec(id, NetRecName(1, 1), ncutBuildList(41, 380.0, 42, 220.0, 60, 0, 0));
  AddRec(id, PolusRecName(L'A', 0, 1),
         ncutBuildList(40, 214.0, 41, -3.0, 42, 205.0, 43, -5.0, 50, 35.0, 51, 30.0, 52, 18.0, 53, 90.0, 54, 60.0, 0));
  return id;
}

void Link(NcDbObjectId from, NcDbObjectId to) {
  ads_name a, b;
  ncdbGetAdsName(a, from);
  ncdbGetAdsName(b, to);
  WritePolusBind(a, 2, 1, b, 1, 1, L"KVE_NDER", L'A');
  ModStringInExtDic(to, GetBindRecName(L"KVE_NDER", L'A', 1, 1, 2, 1, a).GetString(), 1, L"KVE_PREV");
}

// One scheme at a time, the working database while its benchmarks run.
Scheme& TheScheme(int size) {
  static std::unique_ptr<Scheme> scheme;
  static int built = 0;
  if (scheme && built == size) return *scheme;
  if (scheme) ncdbHostApplicationServices()->setWorkingDatabase(nullptr);
  scheme = std::make_unique<Scheme>();
  built = size;
  Scheme* s = scheme.get();
  ncdbHostApplicationServices()->setWorkingDatabase(&s->db);
  NcDbBlockTableRecord* ms = nullptr;
  ncdbOpenObject(ms, s->db.modelSpaceId(), NcDb::kForWrite);
  const NcDbObjectId source = AddElem(ms, 0, L"Схемный элемент", L"Источник питания", L"");
  s->elems.push_back(source);
  for (int c = 0; c < size / kDepth; ++c) {
    NcDbObjectId prev = source;
    for (int d = 0; d < kDepth; ++d) {
      const bool cable = d % 2 == 0;
      const bool last = d == kDepth - 1;
      const NcDbObjectId e =
          AddElem(ms, static_cast<int>(s->elems.size()), cable ? L"Соединение" : L"Схемный элемент",
                  last ? L"Электроприемник" : L"Промежуточный элемент", cable ? L"Соединение" : L"");
      Link(prev, e);
      s->elems.push_back(e);
      prev = e;
    }
  }
  ms->close();
  s->elems.resize(size);  // the source and the chain elements before it
  return *s;
}

// FNV-1a over the texts: a digest of what the texts say, to check that a change of speed changed no character.
struct Digest {
  std::uint64_t h = 1469598103934665603ull;
  void Add(const CString& text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.GetString());
    for (std::size_t i = 0; i < (static_cast<std::size_t>(text.GetLength()) + 1) * sizeof(wchar_t); ++i)
      h = (h ^ bytes[i]) * 1099511628211ull;
  }
};

struct SixFlags {
  CString shortFlags = CString(L'1', 16) + CString(L'0', 72) + L"13";
  CString powerFlags = L"111111111111111000000000" + CString(L"3");
  CString currentFlags = L"111111111000000000" + CString(L"3");
  CString deviationFlags = L"111011100000003";
  CString lossFlags = L"111111111111003";
};

template <class Use>
void SixTexts(NcDbObjectId e, const SixFlags& f, Use&& use) {
  use(GetShortCircuitText(e, f.shortFlags, true, true, L" "));
  use(GetPowerText(e, f.powerFlags, true, true, L" "));
  use(GetCurrentText(e, f.currentFlags, true, true, L" "));
  use(GetVoltageDeviationText(e, f.deviationFlags, true, true, L" "));
  use(GetElemCalcText(e, f.lossFlags, true, true, L" "));
  use(GetSourceLossText(e, f.lossFlags, true, true, L" "));
}

void BM_SixTexts(benchmark::State& state) {
  Scheme& s = TheScheme(static_cast<int>(state.range(0)));
  const SixFlags flags;
  std::size_t length = 0;
  // Each iteration is one refresh of every element's texts, with the walks to the source the scheme-wide
  // refresh keeps.
  for (auto _ : state) {
    RunWithLabelWalks([&] {
      for (NcDbObjectId e : s.elems) SixTexts(e, flags, [&](const CString& text) { length += text.GetLength(); });
    });
  }
  benchmark::DoNotOptimize(length);
  state.counters["elements"] = static_cast<double>(s.elems.size());
  // Outside the timed loop: the digest of every text once more.
  Digest d;
  std::size_t characters = 0;
  RunWithLabelWalks([&] {
    for (NcDbObjectId e : s.elems)
      SixTexts(e, flags, [&](const CString& text) { d.Add(text), characters += text.GetLength(); });
  });
  std::printf("  texts of %zu elements: %zu characters, digest %016llx\n", s.elems.size(), characters,
              static_cast<unsigned long long>(d.h));
}

// One read of each record the texts use, per element.
void BM_PlainPass(benchmark::State& state) {
  Scheme& s = TheScheme(static_cast<int>(state.range(0)));
  double sum = 0;
  for (auto _ : state) {
    for (NcDbObjectId e : s.elems) {
      double v = 0;
      CString text;
      GetElemString(e, L"KVE_WHAT", 2, text);
      GetElemReal(e, L"KVE_ELECTRICAL_CHAR", 39, v), sum += v;
      GetElemReal(e, L"KVE_CALC_ELECTRICAL_CHAR", 59, v), sum += v;
      GetElemReal(e, L"KVE_CALC_SHORT_CHAR1", 39, v), sum += v;
      GetElemReal(e, L"KVE_CALC_SHORT_CHAR2", 39, v), sum += v;
      GetRealFromPolusRec(e, L'A', 0, 1, 51, v), sum += v;
      GetRealFromNetRec(e, 1, 1, 42, v), sum += v;
    }
  }
  benchmark::DoNotOptimize(sum);
}

}  // namespace

int main(int argc, char** argv) {
  // The hook the module's marking installs for the scheme-wide label refresh.
  FullSchemeServices walks;
  walks.KeepLabelWalks = KeepSourceLossWalks;
  SetFullSchemeServices(walks);
  return RunSizedBenchmarks(argc, argv, {{"BM_SixTexts", BM_SixTexts}}, {"BM_PlainPass", BM_PlainPass});
}
