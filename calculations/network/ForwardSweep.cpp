/*
 * Works down the network from the level below the root, so that a parent on a lower level already
 * holds its voltages when its children read them. For each knot, the parent's lists give the
 * impedance of each phase branch. The neutral branch is settled next, because it can fall back on
 * a phase branch. Only then is the star solved and the result stored in the knot, where the next
 * level picks it up. Drawing records and log lines are written along the way, so a stopped sweep
 * leaves the earlier knots done.
 */
#include "calculations/network/ForwardSweep.h"

#include <algorithm>

#include "calculations/network/KnotResults.h"
#include "calculations/network/LoadPhaseZ.h"
#include "calculations/network/NetLog.h"
#include "calculations/network/NetValues.h"
#include "calculations/network/NeutralPath.h"
#include "drawingdata/EntityChecks.h"
#include "platform/nrx/NcEdOutput.h"

namespace {

const wchar_t* const kPhaseLetters[] = {L"A", L"B", L"C"};

// One phase of a knot seen through a common shape, so the same loop serves A, B and C. The Complex
// pointers aim into the knot itself, and writing through them changes it. The lists are only read.
struct PhaseLists {
  Complex *Zacc, *Zeq, *U, *I;
  const CalcChain* chains;
  const resbuf *children, *chainR, *chainX, *pathR, *pathX;
};

PhaseLists ListsOf(PowerCalcKnot& k, int x) {
  switch (x) {
    case 0: return {&k.ZaccA, &k.ZeqA, &k.UA, &k.IA, k.chainsA, k.childrenA, k.chainRA, k.chainXA, k.pathRA, k.pathXA};
    case 1: return {&k.ZaccB, &k.ZeqB, &k.UB, &k.IB, k.chainsB, k.childrenB, k.chainRB, k.chainXB, k.pathRB, k.pathXB};
  }
  return {&k.ZaccC, &k.ZeqC, &k.UC, &k.IC, k.chainsC, k.childrenC, k.chainRC, k.chainXC, k.pathRC, k.pathXC};
}

// The knot's entry among the parent's branches of one phase.
struct BranchEntry {
  bool found = false;
  Complex chain, path;
  const CalcChain* calcChain = nullptr;
};

// The parent's lists run in parallel: entry n of the children belongs to entry n of every other
// list, so all of them must advance together. The walk ends when children, R or X run out. The
// path and calculation chain lists may be shorter, which leaves a zero path or a null chain in an
// entry that is still found.
BranchEntry FindBranch(PowerCalcKnot& parent, int x, const ads_name elem) {
  const PhaseLists l = ListsOf(parent, x);
  const resbuf *child = l.children, *r = l.chainR, *xr = l.chainX, *pr = l.pathR, *px = l.pathX;
  const CalcChain* chain = l.chains;
  for (; child && r && xr; child = child->rbnext, r = r->rbnext, xr = xr->rbnext) {
    if (IsEqualEName(child->resval.rlname, elem)) {
      BranchEntry e{true, {r->resval.rreal, xr->resval.rreal}, {}, chain};
      if (pr && px) e.path = {pr->resval.rreal, px->resval.rreal};
      return e;
    }
    chain = chain ? chain->next : nullptr;
    pr = pr ? pr->rbnext : nullptr;
    px = px ? px->rbnext : nullptr;
  }
  return {};
}

class CKnotVisit {
 public:
  CKnotVisit(NetWalkContext& ctx, PowerCalcKnot& knot, PowerCalcKnot& parent)
      : m_ctx(ctx), K(knot), P(parent), m_env{ctx.result, ctx.boards, ctx.log} {}

  // Needs the parent's U and Zacc to be final. Returns false only when one of the neutral searches
  // does.
  bool Run() {
    CString header = L"******************************Узел - ";
    header += NetDesignation(K.elem);
    header += L"\n";
    NetLogWrite(m_ctx.log, header);
    const bool controlled = K.hasNeutral && m_ctx.neutralControl;
    // Must run before DetermineNeutral, which reads the parent's candidates and containers from
    // m_parentSide.
    if (controlled && !FindNeutralKnots(m_env, P.elem, NeutralSide::Parent, m_parentSide)) return false;

    Complex parntFid[3], chainZ[3];
    const CalcChain* chains[3] = {};
    Complex lastPath = kNetOpenZ, lastChain = kNetOpenZ;
    for (int x = 0; x < 3; ++x) {
      const BranchEntry e = FindBranch(P, x, K.elem);
      PhaseLists k = ListsOf(K, x), p = ListsOf(P, x);
      if (e.found) {
        parntFid[x] = e.chain;
        // The parent's figure for the branch includes the knot's own equivalent, so taking Zeq off
        // leaves the link between the two knots. With 10.5 in the parent's list and a Zeq of 10,
        // the link is 0.5.
        chainZ[x] = e.chain - *k.Zeq;
        // Each phase found overwrites these, so the neutral falls back on the last one: for a knot
        // on A and C, the values of C.
        lastChain = chainZ[x];
        lastPath = e.path;
        chains[x] = e.calcChain;
      } else {
        parntFid[x] = chainZ[x] = kNetOpenZ;
      }
      CString name;
      name.Format(L"parntFidZ%s", kPhaseLetters[x]);
      NetLogValue(m_ctx.log, name.GetString(), parntFid[x]);
      name.Format(L"chainZ%s", kPhaseLetters[x]);
      NetLogValue(m_ctx.log, name.GetString(), chainZ[x]);
      *k.Zacc = *p.Zacc + chainZ[x];
    }

    NeutralBranch neutral;
    if (!DetermineNeutral(lastPath, lastChain, neutral)) return false;
    NetLogValue(m_ctx.log, L"parntFidZN", neutral.parntFidZN);
    NetLogValue(m_ctx.log, L"chainZN", neutral.chainZN);

    const LoadCalcNode* rec = FindLoadRecord(m_ctx.loadRecords, K.elem);
    const bool demand = rec && !(m_ctx.mode == 1 && m_ctx.noDemandInStart);
    Complex ztot[3], y[3], pu[3];
    for (int x = 0; x < 3; ++x) {
      PhaseLists k = ListsOf(K, x);
      // The equivalent impedance stands in as the load unless a demand record applies. Start mode
      // (1) can switch the demand off through noDemandInStart.
      Complex zload = *k.Zeq;
      if (demand) GetLoadPhaseZ(rec, kPhaseLetters[x], *k.Zeq, &zload);
      ztot[x] = chainZ[x] + zload;
      y[x] = 1 / ztot[x];
      pu[x] = *ListsOf(P, x).U;
    }
    const Complex yn = 1 / neutral.parntFidZN;
    // Voltage of the star point, which needs all three admittances, hence the separate loops. Take
    // phase A alone at 220 with ztot 10, parntFidZN 1 and negligible B and C: u0 = 22 / 1.1 = 20,
    // so IA = (220 - 20) / 10 = 20 and IN = 20 * 1 = 20.
    const Complex u0 = (y[0] * pu[0] + y[1] * pu[1] + y[2] * pu[2]) / (y[0] + y[1] + y[2] + yn);
    K.IN = ClampNetCurrent(u0 * yn);
    const Complex emf[] = {m_ctx.EA, m_ctx.EB, m_ctx.EC};
    Complex sz[3];
    for (int x = 0; x < 3; ++x) {
      PhaseLists k = ListsOf(K, x);
      *k.I = ClampNetCurrent((pu[x] - u0) / ztot[x]);
      *k.U = pu[x] - *k.I * chainZ[x];
      // The drop along the neutral is taken off only where current flows. A phase without current
      // keeps the voltage it has after its own link.
      if (!IsZeroCurrent(*k.I)) *k.U = *k.U - K.IN * neutral.chainZN;
      sz[x] = (emf[x] - *k.U) / *k.I;
    }
    const wchar_t* const names[] = {L"fckl->IA", L"fckl->IB", L"fckl->IC", L"fckl->UA", L"fckl->UB", L"fckl->UC"};
    const Complex values[] = {K.IA, K.IB, K.IC, K.UA, K.UB, K.UC};
    for (int i = 0; i < 6; ++i) NetLogValue(m_ctx.log, names[i], values[i]);
    NetLogValue(m_ctx.log, L"sZA", sz[0]);
    NetLogValue(m_ctx.log, L"sZB", sz[1]);
    NetLogValue(m_ctx.log, L"sZC", sz[2]);

    const Complex U[] = {K.UA, K.UB, K.UC}, I[] = {K.IA, K.IB, K.IC};
    // The knot's own results and its branches', its own records written once.
    CPoleResults results(m_ctx.mode);
    results.AddElem(K.elem, U, I);
    // The branch profile starts from the parent's voltages, not the knot's, and goes along the
    // chains found above. A phase without a branch passes a null chain.
    BranchProfile profile;
    profile.mode = m_ctx.mode;
    profile.neutralControl = m_ctx.neutralControl;
    for (int x = 0; x < 3; ++x) {
      profile.supplyU[x] = pu[x];
      profile.I[x] = I[x];
      profile.chains[x] = chains[x];
    }
    profile.IN = K.IN;
    profile.neutralChain = neutral.chain;
    results.AddBranchProfile(profile);
    return true;
  }

 private:
  // The neutral of the knot's branch once its phase branches are known; false on a refused warning.
  bool DetermineNeutral(Complex lastPath, Complex lastChain, NeutralBranch& out) {
    // Without a neutral, out keeps the defaults of NeutralBranch, and the solution goes on with
    // those.
    if (!K.hasNeutral) return true;
    if (!m_ctx.neutralControl) {
      out.parntFidZN = lastPath;
      out.chainZN = lastChain;
      return true;
    }
    if (m_parentSide.candidates.empty()) return true;
    NeutralKnotSearch knotSide;
    if (!FindNeutralKnots(m_env, K.elem, NeutralSide::Current, knotSide)) return false;
    if (!ads_name_nil(knotSide.neutralElem))
      TraceNeutralLinks(m_env, knotSide.neutralElem, P, K, m_parentSide.containers, lastPath, lastChain, out);
    // No candidates at the knot: whatever the link trace has put into out stands as the result.
    if (knotSide.candidates.empty()) return true;
    for (const NetEName& n : m_parentSide.candidates)
      if (HoldsEName(knotSide.candidates, n.name)) {
        // The same neutral element serves both knots, so there is no neutral link between them.
        // The traced values are dropped and chainZN becomes the tiny impedance.
        out = NeutralBranch{};
        out.chainZN = kNetTinyZ;
        out.parntFidZN = lastPath;
        return true;
      }
    // The first candidate that reaches the parent's side settles the neutral. After each failure
    // out is reset, so no partly climbed values remain, and it gets the phase fallback. If every
    // candidate fails, that fallback is the result and the sweep still continues.
    for (const NetEName& c : knotSide.candidates) {
      if (ClimbNeutralKnots(m_env, c.name, m_parentSide.candidates, out)) return true;
      CString line;
      line.Format(L"Между питающим %s и текущим %s узлами не удалось определить цепь питания по N\n",
                  NetDesignation(P.elem).GetString(), NetDesignation(K.elem).GetString());
      NetLogWrite(m_ctx.log, line);
      out = NeutralBranch{};
      out.parntFidZN = lastPath;
      out.chainZN = lastChain;
    }
    return true;
  }

  NetWalkContext& m_ctx;
  PowerCalcKnot& K;
  PowerCalcKnot& P;
  NeutralEnv m_env;
  NeutralKnotSearch m_parentSide;
};

}  // namespace

// The list is scanned once per level, since its order need not follow the levels. For levels 1, 3,
// 2 in the list, the knot of level 2 is solved in the first pass and that of level 3 in the
// second. Level 1 is never visited, and an empty list leaves maxLevel at 1, so no pass runs.
bool SweepKnots(NetWalkContext& ctx) {
  int maxLevel = 1;
  for (const PowerCalcKnot* k = ctx.result->phaseKnots; k; k = k->next) maxLevel = std::max(maxLevel, k->level);
  for (int level = 2; level <= maxLevel; ++level)
    for (PowerCalcKnot* k = ctx.result->phaseKnots; k; k = k->next) {
      if (k->level != level) continue;
      // A knot whose parent is not among the knots cannot be solved; it keeps its presets.
      PowerCalcKnot* parent = FindKnotOfElem(ctx.result->phaseKnots, k->parentElem);
      if (parent && !CKnotVisit(ctx, *k, *parent).Run()) return false;
    }
  if (ctx.log && (ctx.mode == 0 || ctx.mode == 1)) {
    const bool stat = ctx.mode == 0;
    const wchar_t* const text = stat ? L"Окончание полного расчёта в статическом режиме\n"
                                     : L"Окончание полного расчёта в пусковом режиме\n";
    ncutPrintf(L"\n%s", text);
    NetLogWrite(ctx.log, text);
  }
  NetLogWrite(ctx.log, L"\n\n");
  return true;
}
