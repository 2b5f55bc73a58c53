// The row update after a group edit of 10,000 listed elements (receivers, breakers and cables with their
// records) whose editors changed nothing: every row rewritten from its element, no element replaced, no
// embedded element added. Beside it a bare pass over the same rows that reads each row's object from its ID
// cells and rewrites the row once. Prints the ratio.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/RatioReporter.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/EntityChecks.h"
#include "elements/insertion/SchemeElemAux.h"
#include "organisation/elementlists/ElementsInfoDialog.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "shell/ShellResources.h"
#include "shell/TemporaryResourceOverride.h"

namespace {

constexpr int kElems = 10000;

void AddRec(NcDbObjectId id, const wchar_t* name, resbuf* chain) {
  AddExtDicRec(id, name, chain);
  ncutRelRb(chain);
}

struct Listed {
  CElementsInfoDialog* dlg = nullptr;
  std::vector<int> rows;
  ElemIds elems;
};

Listed& TheList() {
  static Listed* l = [] {
    auto* s = new Listed;
    NcApDocument* doc = ncDocManagerPtr()->addDocument(std::make_unique<NcDbDatabase>(), L"");
    ncdbHostApplicationServices()->setWorkingDatabase(doc->database());
    const wchar_t* const groups[] = {L"Электроприемник", L"Аппарат защиты и управления", L"Соединение"};
    NcDbObjectPointer<NcDbBlockTableRecord> ms(doc->database()->modelSpaceId(), NcDb::kForWrite);
    resbuf* list = nullptr;
    resbuf** tail = &list;
    for (int i = 0; i < kElems; ++i) {
      auto* line = new NcDbLine({i * 20.0, 0, 0}, {i * 20.0 + 10, 4, 0});
      NcDbObjectId id;
      ms->appendNcDbEntity(id, line);
      line->close();
      AddRec(id, L"KVE_WHAT", ncutBuildList(1, L"Схемный элемент", 2, groups[i % 3], 3, L"Промежуточный элемент", 4,
                                            L"Вид", 6, L"Класс", 7, L"Тип", 60, 0, 0));
      AddRec(id, L"KVE_DRAW", ncutBuildList(1, L"", 2, (L"E" + std::to_wstring(i)).c_str(), 3, L"0", 60, 1, 0));
      resbuf* rb = ncutNewRb(RTENAME);
      ncdbGetAdsName(rb->resval.rlname, id);
      *tail = rb;
      tail = &rb->rbnext;
      s->rows.push_back(i);
      s->elems.push_back(id);
    }
    ms.close();
    AddElementsInfoResources(ShellResourceModule());
    CTemporaryResourceOverride resources;
    s->dlg = new CElementsInfoDialog;
    s->dlg->Create(IDD_ELEMENTS_INFO);
    s->dlg->m_pElemList = list;
    s->dlg->FillElemInfoList();
    return s;
  }();
  return *l;
}

void BM_RowUpdate(benchmark::State& state) {
  Listed& l = TheList();
  for (auto _ : state) l.dlg->UpdateRowsAfterGroupEdit(l.rows, l.elems, l.elems, {}, {});
  state.counters["rows"] = kElems;
}
BENCHMARK(BM_RowUpdate)->Unit(benchmark::kMillisecond)->Iterations(10);

// Each row's object read from its ID cells and its row rewritten, once.
void BM_BarePass(benchmark::State& state) {
  Listed& l = TheList();
  CElementsInfoDialog& dlg = *l.dlg;
  for (auto _ : state)
    for (int row : l.rows) {
      ads_name obj;
      GetENameFromListCtrl(&dlg.m_List, row, dlg.m_aColumnPos[kColId0], obj);
      dlg.FillElemInfoRow(obj, obj, row, false);
    }
}
BENCHMARK(BM_BarePass)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintRatios(reporter, "BM_BarePass/iterations:10", {"BM_RowUpdate/iterations:10"});
  benchmark::Shutdown();
  return 0;
}
