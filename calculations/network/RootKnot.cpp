#include "calculations/network/RootKnot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "calculations/loads/ElemImpedances.h"
#include "calculations/loads/ElemValues.h"
#include "calculations/network/LoadPhaseZ.h"
#include "calculations/network/NetLog.h"
#include "calculations/network/NetValues.h"
#include "drawingdata/ElemSideData.h"
#include "drawingdata/RecordValues.h"
#include "platform/mfc/MessageBox.h"
#include "scheme/LinkState.h"

namespace {

constexpr Complex kTinyZ{1e-10, 1e-10};
constexpr Complex kEmfNone{1e-8, 1e-8};

double Abs(Complex z) { return std::hypot(z.re, z.im); }

PowerCalcKnot* FirstOfLevel1(PowerCalcKnot* list) {
  for (; list; list = list->next)
    if (list->level == 1) return list;
  return nullptr;
}

bool Refuse(const CString& text) {
  AfxMessageBox(text.GetString());
  return false;
}

// The path impedance of the first branch of the first phase the knot has; false when that phase holds no
// branch.
bool FirstPhasePath(const PowerCalcKnot* r, Complex& z) {
  const resbuf *pathR = nullptr, *pathX = nullptr;
  if (r->hasA) {
    pathR = r->pathRA, pathX = r->pathXA;
  } else if (r->hasB) {
    pathR = r->pathRB, pathX = r->pathXB;
  } else if (r->hasC) {
    pathR = r->pathRC, pathX = r->pathXC;
  }
  if (!pathR || !pathX) return false;
  z = {pathR->resval.rreal, pathX->resval.rreal};
  return true;
}

}  // namespace

bool GetSourceEmfs(int netMode, double U, int nderPhases, SourceEmfs& emf) {
  switch (netMode) {
    case 0:
    case 1:
      emf.EA = {U / std::sqrt(3.0), 0};
      emf.EB = RotateComplex(emf.EA, -120);
      emf.EC = RotateComplex(emf.EA, -240);
      return true;
    case 11:
    case 21:
      emf = {{U / 2, 0}, {-U / 2, 0}, kEmfNone};
      return true;
    case 13:
    case 23:
      if (nderPhases == 1) {
        emf = {{U, 0}, {-U, 0}, kEmfNone};
        return true;
      }
      if (nderPhases == 2) {
        emf = {{U / 2, 0}, {-U / 2, 0}, kEmfNone};
        return true;
      }
      return false;
    case 12:
    case 22:
      emf = {{U, 0}, kEmfNone, kEmfNone};
      return true;
  }
  return false;
}

bool CalcRootKnot(NetWalkContext& ctx) {
  PowerCalcKnot* r = FirstOfLevel1(ctx.result ? ctx.result->phaseKnots : nullptr);
  if (!r) {
    CString text;
    text.Format(L"Расчёт сети: в сети источника %s нет узла первого уровня. Расчёт не выполнен",
                NetDesignation(ctx.source).GetString());
    return Refuse(text);
  }
  const ads_name& source = ctx.source;
  int netMode = -1;
  GetIntFromNetRec(source, 1, 1, 60, netMode);
  char nder[kLinkStateCount];
  GetElemNderLinkState(source, nder);
  const int nderPhases = (nder[0] ? 1 : 0) + (nder[1] ? 1 : 0) + (nder[2] ? 1 : 0);
  SourceEmfs unit;
  if (!GetSourceEmfs(netMode, 1.0, nderPhases, unit)) {
    CString text;
    text.Format(L"Расчёт сети: для режима сети %d источника %s не определены ЭДС фаз. Расчёт не выполнен", netMode,
                NetDesignation(source).GetString());
    return Refuse(text);
  }

  r->ZaccA = ctx.ZtrunkA;
  r->ZaccB = ctx.ZtrunkB;
  r->ZaccC = ctx.ZtrunkC;
  if (PowerCalcKnot* rn = FirstOfLevel1(ctx.result->neutralKnots)) rn->ZaccN = ctx.ZtrunkN;

  Complex zloadA = r->ZeqA, zloadB = r->ZeqB, zloadC = r->ZeqC;
  const LoadCalcNode* rec = FindLoadRecord(ctx.loadRecords, r->elem);
  if (rec && !(ctx.mode == 1 && ctx.noDemandInStart)) {
    GetLoadPhaseZ(rec, L"A", r->ZeqA, &zloadA);
    GetLoadPhaseZ(rec, L"B", r->ZeqB, &zloadB);
    GetLoadPhaseZ(rec, L"C", r->ZeqC, &zloadC);
  }
  const Complex ztotA = ctx.ZtrunkA + zloadA, ztotB = ctx.ZtrunkB + zloadB, ztotC = ctx.ZtrunkC + zloadC;
  const Complex yA = 1 / ztotA, yB = 1 / ztotB, yC = 1 / ztotC;

  // An open neutral unless a receiver below the root has one; with the neutral control off the return is
  // taken along the first phase branch, and where that phase holds no branch the neutral stays open.
  Complex zn{7777777777.0, 1e-10};
  if (r->hasNeutral) {
    if (ctx.neutralControl) {
      zn = ctx.ZtrunkN + 1 / ctx.YneutralBelow;
    } else {
      FirstPhasePath(r, zn);
      ctx.ZtrunkN = kTinyZ;
    }
  }
  const Complex yn = 1 / zn;

  double u = 0, u59 = ElemRealOr(source, L"KVE_ELECTRICAL_CHAR", 59, 0);
  GetRealFromNetRec(source, 1, 1, 40, u);
  u += u59;
  if (CString kind2; GetElemString(source, L"KVE_WHAT", 4, kind2) && kind2 == L"Генератор" && u59 == 0) {
    // The generator's voltage behind the smallest load it sees; a root without phases keeps the nominal one.
    double best = 7777777778.0;
    const Complex* zmin = nullptr;
    const std::pair<std::uint8_t, const Complex*> phases[] = {{r->hasA, &ztotA}, {r->hasB, &ztotB}, {r->hasC, &ztotC}};
    for (const auto& [has, z] : phases)
      if (has && Abs(*z) < best) {
        best = Abs(*z);
        zmin = z;
      }
    if (zmin) {
      Complex zg{};
      GetGeneratorZ(&zg, source, 21);
      const Complex zext = *zmin - zg;
      double unom = 0;
      GetRealFromNetRec(source, 1, 1, netMode == 0 || netMode == 1 ? 41 : 42, unom);
      u = unom * Abs(*zmin / zext);
    }
  }
  SourceEmfs emf;
  GetSourceEmfs(netMode, u, nderPhases, emf);
  ctx.EA = emf.EA;
  ctx.EB = emf.EB;
  ctx.EC = emf.EC;

  const Complex u0 = (yA * emf.EA + yB * emf.EB + yC * emf.EC) / (yA + yB + yC + yn);
  const Complex in = yn * u0;
  r->IA = ClampNetCurrent(yA * (emf.EA - u0));
  r->IB = ClampNetCurrent(yB * (emf.EB - u0));
  r->IC = ClampNetCurrent(yC * (emf.EC - u0));
  r->IN = ClampNetCurrent(in);
  auto voltage = [&](Complex e, Complex ztrunk, Complex i) {
    Complex v = e - ztrunk * i;
    if (!IsZeroCurrent(i)) v = v - ctx.ZtrunkN * in;
    return v;
  };
  r->UA = voltage(emf.EA, ctx.ZtrunkA, r->IA);
  r->UB = voltage(emf.EB, ctx.ZtrunkB, r->IB);
  r->UC = voltage(emf.EC, ctx.ZtrunkC, r->IC);

  if (ctx.mode == 0 || ctx.mode == 1) {
    const int base = ctx.mode == 0 ? 0 : 2;
    const struct {
      wchar_t letter;
      Complex u, i;
    } values[] = {{L'A', r->UA, r->IA}, {L'B', r->UB, r->IB}, {L'C', r->UC, r->IC}};
    for (const NetTrunkElem& t : ctx.trunk)
      for (const auto& v : values) {
        ModRealInCurPolusRecs(t.elem, v.letter, 40 + base, v.u.re);
        ModRealInCurPolusRecs(t.elem, v.letter, 41 + base, v.u.im);
        ModRealInCurPolusRecs(t.elem, v.letter, 51 + base, v.i.re);
        ModRealInCurPolusRecs(t.elem, v.letter, 52 + base, v.i.im);
      }
  }

  ctx.deepestLevel = 1;
  for (const PowerCalcKnot* k = ctx.result->phaseKnots; k; k = k->next) ctx.deepestLevel = std::max(ctx.deepestLevel, k->level);
  return true;
}
