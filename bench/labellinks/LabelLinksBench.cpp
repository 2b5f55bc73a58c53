// 10,000 generated elements with two labels each; one element in ten has lost the record of its second label
// and one in ten has its first label pointing at another element. The label control's report of the whole
// set and the repair of the space are each timed beside a bare sweep that reads the records they read, once.

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "annotation/LabelControl.h"
#include "annotation/LabelLink.h"
#include "annotation/LeaderParamDialog.h"
#include "bench/RatioReporter.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/LabelLinks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/user/TestUser.h"
#include "platform/user/User.h"

namespace {

constexpr int kElems = 10000;

struct Drawing {
  NcApDocument* doc = nullptr;
  std::vector<NcDbObjectId> elems, labels;
  resbuf* set = nullptr;
  TestUser user;
  ~Drawing() { ncutRelRb(set); }
};

NcDbObjectId AddLine(NcDbDatabase* db, double x, double y) {
  NcDbObjectPointer<NcDbBlockTableRecord> ms(db->modelSpaceId(), NcDb::kForWrite);
  auto* line = new NcDbLine({x, y, 0}, {x + 6, y + 4, 0});
  NcDbObjectId id;
  ms->appendNcDbEntity(id, line);
  line->close();
  return id;
}

void Append(resbuf**& tail, NcDbObjectId id) {
  *tail = ncutNewRb(RTENAME);
  ncdbGetAdsName((*tail)->resval.rlname, id);
  tail = &(*tail)->rbnext;
}

// The drawing afresh: the repair changes it.
Drawing* Generate() {
  auto* d = new Drawing;
  ncedSetCommandLineSink([](const std::wstring&) {});
  d->doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
  NcDbDatabase* db = d->doc->database();
  resbuf** tail = &d->set;
  for (int i = 0; i < kElems; ++i) {
    const double x = (i % 100) * 40.0, y = (i / 100) * 40.0;
    const NcDbObjectId elem = AddLine(db, x, y);
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_DRAW1", L"KVE_DRAW2"}) CreateDefaultElemRec(elem, rec);
    SetElemString(elem, L"KVE_WHAT", 1, L"Схемный элемент");
    SetElemString(elem, L"KVE_DRAW", 2, (L"QF" + std::to_wstring(i)).c_str());
    ads_name e;
    ncdbGetAdsName(e, elem);
    d->elems.push_back(elem);
    Append(tail, elem);
    for (int k = 0; k < 2; ++k) {
      const NcDbObjectId label = AddLine(db, x + 10 + 10 * k, y);
      ads_name l;
      ncdbGetAdsName(l, label);
      LinkLabelToElem(e, l, CString());
      d->labels.push_back(label);
      Append(tail, label);
    }
  }
  for (int i = 0; i < kElems; i += 10) {
    ads_name e, next, first, second;
    ncdbGetAdsName(e, d->elems[i]);
    ncdbGetAdsName(next, d->elems[(i + 1) % kElems]);
    ncdbGetAdsName(first, d->labels[2 * i]);
    ncdbGetAdsName(second, d->labels[2 * i + 1]);
    RemoveElemLabelRecsOf(e, second);
    ModENameInExtDic(first, L"KVE_WHAT", 330, next);
  }
  return d;
}

Drawing& Generated() {
  static Drawing* d = Generate();
  return *d;
}

void Resources() {
  static const bool done = [] {
    HINSTANCE module = KvCreateResourceModule(L"labellinks-bench");
    AddAnnotationResources(module);
    AfxSetResourceHandle(module);
    return true;
  }();
  (void)done;
}

// The records any pass over the links reads, each once: every entity's KVE_WHAT (its kind and its element),
// every element's designation and the labels its KVE_LABEL records name.
int BareSweep(const Drawing& d) {
  int found = 0;
  for (const resbuf* rb = d.set; rb; rb = rb->rbnext) {
    int kind = 0;
    ads_name ref;
    GetIntFromExtDic(rb->resval.rlname, L"KVE_WHAT", 60, kind);
    found += GetENameFromExtDic(rb->resval.rlname, L"KVE_WHAT", 330, ref);
    if (kind != 0) continue;
    CString designation;
    GetStringFromExtDic(rb->resval.rlname, L"KVE_DRAW", 2, designation);
    resbuf* names = GetExtDicRecNames(rb->resval.rlname, L"KVE_LABEL");
    for (const resbuf* n = names; n; n = n->rbnext) found += GetENameFromExtDic(rb->resval.rlname, n->resval.rstring, 330, ref);
    FreeRb(names);
  }
  return found;
}

void BM_BareSweep(benchmark::State& state) {
  Drawing& d = Generated();
  int found = 0;
  for (auto _ : state) found += BareSweep(d);
  benchmark::DoNotOptimize(found);
}
BENCHMARK(BM_BareSweep)->Unit(benchmark::kMillisecond);

void BM_Report(benchmark::State& state) {
  Drawing& d = Generated();
  Resources();
  KvScopedUser scope{d.user};
  for (auto _ : state) {
    d.user.Expect(L":dialog 1039\nclick 1\n:end");
    CLabelControlDialog dlg;
    dlg.m_pSet = d.set;
    dlg.DoModal();
  }
}
BENCHMARK(BM_Report)->Unit(benchmark::kMillisecond);

void BM_Repair(benchmark::State& state) {
  Generated();
  for (auto _ : state) {
    state.PauseTiming();
    Drawing* fresh = Generate();
    state.ResumeTiming();
    RemoveWrongLabelLinks();
    state.PauseTiming();
    ncDocManagerPtr()->closeDocument(fresh->doc);
    delete fresh;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Repair)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter, "BM_BareSweep", {"BM_Report", "BM_Repair/iterations:2"});
  std::printf("(goal 3)\n");
  benchmark::Shutdown();
  return 0;
}
