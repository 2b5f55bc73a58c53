// FillElemInfoList over 10,000 elements (receivers, breakers and cables with their records) in a modeless
// element list, first with the default columns, then with every record column but the two graphic-contact
// ones (74 and 110), the coordinates, a user record, tags and parameters. Beside each a bare pass over the
// same list that reads every record the shown columns read, once per element. Prints the two ratios and a
// digest of every cell text of each fill (a speed-up leaves the digests as they were).

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/WholeRecords.h"
#include "organisation/elementlists/ElementsInfoDialog.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

constexpr int kElems = 10000;
const wchar_t* const kDefaultRecords[] = {L"KVE_WHAT", L"KVE_DRAW"};
const wchar_t* const kAllRecords[] = {L"KVE_WHAT",      L"KVE_DRAW",          L"KVE_DRAW1",
                                      L"KVE_DRAW2",     L"KVE_ELECTRICAL_CHAR", L"KVE_CALC_ELECTRICAL_CHAR",
                                      L"KVE_CONDITION", L"KVE_COMMUTREC",     L"KVE_COMMUTREC_LTD",
                                      L"KVE_COMMUTREC_STD", L"KVE_COMMUTREC_INST", L"KVE_DOCUMENT",
                                      L"KVE_CONSTRUCTION", L"KVE_LEP_ELECTRICAL_CHAR",
                                      // the phase records of the first input, which the pole columns read
                                      L"KVE_POLUSA11",  L"KVE_POLUSB11",      L"KVE_POLUSC11"};

void AddRec(NcDbObjectId id, const wchar_t* name, resbuf* chain) {
  AddExtDicRec(id, name, chain);
  ncutRelRb(chain);
}

struct Drawing {
  NcDbDatabase* db = nullptr;
  resbuf* list = nullptr;  // the listed elements, in order
  CElementsInfoDialog* dlg = nullptr;
};

Drawing& TheDrawing() {
  static Drawing* d = [] {
    auto* s = new Drawing;
    NcApDocument* doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    s->db = doc->database();
    ncdbHostApplicationServices()->setWorkingDatabase(s->db);
    const wchar_t* const groups[] = {L"Электроприемник", L"Аппарат защиты и управления", L"Соединение"};
    NcDbObjectPointer<NcDbBlockTableRecord> ms(s->db->modelSpaceId(), NcDb::kForWrite);
    resbuf** tail = &s->list;
    for (int i = 0; i < kElems; ++i) {
      auto* line = new NcDbLine({i * 20.0, 0, 0}, {i * 20.0 + 10, 4, 0});
      NcDbObjectId id;
      ms->appendNcDbEntity(id, line);
      line->close();
      const wchar_t* group = groups[i % 3];
      AddRec(id, L"KVE_WHAT", ncutBuildList(1, L"Схемный элемент", 2, group, 3, L"Промежуточный элемент", 4, L"Вид", 6,
                                            L"Класс", 7, L"Тип", 60, 0, 302, L"Серия", 0));
      AddRec(id, L"KVE_DRAW", ncutBuildList(1, L"", 2, (L"E" + std::to_wstring(i)).c_str(), 3, L"0", 60, 1, 0));
      AddRec(id, L"KVE_ELECTRICAL_CHAR", ncutBuildList(140, 16.0, 141, 0.85, 142, 10.0, 143, 380.0, 0));
      AddRec(id, L"KVE_CALC_ELECTRICAL_CHAR", ncutBuildList(140, 1.0, 141, 2.0, 142, 3.0, 143, 4.0, 0));
      AddRec(id, L"KVE_CONDITION", ncutBuildList(141, 0.7, 51, 0.8, 52, 0.9, 0));
      if (i % 3 == 1) {
        AddRec(id, L"KVE_COMMUTREC", ncutBuildList(40, 16.0, 3, L"ТМ", 0));
        AddRec(id, L"KVE_COMMUTREC_LTD", ncutBuildList(44, 16.0, 45, 1.0, 47, 5.0, 0));
        AddRec(id, L"KVE_COMMUTREC_STD", ncutBuildList(40, 64.0, 41, 0.1, 0));
        AddRec(id, L"KVE_COMMUTREC_INST", ncutBuildList(40, 160.0, 41, 0.01, 0));
      }
      if (i % 3 == 2) AddRec(id, L"KVE_LEP_ELECTRICAL_CHAR", ncutBuildList(40, 0.5, 41, 0.08, 0));
      resbuf* rb = ncutNewRb(RTENAME);
      ncdbGetAdsName(rb->resval.rlname, id);
      *tail = rb;
      tail = &rb->rbnext;
    }
    ms.close();
    AddElementsInfoResources(ShellResourceModule());
    CTemporaryResourceOverride resources;
    s->dlg = new CElementsInfoDialog;
    s->dlg->Create(IDD_ELEMENTS_INFO);
    return s;
  }();
  return *d;
}

void ShowEveryRecordColumn(CElementsInfoDialog& dlg) {
  for (int c = 1; c <= kElemInfoColumnCount; ++c)
    if (kElemInfoColumns[c].show == ElemInfoShow::Switch && c != kColContactConn && c != kColContactElem)
      dlg.m_Switches.on[c] = true;
  dlg.m_Switches.coordX = dlg.m_Switches.coordY = true;
  dlg.m_Switches.control.fill(true);
  dlg.m_Switches.userRecord = L"KVE_DRAW";
  dlg.m_Switches.userCode = 2;
  dlg.m_Switches.tags = {L"ТЕГ1", L"ТЕГ2", L"ТЕГ3"};
  dlg.m_Switches.params = {L"Длина", L"Ширина", L"Угол"};
}

// FNV-1a over every cell text, row by row, each cell closed by a zero.
std::uint64_t CellDigest(const CListCtrl& list) {
  std::uint64_t h = 1469598103934665603ull;
  const int columns = list.GetHeaderCtrl()->GetItemCount();
  for (int row = 0; row < list.GetItemCount(); ++row)
    for (int c = 0; c < columns; ++c) {
      const CString text = list.GetItemText(row, c);
      for (int i = 0; i <= text.GetLength(); ++i)
        h = (h ^ static_cast<std::uint64_t>(text.GetString()[i])) * 1099511628211ull;
    }
  return h;
}

std::map<std::string, std::uint64_t>& Digests() {
  static std::map<std::string, std::uint64_t> d;
  return d;
}

void Fill(benchmark::State& state, bool every) {
  Drawing& d = TheDrawing();
  CElementsInfoDialog& dlg = *d.dlg;
  dlg.m_Switches = ElemInfoSwitches();
  if (every) ShowEveryRecordColumn(dlg);
  dlg.BuildListColumns();
  dlg.m_pElemList = d.list;
  for (auto _ : state) dlg.FillElemInfoList();
  Digests()[every ? "every record column" : "default columns"] = CellDigest(dlg.m_List);
  dlg.m_pElemList = nullptr;
  state.counters["elements"] = kElems;
}

void BM_FillDefault(benchmark::State& state) { Fill(state, false); }
void BM_FillEvery(benchmark::State& state) { Fill(state, true); }
BENCHMARK(BM_FillDefault)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FillEvery)->Unit(benchmark::kMillisecond)->Iterations(10);

// Each element's records read whole once, every value touched.
template <std::size_t N>
void Bare(benchmark::State& state, const wchar_t* const (&records)[N]) {
  Drawing& d = TheDrawing();
  std::size_t values = 0;
  for (auto _ : state) {
    for (const resbuf* rb = d.list; rb; rb = rb->rbnext)
      for (const wchar_t* name : records) {
        resbuf* chain = GetExtDicRecChain(rb->resval.rlname, name);
        for (const resbuf* v = chain; v; v = v->rbnext) ++values;
        if (chain) ncutRelRb(chain);
      }
  }
  benchmark::DoNotOptimize(values);
}

void BM_BareDefault(benchmark::State& state) { Bare(state, kDefaultRecords); }
void BM_BareEvery(benchmark::State& state) { Bare(state, kAllRecords); }
BENCHMARK(BM_BareDefault)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_BareEvery)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto ratio = [&](const char* full, const char* bare, const char* what) {
    const auto f = reporter.times.find(full), b = reporter.times.find(bare);
    if (f != reporter.times.end() && b != reporter.times.end() && b->second > 0)
      std::printf("%s: %.1f\n", what, f->second / b->second);
  };
  ratio("BM_FillDefault/iterations:10", "BM_BareDefault/iterations:10", "FillElemInfoList default columns / bare pass");
  ratio("BM_FillEvery/iterations:10", "BM_BareEvery/iterations:10", "FillElemInfoList every record column / bare pass");
  for (const auto& [what, digest] : Digests())
    std::printf("cell digest, %s: %016llx\n", what.c_str(), static_cast<unsigned long long>(digest));
  benchmark::Shutdown();
  return 0;
}
