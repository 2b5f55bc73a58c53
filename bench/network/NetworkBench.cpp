// The full network calculation of generated radial schemes of about 1,000, 10,000 and (with KV_BENCH_LARGE=1)
// 100,000 elements: a source and its cable feed a root board, which feeds one board per 500 elements by
// cables, each of them 5 boards below it by cables, each of those 49 lines of a cable and a three-phase
// receiver. Timed in both modes with the receivers of every knot, beside a plain pass over the records that
// reads each element's kind and stored voltage once and writes its pole results once (the record work no
// calculation can avoid), a plain backward and forward sweep (O(N)) and a dense complex nodal solve of its
// knots (numpy). Prints the times, their ratios, the growth from each size to the next and the largest
// difference of the knot voltages of phase A. Then the driver's per-source calculation (load calculation,
// network and the receivers of every knot) and the voltage check of all loads, beside the same plain pass.
// The calculations, the check and the plain pass run by turns (bench/ByTurns.h), each run on the drawing as it
// was made. A benchmark, not a test.
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchSizes.h"
#include "bench/ByTurns.h"
#include "bench/ElemState.h"
#include "bench/ResultDigest.h"
#include "calculations/loads/SchemeLoads.h"
#include "calculations/network/FullNet.h"
#include "calculations/network/LoadVoltage.h"
#include "calculations/network/SourceNetworks.h"
#include "drawingdata/ElemSelection.h"
#include "calculations/network/KnotReceivers.h"
#include "calculations/network/NeutralPath.h"
#include "drawingdata/CommandRecordCache.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/Layers.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/WholeRecords.h"
#include "platform/nrx/NcDbObject.h"
#include "platform/nrx/NcDbEntities.h"
#include "platform/nrx/NcDbSymbolTable.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/ConnectList.h"
#include "scheme/FormCircuit.h"
#include "scheme/PolusBind.h"
#include "scheme/SchemeNavigation.h"

namespace {

constexpr int kSubBoards = 5, kLines = 49;  // each board with its sub-boards: about 500 elements
constexpr double kPerKmR = 0.5, kPerKmX = 0.08;

// One knot of the tree as the plain solutions see it.
struct TreeKnot {
  int parent = -1;
  Complex chain{0, 0};             // the cable from the parent
  std::vector<Complex> lines;      // cable and receiver of each line at the knot
  std::pair<std::int64_t, std::int64_t> elem;
  Complex zeq{0, 0}, u{0, 0};
};

Complex Cable(double metres) { return {metres * kPerKmR / 1000, metres * kPerKmX / 1000}; }
Complex Receiver(double kva) {
  const double base = 3 * 230.0 * 230.0 / (kva * 1000);
  return {base * 0.85, base * std::sin(std::acos(0.85))};
}

struct Scheme {
  NcDbDatabase db;
  ads_name source = {0, 0};
  std::vector<TreeKnot> tree;
  Complex ztrunk{0, 0}, emf{400 / std::sqrt(3.0), 0};
  int elements = 0;
  std::vector<std::array<std::int64_t, 2>> all;

  NcDbObjectId Add(const wchar_t* role, const wchar_t* designation, ads_name out) {
    auto* ent = new NcDbLine({0, 0, 0}, {1, 1, 0});
    NcDbObjectId id;
    {
      NcDbObjectPointer<NcDbBlockTableRecord> ms(db.modelSpaceId(), NcDb::kForWrite);
      ms->appendNcDbEntity(id, ent);
    }
    ent->close();
    MoveEntToLayer(id, L"Схема");
    ads_name n;
    ncdbGetAdsName(n, id);
    ads_name_set(n, out);
    for (const wchar_t* rec : {L"KVE_WHAT", L"KVE_DRAW", L"KVE_CONDITION", L"KVE_ELECTRICAL_CHAR",
                               L"KVE_CALC_ELECTRICAL_CHAR", L"KVE_CONSTRUCTION", L"KVE_LEP_ELECTRICAL_CHAR"})
      CreateDefaultElemRec(id, rec);
    ModStringInExtDic(id, L"KVE_WHAT", 1, L"Схемный элемент");
    ModStringInExtDic(id, L"KVE_WHAT", 3, role);
    ModStringInExtDic(id, L"KVE_DRAW", 2, designation);
    ModStringInExtDic(id, L"KVE_DRAW", 3, L"Схема");
    for (int side = 0; side < 2; ++side) {
      for (int pole : {kPolusA, kPolusB, kPolusC, kPolusN}) CreatePolusRec(out, side, 1, pole);
      const CString net = NetRecName(side, 1);
      CreateNetRecs(out, net.GetString());
      ModRealInExtDic(id, net.GetString(), 40, 400.0);
      ModRealInExtDic(id, net.GetString(), 41, 400.0);
      ModRealInExtDic(id, net.GetString(), 42, 230.0);
      ModIntInExtDic(id, net.GetString(), 60, 0);
    }
    ++elements;
    all.push_back({out[0], out[1]});
    return id;
  }
  void AddCable(double metres, ads_name out) {
    const NcDbObjectId id = Add(L"Промежуточный элемент", L"W", out);
    ModStringInExtDic(id, L"KVE_WHAT", 2, L"Соединение");
    ModRealInExtDic(id, L"KVE_CONSTRUCTION", 50, metres);
    ModIntInExtDic(id, L"KVE_CONSTRUCTION", 66, 1);
    ModRealInExtDic(id, L"KVE_LEP_ELECTRICAL_CHAR", 39, kPerKmR);
    ModRealInExtDic(id, L"KVE_ELECTRICAL_CHAR", 48, kPerKmX);
  }
  void AddReceiver(double kva, ads_name out) {
    const NcDbObjectId id = Add(L"Электроприемник", L"М", out);
    ModStringInExtDic(id, L"KVE_ELECTRICAL_CHAR", 4, L"Активный и индуктивный");
    ModRealInExtDic(id, L"KVE_ELECTRICAL_CHAR", 39, kva);
    ModRealInExtDic(id, L"KVE_ELECTRICAL_CHAR", 42, 0.85);
    ModRealInExtDic(id, L"KVE_CONDITION", 52, 1.0);
    ModRealInExtDic(id, L"KVE_CONDITION", 45, 5.0);  // permitted deviation, %
  }
  static void Link(const ads_name a, const ads_name b) {
    for (wchar_t p : {L'A', L'B', L'C', L'N'}) WritePolusBind(a, 2, 1, b, 1, 1, L"KVE_NDER", p);
  }
  int Knot(const ads_name board, int parent, Complex chain) {
    TreeKnot& k = tree.emplace_back();
    k.parent = parent;
    k.chain = chain;
    k.elem = {board[0], board[1]};
    return static_cast<int>(tree.size()) - 1;
  }
  // The lines of a board, each a cable and a receiver.
  void Lines(const ads_name board, int knot) {
    for (int l = 0; l < kLines; ++l) {
      ads_name w, r;
      const double metres = 10 + l % 13, kva = 1.0 + l % 7;
      AddCable(metres, w);
      AddReceiver(kva, r);
      Link(board, w);
      Link(w, r);
      tree[knot].lines.push_back(Complex{1e-10, 1e-10} + Cable(metres) + Receiver(kva));
    }
  }

  explicit Scheme(int size) {
    const int boards = std::max(1, size / 500);
    ncdbHostApplicationServices()->setWorkingDatabase(&db);
    ncedSetCommandLineSink([](const std::wstring&) {});
    ncedSetAlertSink([](const std::wstring&) {});
    CreateLayer(L"Схема", 7, false, false, false);
    resbuf* prefs = ncutBuildList(65, 0, 69, 0, 170, 0, 178, 0, 307, L"", 308, L"", 0);
    AddDicRec(db.namedObjectsDictionaryId(), L"KV_SCHEME_PREF", prefs);
    ncutRelRb(prefs);

    const NcDbObjectId sid = Add(L"Источник питания", L"ИП1", source);
    ModStringInExtDic(sid, L"KVE_WHAT", 4, L"Узел энергосистемы");
    ModRealInExtDic(sid, L"KVE_ELECTRICAL_CHAR", 49, 5.0);
    ModRealInExtDic(sid, L"KVE_ELECTRICAL_CHAR", 50, 15.0);
    SetActiveSource(sid, true);
    ads_name trunk, root;
    AddCable(30, trunk);
    Add(L"Промежуточный элемент", L"ЩР", root);
    Link(source, trunk);
    Link(trunk, root);
    ztrunk = Complex{0.005, 0.015} + Cable(30);
    const int rootKnot = Knot(root, -1, {0, 0});
    for (int b = 0; b < boards; ++b) {
      ads_name board;
      const int bk = BoardBelow(root, rootKnot, 50 + b, board);
      for (int s = 0; s < kSubBoards; ++s) {
        ads_name sub;
        Lines(sub, BoardBelow(board, bk, 20 + s, sub));
      }
    }
  }
  ~Scheme() { ncdbHostApplicationServices()->setWorkingDatabase(nullptr); }
  // A board fed from the knot's board by a cable of the length; its knot.
  int BoardBelow(const ads_name from, int knot, double metres, ads_name board) {
    ads_name w;
    AddCable(metres, w);
    Add(L"Промежуточный элемент", L"ЩР", board);
    Link(from, w);
    Link(w, board);
    return Knot(board, knot, Complex{1e-10, 1e-10} + Cable(metres) + Complex{1e-10, 1e-10});
  }
};

// Every value a run leaves, in the shared digest: the same digest before and after a change of speed means
// that no digit moved. Element names go in as their place in the scheme, which does not move from run to
// run as the names themselves do.
class CDigest {
 public:
  explicit CDigest(const Scheme& scheme) {
    for (std::size_t i = 0; i < scheme.all.size(); ++i) m_place[{scheme.all[i][0], scheme.all[i][1]}] = static_cast<int>(i);
  }
  template <class T>
  void Value(const T& v) { m_digest.Value(v); }
  void Text(const wchar_t* t) {
    if (t) m_digest.Add(t, std::wcslen(t) * sizeof(wchar_t));
    Value(L'\0');
  }
  void Name(const ads_name e) {
    const auto it = m_place.find({e[0], e[1]});
    Value(it == m_place.end() ? (e[0] == 0 && e[1] == 0 ? -1 : -2) : it->second);
  }
  void Chain(const resbuf* rb) {
    for (; rb; rb = rb->rbnext) {
      Value(rb->restype);
      switch (nrx::rbKind(rb->restype)) {
        case nrx::RbKind::String: Text(rb->resval.rstring); break;
        case nrx::RbKind::Point: Value(rb->resval.rpoint); break;
        case nrx::RbKind::Real: Value(rb->resval.rreal); break;
        case nrx::RbKind::Int16: Value(rb->resval.rint); break;
        case nrx::RbKind::Int32: Value(rb->resval.rlong); break;
        case nrx::RbKind::Int64: Value(rb->resval.mnInt64); break;
        case nrx::RbKind::EName: Name(rb->resval.rlname); break;
        case nrx::RbKind::Binary: m_digest.Add(rb->resval.rbinary.buf, rb->resval.rbinary.clen); break;
        case nrx::RbKind::None: break;
      }
    }
    Value(0x5a5a);
  }
  void Links(const ConnectRec* c) {
    for (; c; c = c->next) {
      Text(c->Direction), Name(c->Partner), Name(c->FromElem), Text(c->RecName);
      Value(c->PartnerSide), Value(c->PartnerNumber);
    }
    Value(0x5a5a);
  }
  void Chains(const CalcChain* c) {
    for (; c; c = c->next) {
      for (const CalcChainElem* e = c->elems; e; e = e->next) {
        Name(e->elem);
        Value(e->X), Value(e->R), Value(e->Z), Value(e->U), Value(e->Words);
      }
      Value(0x5a5a);
    }
    Value(0x5a5a);
  }
  void Knots(const PowerCalcKnot* k) {
    for (; k; k = k->next) {
      Value(k->level), Text(k->kind), Text(k->name), Name(k->elem), Name(k->parentElem);
      Value(k->hasA), Value(k->hasB), Value(k->hasC), Value(k->hasNeutral);
      for (const Complex& z : {k->ZaccA, k->ZeqA, k->UA, k->IA, k->ZaccB, k->ZeqB, k->UB, k->IB, k->ZaccC, k->ZeqC,
                               k->UC, k->IC, k->ZaccN, k->ZeqN, k->IN})
        Value(z);
      Chains(k->chainsA), Chains(k->chainsB), Chains(k->chainsC), Chains(k->chainsN);
      Links(k->linksA), Links(k->linksB), Links(k->linksC), Links(k->linksN);
      for (const resbuf* rb : {k->chainRA, k->chainXA, k->pathRA, k->pathXA, k->chainRB, k->chainXB, k->pathRB,
                               k->pathXB, k->chainRC, k->chainXC, k->pathRC, k->pathXC, k->chainRN, k->chainXN,
                               k->childrenA, k->childrenB, k->childrenC, k->childrenN})
        Chain(rb);
    }
    Value(0x5a5a);
  }
  void Result(const PowerCalcResult* r) {
    Value(r != nullptr);
    if (r) Knots(r->phaseKnots), Knots(r->neutralKnots);
  }
  void Receivers(const PowerCalcReceiver* r) {
    for (; r; r = r->next) {
      Text(r->text), Name(r->elem), Value(r->onA), Value(r->onB), Value(r->onC), Value(r->isKnot);
      for (const Complex& z : {r->ZA, r->UA, r->IA, r->ZB, r->UB, r->IB, r->ZC, r->UC, r->IC, r->IN}) Value(z);
    }
    Value(0x5a5a);
  }
  // Every element's layer and every record of its extension dictionary.
  void Records(const Scheme& scheme) {
    for (const auto& n : scheme.all) {
      const ads_name e = {n[0], n[1]};
      {
        NcDbObjectPointer<NcDbEntity> ent(IdFromEName(e), NcDb::kForRead);
        Text(ent.openStatus() == Nc::eOk ? ent->layer() : L"?");
      }
      resbuf* names = GetExtDicRecNames(e, L"");
      for (const resbuf* rb = names; rb; rb = rb->rbnext) {
        Text(rb->resval.rstring);
        resbuf* chain = GetExtDicRecChain(e, rb->resval.rstring);
        Chain(chain);
        FreeRb(chain);
      }
      FreeRb(names);
    }
  }
  unsigned long long Hash() const { return m_digest.h; }

 private:
  std::map<std::pair<std::int64_t, std::int64_t>, int> m_place;
  Digest m_digest;
};

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Backward: each knot's equivalent impedance from the leaves up; forward: the voltages from the source down.
void PlainSweep(std::vector<TreeKnot>& tree, Complex emf, Complex ztrunk) {
  std::vector<Complex> y(tree.size(), Complex{0, 0});
  for (std::size_t k = tree.size(); k-- > 0;) {
    for (const Complex& l : tree[k].lines) y[k] = y[k] + 1 / l;
    tree[k].zeq = 1 / y[k];
    if (tree[k].parent >= 0) y[tree[k].parent] = y[tree[k].parent] + 1 / (tree[k].chain + tree[k].zeq);
  }
  const Complex i0 = emf / (ztrunk + tree[0].zeq);
  tree[0].u = emf - ztrunk * i0;
  for (std::size_t k = 1; k < tree.size(); ++k) {
    const Complex up = tree[tree[k].parent].u;
    tree[k].u = up - tree[k].chain * (up / (tree[k].chain + tree[k].zeq));
  }
}

// The knots written out for the nodal solve; its time and voltages read back. False when it cannot run.
bool NodalSolve(const std::vector<TreeKnot>& tree, Complex emf, Complex ztrunk, double& seconds,
                std::vector<Complex>& u) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "kv-network-bench.txt";
  if (std::FILE* f = std::fopen(file.c_str(), "w")) {
    std::fprintf(f, "%.17g %.17g %.17g %.17g\n", emf.re, emf.im, ztrunk.re, ztrunk.im);
    for (const TreeKnot& k : tree) {
      Complex yl{0, 0};
      for (const Complex& l : k.lines) yl = yl + 1 / l;
      std::fprintf(f, "%d %.17g %.17g %.17g %.17g\n", k.parent, k.chain.re, k.chain.im, yl.re, yl.im);
    }
    std::fclose(f);
  } else {
    return false;
  }
  const std::string cmd = std::string("/usr/bin/python3 '") + KV_NODAL_SOLVE + "' '" + file.string() + "' 2>&1";
  std::FILE* p = popen(cmd.c_str(), "r");
  if (!p) return false;
  bool ok = std::fscanf(p, "%lf", &seconds) == 1;
  u.clear();
  for (double re, im; ok && std::fscanf(p, "%lf %lf", &re, &im) == 2;) u.push_back({re, im});
  pclose(p);
  std::filesystem::remove(file);
  return ok && u.size() == tree.size();
}

double Distance(Complex a, Complex b) { return std::hypot(a.re - b.re, a.im - b.im); }

// Every element's kind and stored phase voltage read, and its pole results written, once.
void PlainPass(const Scheme& scheme) {
  double sum = 0;
  for (const auto& n : scheme.all) {
    const ads_name e = {n[0], n[1]};
    CString role;
    GetElemString(e, L"KVE_WHAT", 3, role);
    double re = 0, im = 0;
    GetRealFromPolusRec(e, L'A', 0, 1, 40, re);
    GetRealFromPolusRec(e, L'A', 0, 1, 41, im);
    sum += std::hypot(re, im) + role.GetLength();
    for (wchar_t pole : {L'A', L'B', L'C'})
      PutRealsInExtDicRec(e, PolusRecName(pole, 0, 1).GetString(), {{40, re}, {41, im}, {51, sum}, {52, sum}});
  }
  volatile double kept = sum;
  (void)kept;
}

struct Times {
  double full = 0, plain = 0, networks = 0, check = 0;
};

// CalcFullNet in the mode and CalcKnotReceivers of every knot after it, as a pass by turns on the drawing as it
// was made; after the last run, the digest, and in mode 0 the voltage of phase A at each knot.
TurnPass FullNetPass(const Scheme& scheme, const CElemState& state, int mode,
                     std::map<std::pair<std::int64_t, std::int64_t>, Complex>& full) {
  struct Run {
    PowerCalcResult* result = nullptr;
    resbuf* receivers = nullptr;
    NetReceiverRecords records;
    std::vector<PowerCalcReceiver*> knots;
  };
  auto run = std::make_shared<Run>();
  TurnPass p;
  p.name = "CalcFullNet with the receivers, mode " + std::to_string(mode);
  p.reset = [&state] { state.Restore(); };
  p.run = [&scheme, mode, run] {
    // Each run is a command, with the command's cache of dictionary entries.
    CCommandRecordCache entries;
    run->records = NetReceiverRecords{};
    run->result = CalcFullNet(scheme.source, nullptr, nullptr, false, mode, &run->receivers, nullptr, &run->records);
    const CKnotReceiverLookup lookup(run->result, run->receivers, &run->records);
    for (const PowerCalcKnot* k = run->result ? run->result->phaseKnots : nullptr; k; k = k->next)
      run->knots.push_back(CalcKnotReceivers(run->result, k, nullptr, mode, lookup, nullptr));
  };
  p.after = [&scheme, &full, mode, run](bool last) {
    if (last) {
      CDigest digest(scheme);
      for (const PowerCalcReceiver* recs : run->knots) digest.Receivers(recs);
      digest.Result(run->result);
      digest.Chain(run->receivers);
      digest.Records(scheme);
      std::printf("mode %d: %zu knots; digest of the result, the knots' receivers and the records: %016llx\n", mode,
                  run->knots.size(), digest.Hash());
      if (mode == 0)
        for (const PowerCalcKnot* k = run->result ? run->result->phaseKnots : nullptr; k; k = k->next)
          full[{k->elem[0], k->elem[1]}] = k->UA;
    }
    for (PowerCalcReceiver*& recs : run->knots) FreeCalcTextList(recs);
    run->knots.clear();
    FreePowerCalcResult(run->result);
    FreeRb(run->receivers);
  };
  return p;
}

Times RunSize(int size) {
  Scheme scheme(size);
  Times t;
  std::printf("== scheme: %d elements, %zu knots\n", scheme.elements, scheme.tree.size());
  std::vector<NcDbObjectId> ids;
  for (const auto& n : scheme.all) {
    const ads_name e = {n[0], n[1]};
    ids.push_back(IdFromEName(e));
  }
  CElemState state;
  state.Take(ids);

  std::map<std::pair<std::int64_t, std::int64_t>, Complex> full;
  std::vector<TurnPass> passes = {FullNetPass(scheme, state, 0, full), FullNetPass(scheme, state, 1, full)};
  passes.reserve(5);  // room for every pass, so that the references to those added below stay
  // The user's command: the per-source load calculation the network calculation needs, then the networks.
  TurnPass& networks = passes.emplace_back();
  networks.name = "CalcSourceNetworks with its CalcSourceLoads";
  networks.reset = [&state] { state.Restore(); };
  networks.run = [] {
    CCommandRecordCache entries;
    CCircuitFormings formings;
    LoadResultList = CalcSourceLoads(&formings);
    NetResultList = CalcSourceNetworks(0, nullptr, nullptr, &formings);
  };
  networks.after = [](bool) { FreeStoredNetResults(); };
  // The voltage check of all loads, on the networks just calculated.
  LoadCheckResult check;
  TurnPass& checkPass = passes.emplace_back();
  checkPass.name = "voltage check of all loads";
  checkPass.reset = [&state] {
    state.Restore();
    CCircuitFormings formings;
    LoadResultList = CalcSourceLoads(&formings);
    NetResultList = CalcSourceNetworks(0, nullptr, nullptr, &formings);
  };
  checkPass.run = [&check] {
    CCommandRecordCache entries;
    check = NetResultList ? CheckNetLoads(NetResultList->result, nullptr, 0, NetResultList->receivers, 0)
                          : LoadCheckResult{};
  };
  checkPass.after = [&scheme, &check](bool last) {
    if (last) {
      CDigest digest(scheme);
      for (const SourceNetEntry* e = NetResultList; e; e = e->next)
        digest.Name(e->source), digest.Result(e->result), digest.Chain(e->receivers);
      digest.Value(check.loads);
      for (const LoadCheckResult::Row& row : check.below) digest.Text(row.name.GetString()), digest.Name(row.elem);
      digest.Records(scheme);
      std::printf("%d loads checked, %zu below; digest of the loads, the networks, the check and the records: "
                  "%016llx\n",
                  check.loads, check.below.size(), digest.Hash());
    }
    FreeStoredNetResults();
  };
  TurnPass& plainPass = passes.emplace_back();
  plainPass.name = "plain pass";
  plainPass.reset = [&state] { state.Restore(); };
  plainPass.run = [&scheme] {
    CCommandRecordCache entries;
    PlainPass(scheme);
  };
  RunByTurns(passes);
  for (const TurnPass& p : passes) PrintTurnPass(p);
  for (std::size_t k = 0; k + 1 < passes.size(); ++k) PrintTurnRatio(passes[k], plainPass);
  t.full = passes[0].MedianReal(), t.networks = networks.MedianReal(), t.check = checkPass.MedianReal();
  t.plain = plainPass.MedianReal();

  // The five circuit formings the full calculation runs, alone.
  {
    const auto f0 = std::chrono::steady_clock::now();
    for (const wchar_t* pole : {L"A", L"B", L"C", L"N", L"G"}) CheckSchemeSources(pole, true, true, 1);
    std::printf("circuit forming A, B, C, N, G alone: %.3f s\n", Seconds(std::chrono::steady_clock::now() - f0));
  }
  // The board candidates of the neutral search, collected once alone.
  {
    const auto b0 = std::chrono::steady_clock::now();
    resbuf* boards = GetBoardCandidates();
    std::printf("board candidates collected once: %.3f s\n", Seconds(std::chrono::steady_clock::now() - b0));
    FreeRb(boards);
  }

  const auto s0 = std::chrono::steady_clock::now();
  PlainSweep(scheme.tree, scheme.emf, scheme.ztrunk);
  const double sweep = Seconds(std::chrono::steady_clock::now() - s0);
  double sweepDiff = 0;
  int compared = 0;
  for (const TreeKnot& k : scheme.tree)
    if (auto it = full.find(k.elem); it != full.end()) {
      sweepDiff = std::max(sweepDiff, Distance(it->second, k.u));
      ++compared;
    }
  std::printf("plain backward/forward sweep of the knot tree: %.6f s; largest |dUA| against CalcFullNet %.3g V over %d "
              "knots\n",
              sweep, sweepDiff, compared);

  double nodal = 0;
  std::vector<Complex> u;
  if (NodalSolve(scheme.tree, scheme.emf, scheme.ztrunk, nodal, u)) {
    double nodalDiff = 0, nodalSweep = 0;
    for (std::size_t k = 0; k < scheme.tree.size(); ++k) {
      if (auto it = full.find(scheme.tree[k].elem); it != full.end()) nodalDiff = std::max(nodalDiff, Distance(it->second, u[k]));
      nodalSweep = std::max(nodalSweep, Distance(scheme.tree[k].u, u[k]));
    }
    std::printf("dense nodal solve (numpy) of the knots: %.6f s; largest |dUA| against CalcFullNet %.3g V, against the "
                "sweep %.3g V\n",
                nodal, nodalDiff, nodalSweep);
    std::printf("  ratio CalcFullNet with the receivers (static) / nodal solve: %.1f; nodal solve / sweep: %.2f\n",
                t.full / nodal, nodal / sweep);
  } else {
    std::printf("dense nodal solve (numpy): not run (/usr/bin/python3 with numpy is needed)\n");
  }

  return t;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  std::map<int, double> full, plain, networks, check;
  for (int size : BenchSizes()) {
    const Times t = RunSize(size);
    full[size] = t.full, plain[size] = t.plain, networks[size] = t.networks, check[size] = t.check;
  }
  PrintGrowth("CalcFullNet with the receivers (static)", full);
  PrintGrowth("CalcSourceNetworks", networks);
  PrintGrowth("voltage check", check);
  PrintGrowth("plain pass", plain);
  return 0;
}
