// The short-circuit calculation of every element of generated radial schemes of 1,000, 10,000 and (with
// KV_BENCH_LARGE=1) 100,000 elements: a network node feeds one feeder per 200 elements, each a cable and a
// breaker with 99 lines of a cable and a receiver below it. CalcKZForElems runs on all of them with the
// heating off and on, beside a plain pass over the records that reads each element's input values once and
// writes its result records once (the record work no calculation can avoid), the impedances summed from the
// source down in it, and beside a sparse complex nodal solve of the whole network (scipy) whose inverted
// admittance matrix gives each node's Thevenin impedance. Prints the times, their ratios, the growth from
// each size to the next and the largest differences of the three-phase currents at the elements' outputs.
// The two calculations and the plain pass run by turns (bench/ByTurns.h), each run on the drawing as it was
// made (its records put back before every run, so the heated run finds none of the unheated run's results).
// A benchmark, not a test.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSizes.h"
#include "bench/ByTurns.h"
#include "bench/ElemState.h"
#include "bench/ResultDigest.h"
#include "calculations/loads/Complex.h"
#include "calculations/loads/ElemZWarnings.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "calculations/shortcircuit/ShortSchemeCalc.h"
#include "calculations/shortcircuit/ShortSuperposition.h"
#include "drawingdata/CommandRecordCache.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/Layers.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "platform/user/TestUser.h"
#include "platform/user/User.h"
#include "platform/user/UserText.h"
#include "scheme/PolusBind.h"
#include "scheme/SchemeNavigation.h"

namespace {

constexpr int kLines = 99;  // each feeder with its cable and breaker: 200 elements
constexpr double kPerKmR = 0.5, kPerKmX = 0.08;
constexpr double kVoltage = 400;
// The generated values and the resistances the calculation adds for them: a feeder cable of 185 mm² and a
// line cable of 10 mm² (their bolted joints), a breaker of 160 A (its closed contacts).
constexpr double kFeederSection = 185, kLineSection = 10, kBreakerRated = 160;
constexpr double kFeederJoints = 0.000042, kLineJoints = 0.00017, kBreakerContacts = 0.00065;

// One element as the plain solutions see it: its parent, the impedance it adds, and the node of the nodal
// solve its output lies on (a receiver shares its cable's).
struct Node {
  int parent = -1;
  Complex z{0, 0};
  int nodal = -1;
  int feeder = -1;  // -1 the source
  NcDbObjectId id;
  ads_name elem = {0, 0};
};

struct Scheme {
  NcDbDatabase db;
  std::vector<Node> nodes;
  int nodalCount = 0;
  int feeder = -1;  // of the elements being added
  int feeders = 0;

  int Add(const wchar_t* kind, const wchar_t* role, const wchar_t* designation, int parent, Complex z, bool ownNode) {
    auto* ent = new NcDbLine({0, 0, 0}, {1, 1, 0});
    NcDbObjectId id;
    {
      NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
      ms->appendNcDbEntity(id, ent);
    }
    ent->close();
    MoveEntToLayer(id, L"Схема");
    Node& n = nodes.emplace_back();
    n.id = id;
    ncdbGetAdsName(n.elem, id);
    n.parent = parent;
    n.z = z;
    n.feeder = feeder;
    n.nodal = ownNode ? nodalCount++ : nodes[parent].nodal;
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_CONDITION", L"KVE_ELECTRICAL_CHAR",
                               L"KVE_CALC_ELECTRICAL_CHAR", L"KVE_CONSTRUCTION", L"KVE_LEP_ELECTRICAL_CHAR",
                               L"KVE_MECHANICAL_CHAR", L"KVE_CALC_SHORT_CHAR1", L"KVE_CALC_SHORT_CHAR2"})
      CreateDefaultElemRec(id, rec);
    ModStringInExtDic(id, L"KVE_WHAT", 1, L"Схемный элемент");
    ModStringInExtDic(id, L"KVE_WHAT", 2, kind);
    ModStringInExtDic(id, L"KVE_WHAT", 3, role);
    ModStringInExtDic(id, L"KVE_DRAW", 2, designation);
    ModStringInExtDic(id, L"KVE_DRAW", 3, L"Схема");
    for (int side = 0; side < 2; ++side) {
      for (wchar_t pole : {L'A', L'B', L'C', L'N', L'G'}) CreatePolusRec(n.elem, side, 1, pole);
      const CString net = NetRecName(side, 1);
      CreateNetRecs(n.elem, net.GetString());
      ModRealInExtDic(id, net.GetString(), 40, kVoltage);
      ModRealInExtDic(id, net.GetString(), 41, kVoltage);
      ModRealInExtDic(id, net.GetString(), 42, 230.0);
      ModIntInExtDic(id, net.GetString(), 60, 0);
    }
    if (parent >= 0)
      for (wchar_t pole : {L'A', L'B', L'C', L'N', L'G'})
        WritePolusBind(nodes[parent].elem, 2, 1, n.elem, 1, 1, L"KVE_NDER", pole);
    return static_cast<int>(nodes.size()) - 1;
  }
  int AddCable(int parent, double metres, double section, double joints) {
    const Complex z{metres * kPerKmR / 1000 + joints, metres * kPerKmX / 1000};
    const int k = Add(L"Соединение", L"Промежуточный элемент", L"W", parent, z, true);
    const ads_name& e = nodes[k].elem;
    ModStringInExtDic(e, L"KVE_WHAT", 4, L"Кабельное изделие");
    ModStringInExtDic(e, L"KVE_WHAT", 6, L"Кабель силовой");
    ModStringInExtDic(e, L"KVE_CONSTRUCTION", 2, L"Медь");
    ModRealInExtDic(e, L"KVE_CONSTRUCTION", 50, metres);
    ModRealInExtDic(e, L"KVE_CONSTRUCTION", 55, section);
    SetElemInt(e, L"KVE_CONSTRUCTION", 66, 1);
    ModRealInExtDic(e, L"KVE_CONDITION", 50, 20);
    ModRealInExtDic(e, L"KVE_LEP_ELECTRICAL_CHAR", 39, kPerKmR);
    ModRealInExtDic(e, L"KVE_ELECTRICAL_CHAR", 48, kPerKmX);
    ModRealInExtDic(e, L"KVE_LEP_ELECTRICAL_CHAR", 141, 2 * kPerKmR);
    ModRealInExtDic(e, L"KVE_LEP_ELECTRICAL_CHAR", 45, 2 * kPerKmX);
    return k;
  }

  explicit Scheme(int elements) : feeders(std::max(1, elements / 200)) {
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    ncedSetCommandLineSink([](const std::wstring&) {});
    ncedSetAlertSink([](const std::wstring&) {});
    CreateLayer(L"Схема", 7, false, false, false);
    CreateLayer(kInactiveLayer, 8, false, false, false);
    resbuf* prefs = ncutBuildList(65, 0, 69, 0, 170, 0, 178, 0, 307, L"", 308, L"", 0);
    AddDicRec(db.namedObjectsDictionaryId(), L"KV_SCHEME_PREF", prefs);
    ncutRelRb(prefs);
    prefs = ncutBuildList(60, 1, 61, 0, 279, 0, 0);
    AddDicRec(db.namedObjectsDictionaryId(), L"KV_SCHEME_PREF_SHORT", prefs);
    ncutRelRb(prefs);

    const int s = Add(L"Источник питания", L"Источник питания", L"ИП1", -1, {0.010, 0.020}, true);
    ModStringInExtDic(nodes[s].elem, L"KVE_WHAT", 4, L"Узел энергосистемы");
    // mΩ: 10 + j20, zero sequence 30 + j60.
    ModRealInExtDic(nodes[s].elem, L"KVE_ELECTRICAL_CHAR", 40, kVoltage);
    ModRealInExtDic(nodes[s].elem, L"KVE_ELECTRICAL_CHAR", 49, 10);
    ModRealInExtDic(nodes[s].elem, L"KVE_ELECTRICAL_CHAR", 50, 20);
    ModRealInExtDic(nodes[s].elem, L"KVE_ELECTRICAL_CHAR", 53, 30);
    ModRealInExtDic(nodes[s].elem, L"KVE_ELECTRICAL_CHAR", 54, 60);
    SetActiveSource(nodes[s].id, true);
    for (int f = 0; f < feeders; ++f) {
      feeder = f;
      const int wf = AddCable(s, 40 + f, kFeederSection, kFeederJoints);
      const int qf = Add(L"Аппарат защиты и управления", L"Промежуточный элемент", L"QF", wf, {kBreakerContacts, 0},
                         true);
      ModRealInExtDic(nodes[qf].elem, L"KVE_ELECTRICAL_CHAR", 44, kBreakerRated);
      for (int l = 0; l < kLines; ++l) {
        const int w = AddCable(qf, 10 + l % 13, kLineSection, kLineJoints);
        Add(L"Электроприемник", L"Электроприемник", L"М", w, {0, 0}, false);
      }
    }
  }
  ~Scheme() { ncdbHostApplicationServices()->setWorkingDatabase(nullptr); }
  resbuf* ElemList() const {
    resbuf* head = nullptr;
    resbuf** tail = &head;
    for (const Node& n : nodes) {
      *tail = ncutNewRb(RTENAME);
      ads_name_set(n.elem, (*tail)->resval.rlname);
      tail = &(*tail)->rbnext;
    }
    return head;
  }
  void SetHeating(bool on) {
    for (const Node& n : nodes) {
      SetElemInt(n.elem, L"KVE_CONDITION", 175, on ? 1 : 0);
      SetElemInt(n.elem, L"KVE_CONDITION", 177, 10);
      ModRealInExtDic(n.elem, L"KVE_CONDITION", 140, 0.2);
      ModRealInExtDic(n.elem, L"KVE_CONDITION", 144, 50.0);
    }
  }
};

// Every number and text of the result list: the elements, their chains and each chain's links.
std::uint64_t ListDigest(const ShortElemRec* list) {
  Digest d;
  for (const ShortElemRec* e = list; e; e = e->next) {
    d.Value(e->Elem[0] != 0);
    for (const wchar_t* t : {e->Designation, e->Kind, e->SubKind, e->Type}) d.Add(t);
    for (const ShortSourceChainRec* r = e->Chains; r; r = r->next) {
      for (const wchar_t* t : {r->SourceDesignation, r->SourceSubKind, r->SourceType, r->Status}) d.Add(t);
      d.Value(r->Source[0] != 0), d.Value(r->Emf), d.Value(r->Z1), d.Value(r->ZLoop), d.Value(r->ZReturn);
      d.Value(r->RHeatPhase), d.Value(r->RHeatSingle), d.Value(r->RHeatLoop), d.Value(r->RHeatReturn);
      d.Value(r->Currents);
      for (const ShortChainLinkRec* links : {r->PhaseLinks, r->NeutralLinks, r->ProtectiveLinks}) {
        d.Value(0x5a5a);
        for (const ShortChainLinkRec* l = links; l; l = l->next) {
          d.Value(l->Elem[0] != 0);
          for (const wchar_t* t : {l->Designation, l->Kind, l->Class, l->SubKind, l->Type}) d.Add(t);
          d.Value(l->X), d.Value(l->R), d.Value(l->RHeat), d.Value(l->I), d.Value(l->EndTemperature);
        }
      }
    }
  }
  return d.h;
}

// Every value of both result records of every element.
std::uint64_t RecordDigest(const Scheme& scheme) {
  Digest d;
  for (const Node& n : scheme.nodes)
    for (const wchar_t* rec : {L"KVE_CALC_SHORT_CHAR1", L"KVE_CALC_SHORT_CHAR2"})
      for (int i = 0; i < 24; ++i) {
        double v = -1;
        d.Value(GetElemReal(n.elem, rec, ShortSumCode(i), v));
        d.Value(v);
      }
  return d.h;
}

// The three-phase metallic current each element's output has after a run.
std::vector<double> Currents(const Scheme& scheme) {
  std::vector<double> currents;
  for (const Node& n : scheme.nodes) {
    double i = 0;
    GetElemReal(n.elem, L"KVE_CALC_SHORT_CHAR1", 47, i);
    currents.push_back(i);
  }
  return currents;
}

// The calculation of every element as a pass by turns: each run on the drawing as it was made, the heating
// set as the pass says; after the last run, the digests and the currents at the outputs.
TurnPass CalcPass(Scheme& scheme, const CElemState& state, TestUser& user, bool heating, std::vector<double>& currents) {
  struct Run {
    resbuf* elems = nullptr;
    ShortElemRec* list = nullptr;
    int done = 0;
  };
  auto run = std::make_shared<Run>();
  TurnPass p;
  p.name = heating ? "CalcKZForElems, heating on" : "CalcKZForElems, heating off";
  p.reset = [&scheme, &state, &user, heating, run] {
    state.Restore();
    scheme.SetHeating(heating);
    SetElemZWarningsOn();
    run->elems = scheme.ElemList();
    user.Expect(L":answer ok \"Расчёт токов КЗ для всех выбранных элементов выполнен нормально\"");
  };
  p.run = [run] {
    // Each run is a command, with the command's cache of dictionary entries.
    CCommandRecordCache entries;
    run->done = CalcKZForElems(run->elems, run->list);
  };
  p.after = [&scheme, &user, &currents, heating, run](bool last) {
    if ((run->done != 1 || !user.Verify()) && last) std::printf("  (a run did not end normally)\n");
    if (last) {
      std::printf("CalcKZForElems, heating %s: digests: result list %016llx, result records %016llx\n",
                  heating ? "on" : "off", static_cast<unsigned long long>(ListDigest(run->list)),
                  static_cast<unsigned long long>(RecordDigest(scheme)));
      currents = Currents(scheme);
    }
    FreeShortChainList(run->list);
    FreeRb(run->elems);
  };
  return p;
}

// The records every element's calculation cannot avoid, each once: its kind and class, the values its
// impedance comes from, and its two result records written whole (24 values each). The impedances are
// summed from the source down on the way, and each output's three-phase current is written with the sums.
void PlainPass(const Scheme& scheme, std::vector<double>& currents) {
  const std::vector<Node>& nodes = scheme.nodes;
  std::vector<Complex> z(nodes.size());
  currents.resize(nodes.size());
  for (std::size_t k = 0; k < nodes.size(); ++k) {
    const ads_name& e = nodes[k].elem;
    CString kind, role;
    GetElemString(e, L"KVE_WHAT", 2, kind);
    GetElemString(e, L"KVE_WHAT", 3, role);
    double length = 0, section = 0, perKmR = 0, perKmX = 0;
    GetElemReal(e, L"KVE_CONSTRUCTION", 50, length);
    GetElemReal(e, L"KVE_CONSTRUCTION", 55, section);
    GetElemReal(e, L"KVE_LEP_ELECTRICAL_CHAR", 39, perKmR);
    GetElemReal(e, L"KVE_ELECTRICAL_CHAR", 48, perKmX);
    z[k] = nodes[k].parent < 0 ? nodes[k].z : z[nodes[k].parent] + nodes[k].z;
    currents[k] = kVoltage / std::sqrt(3.0) / std::hypot(z[k].re, z[k].im);
    for (int i = 0; i < 24; ++i) {
      const double v = i == 0 ? currents[k] : length + section + perKmR + perKmX + kind.GetLength() + role.GetLength();
      ModRealInExtDic(e, L"KVE_CALC_SHORT_CHAR1", ShortSumCode(i), v);
      ModRealInExtDic(e, L"KVE_CALC_SHORT_CHAR2", ShortSumCode(i), v);
    }
  }
}

// Every node of the network written out for the nodal solve; its time, the number of its nodes and the
// current at each element read back.
bool NodalSolve(const Scheme& scheme, double& seconds, int& count, std::vector<double>& currents) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "kv-shortcircuit-bench.txt";
  std::FILE* f = std::fopen(file.c_str(), "w");
  if (!f) return false;
  std::fprintf(f, "%.17g\n", kVoltage / std::sqrt(3.0));
  std::vector<int> index(scheme.nodalCount, -1);
  count = 0;
  for (const Node& n : scheme.nodes) {
    if (index[n.nodal] >= 0) continue;  // a receiver is on its cable's node
    index[n.nodal] = count++;
    std::fprintf(f, "%d %.17g %.17g\n", n.parent < 0 ? -1 : index[scheme.nodes[n.parent].nodal], n.z.re, n.z.im);
  }
  std::fclose(f);
  // The nodal solve keeps to three threads, as every job on this machine.
  const std::string cmd = std::string("OPENBLAS_NUM_THREADS=3 OMP_NUM_THREADS=3 /usr/bin/python3 '") + KV_NODAL_FAULT +
                          "' '" + file.string() + "' 2>&1";
  std::FILE* p = popen(cmd.c_str(), "r");
  if (!p) return false;
  bool ok = std::fscanf(p, "%lf", &seconds) == 1;
  std::vector<double> byNode;
  for (double i; ok && std::fscanf(p, "%lf", &i) == 1;) byNode.push_back(i);
  pclose(p);
  std::filesystem::remove(file);
  if (!ok || static_cast<int>(byNode.size()) != count) return false;
  currents.clear();
  for (const Node& n : scheme.nodes) currents.push_back(byNode[index[n.nodal]]);
  return true;
}

// Over the elements both give a current for (a negative one is none).
double LargestDifference(const std::vector<double>& a, const std::vector<double>& b) {
  double d = 0;
  for (std::size_t k = 0; k < a.size() && k < b.size(); ++k)
    if (a[k] >= 0 && b[k] >= 0) d = std::max(d, std::fabs(a[k] - b[k]));
  return d;
}

struct Times {
  double cold = 0, hot = 0, plain = 0, nodal = 0;
};

Times RunSize(int size, TestUser& user) {
  Scheme scheme(size);
  Times t;
  std::printf("== scheme: %zu elements, %d nodes of the nodal solve\n", scheme.nodes.size(), scheme.nodalCount);
  std::vector<NcDbObjectId> ids;
  for (const Node& n : scheme.nodes) ids.push_back(n.id);
  CElemState state;
  state.Take(ids);
  std::vector<double> calc, heated, plain, nodal;
  std::vector<TurnPass> passes = {CalcPass(scheme, state, user, false, calc), CalcPass(scheme, state, user, true, heated)};
  TurnPass& plainPass = passes.emplace_back();
  plainPass.name = "plain pass";
  plainPass.reset = [&] { state.Restore(); };
  plainPass.run = [&] {
    CCommandRecordCache entries;
    PlainPass(scheme, plain);
  };
  RunByTurns(passes);
  for (const TurnPass& p : passes) PrintTurnPass(p);
  t.cold = passes[0].MedianReal(), t.hot = passes[1].MedianReal(), t.plain = plainPass.MedianReal();
  std::printf("  largest drop of I3 by the heating %.3g A; largest |dI3| of the plain pass against CalcKZForElems %.3g A\n",
              LargestDifference(calc, heated), LargestDifference(calc, plain));
  PrintTurnRatio(passes[0], plainPass);
  PrintTurnRatio(passes[1], plainPass);
  PrintTurnRatio(passes[1], passes[0]);

  int count = 0;
  if (NodalSolve(scheme, t.nodal, count, nodal)) {
    std::printf("sparse nodal solve (scipy) of the whole network, %d nodes: %.3f s; largest |dI3| against "
                "CalcKZForElems %.3g A, against the plain pass %.3g A\n",
                count, t.nodal, LargestDifference(calc, nodal), LargestDifference(plain, nodal));
    std::printf("  ratio CalcKZForElems (heating off) / nodal solve: %.3f\n", t.cold / t.nodal);
  } else {
    std::printf("sparse nodal solve (scipy): not run (/usr/bin/python3 with numpy and scipy is needed)\n");
  }
  return t;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  TestUser user;
  user.OnFailure([](const std::wstring& message) { std::printf("user: %s\n", UserToUtf8(message).c_str()); });
  KvScopedUser scope{user};
  std::map<int, double> cold, hot, plain;
  for (int size : BenchSizes()) {
    const Times t = RunSize(size, user);
    cold[size] = t.cold, hot[size] = t.hot, plain[size] = t.plain;
  }
  PrintGrowth("CalcKZForElems, heating off,", cold);
  PrintGrowth("CalcKZForElems, heating on,", hot);
  PrintGrowth("plain pass", plain);
  return 0;
}
