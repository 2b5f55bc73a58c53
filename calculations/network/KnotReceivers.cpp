#include "calculations/network/KnotReceivers.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "calculations/loads/ElemImpedances.h"
#include "calculations/network/KnotResults.h"
#include "calculations/network/NetLog.h"
#include "calculations/network/NetValues.h"
#include "calculations/network/NeutralPath.h"
#include "calculations/shortcircuit/ShortRecords.h"
#include "drawingdata/DictionaryAccess.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/EntityChecks.h"
#include "drawingdata/RecordValues.h"
#include "drawingdata/TextSplitting.h"

namespace {

const wchar_t* const kPhaseLetters[] = {L"A", L"B", L"C"};

struct Chain {
  resbuf* head = nullptr;
  ~Chain() { FreeRb(head); }
};

struct KnotLists {
  Complex U, Zeq;
  const CalcChain* chains;
  const resbuf *children, *chainR, *chainX, *pathR, *pathX;
};

KnotLists ListsOf(const PowerCalcKnot& k, int x) {
  switch (x) {
    case 0: return {k.UA, k.ZeqA, k.chainsA, k.childrenA, k.chainRA, k.chainXA, k.pathRA, k.pathXA};
    case 1: return {k.UB, k.ZeqB, k.chainsB, k.childrenB, k.chainRB, k.chainXB, k.pathRB, k.pathXB};
  }
  return {k.UC, k.ZeqC, k.chainsC, k.childrenC, k.chainRC, k.chainXC, k.pathRC, k.pathXC};
}

Complex* CurrentOf(PowerCalcReceiver& r, int x) { return x == 0 ? &r.IA : x == 1 ? &r.IB : &r.IC; }
Complex* VoltageOf(PowerCalcReceiver& r, int x) { return x == 0 ? &r.UA : x == 1 ? &r.UB : &r.UC; }
std::uint8_t* FlagOf(PowerCalcReceiver& r, int x) { return x == 0 ? &r.onA : x == 1 ? &r.onB : &r.onC; }

bool InChain(const resbuf* chain, const ads_name e) {
  for (; chain; chain = chain->rbnext)
    if (IsEqualEName(chain->resval.rlname, e)) return true;
  return false;
}

bool FaultOn(const ShortFaultTask* fault, const ads_name e, int x) {
  if (!fault || !IsEqualEName(fault->Elem, e)) return false;
  const std::uint8_t flags[] = {fault->A, fault->B, fault->C};
  return flags[x] != 0;
}

Complex OwnZ(const CMotorZ& motor, int x, int mode, bool scaled) {
  Complex z;
  // As in the walk: a receiver without the data of its impedance is no load; so is one whose load factor
  // leaves it no power (an infinite impedance would make its branch alone infinite less infinite).
  if (!motor.Get(&z, x, mode, scaled) || !std::isfinite(z.re) || !std::isfinite(z.im)) z = kNetOpenZ;
  return z;
}

void LogStar(std::FILE* log, const PowerCalcReceiver& r) {
  const wchar_t* const names[] = {L"ll->IA", L"ll->IB", L"ll->IC", L"ll->UA", L"ll->UB", L"ll->UC"};
  const Complex values[] = {r.IA, r.IB, r.IC, r.UA, r.UB, r.UC};
  for (int i = 0; i < 6; ++i) NetLogValue(log, names[i], values[i]);
}

// The neutral branch of a receiver by the climb from it up the neutral knots to a supply neutral knot.
void ClimbFromReceiver(const PowerCalcResult& result, const PowerCalcKnot& knot, const PowerCalcReceiver& rec,
                       const std::vector<NetEName>& supply, Complex lastPath, Complex lastChain, std::FILE* log,
                       NeutralBranch& out) {
  const PowerCalcKnot* k = result.neutralKnots;
  for (; k && !InChain(k->childrenN, rec.elem); k = k->next) {
  }
  if (!k) return;
  ads_name cur;
  ads_name_set(rec.elem, cur);
  Complex sum = kNetTinyZ, prevZeq = kNetTinyZ;
  int steps = 0;
  for (const PowerCalcKnot* n = result.neutralKnots; n; n = n->next) ++steps;
  // One knot up per step: more steps than knots means the parents close a loop; what was summed stands.
  for (; steps >= 0; --steps) {
    const resbuf *child = k->childrenN, *r = k->chainRN, *x = k->chainXN;
    const CalcChain* chain = k->chainsN;
    while (child && r && x && chain && !IsEqualEName(child->resval.rlname, cur)) {
      child = child->rbnext, r = r->rbnext, x = x->rbnext, chain = chain->next;
    }
    if (!child || !r || !x || !chain) {
      CString line;
      line.Format(L"Между питающим %s узлом и ЭП %s не удалось определить цепь питания по N\n",
                  knot.name ? knot.name : L"", rec.text ? rec.text : L"");
      NetLogWrite(log, line);
      out = NeutralBranch{};
      out.parntFidZN = lastPath;
      out.chainZN = lastChain;
      return;
    }
    out.chain = chain;
    out.parntFidZN = {r->resval.rreal, x->resval.rreal};
    sum = sum + (out.parntFidZN - prevZeq);
    out.chainZN = sum;
    if (HoldsEName(supply, k->elem)) return;
    ads_name_set(k->elem, cur);
    const PowerCalcKnot* m = FindNeutralKnot(result, cur);
    if (!m) return;
    prevZeq = m->ZeqN;
    k = FindNeutralKnot(result, m->parentElem);
    if (!k) return;
  }
}

}  // namespace

PowerCalcReceiver* NewPowerCalcReceiver() {
  auto* r = new PowerCalcReceiver{};
  r->ZA = r->ZB = r->ZC = {1e10, 1e10};
  return r;
}

void FreeCalcTextList(PowerCalcReceiver*& head) {
  while (head) {
    PowerCalcReceiver* r = head;
    head = r->next;
    std::free(r->text);
    delete r;
  }
}

CKnotReceiverLookup::CKnotReceiverLookup(const PowerCalcResult* result, const resbuf* receivers,
                                         const NetReceiverRecords* records)
    : m_records(records) {
  for (const PowerCalcKnot* k = result ? result->phaseKnots : nullptr; k; k = k->next) m_knots.emplace(KeyOf(k->elem), k);
  for (const resbuf* rb = receivers; rb; rb = rb->rbnext) m_receivers.insert(KeyOf(rb->resval.rlname));
}

const PowerCalcKnot* CKnotReceiverLookup::PhaseKnot(const ads_name elem) const {
  const auto it = m_knots.find(KeyOf(elem));
  return it == m_knots.end() ? nullptr : it->second;
}

const CMotorZ* CKnotReceiverLookup::Records(const ads_name elem) const {
  if (!m_records) return nullptr;
  const auto it = m_records->find(KeyOf(elem));
  return it == m_records->end() ? nullptr : &it->second;
}

PowerCalcReceiver* CalcKnotReceivers(const PowerCalcResult* result, const PowerCalcKnot* knot,
                                     const ShortFaultTask* fault, bool /*flag*/, int mode, const resbuf* receivers,
                                     std::FILE* log) {
  const CKnotReceiverLookup lookup(result, receivers);
  return CalcKnotReceivers(result, knot, fault, mode, lookup, log);
}

PowerCalcReceiver* CalcKnotReceivers(const PowerCalcResult* result, const PowerCalcKnot* knot,
                                     const ShortFaultTask* fault, int mode, const CKnotReceiverLookup& lookup,
                                     std::FILE* log) {
  CString header;
  header.Format(L"******************************РАСЧЁТ ЭП НА УЗЛЕ %s******************************\n",
                knot && knot->name ? knot->name : L"");
  NetLogWrite(log, header);
  if (!result || !knot) return nullptr;

  bool control = false;
  if (!GetBoolFromRootDic(L"KV_SCHEME_PREF", 69, control)) control = false;
  NeutralKnotSearch supply;
  if (knot->hasNeutral) {
    NetLogWrite(log, L"Выявлена необходимость контроля нейтральных узлов\n");
    if (control) {
      NetLogWrite(log, L"Контроль нейтральных узлов включён\n");
      // Only the neutral search reads the board candidates: collected when it runs.
      Chain boards;
      boards.head = GetBoardCandidates();
      const NeutralEnv env{result, boards.head, log};
      if (!FindNeutralKnots(env, knot->elem, NeutralSide::Parent, supply)) return nullptr;
      if ((HasPolus(knot->elem, L'N') || HasPolus(knot->elem, L'P')) && FindNeutralKnot(*result, knot->elem)) {
        CString line;
        line.Format(L"Питающий нейтральный узел %s совмещён с фазным\n", knot->name ? knot->name : L"");
        NetLogWrite(log, line);
      }
    }
  }

  // The knot's branch ends in the order they first appear, phase A first; and where each ends a branch of
  // a phase: the first place of its name among the phase's children that its impedance lists reach.
  PowerCalcReceiver* list = nullptr;
  PowerCalcReceiver** tail = &list;
  ENameMap<PowerCalcReceiver*> byName;
  struct Branch {
    const resbuf *r = nullptr, *xr = nullptr, *pr = nullptr, *px = nullptr;
    const CalcChain* chain = nullptr;
  };
  ENameMap<Branch> branches[3];
  for (int x = 0; x < 3; ++x) {
    const KnotLists l = ListsOf(*knot, x);
    for (const resbuf* c = l.children; c; c = c->rbnext) {
      if (!IsValidEName(c->resval.rlname)) continue;
      PowerCalcReceiver*& slot = byName[KeyOf(c->resval.rlname)];
      if (!slot) {
        slot = *tail = NewPowerCalcReceiver();
        tail = &slot->next;
        ads_name_set(c->resval.rlname, slot->elem);
        SetMallocString(slot->text, NetDesignation(c->resval.rlname));
      }
      *FlagOf(*slot, x) = 1;
    }
    const resbuf *child = l.children, *r = l.chainR, *xr = l.chainX, *pr = l.pathR, *px = l.pathX;
    const CalcChain* chain = l.chains;
    for (; child && r && xr; child = child->rbnext, r = r->rbnext, xr = xr->rbnext) {
      if (byName.count(KeyOf(child->resval.rlname))) branches[x].emplace(KeyOf(child->resval.rlname), Branch{r, xr, pr, px, chain});
      chain = chain ? chain->next : nullptr;
      pr = pr ? pr->rbnext : nullptr;
      px = px ? px->rbnext : nullptr;
    }
  }

  // Every receiver's pole results, each record written once when all are known.
  CPoleResults results(mode);
  for (PowerCalcReceiver* rec = list; rec; rec = rec->next) {
    const bool inReceivers = lookup.InReceivers(rec->elem);
    if (log) {
      CString line = L"******************************ЭП - ";
      line += rec->text ? rec->text : L"";
      line += L"\n";
      NetLogWrite(log, line);
    }
    const PowerCalcKnot* own = lookup.PhaseKnot(rec->elem);
    rec->isKnot = own ? 1 : 0;
    Complex lastChain = kNetOpenZ, lastPath = kNetOpenZ;
    Complex parntFid[3], chainZ[3];
    const CalcChain* chains[3] = {};
    // The receiver's records as the calculation read them, or read here at the first phase that needs them.
    const CMotorZ* motor = lookup.Records(rec->elem);
    std::optional<CMotorZ> read;
    for (int x = 0; x < 3; ++x) {
      const auto found = branches[x].find(KeyOf(rec->elem));
      if (found != branches[x].end()) {
        const Branch& b = found->second;
        Complex z0, z1;
        if (own) {
          z0 = z1 = ListsOf(*own, x).Zeq;
        } else {
          if (!motor) motor = &read.emplace(rec->elem);
          z0 = OwnZ(*motor, x, mode, false);
          z1 = OwnZ(*motor, x, mode, true);
        }
        if (FaultOn(fault, rec->elem, x)) z0 = z1 = kNetTinyZ;
        parntFid[x] = Complex{b.r->resval.rreal, b.xr->resval.rreal} + z1 - z0;
        chainZ[x] = parntFid[x] - z1;
        lastChain = chainZ[x];
        lastPath = b.pr && b.px ? Complex{b.pr->resval.rreal, b.px->resval.rreal} : kNetOpenZ;
        chains[x] = b.chain;
      } else {
        parntFid[x] = chainZ[x] = kNetOpenZ;
      }
      if (log) {
        CString name;
        name.Format(L"parntFidZ%s", kPhaseLetters[x]);
        NetLogValue(log, name.GetString(), parntFid[x]);
        name.Format(L"chainZ%s", kPhaseLetters[x]);
        NetLogValue(log, name.GetString(), chainZ[x]);
      }
    }

    NeutralBranch neutral;
    if (knot->hasNeutral && (HasPolus(rec->elem, L'N') || HasPolus(rec->elem, L'P'))) {
      if (!control) {
        neutral.parntFidZN = lastPath;
        neutral.chainZN = lastChain;
      } else if (!supply.candidates.empty()) {
        ClimbFromReceiver(*result, *knot, *rec, supply.candidates, lastPath, lastChain, log, neutral);
      }
    }
    NetLogValue(log, L"parntFidZN", neutral.parntFidZN);
    NetLogValue(log, L"chainZN", neutral.chainZN);

    if (own) {
      rec->IA = own->IA, rec->IB = own->IB, rec->IC = own->IC, rec->IN = own->IN;
      rec->UA = own->UA, rec->UB = own->UB, rec->UC = own->UC;
      continue;
    }
    const Complex ku[] = {knot->UA, knot->UB, knot->UC};
    Complex y[3];
    for (int x = 0; x < 3; ++x) y[x] = 1 / parntFid[x];
    const Complex yn = 1 / neutral.parntFidZN;
    const Complex u0 = (ku[0] * y[0] + ku[1] * y[1] + ku[2] * y[2]) / (y[0] + y[1] + y[2] + yn);
    rec->IN = ClampNetCurrent(u0 * yn);
    for (int x = 0; x < 3; ++x) {
      *CurrentOf(*rec, x) = ClampNetCurrent((ku[x] - u0) / parntFid[x]);
      *VoltageOf(*rec, x) = ku[x] - *CurrentOf(*rec, x) * chainZ[x];
    }
    LogStar(log, *rec);
    if (inReceivers) {
      for (int x = 0; x < 3; ++x)
        if (!IsZeroCurrent(*CurrentOf(*rec, x))) *VoltageOf(*rec, x) = *VoltageOf(*rec, x) - rec->IN * neutral.chainZN;
      NetLogWrite(log, L"C учётом тока в нейтрали\n");
      LogStar(log, *rec);
    }
    const Complex U[] = {rec->UA, rec->UB, rec->UC}, I[] = {rec->IA, rec->IB, rec->IC};
    results.AddElem(rec->elem, U, I, true);
    BranchProfile profile;
    profile.mode = mode;
    profile.neutralControl = control;
    for (int x = 0; x < 3; ++x) {
      profile.supplyU[x] = ku[x];
      profile.I[x] = I[x];
      profile.chains[x] = chains[x];
    }
    profile.IN = rec->IN;
    profile.neutralChain = neutral.chain;
    profile.drop = inReceivers ? NeutralDrop::Every : NeutralDrop::None;
    profile.startModePoleCOwner = knot->elem;
    results.AddBranchProfile(profile);
    if (neutral.chain)
      ModIntInPolusRec(rec->elem, L'N', 0, 1, 60, 1);
    else if (HasPolus(rec->elem, L'N'))
      ModIntInPolusRec(rec->elem, L'N', 0, 1, 60, 0);
  }
  results.Write();
  NetLogWrite(log, L"\n");
  return list;
}
