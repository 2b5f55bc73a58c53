// "Проверить все" of the protective-device calculation, without a screen, over every device of generated
// schemes of about 1,000, 10,000 and (with KV_BENCH_LARGE=1) 100,000 elements: host/tests/commut-calc.dxf
// with its QF2 → W2 → М1 line copied until the source, QF1 and W1 feed a third of that many such lines (ВА99
// breakers of the sample catalogue, short-circuit results in the elements). Each device is checked against the catalogue rows of its series and their setting combinations.
// Beside it, one plain pass reading the records the check reads of every element and writing the records
// it writes of every device, the floor a linear run cannot beat. Prints the ratio and the growth from each
// size to the next. Works on a temporary copy of the image.
#include <stdlib.h>

#include <cstdio>
#include <map>
#include <string>
#include <filesystem>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/SizedBenchmarks.h"
#include "calculations/protection/selection/CalcCommutDialog.h"
#include "catalogue/CatalogueGlobals.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/Resources.h"
#include "platform/nrx/NcApDocManager.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/user/TestUser.h"
#include "platform/user/User.h"
#include "scheme/FormCircuit.h"
#include "scheme/PolusBind.h"
#include "scheme/LinkRepair.h"
#include "shell/KolvardApp.h"

namespace {


NcDbObjectId ById(NcDbDatabase* db, const wchar_t* handle) {
  NcDbObjectId id;
  db->getNcDbObjectId(id, false, NcDbHandle(handle));
  return id;
}

struct Scheme {
  std::filesystem::path dir;
  NcApDocument* doc = nullptr;
  std::vector<NcDbObjectId> elems;
  TestUser user;
  std::unique_ptr<CCalcCommutDialog> dlg;

  NcDbObjectId Clone(NcDbObjectId of) {
    NcDbObjectIdArray ids;
    ids.append(of);
    NcDbIdMapping map;
    doc->database()->deepCloneObjects(ids, doc->database()->currentSpaceId(), map);
    NcDbObjectId copy;
    map.lookup(of, copy);
    return copy;
  }
  // A copy without links, to be copied again: its partners still have few links when it loses its own.
  NcDbObjectId Template(NcDbObjectId of) {
    const NcDbObjectId copy = Clone(of);
    ads_name n;
    ncdbGetAdsName(n, copy);
    DeleteElemPolusConnects(n);
    return copy;
  }
  static void Link(NcDbObjectId a, NcDbObjectId b) {
    ads_name x, y;
    ncdbGetAdsName(x, a);
    ncdbGetAdsName(y, b);
    // Pole A alone, as in the walk benchmark. The copies carry no links, so there is none to replace, and
    // the pair is written as `WritePolusBind` writes it without first scanning W1's thousands of links.
    WriteBind(x, GetBindRecName(L"KVE_NDER", L'A', 2, 1, 1, 1, y).GetString(), y);
    WriteBind(y, GetBindRecName(L"KVE_NDER", L'A', 1, 1, 2, 1, x).GetString(), x);
  }

  // lines: of QF2 → W2 → М1, beside ИП1, QF1 and W1.
  explicit Scheme(int lines) {
    char tmpl[] = "/tmp/kv-commut-calc-bench-XXXXXX";
    dir = mkdtemp(tmpl);
    std::filesystem::copy(std::filesystem::path(KV_BINARY_DIR) / "image", dir / "Kv",
                          std::filesystem::copy_options::recursive);
    g_strBasePath = KvFromUtf8((dir / "Kv" / "Base").string());
    ncedSetCommandLineSink([](const std::wstring&) {});
    ncedSetAlertSink([](const std::wstring&) {});
    auto db = std::make_unique<NcDbDatabase>(false);
    db->readDxfFile(KvFromUtf8(std::string(KV_SOURCE_DIR) + "/host/tests/commut-calc.dxf"));
    doc = ncDocManagerPtr()->addDocument(std::move(db), (L"commut-calc-" + std::to_wstring(lines) + L".dxf").c_str());
    ncDocManagerPtr()->activateDocument(doc);
    NcDbDatabase* d = doc->database();
    const NcDbObjectId source = ById(d, L"18E"), qf1 = ById(d, L"A3"), w1 = ById(d, L"19C");
    const NcDbObjectId qf2 = ById(d, L"14F"), w2 = ById(d, L"1AB"), m1 = ById(d, L"1BA");
    elems = {source, qf1, w1, qf2, w2, m1};
    // Every copy is made before any is linked, so none carries another's links.
    const NcDbObjectId tq = Template(qf2), tw = Template(w2), tm = Template(m1);
    std::vector<NcDbObjectId> copies = {tq, tw, tm};
    for (int i = 2; i < lines; ++i) copies.insert(copies.end(), {Clone(tq), Clone(tw), Clone(tm)});
    for (std::size_t i = 0; i < copies.size(); i += 3) {
      Link(w1, copies[i]);
      Link(copies[i], copies[i + 1]);
      Link(copies[i + 1], copies[i + 2]);
    }
    elems.insert(elems.end(), copies.begin(), copies.end());
    ads_name s;
    ncdbGetAdsName(s, source);
    FormCircuit(s, L"A", true, 1);

    static const HINSTANCE module = [] {
      HINSTANCE m = KvCreateResourceModule(L"commut-calc-bench");
      AddCommutCalcResources(m);
      return m;
    }();
    AfxSetResourceHandle(module);
    g_hModuleInstance = module;
    // The dialog fills its rows once; the trip-time warning of the first row is silenced.
    KvScopedUser scope{user};
    user.Expect(L":answer yes\n");
    dlg = std::make_unique<CCalcCommutDialog>();
    for (NcDbObjectId id : elems) {
      CString cls;
      GetElemString(id, L"KVE_WHAT", 2, cls);
      ads_name n;
      ncdbGetAdsName(n, id);
      if (cls == L"Аппарат защиты и управления") dlg->AddEntry(n);
    }
    dlg->Create(IDD_CALC_COMMUT);
    // Settings fixed so that no series asks before a large expansion; QF1's 0.1 A minimum current is not
    // held against it.
    for (int box : {1879, 1889, 421}) dlg->CheckDlgButton(box, BST_CHECKED);
    dlg->m_Check.SensOff = TRUE;
    dlg->m_Check.ShowTripMessages = FALSE;
  }
  ~Scheme() { std::filesystem::remove_all(dir); }
};

// The scheme of about that many elements, built at its first use and kept.
Scheme& TheScheme(int elements) {
  static std::map<int, std::unique_ptr<Scheme>> schemes;
  std::unique_ptr<Scheme>& s = schemes[elements];
  if (!s) s = std::make_unique<Scheme>(elements / 3);
  ncDocManagerPtr()->activateDocument(s->doc);
  return *s;
}

void BM_CheckAll(benchmark::State& state) {
  Scheme& s = TheScheme(static_cast<int>(state.range(0)));
  KvScopedUser scope{s.user};
  for (auto _ : state) {
    s.user.Expect(L":answer ok \"Проверка коммутаторов закончена\"\n");
    s.dlg->RunAll(true);
  }
  int entries = 0;
  for (const CommutCalcNode* e = s.dlg->m_pCalcList; e; e = e->next) ++entries;
  state.counters["devices"] = entries;
  state.SetItemsProcessed(state.iterations() * entries);
}

// The records a check reads of every element, each once, and the state it writes of every device.
void BM_PlainPass(benchmark::State& state) {
  Scheme& s = TheScheme(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    double sum = 0;
    for (NcDbObjectId id : s.elems) {
      CString mark, cls;
      double v = 0, rated = 0;
      GetElemString(id, L"KVE_WHAT", 2, cls);
      GetElemString(id, L"KVE_WHAT", 303, mark);
      GetElemReal(id, L"KVE_COMMUTREC", 40, rated);
      sum += rated;
      GetElemReal(id, L"KVE_POLUSA11", 50, v);
      sum += v;
      GetElemReal(id, L"KVE_CALC_SHORT_CHAR1", 51, v);
      sum += v;
      // The device's record written back as it was, as the check writes its results into it.
      if (cls == L"Аппарат защиты и управления") ModRealInExtDic(id, L"KVE_COMMUTREC", 40, rated);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(s.elems.size()));
}

}  // namespace

int main(int argc, char** argv) {
  return RunSizedBenchmarks(argc, argv, {{"BM_CheckAll", BM_CheckAll}}, {"BM_PlainPass", BM_PlainPass});
}
