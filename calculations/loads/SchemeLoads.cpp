#include "calculations/loads/SchemeLoads.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <optional>
#include <vector>

#include "calculations/loads/LoadCalcServices.h"
#include "calculations/loads/NodeSummation.h"
#include "calculations/loads/PhaseCurrents.h"
#include "calculations/loads/PolusValues.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemContainment.h"
#include "drawingdata/ElemRecords.h"
#include "drawingdata/ElemRecordWrite.h"
#include "drawingdata/ElemSelection.h"
#include "drawingdata/ENameIndex.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/Geometry.h"
#include "drawingdata/RecordText.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/PolusRecords.h"
#include "drawingdata/TextSplitting.h"
#include "drawingdata/UnsetValue.h"
#include "drawingdata/WholeRecords.h"
#include "platform/mfc/MessageBox.h"
#include "platform/nrx/NcDbDatabase.h"
#include "platform/nrx/NcDbLookupSerial.h"
#include "platform/nrx/NcEdOutput.h"
#include "scheme/CircuitFileList.h"
#include "scheme/ConnectList.h"
#include "scheme/ConnectRecStore.h"
#include "scheme/FormCircuit.h"
#include "scheme/LinkState.h"
#include "scheme/SchemeNavigation.h"
#include "scheme/SourceCircuits.h"
#include "shell/DocData.h"

namespace {

constexpr const wchar_t* kCalc = L"KVE_CALC_ELECTRICAL_CHAR";
constexpr const wchar_t* kCond = L"KVE_CONDITION";
constexpr const wchar_t* kSourceRole = L"Источник питания";
constexpr const wchar_t* kReceiverRole = L"Электроприемник";
// Nodes below the source one walk holds at once.
constexpr std::size_t kMaxNodeLevel = 99;

using Name = std::array<std::int64_t, 2>;
Name NameOf(const ads_name n) { return {n[0], n[1]}; }

short Short(const ads_name e, int code) {
  short v = 0;
  return GetElemShort(e, kCond, code, v) ? v : 0;
}
double Real(const ads_name e, int code, double fallback) {
  double v = fallback;
  return GetElemReal(e, kCond, code, v) ? v : fallback;
}

void CopyText(wchar_t (&to)[100], const CString& text) {
  std::wcsncpy(to, text.GetString(), 99);
  to[99] = L'\0';
}

// An element on the way from a node: what its results are written by, read at its arrival (the walk writes
// none of these records).
struct ChainElem {
  Name name{};
  int number[2] = {0, 0};       // its current input and output (KVE_CONDITION 65, 66)
  bool has[2] = {false, false};  // which of them it names
  CurNetValues net;             // of its current network record
  // The records its results go into, found by their names in one open of its dictionary at its arrival (a
  // null id: it has none), while ncdbLookupSerial stood at found: its calculation record, and the pole records
  // A, B and C of its current input and output.
  NcDbObjectId calc, poles[2][3];
  bool looked = false;
  std::uint64_t found = 0;
  bool Known() const { return looked && found == ncdbLookupSerial(); }
};

constexpr wchar_t kPoleLetters[3] = {L'A', L'B', L'C'};

// The reals into one of the element's records, by the id found at its arrival while no dictionary changed
// since, else by the record's name.
bool PutReals(const ChainElem& c, NcDbObjectId known, const wchar_t* rec,
              std::initializer_list<std::pair<int, double>> values) {
  const ads_name e = {c.name[0], c.name[1]};
  return c.Known() ? PutRealsInExtDicRec(e, rec, known, values) : PutRealsInExtDicRec(e, rec, values);
}

// The results go into the element's calculation record, made with its defaults when the element has none.
void WriteCalc(const ads_name e, std::initializer_list<std::pair<int, double>> values) {
  if (PutRealsInExtDicRec(e, kCalc, values)) return;
  CreateDefaultElemRec(e, kCalc);
  PutRealsInExtDicRec(e, kCalc, values);
}
void WriteCalc(const ChainElem& c, std::initializer_list<std::pair<int, double>> values) {
  if (PutReals(c, c.calc, kCalc, values)) return;
  const ads_name e = {c.name[0], c.name[1]};
  WriteCalc(e, values);
}
void WriteLevel(const ads_name e, int level) {
  if (!HasExtDicRec(e, kCalc)) CreateDefaultElemRec(e, kCalc);
  SetElemInt(e, kCalc, 60, level);
}
void WriteLevel(const ChainElem& c, int level) {
  if (c.Known() && !c.calc.isNull()) return SetKnownRecInt(c.calc, kCalc, 60, level);
  const ads_name e = {c.name[0], c.name[1]};
  WriteLevel(e, level);
}

// What the walk reads of an element at its arrival, from its records opened once.
struct ElemFacts {
  CString kind, role;  // KVE_WHAT 2, 3
  short state = 0;     // KVE_CONDITION 63
  bool mark = false;   // 78
  ChainElem elem;
};

// Its records found in one open of its dictionary, with those its results go into.
ElemFacts ReadFacts(const ads_name e) {
  ElemFacts f;
  f.elem.name = NameOf(e);
  NcDbObjectId id;
  if (!ENameToId(e, id)) return f;
  const std::uint64_t found = ncdbLookupSerial();
  const CExtDicRecs recs(id);
  NcDbObjectId rec;
  if (recs.FindKey(L"KVE_WHAT", rec)) {
    const CRecordRead what(rec);
    if (what.IsOpen()) what.GetString(2, f.kind), what.GetString(3, f.role);
  }
  if (recs.FindKey(L"KVE_CONDITION", rec)) {
    const CRecordRead condition(rec);
    int state = 0;
    if (condition.GetInt(63, state)) f.state = static_cast<short>(state);
    if (condition.GetInt(78, state)) f.mark = state >= 1;
    for (int side = 0; side < 2; ++side) f.elem.has[side] = condition.GetInt(65 + side, f.elem.number[side]);
  }
  f.elem.net = ReadCurNetValues(recs, f.elem.number, f.elem.has);
  recs.FindKey(L"KVE_CALC_ELECTRICAL_CHAR", f.elem.calc);
  CString name;
  for (int side = 0; side < 2; ++side) {
    if (!f.elem.has[side]) continue;
    for (int i = 0; i < 3; ++i) {
      GetPolusRecName(name, kPoleLetters[i], side, f.elem.number[side]);
      recs.Find(name.GetString(), f.elem.poles[side][i]);
    }
  }
  f.elem.looked = recs.DictId().isValid();
  f.elem.found = found;
  return f;
}

// Each phase pole's current, active and reactive current, from the phase places of the currents, into the
// pole records of the current input and output.
void WritePoleCurrents(const ChainElem& c, const double currents[12]) {
  CString rec;
  for (int side = 0; side < 2; ++side) {
    if (!c.has[side]) continue;
    for (int i = 0; i < 3; ++i) {
      GetPolusRecName(rec, kPoleLetters[i], side, c.number[side]);
      PutReals(c, c.poles[side][i], rec.GetString(),
               {{50, currents[3 * (i + 1)]}, {55, currents[3 * (i + 1) + 1]}, {56, currents[3 * (i + 1) + 2]}});
    }
  }
}

struct Level {
  Name node{};
  Name container{};
  bool hasContainer = false;
  CString boardType, buildGroup, buildSubgroup, profil, construct;
  int code = 0;
  double k148 = -1.0, k149 = -1.0;
  bool input = false;
  ConnectRec* links = nullptr;
  ConnectRec* link = nullptr;
  LoadItemRec* branches = nullptr;
  LoadItemRec* branch = nullptr;
  std::vector<ChainElem> chain;
};

// Everything one calculation owns, released whichever way it ends; the source's node mark restored. The
// link lists of the walk are made in its store.
struct Walk {
  CConnectRecStore store;
  std::vector<Level> levels;
  LoadNode* nodes = nullptr;
  LoadNode** nodesTail = &nodes;
  ENameSet nodeNames;  // of the nodes made
  ads_name source = {0, 0};
  short savedMark = 0;
  bool hadMark = false;
  ~Walk() {
    for (Level& l : levels) {
      store.Release(l.links);
      FreeLoadItemList(l.branches);
    }
    FreeLoadNodeList(nodes);
    if (hadMark) SetElemInt(source, kCond, 78, savedMark);
  }
  void advance() {
    Level& l = levels.back();
    if (l.link) l.link = l.link->next;
    if (l.branch) l.branch = l.branch->next;
  }
};

struct Extents {
  NcGePoint3d lo, hi;
};
bool Inside(const Extents& a, const Extents& b) {
  return b.lo.x <= a.lo.x && b.lo.y <= a.lo.y && a.hi.x <= b.hi.x && a.hi.y <= b.hi.y;
}

// The innermost of the devices that contain the element.
bool FindContainer(const ads_name elem, const std::vector<Name>& devices, ads_name container) {
  bool found = false;
  Extents best;
  for (const Name& d : devices) {
    const ads_name dev = {d[0], d[1]};
    if (!IsElemInsideEnt(elem, dev, 1, true)) continue;
    Extents e;
    if (!GetEntExtents(dev, e.lo, e.hi)) continue;
    if (found && !Inside(e, best)) continue;
    best = e;
    ads_name_set(dev, container);
    found = true;
  }
  return found;
}

class CSchemeLoadWalk {
 public:
  // With the command's formings, when it gives them; its own otherwise.
  CSchemeLoadWalk(const ads_name source, CCircuitFormings* commandFormings)
      : formings(commandFormings ? *commandFormings : ownFormings) {
    ads_name_set(source, w.source);
  }
  LoadNode* Run();

 private:
  bool OpenNode(const ads_name cur, ConnectRec* links);
  bool ReadReceiver(const ads_name cur, LoadItemRec* load);
  void CloseNode();

  // The four formings the walk starts with; the walk takes the links from what they read and set, and its own
  // tags go with theirs, written when the walk is over.
  CCircuitFormings ownFormings;
  CCircuitFormings& formings;
  Walk w;
  LoadSettings settings;
  std::vector<Name> devices;
  std::vector<ChainElem> chain;
  CString raisedP, raisedQ;
};

bool CSchemeLoadWalk::OpenNode(const ads_name cur, ConnectRec* links) {
  if (w.levels.size() > kMaxNodeLevel) {
    CString message;
    message.Format(L"У элемента %s схема содержит более %d вложенных узлов. Расчёт нагрузок не выполнен",
                   ElemText(cur, L"KVE_DRAW", 2).GetString(), static_cast<int>(kMaxNodeLevel));
    AfxMessageBox(message.GetString());
    w.store.Release(links);
    return false;
  }
  ModENameInExtDic(cur, L"KVE_WHAT", 335, cur);
  Level l;
  l.node = NameOf(cur);
  l.chain.swap(chain);
  l.boardType = ElemText(cur, kCond, 305);
  l.buildGroup = ElemText(cur, kCond, 306);
  l.buildSubgroup = ElemText(cur, kCond, 307);
  l.profil = ElemText(cur, kCond, 308);
  l.construct = ElemText(cur, kCond, 309);
  l.k148 = Real(cur, 148, -1.0);
  l.k149 = Real(cur, 149, -1.0);
  l.code = Short(cur, 79);
  l.input = !l.boardType.IsEmpty();
  const std::size_t number = w.levels.size();  // the new level
  ads_name dev;
  if (FindContainer(cur, devices, dev)) {
    l.hasContainer = true;
    l.container = NameOf(dev);
    if (l.boardType.IsEmpty()) l.boardType = ElemText(dev, kCond, 305), l.code = Short(dev, 79);
    if (l.profil.IsEmpty()) l.profil = ElemText(dev, kCond, 308);
    if (l.buildGroup.IsEmpty()) l.buildGroup = ElemText(dev, kCond, 306);
    if (l.buildSubgroup.IsEmpty()) l.buildSubgroup = ElemText(dev, kCond, 307);
    l.construct = ElemText(dev, kCond, 309);
    if (l.k148 < 0) l.k148 = Real(dev, 148, -1.0);
    if (l.k149 < 0) l.k149 = Real(dev, 149, -1.0);
    bool first = number == 1;
    if (!first) {
      const ads_name up = {w.levels.back().node[0], w.levels.back().node[1]};
      first = !IsEqualEName(up, dev) && !IsElemInsideEnt(up, dev, 1, true);
    }
    l.input = first;
    if (first) {
      ncutPrintf(L"\nДля РУ %s обнаружен вводной узел - %s", ElemText(dev, L"KVE_DRAW", 2).GetString(),
                 ElemText(cur, L"KVE_DRAW", 2).GetString());
      ModENameInExtDic(cur, L"KVE_WHAT", 335, dev);
    }
  }
  if (number >= 2) {
    const Level& up = w.levels.back();
    if (l.profil.IsEmpty()) {
      l.buildGroup = up.buildGroup, l.buildSubgroup = up.buildSubgroup;
      l.profil = up.profil, l.construct = up.construct;
    }
    if (l.boardType.IsEmpty()) {
      l.boardType = up.boardType;
      l.code = up.code;
      if (l.boardType == L"групповой") l.code = 1;
      if (l.boardType == L"распределительный") l.code = 2;
      if (l.boardType == L"вводной") l.boardType = L"распределительный", l.code = 2;
    }
  }
  l.links = l.link = links;
  LoadItemRec** tail = &l.branches;
  for (const ConnectRec* r = links; r; r = r->next) tail = &(*tail = NewLoadItemRec())->next;
  l.branch = l.branches;
  w.levels.push_back(std::move(l));
  return true;
}

bool CSchemeLoadWalk::ReadReceiver(const ads_name cur, LoadItemRec* load) {
  ConnectRec* nder = formings.ConnectList(cur, L"KVE_NDER", L"F", w.store);
  for (const ConnectRec* r = nder; r; r = r->next) formings.HoldLinkTag(cur, r->RecName, L"KVE_PREV");
  w.store.Release(nder);

  ReceiverLoadData d;
  ReadReceiverLoadData(cur, d);
  load->bFilled = true;
  ads_name_set(cur, load->elem);
  SetMallocString(load->pszDesignation, d.designation);
  SetMallocString(load->pszKind, d.category);
  SetMallocString(load->pszNormDoc, d.normDoc);
  SetMallocString(load->pszRGroup, d.group);
  SetMallocString(load->pszRSubgroup, d.subgroup);
  SetMallocString(load->pszPurpose, d.purpose);
  SetMallocString(load->pszBuildGroup, d.buildGroup);
  SetMallocString(load->pszBuildSubgroup, d.buildSubgroup);
  SetMallocString(load->pszBuildProfil, d.buildProfil);
  SetMallocString(load->pszConstruct, d.construct);
  load->nCalcMethod = d.calcMethod;
  load->bOwnBuildData = d.ownBuildData;
  load->dKi = d.ki;
  if (d.calcMethod != 0 && d.ki < 1e-6) {
    const CString ask = CString(L"Для нагрузки ") + d.designation + L" " +
                        L" задан нулевой коэффициент использования. Изменён на 1. Продолжить?";
    if (AfxMessageBox(ask.GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    load->dKi = 1.0;
  }
  load->dK51 = d.k51;
  load->dKGiven[0] = d.k141, load->dKGiven[1] = d.k142, load->dKGiven[2] = d.k143;
  load->nCount = d.count == 0 ? 1 : d.count;
  // A row of identical receivers holds one receiver's power: the row draws it as many times as it counts.
  if (load->nCount > 1) d.s *= load->nCount;
  load->bExcluded = d.reserve;
  load->bDivideByEfficiency = d.divideByEfficiency;
  // A stored efficiency of 0 (or below) would divide every calculated power by zero: it counts as none.
  load->dEfficiency = d.efficiency > 0 ? d.efficiency / 100 : 1.0;
  double cosPhi = d.cos;
  const bool reactiveOnly = d.loadType == L"Индуктивный" || d.loadType == L"Ёмкостной";
  double p = d.s * cosPhi;
  if (p < 1e-7 && !reactiveOnly) p = 1e-10;
  if (cosPhi < settings.dMinCos && !reactiveOnly) {
    CString ask;
    ask.Format(L"Для нагрузки %s задан нулевой коэффициент мощности(cos).Изменён на 1. Продолжить?",
               d.designation.GetString());
    if (AfxMessageBox(ask.GetString(), MB_YESNO | MB_ICONQUESTION) != IDYES) return false;
    cosPhi = 1.0;
    // The power follows the changed power factor; the old one left the load at nothing.
    p = d.s > 1e-7 ? d.s : 1e-10;
  }
  load->dCos = cosPhi;
  double q = 0;
  const double tanPhi = std::tan(std::acos(std::fmin(1.0, std::fmax(-1.0, cosPhi))));
  if (d.loadType == L"Активный и индуктивный") q = p * tanPhi;
  else if (d.loadType == L"Активный и ёмкостной") q = -p * tanPhi;
  else if (d.loadType == L"Ёмкостной") q = -d.s, p = 0;
  else if (d.loadType == L"Индуктивный") q = d.s, p = 0;
  load->dPInst[0] = p;
  load->dQInst[0] = q;
  const bool has[3] = {HasPolus(cur, 'A'), HasPolus(cur, 'B'), HasPolus(cur, 'C')};
  const int poles = has[0] + has[1] + has[2];
  for (int i = 0; i < 3; ++i) {
    if (!has[i]) continue;
    if (poles == 1) load->dPInst[i + 1] = p, load->dQInst[i + 1] = q;
    if (poles == 3) load->dPInst[i + 1] = p / 3, load->dQInst[i + 1] = q / 3;
    if (poles == 2) SplitTwoPhaseLoad(cur, i, &load->dPInst[i + 1], &load->dQInst[i + 1]);
  }
  if (poles > 0) load->dPPhase = p / poles, load->dQPhase = q / poles;
  double k52 = d.k52;
  if (k52 == 0 || IsUnset(k52)) {
    k52 = 1.0;
    SetElemReal(cur, kCond, 52, 1.0);
  }
  load->dLoadFactor = k52;
  for (int i = 0; i < 4; ++i) {
    load->dPCalc[i] = load->dPInst[i] * k52 / load->dEfficiency;
    load->dQCalc[i] = load->dQInst[i] * k52 / load->dEfficiency;
  }
  if (d.category == L"Сооружение") {
    load->nKind = 3;
    for (wchar_t** t : {&load->pszNormDoc, &load->pszRGroup, &load->pszRSubgroup}) SetMallocString(*t, L"");
  } else {
    load->nKind = 1;
  }

  // A receiver's phases are its own poles: a single-phase receiver fed through a five-core cable still
  // draws its current from one phase. One without phase poles is counted by its links as before.
  const char phases[3] = {has[0], has[1], has[2]};
  const double sCalc = std::hypot(load->dPCalc[0], load->dQCalc[0]);
  const double cosCalc = sCalc < 0.0001 ? 1.0 : load->dPCalc[0] / sCalc;
  for (const ChainElem& c : chain) {
    const ads_name e = {c.name[0], c.name[1]};
    double powers[12] = {}, currents[12] = {};
    for (int t = 0; t < 4; ++t) powers[3 * t + 1] = load->dPCalc[t] * 1000, powers[3 * t + 2] = load->dQCalc[t] * 1000;
    if (poles > 0) CalcPhaseCurrents(e, c.net, phases, powers, currents);
    else CalcPhaseCurrents(e, powers, currents);
    WriteCalc(c, {{39, p}, {40, q}, {41, d.s}, {42, cosPhi}, {43, p}, {44, q}, {45, d.s}, {46, cosPhi},
                  {47, load->dPCalc[0]}, {48, load->dQCalc[0]}, {49, sCalc}, {50, cosCalc},
                  {140, load->dPCalc[0]}, {141, load->dQCalc[0]}, {142, sCalc}, {143, cosCalc},
                  {54, currents[1]}, {55, currents[2]}, {56, currents[0]},
                  {57, currents[1]}, {58, currents[2]}, {59, currents[0]}});
    WritePoleCurrents(c, currents);
  }
  return true;
}

void CSchemeLoadWalk::CloseNode() {
  Level& l = w.levels.back();
  const int number = static_cast<int>(w.levels.size()) - 1;
  const ads_name elem = {l.node[0], l.node[1]};
  char state[kLinkStateCount];
  GetElemLinkState(elem, state);

  NodeSumInput in;
  ads_name_set(elem, in.elem);
  in.designation = ElemText(elem, L"KVE_DRAW", 2);
  in.boardType = l.boardType;
  in.boardCode = l.code;
  in.buildGroup = l.buildGroup, in.buildSubgroup = l.buildSubgroup, in.profil = l.profil;
  in.construct = l.construct;
  in.k148 = l.k148, in.k149 = l.k149;
  in.input = l.input;
  in.n = (state[0] ? 1 : 0) + (state[1] ? 1 : 0) + (state[2] ? 1 : 0);

  LoadNode* node = NewLoadNode();
  NodeSumResult res;
  SumNodeLoads(in, l.branches, settings, *node, res);
  if (res.raisedP) raisedP += in.designation + L";";
  if (res.raisedQ) raisedQ += in.designation + L";";

  const double instS = std::hypot(node->dPInst[kNodeTotal], node->dQInst[kNodeTotal]);
  const double eqCos = instS < 0.0001 || res.maxInst[2] <= 0 ? 1.0 : res.maxInst[0] / res.maxInst[2];
  const int n = in.n;
  const auto write = [&](const auto& e, bool container) {
    const double* c = res.currents;
    const double* q = res.eqCurrents;
    WriteCalc(e, {{39, node->dPInst[kNodeTotal]}, {40, node->dQInst[kNodeTotal]}, {41, instS}, {42, node->dCosInst},
                  {43, res.maxInst[0] * n}, {44, res.maxInst[1] * n}, {45, res.maxInst[2] * n}, {46, eqCos},
                  {47, node->dPCalc[kNodeEq]}, {48, node->dQCalc[kNodeEq]}, {49, node->dSCalc[kNodeEq]},
                  {50, node->dCosEq}, {140, node->dPCalc[kNodeTotal]}, {141, node->dQCalc[kNodeTotal]},
                  {142, node->dSCalc[kNodeTotal]}, {143, node->dCosCalc},
                  {54, container ? c[0] : c[1]}, {55, container ? c[1] : c[2]}, {56, container ? c[2] : c[0]},
                  {57, q[1]}, {58, q[2]}, {59, q[0]}});
  };
  if (l.hasContainer) {
    const ads_name dev = {l.container[0], l.container[1]};
    if (IsValidEName(dev)) {
      write(dev, true);
      WriteLevel(dev, number);
    }
  }
  for (const ChainElem& c : l.chain) {
    write(c, false);
    WritePoleCurrents(c, res.currents);
  }

  if (number > 1) {
    LoadItemRec* up = w.levels[w.levels.size() - 2].branch;
    if (up) {
      ads_name_set(elem, up->elem);
      SetMallocString(up->pszDesignation, in.designation);
      SetMallocString(up->pszKind, ElemText(elem, L"KVE_WHAT", 4));
      const int places[4] = {kNodeTotal, kNodeA, kNodeB, kNodeC};
      for (int i = 0; i < 4; ++i) {
        up->dPInst[i] = node->dPInst[places[i]], up->dQInst[i] = node->dQInst[places[i]];
        up->dPCalc[i] = node->dPCalc[places[i]], up->dQCalc[i] = node->dQCalc[places[i]];
      }
      up->dNodeP = res.ownP;
      up->dNodeK = node->dParticipationK;
      up->dCos = node->dCosInst;
      if (l.code == 3 && l.input) {
        MakeBuildingInputLoad(up, l.profil);
      } else {
        FreeLoadItemList(up->components);
        up->components = res.collected;
        res.collected = nullptr;
      }
    }
  }
  FreeLoadItemList(res.collected);

  if (!w.nodeNames.insert(KeyOf(elem)).second) {
    FreeLoadNodeList(node);
  } else {
    node->nLevel = number;
    CopyText(node->szWhat4, ElemText(elem, L"KVE_WHAT", 4));
    CopyText(node->szWhat6, ElemText(elem, L"KVE_WHAT", 6));
    SetMallocString(node->pszDesignation, in.designation);
    SetMallocString(node->pszProfil, l.profil);
    ads_name_set(elem, node->elem);
    node->bLinkA = state[0], node->bLinkB = state[1], node->bLinkC = state[2];
    node->nPhaseCount = n;
    node->branches = l.branches;
    l.branches = nullptr;
    *w.nodesTail = node;
    w.nodesTail = &node->next;
  }
  w.store.Release(l.links);
  FreeLoadItemList(l.branches);
  w.levels.pop_back();
}

LoadNode* CSchemeLoadWalk::Run() {
  settings = ReadLoadSettings();
  bool reopen = false;
  GetBoolFromRootDic(L"KV_SCHEME_PREF", 178, reopen);
  // The four formings share what they read of the elements, and write what they set once, after the last.
  formings.HoldWrites();
  for (const wchar_t* pole : {L"F", L"A", L"B", L"C"}) {
    if (formings.Form(w.source, pole, true, 1, GetSchemeDrawBases())) continue;
    formings.Write();
    if (reopen) OpenCircuitFiles(true);
    return nullptr;
  }
  formings.Write();
  const std::vector<NcDbDatabase*> bases = GetSchemeDrawBases();
  bool mark = false;
  GetElemBool(w.source, kCond, 78, mark);
  w.savedMark = mark ? 1 : 0;
  w.hadMark = true;
  SetElemInt(w.source, kCond, 78, 1);

  ElemFilterTexts filter;
  filter.group = L"Устройство распределения и управления";
  filter.role = L"Промежуточный элемент";
  resbuf* list = GetElemList(bases, false, 0, filter, false);
  for (const resbuf* rb = list; rb; rb = rb->rbnext) devices.push_back(NameOf(rb->resval.rlname));
  FreeRb(list);
  // Where connection points find their partners: collected at the first point the walk meets.
  std::optional<std::vector<NcDbObjectId>> elems;

  Level& root = w.levels.emplace_back();
  root.node = NameOf(w.source);
  root.links = root.link = w.store.New();
  root.branches = root.branch = NewLoadItemRec();

  ads_name cur;
  ads_name_set(w.source, cur);
  short side = 2, number = 1;
  for (;;) {
    ElemFacts f = ReadFacts(cur);
    if (f.kind == L"Точка связи схемы") {
      ads_name partner;
      if (!elems) elems = GetSchemeElemList(bases);
      if (FindPartnerPoint(cur, *elems, partner)) {
        ads_name_set(partner, cur);
        f = ReadFacts(cur);
      }
    }
    const CString& role = f.role;
    WriteLevel(f.elem, static_cast<int>(w.levels.size()) - 1);
    const short state = f.state;
    if (state == 0) {
      GetLoadCalcServices().MoveElemToBaseLayer(cur);
      SetElemInt(cur, kCond, 67, 0);
    }
    chain.push_back(f.elem);

    if (role == kReceiverRole) {
      if (!ReadReceiver(cur, w.levels.back().branch)) return nullptr;
    } else {
      ConnectRec* links = nullptr;
      if (state == 0) GetNextElem(cur, L"F", side, number, links, w.store, formings);
      const bool otherSource = role == kSourceRole && !IsEqualEName(cur, w.source);
      if (!links || state == 1 || otherSource) {
        w.store.Release(links);
        w.levels.back().branch->bBreak = true;
      } else {
        if (!links->next && !f.mark && !IsEqualEName(cur, w.source)) {
          ads_name_set(links->Partner, cur);
          side = links->PartnerSide, number = links->PartnerNumber;
          w.store.Release(links);
          continue;
        }
        if (!OpenNode(cur, links)) return nullptr;
        const ConnectRec* first = w.levels.back().link;
        ads_name_set(first->Partner, cur);
        side = first->PartnerSide, number = first->PartnerNumber;
        continue;
      }
    }

    // The branch is done: close every node whose branches are all walked.
    chain.clear();
    if (w.levels.size() > 1) w.advance();
    while (w.levels.size() > 1 && !w.levels.back().link) {
      CloseNode();
      if (w.levels.size() > 1) w.advance();
    }
    if (w.levels.size() <= 1) break;
    const ConnectRec* next = w.levels.back().link;
    ads_name_set(next->Partner, cur);
    side = next->PartnerSide, number = next->PartnerNumber;
  }

  const auto report = [](const CString& names, const wchar_t* format) {
    if (names.IsEmpty()) return;
    CString message;
    message.Format(format, names.GetString());
    AfxMessageBox(message.GetString());
  };
  report(raisedP, L"Для узлов %s значение расчётных активных мощностей оказалось ниже мощности одной или "
                  L"нескольких питаемых нагрузок. Выполнено увеличение расчётных мощностей узлов");
  report(raisedQ, L"Для узлов %s значение расчётных реактивных мощностей оказалось ниже мощности одной или "
                  L"нескольких питаемых нагрузок. Выполнено увеличение расчётных мощностей узлов");
  LoadNode* nodes = w.nodes;
  w.nodes = nullptr;
  return nodes;
}

}  // namespace

LoadNode* CalcSchemeLoads(const ads_name source, CCircuitFormings* formings) {
  LoadNode* nodes = nullptr;
  {
    CSchemeLoadWalk walk(source, formings);
    nodes = walk.Run();
  }
  // The walk brings elements back itself: the command's formings after it read their flags again.
  if (formings) formings->InactiveWritten();
  return nodes;
}

SourceLoadResult* CalcSourceLoads(CCircuitFormings* formings) {
  ads_name active;
  if (!GetActiveSource(active)) return nullptr;
  bool every = false;
  GetBoolFromRootDic(L"KV_SCHEME_PREF", 65, every);
  if (!every) {
    LoadNode* nodes = CalcSchemeLoads(active, formings);
    if (!nodes) return nullptr;
    auto* result = new SourceLoadResult;
    ads_name_set(active, result->source);
    result->nodes = nodes;
    return result;
  }
  SourceLoadResult* head = nullptr;
  SourceLoadResult** tail = &head;
  ElemFilterTexts filter;
  filter.role = kSourceRole;
  resbuf* list = GetElemList(ncdbHostApplicationServices()->workingDatabase(), false, 0, filter, false);
  for (const resbuf* rb = list; rb; rb = rb->rbnext) {
    ncutPrintf(L"\nРасчёт для источника питания %s", ElemText(rb->resval.rlname, L"KVE_DRAW", 2).GetString());
    LoadNode* nodes = CalcSchemeLoads(rb->resval.rlname, formings);
    if (!nodes) continue;
    *tail = new SourceLoadResult;
    ads_name_set(rb->resval.rlname, (*tail)->source);
    (*tail)->nodes = nodes;
    tail = &(*tail)->next;
  }
  FreeRb(list);
  CheckSchemeSources(L"F", true, false, 1, formings);
  if (formings) formings->Write();
  return head;
}

bool CalcElemDesignCurrent(NcDbObjectId elem, double& current) {
  // The loads beyond a connection point count however the scheme's drawings stand: those not open yet are
  // read for this calculation alone and closed unsaved after it.
  DrawBaseArray opened;
  GetOpenedDrawBases(opened);
  const bool ownFiles = opened.GetSize() <= 1;
  if (ownFiles && !GetCircuitFileList(false)) return false;
  bool done = false;
  ads_name source;
  if (GetActiveSource(source)) {
    if (LoadNode* nodes = CalcSchemeLoads(source)) {
      FreeLoadNodeList(nodes);
      ads_name name;
      if (ncdbGetAdsName(name, elem) == Nc::eOk) {
        current = GetMaxPolusValue(name);
        done = true;
      }
    }
  }
  if (ownFiles) CloseCircuitFiles(false);
  return done;
}
